/*
 * Lays out a document's blocks as one unwrapped line each and answers position-to-point queries
 * from that layout. layOut measures each block with the measurer into lines_ (start, end, top,
 * height, width) and offsets_ (the caret x at every position). Each query first calls
 * ensureLaidOut, which lays out again when no layout exists yet, after invalidate() or
 * setMeasurer(), or when the document's revision changed. Margins, spacing, heights and offsets
 * that are not finite are replaced before use. The constructor registers the engine as the
 * document's layout engine; the destructor detaches it.
 */
#include "toolkit/text/tl_text_layout_engine.h"

#include <algorithm>
#include <cmath>

#include "toolkit/text/tl_text_document.h"
#include "toolkit/text/tl_text_measurer.h"

namespace {

// Rejects NaN and infinities, so that bad format values fall back to 0.
bool isNumber(double v) { return std::isfinite(v); }

double leftMarginOf(const TlTextDocument* document) {
  if (document == nullptr) return 0;
  const double left = document->textFormat().leftMargin;
  return isNumber(left) ? left : 0;
}

}  // namespace

TlTextLayoutEngine::TlTextLayoutEngine(TlTextDocument* document, const TlTextMeasurer* measurer)
    : document_(document), measurer_(measurer) {
  if (document_ == nullptr) return;
  // The earlier engine loses its document and from then on lays out only the empty fallback line.
  if (TlTextLayoutEngine* earlier = document_->layoutEngine_) earlier->documentDestroyed();
  document_->layoutEngine_ = this;
}

TlTextLayoutEngine::~TlTextLayoutEngine() {
  if (document_ != nullptr) document_->detachEngine(this);
}

void TlTextLayoutEngine::documentDestroyed() {
  document_ = nullptr;
  laidOut_ = false;
}

void TlTextLayoutEngine::setMeasurer(const TlTextMeasurer* measurer) {
  measurer_ = measurer;
  laidOut_ = false;
}

void TlTextLayoutEngine::ensureLaidOut() const {
  // Without a document this lays out again on every query, which costs only the fallback line.
  if (!laidOut_ || document_ == nullptr || revision_ != document_->revision()) layOut();
}

void TlTextLayoutEngine::layOut() const {
  lines_.clear();
  offsets_.clear();
  // Set first so that the early return below also counts as laid out.
  laidOut_ = true;
  TlTextFormat format;
  if (document_ != nullptr) {
    revision_ = document_->revision();
    format = document_->textFormat();
  }
  const double topMargin = isNumber(format.topMargin) ? format.topMargin : 0;
  const double spacing = isNumber(format.lineSpacing) ? format.lineSpacing : 0;
  if (document_ == nullptr || measurer_ == nullptr) {
    // The fallback keeps lines_ non-empty, which lineAt's clamp, size()'s back() and front() rely
    // on.
    lines_.push_back(Line{0, 0, topMargin, 1, 0});
    offsets_.push_back(0);
    return;
  }
  const TlString text = document_->text();
  const WChar* units = text.utf16();
  // One entry per position, including the end: length + 1.
  offsets_.assign(static_cast<std::size_t>(text.length()) + 1, 0.0);
  std::vector<double> measured;
  double top = topMargin;
  for (std::int32_t b = 0; b < document_->blockCount(); ++b) {
    const TlCharFormat charFormat = document_->charFormat(b);
    Line line{document_->blockStart(b), document_->blockEnd(b), top, measurer_->lineHeight(charFormat), 0};
    if (!isNumber(line.height) || line.height <= 0) line.height = 1;
    const std::int32_t count = line.end - line.start;
    // count + 1 slots, because the measurer gives one caret offset before each unit and one after
    // the last.
    measured.assign(static_cast<std::size_t>(count) + 1, 0.0);
    measurer_->caretOffsets(charFormat, units + line.start, count, measured.data());
    // Never backwards, never beyond the widest line, and a pair's second
    // half where its first is.
    measured[0] = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
      double& o = measured[static_cast<std::size_t>(i)];
      const double before = measured[static_cast<std::size_t>(i) - 1];
      // validPosition moves a position inside a pair. So for a pair at i−1 and i, the caret at i
      // gets the offset from before the pair.
      const bool pairMiddle = i < count && document_->validPosition(line.start + i) != line.start + i;
      if (pairMiddle || !isNumber(o) || o < before) o = before;
      if (o > kMaxLineWidth) o = kMaxLineWidth;
    }
    line.width = measured[static_cast<std::size_t>(count)];
    const bool last = b + 1 == document_->blockCount();
    // A block's end equals the next block's start, so only the last block writes its end offset.
    // For blocks 0..3 and 3..5, the first writes offsets 0 to 2 and the second writes 3 to 5.
    const std::int32_t stored = last ? count : count - 1;  // the end belongs to the next line
    for (std::int32_t i = 0; i <= stored; ++i) {
      offsets_[static_cast<std::size_t>(line.start + i)] = measured[static_cast<std::size_t>(i)];
    }
    lines_.push_back(line);
    // Negative spacing is limited to minus the height, so tops never go back. For example, height
    // 20 with spacing −30 leaves the next top equal to this one.
    top += line.height + std::max(spacing, -line.height);
  }
}

