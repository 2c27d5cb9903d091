// TlEditEventListener ("EELR"): told about every change of a document.
//
// The document calls documentChanged after a change is complete:
// kCursorMoved when its cursor or anchor moved without a text change,
// kTextChanged after any change of the text, the blocks or the formats (the
// cursor and anchor may have moved with the text; no second call is made
// for that). Listeners are called in the order they were added. Inside the
// call a listener may read and edit the document (nested calls follow at
// once), remove itself or other listeners and delete them; a listener
// removed during a round is not called later in that round. It must not
// delete the document. An editor's listener typically repaints, restarts
// the caret blink and scrolls the caret into view (tl_caret_scroll.h);
// since a command may change the text and then move the cursor, it sees
// each step.
//
// It is a validator as well (its parent class), so one object can both
// watch and veto; being a listener does not make it a validator: add it
// with addValidator for that.
//
// Ownership: as for validators; the document does not own its listeners.
#pragma once

#include <cstdint>

#include "toolkit/text/tl_document_validater.h"

class TlEditEventListener : public TlDocumentValidater {
 public:
  static constexpr char kTypeId[] = "EELR";

  static constexpr std::uint32_t kCursorMoved = 6;
  static constexpr std::uint32_t kTextChanged = 0xFFFF;

  ~TlEditEventListener() override;

  // The document this listens to (null when none).
  TlTextDocument* listenedDocument() const { return listened_; }

  virtual void documentChanged(std::uint32_t change) = 0;

 private:
  friend class TlTextDocument;

  TlTextDocument* listened_ = nullptr;
};
