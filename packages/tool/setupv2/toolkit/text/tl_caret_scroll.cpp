#include "toolkit/text/tl_caret_scroll.h"

#include <algorithm>
#include <cmath>

#include "toolkit/text/tl_text_layout_engine.h"

namespace {

// Far beyond any screen; keeps every sum below finite.
constexpr double kLargest = 1e12;

double sane(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, kLargest) : 0; }

}  // namespace

double tlCaretScrollOffset(double offset, double caretX, double textWidth, double viewWidth, double caretWidth) {
  offset = sane(offset);
  caretX = sane(caretX);
  textWidth = std::max(caretX, sane(textWidth));
  viewWidth = sane(viewWidth);
  caretWidth = sane(caretWidth);
  if (viewWidth <= caretWidth) return caretX;
  // The offsets that show the whole caret lie between these two.
  const double lowest = caretX + caretWidth - viewWidth;
  const double highest = caretX;
  const double half = viewWidth / 2;
  if (caretX < offset) {
    offset = std::max({0.0, lowest, caretX - half});
  } else if (caretX + caretWidth > offset + viewWidth) {
    offset = std::min(highest, lowest + half);
  }
  // Text that fits starts at the left edge; otherwise at most half a view
  // stays empty right of the text.
  if (textWidth + caretWidth <= viewWidth) return 0;
  return std::min(offset, textWidth + caretWidth - viewWidth + half);
}

double tlCaretScrollOffset(const TlTextLayoutEngine& engine, std::int32_t position, double offset, double viewWidth,
                           double caretWidth) {
  return tlCaretScrollOffset(offset, engine.pointForPosition(position).x, engine.size().width, viewWidth, caretWidth);
}