const TlTextLayoutEngine::Line& TlTextLayoutEngine::lineAt(std::int32_t line) const {
  ensureLaidOut();
  const std::int32_t last = static_cast<std::int32_t>(lines_.size()) - 1;
  return lines_[static_cast<std::size_t>(std::clamp(line, 0, last))];
}

std::int32_t TlTextLayoutEngine::lineCount() const {
  ensureLaidOut();
  return static_cast<std::int32_t>(lines_.size());
}

std::int32_t TlTextLayoutEngine::lineStart(std::int32_t line) const { return lineAt(line).start; }

std::int32_t TlTextLayoutEngine::lineEnd(std::int32_t line) const { return lineAt(line).end; }

double TlTextLayoutEngine::lineTop(std::int32_t line) const { return lineAt(line).top; }

double TlTextLayoutEngine::lineHeight(std::int32_t line) const { return lineAt(line).height; }

double TlTextLayoutEngine::lineWidth(std::int32_t line) const { return lineAt(line).width; }

std::int32_t TlTextLayoutEngine::lineForPosition(std::int32_t position) const {
  ensureLaidOut();
  if (document_ == nullptr) return 0;
  // Lines are the blocks, laid out in order.
  return std::clamp(document_->blockAt(position), 0, static_cast<std::int32_t>(lines_.size()) - 1);
}

SizeF TlTextLayoutEngine::size() const {
  ensureLaidOut();
  double width = 0;
  for (const Line& line : lines_) width = std::max(width, line.width);
  const double left = leftMarginOf(document_);
  // lines_ is never empty after layOut.
  const Line& last = lines_.back();
  return SizeF{left + width, last.top + last.height};
}

PointF TlTextLayoutEngine::pointForPosition(std::int32_t position) const {
  ensureLaidOut();
  const double left = leftMarginOf(document_);
  if (document_ == nullptr) return PointF{left, lines_.front().top};
  // The position is made valid first, so it indexes offsets_ and never lands inside a pair.
  const std::int32_t p = document_->validPosition(position);
  const Line& line = lineAt(lineForPosition(p));
  return PointF{left + offsets_[static_cast<std::size_t>(p)], line.top};
}

void TlTextLayoutEngine::caretLine(std::int32_t position, PointF* top, PointF* bottom) const {
  const PointF p = pointForPosition(position);
  const double height = lineAt(lineForPosition(position)).height;
  if (top != nullptr) *top = p;
  if (bottom != nullptr) *bottom = PointF{p.x, p.y + height};
}

// For a line that another follows, its end belongs to the next line, so its last caret is the
// start of its last character. An empty line offers only its start.
std::int32_t TlTextLayoutEngine::lastPositionOn(const Line& line, std::int32_t index) const {
  const bool last = index + 1 == static_cast<std::int32_t>(lines_.size());
  if (last || line.end == line.start) return line.end;
  return document_->previousCharStart(line.end);
}

std::int32_t TlTextLayoutEngine::positionOnLine(std::int32_t line, double x) const {
  ensureLaidOut();
  if (document_ == nullptr) return 0;
  const std::int32_t index = std::clamp(line, 0, static_cast<std::int32_t>(lines_.size()) - 1);
  const Line& l = lines_[static_cast<std::size_t>(index)];
  const double left = leftMarginOf(document_);
  // An x that is NaN or −infinity becomes 0, and +infinity becomes the widest possible line.
  const double target = isNumber(x) ? x - left : (x > 0 ? kMaxLineWidth : 0);
  const std::int32_t first = l.start;
  const std::int32_t last = lastPositionOn(l, index);
  // Offsets never go backwards: the first position at or right of the
  // target, then its left neighbour, are the candidates.
  const auto begin = offsets_.begin() + first;
  const auto end = offsets_.begin() + last + 1;
  // Offsets never decrease within a line, so lower_bound finds the first caret at or right of the
  // target. For example, with offsets 0, 10, 20 and target 14, right is 2 and its left neighbour
  // is 1.
  std::int32_t right = static_cast<std::int32_t>(std::lower_bound(begin, end, target) - offsets_.begin());
  // A target right of every caret picks the last position on the line.
  if (right > last) right = last;
  right = document_->validPosition(right);
  const std::int32_t leftPos = right > first ? document_->previousCharStart(right) : right;
  const double dRight = std::fabs(offsets_[static_cast<std::size_t>(right)] - target);
  const double dLeft = std::fabs(offsets_[static_cast<std::size_t>(leftPos)] - target);
  // On a tie the earlier position wins: with the example above, 4 against 6 returns position 1.
  return dLeft <= dRight ? leftPos : right;
}

std::int32_t TlTextLayoutEngine::positionForPoint(const PointF& point) const {
  ensureLaidOut();
  std::int32_t line = 0;
  const std::int32_t count = static_cast<std::int32_t>(lines_.size());
  // The line whose band (its top to the next line's top) holds y.
  while (line + 1 < count && isNumber(point.y) && point.y >= lines_[static_cast<std::size_t>(line) + 1].top) ++line;
  // A y of +infinity picks the last line, which the walk above cannot reach.
  if (point.y == HUGE_VAL) line = count - 1;
  return positionOnLine(line, point.x);
}
