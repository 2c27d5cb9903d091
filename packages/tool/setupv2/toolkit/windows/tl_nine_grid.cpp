/*
 * Plans how a W×H picture is drawn as a nine-grid into an item rectangle. It works in device
 * pixels and rounds the item's edges to whole pixels. The corners are drawn at their own pixel
 * size, the middle strips of the picture are repeated along the edges, and the centre can be
 * stretched. Each target is then divided by scale to give the logical units that tlDrawImageCopies
 * expects. A picture with no margins, or drawn at its own size, becomes one whole copy.
 */
#include "toolkit/windows/tl_nine_grid.h"

#include <cmath>

#include "toolkit/windows/tl_device_scale.h"

namespace {

// Rounds halves toward plus infinity: 2.5 gives 3 and -2.5 gives -2.
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

RectF rectF(int x, int y, int w, int h) {
  return RectF{double(x), double(y), double(w), double(h)};
}

}  // namespace

Rect tlInclusiveRect(const RectF& r) {
  Rect out;
  out.left = roundHalfUp(r.x);
  out.top = roundHalfUp(r.y);
  // x 0.4 and width 10.2 give pixels 0 to 10 (10.6 rounds to 11).
  out.right = roundHalfUp(r.x + r.width) - 1;
  out.bottom = roundHalfUp(r.y + r.height) - 1;
  return out;
}

std::vector<TlImageCopy> tlNineGridPlan(int W, int H, const RectF& item, const TlNineGridMargins& margins,
                                        bool fillCenter, double scale) {
  std::vector<TlImageCopy> plan;
  // Empty picture or item, or a non-positive or non-finite scale, gives an empty plan.
  if (W <= 0 || H <= 0 || item.width <= 0 || item.height <= 0 || !(scale > 0) || !std::isfinite(scale)) return plan;
  const TlDeviceScale pixels(scale);
  const Rect d = tlInclusiveRect(pixels.toDeviceF(item));
  const TlNineGridMargins& m = margins;
  if (m.left == 0 && m.top == 0 && m.right == 0 && m.bottom == 0) {
    // No margins: the whole picture is stretched over the logical item, with no rounding.
    plan.push_back(TlImageCopy{rectF(0, 0, W, H), item});
    return plan;
  }
  // The item's own length decides, not where its edges round to: a picture
  // at its own size is drawn whole wherever it sits.
  if (pixels.toDevice(item.width) == W && pixels.toDevice(item.height) == H) {
    // Target size W / scale covers exactly W device pixels: W 30 at scale 1.5 gives 20 units.
    plan.push_back(TlImageCopy{rectF(0, 0, W, H), RectF{item.x, item.y, W / scale, H / scale}});
    return plan;
  }
  const int l = pixels.toDevice(m.left), t = pixels.toDevice(m.top);
  const int r = pixels.toDevice(m.right), b = pixels.toDevice(m.bottom);
  // Centre strip of the picture; it is zero or negative when the margins cover the whole picture.
  const int cw = W - l - r;
  const int ch = H - t - b;
  auto copy = [&plan](int sx, int sy, int w, int h, int x, int y) {
    plan.push_back(TlImageCopy{rectF(sx, sy, w, h), rectF(x, y, w, h)});
  };

  if (fillCenter) {
    // Item pixels 0 to 99 with l = r = 10 give target pixels 10 to 89, a width of 80.
    const int targetW = (d.right - r) - (d.left + l) + 1;
    const int targetH = (d.bottom - b) - (d.top + t) + 1;
    int sourceW = (W - r - 1) - l + 1;
    int sourceH = (H - b - 1) - t + 1;
    // The column next to the right margin would bleed into the stretched
    // centre; drop it when stretching.
    if (targetW != sourceW && r > 0 && sourceW > 1) --sourceW;
    if (targetH != sourceH && b > 0 && sourceH > 1) --sourceH;
    if (targetW > 0 && targetH > 0 && sourceW > 0 && sourceH > 0) {
      TlImageCopy c{rectF(l, t, sourceW, sourceH), rectF(d.left + l, d.top + t, targetW, targetH)};
      // Padding applies only to a stretched centre next to a margin; tlDrawImageCopies grows it by
      // one device row or column, and the edge drawn afterwards covers that.
      c.padTop = t >= 1 && targetH != sourceH;
      c.padLeft = l >= 1 && targetW != sourceW;
      plan.push_back(c);
    }
  }

  // Corners are copied pixel for pixel into the rounded item's corners.
  if (l >= 1 && t >= 1) copy(0, 0, l, t, d.left, d.top);
  if (r >= 1 && t >= 1) copy(l + cw, 0, r, t, d.right - r + 1, d.top);
  if (l >= 1 && b >= 1) copy(0, t + ch, l, b, d.left, d.bottom - b + 1);
  if (r >= 1 && b >= 1) copy(l + cw, t + ch, r, b, d.right - r + 1, d.bottom - b + 1);

  if (cw > 0 && (t >= 1 || b >= 1)) {
    const int span = d.right - d.left - r - l + 1;
    // Edge tiles repeat the strip: a span of 80 with cw 30 gives tiles of 30, 30 and 20, and the
    // last tile takes the start of the strip.
    for (int done = 0; done < span;) {
      const int w = span - done < cw ? span - done : cw;
      const int x = d.left + l + done;
      if (t >= 1) copy(l, 0, w, t, x, d.top);
      if (b >= 1) copy(l, t + ch, w, b, x, d.bottom - b + 1);
      done += w;
    }
  }
  if (ch >= 1 && (l >= 1 || r >= 1)) {
    const int span = d.bottom - d.top - b - t + 1;
    for (int done = 0; done < span;) {
      const int h = span - done < ch ? span - done : ch;
      const int y = d.top + t + done;
      if (l >= 1) copy(0, t, l, h, d.left, y);
      if (r >= 1) copy(l + cw, t, r, h, d.right - r + 1, y);
      done += h;
    }
  }

  // Targets were in device pixels; dividing by scale gives logical units, and at scale 1 they
  // already are.
  if (scale != 1) {
    for (TlImageCopy& c : plan) {
      c.target = RectF{c.target.x / scale, c.target.y / scale, c.target.width / scale, c.target.height / scale};
    }
  }
  return plan;
}
