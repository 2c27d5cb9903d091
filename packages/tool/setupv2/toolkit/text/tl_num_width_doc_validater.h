// TlNumWidthDocValidater ("NDVR"): limits the display width of a
// document's text.
//
// A character below U+0100 is one column wide, any other (CJK, a surrogate
// pair) two. An insertion that would take the width above the maximum is
// refused; the current width follows every accepted insertion and removal.
// When text arrives while the validator is disabled, enabling it recounts,
// and the width may then lie above the maximum: removals are still
// accepted, insertions refused until the text is narrow enough.
//
// Protocol and ownership: see TlDocumentValidater.
#pragma once

#include <cstdint>

#include "toolkit/text/tl_document_validater.h"

class TlNumWidthDocValidater : public TlDocumentValidater {
 public:
  static constexpr char kTypeId[] = "NDVR";

  // A negative maximum counts as 0.
  explicit TlNumWidthDocValidater(std::int32_t maximumWidth);

  static std::int32_t widthOf(char32_t character) { return character < 0x100 ? 1 : 2; }

  std::int32_t maximumWidth() const { return maximum_; }
  std::int32_t currentWidth() const { return current_; }

  void recount() override;
  bool acceptInsert(char32_t character) override;
  bool acceptRemove(char32_t character) override;
  void cancelInsert(char32_t character) override;
  void cancelRemove(char32_t character) override;

 private:
  std::int32_t maximum_;
  std::int32_t current_ = 0;
};
