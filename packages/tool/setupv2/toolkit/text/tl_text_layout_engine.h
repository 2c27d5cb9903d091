// TlTextLayoutEngine ("TLEE"): maps between positions of a document and
// points, one line per block, no wrapping.
//
// Coordinates are the text's own: the first line's top is the text
// format's top margin, every line starts at its left margin; the painting
// item adds its scroll offset and alignment. A line's top plus its height
// plus the format's line spacing is the next line's top.
//
// A position belongs to the line of its block (tl_text_document.h); the
// start of a block is the start of its line, so the caret at the end of a
// block that another follows shows at the next line's start. The caret at
// a position stands left of the character there.
//
// The engine lays out lazily: it compares the document's revision on every
// query and measures again after a change, or after invalidate() when the
// measurer's fonts changed.
//
// Ownership: borrows the document and the measurer. The engine makes itself
// the document's layout engine (the one the cursor's up and down use),
// taking that place from an earlier engine, which is then left without a
// document. Whichever of document and engine goes first unhooks itself;
// the measurer must outlive the engine or be replaced first. Without a
// document or a measurer there is one empty line at the margins.
//
// Thread rules: the document's thread.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/core/tl_geometry.h"

class TlTextDocument;
class TlTextMeasurer;

class TlTextLayoutEngine {
 public:
  static constexpr char kTypeId[] = "TLEE";

  // No line is laid out wider than this, whatever the measurer says.
  static constexpr double kMaxLineWidth = 1e9;

  TlTextLayoutEngine(TlTextDocument* document, const TlTextMeasurer* measurer);
  ~TlTextLayoutEngine();
  TlTextLayoutEngine(const TlTextLayoutEngine&) = delete;
  TlTextLayoutEngine& operator=(const TlTextLayoutEngine&) = delete;

  TlTextDocument* document() const { return document_; }
  const TlTextMeasurer* measurer() const { return measurer_; }
  void setMeasurer(const TlTextMeasurer* measurer);
  void invalidate() { laidOut_ = false; }

  std::int32_t lineCount() const;
  std::int32_t lineStart(std::int32_t line) const;
  // The next line's start, or the document's length for the last line.
  std::int32_t lineEnd(std::int32_t line) const;
  std::int32_t lineForPosition(std::int32_t position) const;
  double lineTop(std::int32_t line) const;
  double lineHeight(std::int32_t line) const;
  double lineWidth(std::int32_t line) const;
  // Widest line plus the left margin; the last line's bottom.
  SizeF size() const;

  // The caret's point: x in the line, y the line's top.
  PointF pointForPosition(std::int32_t position) const;
  // The caret as a line from the top to the bottom of its line.
  void caretLine(std::int32_t position, PointF* top, PointF* bottom) const;
  // The position on |line| (clamped) whose caret is nearest to |x|; the
  // earlier one on a tie.
  std::int32_t positionOnLine(std::int32_t line, double x) const;
  // The line under |point|.y (above the first: the first; below the last:
  // the last), then the nearest position on it.
  std::int32_t positionForPoint(const PointF& point) const;

 private:
  friend class TlTextDocument;

  struct Line {
    std::int32_t start;
    std::int32_t end;
    double top;
    double height;
    double width;
  };

  void ensureLaidOut() const;
  void layOut() const;
  void documentDestroyed();
  // The line index clamped to the laid-out lines.
  const Line& lineAt(std::int32_t line) const;
  std::int32_t lastPositionOn(const Line& line, std::int32_t index) const;

  TlTextDocument* document_;
  const TlTextMeasurer* measurer_;
  mutable std::vector<Line> lines_;
  // The caret's x (without the margin) at every position of the document.
  mutable std::vector<double> offsets_;
  mutable std::uint32_t revision_ = 0;
  mutable bool laidOut_ = false;
};
