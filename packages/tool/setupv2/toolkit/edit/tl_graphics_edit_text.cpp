/*
 * A single-field text editor item that owns a document, a GDI+ measurer, a layout engine over
 * both, and a listener registered on the document. Edits reach the listener, which scrolls the
 * caret into view, asks for a repaint and restarts the caret blink when this item is the focused
 * editor. Painting places each engine line at textOrigin, fills the selected band, draws the line,
 * draws the selected run again in the selection text colour, then the caret. textOrigin folds in
 * the horizontal scroll offset_, so hit tests, the caret and painting share one mapping.
 */
#include "toolkit/edit/tl_graphics_edit_text.h"

#include <algorithm>

#include "toolkit/edit/tl_input_focus_painter.h"
#include "toolkit/scene/tl_scene_painter.h"
#include "toolkit/text/tl_caret_scroll.h"
#include "toolkit/windows/tl_painter.h"

TL_DEFINE_CLASS(TlGraphicsEditText, TlGraphicsItem, tlTypeCode("GETT"))
TL_REGISTER_CLASS(TlGraphicsEditText)

namespace {

TlCharFormat formatFromFont(const TlTextFont& font) {
  TlCharFormat format;
  format.family = font.family;
  format.pixelSize = font.size;
  format.bold = (font.style & TlTextFont::Bold) != 0;
  format.italic = (font.style & TlTextFont::Italic) != 0;
  format.underline = (font.style & TlTextFont::Underline) != 0;
  format.color.red = font.color.r;
  format.color.green = font.color.g;
  format.color.blue = font.color.b;
  format.color.alpha = font.color.a;
  return format;
}

}  // namespace

TlGraphicsEditText::TlGraphicsEditText(TlGraphicsItem* parent)
    : TlGraphicsItem(parent),
      document_(formatFromFont(TlTextFont())),
      engine_(&document_, &measurer_),
      commands_(&document_),
      listener_(this) {
  setFlag(ItemClipsToShape, true);
  document_.addListener(&listener_);
}

TlGraphicsEditText::~TlGraphicsEditText() {
  // Stops the shared focus painter's blink for this item and detaches the listener, so neither
  // calls back into a destroyed item.
  TlInputFocusPainter::instance().stopBlink(this);
  document_.removeListener(&listener_);
}

void TlGraphicsEditText::setFont(const TlTextFont& font) {
  const TlCharFormat format = formatFromFont(font);
  // Every block gets the same format; font() later reads block 0 as the item's font.
  for (std::int32_t block = 0; block < document_.blockCount(); ++block) document_.setCharFormat(block, format);
  // Layout is invalidated before scrolling so the caret's offset is taken from the new widths.
  engine_.invalidate();
  scrollToCaret();
  update();
}

TlTextFont TlGraphicsEditText::font() const { return tlTextFontFromFormat(document_.charFormat(0)); }

void TlGraphicsEditText::setSelectionColor(const TlColor& colour) {
  selectionColor_ = colour;
  update();
}

PointF TlGraphicsEditText::textOrigin() const {
  const RectF r = rect();
  const SizeF size = engine_.size();
  // One line sits in the middle; taller text starts at the top.
  const double dy = std::max(0.0, (r.height - size.height) / 2);
  // offset_ is the horizontal scroll: the text shifts left by it.
  return PointF{r.x - offset_, r.y + dy};
}

std::int32_t TlGraphicsEditText::positionAt(const PointF& local) const {
  const PointF origin = textOrigin();
  // Item coordinates minus the origin give the engine's layout coordinates.
  return engine_.positionForPoint(PointF{local.x - origin.x, local.y - origin.y});
}

PointF TlGraphicsEditText::caretPoint() const {
  const PointF origin = textOrigin();
  const PointF p = engine_.pointForPosition(document_.cursor().position());
  return PointF{origin.x + p.x, origin.y + p.y};
}

void TlGraphicsEditText::scrollToCaret() {
  // An empty document resets the scroll to 0; otherwise tlCaretScrollOffset adjusts the current
  // offset for the caret position and the rect's width.
  offset_ = document_.length() == 0
                ? 0
                : tlCaretScrollOffset(engine_, document_.cursor().position(), offset_, rect().width);
}

void TlGraphicsEditText::Listener::documentChanged(std::uint32_t) {
  item_->scrollToCaret();
  item_->update();
  TlInputFocusPainter& caret = TlInputFocusPainter::instance();
  // The blink restarts only when this item is the focus painter's editor.
  if (caret.editor() == item_) caret.startBlink(item_);
}

void TlGraphicsEditText::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  TlPainter* painter = scenePainter.painter();
  if (painter == nullptr) return;
  // A resize since the last edit may have left the caret outside.
  scrollToCaret();
  const RectF r = rect();
  scenePainter.save();
  scenePainter.setClipRect(r, TlScenePainter::ClipIntersect);
  const PointF origin = textOrigin();

  const std::int32_t selStart = document_.selectionStart();
  const std::int32_t selEnd = document_.selectionEnd();
  const TlString text = document_.text();
  for (std::int32_t line = 0; line < engine_.lineCount(); ++line) {
    const std::int32_t start = engine_.lineStart(line);
    const std::int32_t end = engine_.lineEnd(line);
    const double top = origin.y + engine_.lineTop(line);
    const double height = engine_.lineHeight(line);
    // The line takes the format of the block its first position lies in.
    const TlCharFormat format = document_.charFormat(document_.blockAt(start));
    const std::int32_t a = std::max(start, selStart);
    const std::int32_t b = std::min(end, selEnd);
    if (a < b) {
      const double x0 = origin.x + engine_.pointForPosition(a).x;
      const double x1 = origin.x + engine_.pointForPosition(b).x;
      painter->fillRect(RectF{x0, top, x1 - x0, height}, selectionColor_);
    }
    const double left = origin.x + engine_.pointForPosition(start).x;
    // The whole line is drawn first in its own colour; the selected run is painted over it below.
    measurer_.drawLine(*painter, format, text.utf16() + start, end - start, left, top);
    if (a < b) {
      // The selected run again in the selection's text colour, clipped to
      // the band, so it reads on the fill.
      const double x0 = origin.x + engine_.pointForPosition(a).x;
      const double x1 = origin.x + engine_.pointForPosition(b).x;
      TlCharFormat selected = format;
      selected.color = {selectedTextColor_.r, selectedTextColor_.g, selectedTextColor_.b, selectedTextColor_.a};
      // save and restore confine the band clip to this redraw; the clip to the item's rect stays.
      scenePainter.save();
      scenePainter.setClipRect(RectF{x0, top, x1 - x0, height}, TlScenePainter::ClipIntersect);
      measurer_.drawLine(*painter, selected, text.utf16() + start, end - start, left, top);
      scenePainter.restore();
    }
  }

  if (TlInputFocusPainter::instance().isCaretShown(this)) {
    PointF top;
    PointF bottom;
    engine_.caretLine(document_.cursor().position(), &top, &bottom);
    // Half-pixel x keeps a one-pixel pen on one column.
    const double x = static_cast<double>(static_cast<long>(origin.x + top.x)) + 0.5;
    painter->drawLine(PointF{x, origin.y + top.y}, PointF{x, origin.y + bottom.y}, caretColor_, 1);
  }
  // Pairs with the save before the loop, dropping the clip to the rect.
  scenePainter.restore();
}
