// Direct pixel paths of the painter: when it draws on memory it can reach
// (the window's back buffer: premultiplied BGRA, rows top-down), solid
// rectangles and pictures at their own size under a whole-pixel translation
// are written straight into the pixels, inside the graphics' current clip,
// instead of through GDI+'s general (and, under Wine, per-pixel software)
// path. The result is the same source-over composition.
//
// Each function answers false, touching nothing, when its case does not
// apply; the painter then draws through GDI+.
// Thread: the UI thread, like the painter.
#pragma once

#include <cstddef>
#include <vector>

#include "toolkit/core/tl_geometry.h"
#include "toolkit/windows/tl_color.h"

namespace Gdiplus {
class GpGraphics;
class GpImage;
class GpMatrix;
}

struct TlDirectSurface {
  unsigned char* bits = nullptr;  // null: none
  int width = 0;
  int height = 0;
  // The graphics' clip in device rectangles, as last read or as the owner
  // of the graphics worked it out (reading it costs several GDI+ calls, a
  // few tenths of a millisecond under Wine, more than a whole hover frame's
  // painting). The owner keeps it up to date whenever it sets, resets or
  // restores the clip, or calls clipChanged() to have it read again.
  mutable std::vector<Rect> clip;
  mutable bool clipKnown = false;
  void clipChanged() { clipKnown = false; }
  // The clip as the owner worked it out: |device| (pixels of the surface)
  // replaces it, or cuts it down when it is known (unknown, it stays so).
  void clipToRect(const Rect& device, bool replace);
  // No clip: the whole surface (when there is one).
  void clipToSurface();
};

// A world transform that only scales (by positive factors) and moves:
// device = world * s + d.
struct TlAxisMap {
  double sx = 1, sy = 1, dx = 0, dy = 0;
  bool scales() const { return sx != 1 || sy != 1; }
};
// The graphics' world transform as such a map; false for rotations, shears
// and mirrors.
bool tlAxisMap(Gdiplus::GpGraphics* graphics, TlAxisMap* out);
// The device pixels of a world rectangle, edge by edge. With |round| each
// edge goes to the nearest pixel edge (halves up): the one rounding of a
// scaled picture, shared by neighbours. Without it, false unless every edge
// already falls on a pixel edge.
bool tlDeviceEdges(const TlAxisMap& map, const RectF& r, bool round, Rect* out);

// Sets the world transform aside (identity) for one scope, so that
// coordinates given to GDI+ are device pixels; puts it back on leaving.
class TlDeviceSpaceScope {
 public:
  explicit TlDeviceSpaceScope(Gdiplus::GpGraphics* graphics);
  ~TlDeviceSpaceScope();
  TlDeviceSpaceScope(const TlDeviceSpaceScope&) = delete;
  TlDeviceSpaceScope& operator=(const TlDeviceSpaceScope&) = delete;
  bool ok() const { return graphics_ != nullptr; }

 private:
  Gdiplus::GpGraphics* graphics_ = nullptr;
  Gdiplus::GpMatrix* saved_ = nullptr;
};

// |device| in surface pixels (inclusive edges).
bool tlDirectFillRect(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface, const Rect& device,
                      TlColor colour);
// Makes |device| fully transparent (within the clip, like GDI+'s clear).
bool tlDirectClearRect(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface, const Rect& device);
// Where a picture has pixels worth composing, row by row: runs of opaque
// pixels (copied as they are) and of translucent ones (blended); fully
// transparent pixels are in no run. Made once for pixels that are kept (a
// cache), it lets a composition skip the empty middle of a frame's shadow
// and copy opaque rows whole.
struct TlPixelRuns {
  struct Run {
    int begin = 0, end = 0;  // columns [begin, end)
    bool opaque = false;
  };
  std::vector<std::size_t> rowStart;  // height + 1 entries into runs
  std::vector<Run> runs;
};
TlPixelRuns tlPixelRuns(const unsigned char* pixels, int stride, int width, int height);
// Composes |width| x |height| premultiplied BGRA pixels (rows |stride|
// bytes apart) at (x, y) on the surface, source over, every pixel's alpha
// scaled by |opacity| (0..1). With |runs| (made by tlPixelRuns for these
// pixels) only the runs are visited and opaque ones copied.
bool tlDirectBlendPixels(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface,
                         const unsigned char* pixels, int stride, int width, int height, int x, int y,
                         double opacity, const TlPixelRuns* runs = nullptr);
// Copies the |width| x |height| pixels of |image| at (sx, sy) to (x, y) on
// the surface (device pixels), source over.
bool tlDirectDrawImage(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface, Gdiplus::GpImage* image,
                       int sx, int sy, int width, int height, int x, int y);
