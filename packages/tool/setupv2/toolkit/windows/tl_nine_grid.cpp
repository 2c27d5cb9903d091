#include "toolkit/windows/tl_nine_grid.h"

#include <cmath>

namespace {

int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

RectF rectF(int x, int y, int w, int h) {
  return RectF{double(x), double(y), double(w), double(h)};
}

}  // namespace

Rect tlInclusiveRect(const RectF& r) {
  Rect out;
  out.left = roundHalfUp(r.x);
  out.top = roundHalfUp(r.y);
  out.right = roundHalfUp(r.x + r.width) - 1;
  out.bottom = roundHalfUp(r.y + r.height) - 1;
  return out;
}

std::vector<TlImageCopy> tlNineGridPlan(int W, int H, const RectF& item, const TlNineGridMargins& m,
                                        bool fillCenter) {
  std::vector<TlImageCopy> plan;
  if (W <= 0 || H <= 0 || item.width <= 0 || item.height <= 0) return plan;
  const Rect d = tlInclusiveRect(item);
  const int dw = d.right - d.left + 1;
  const int dh = d.bottom - d.top + 1;
  const int l = m.left, t = m.top, r = m.right, b = m.bottom;
  if ((l == 0 && t == 0 && r == 0 && b == 0) || (dw == W && dh == H)) {
    plan.push_back(TlImageCopy{rectF(0, 0, W, H), item});
    return plan;
  }
  const int cw = W - l - r;
  const int ch = H - t - b;
  auto copy = [&plan](int sx, int sy, int w, int h, int x, int y) {
    plan.push_back(TlImageCopy{rectF(sx, sy, w, h), rectF(x, y, w, h)});
  };

  if (fillCenter) {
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
      c.padTop = t >= 1 && targetH != sourceH;
      c.padLeft = l >= 1 && targetW != sourceW;
      plan.push_back(c);
    }
  }

  if (l >= 1 && t >= 1) copy(0, 0, l, t, d.left, d.top);
  if (r >= 1 && t >= 1) copy(l + cw, 0, r, t, d.right - r + 1, d.top);
  if (l >= 1 && b >= 1) copy(0, t + ch, l, b, d.left, d.bottom - b + 1);
  if (r >= 1 && b >= 1) copy(l + cw, t + ch, r, b, d.right - r + 1, d.bottom - b + 1);

  if (cw > 0 && (t >= 1 || b >= 1)) {
    const int span = d.right - d.left - r - l + 1;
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

  return plan;
}
