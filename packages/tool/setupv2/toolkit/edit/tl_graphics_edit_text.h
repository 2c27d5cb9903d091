// TlGraphicsEditText ("GETT"): the item that shows and owns one editable
// document.
//
// It owns the document, a GDI+ measurer in the document's formats, the
// layout engine and the edit commands. It paints, clipped to its rect:
// the selection as a filled band, the text lines from the engine (one line
// vertically centred in the rect), and the caret as a line between the
// engine's caret points while TlInputFocusPainter shows it for this item.
//
// Scrolling: the text is moved left by a horizontal offset that keeps the
// caret in view (tl_caret_scroll.h, 0 for an empty document). The item
// listens to its document: after every change it recomputes the offset,
// repaints and, while it has the caret, restarts the blink so the caret
// shows at once.
//
// setFont sets the format of every block (family, pixel size, bold,
// italic, underline, colour): the text is measured and drawn in it.
//
// Ownership: the item owns its document and everything above; destroy it
// while GDI+ runs (as every item). Destroying it takes the caret away.
// Thread rules: UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/edit/tl_gdiplus_text_measurer.h"
#include "toolkit/items/tl_text_font.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/text/tl_edit_event_listener.h"
#include "toolkit/text/tl_text_document.h"
#include "toolkit/text/tl_text_edit_commands.h"
#include "toolkit/text/tl_text_layout_engine.h"
#include "toolkit/windows/tl_color.h"

class TlGraphicsEditText : public TlGraphicsItem {
  TL_OBJECT(TlGraphicsEditText)

 public:
  explicit TlGraphicsEditText(TlGraphicsItem* parent = nullptr);
  ~TlGraphicsEditText() override;

  TlTextDocument* document() { return &document_; }
  const TlTextDocument* document() const { return &document_; }
  TlTextLayoutEngine* layoutEngine() { return &engine_; }
  TlTextEditCommands* commands() { return &commands_; }

  void setFont(const TlTextFont& font);
  TlTextFont font() const;
  void setSelectionColor(const TlColor& colour);
  void setCaretColor(const TlColor& colour) { caretColor_ = colour; }

  // How far the text is moved left (>= 0).
  double scrollOffset() const { return offset_; }
  // The document position nearest to |local| (the item's coordinates).
  std::int32_t positionAt(const PointF& local) const;
  // The caret's top point in the item's coordinates (after scrolling).
  PointF caretPoint() const;

  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  class Listener : public TlEditEventListener {
   public:
    explicit Listener(TlGraphicsEditText* item) : item_(item) {}
    void documentChanged(std::uint32_t change) override;

   private:
    TlGraphicsEditText* item_;
  };

  // Where the laid-out text's origin sits in the item.
  PointF textOrigin() const;
  void scrollToCaret();

  TlTextDocument document_;
  TlGdiplusTextMeasurer measurer_;
  TlTextLayoutEngine engine_;
  TlTextEditCommands commands_;
  Listener listener_;
  double offset_ = 0;
  TlColor selectionColor_ = TlColor(51, 153, 255, 255);
  TlColor selectedTextColor_ = TlColor(255, 255, 255, 255);
  TlColor caretColor_ = TlColor(0, 0, 0, 255);
};
