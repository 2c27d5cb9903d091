// The pictures of a frame window's own layers: the shadow around the
// content ("border") and the content's background.
//
// TlFrameShadowItem draws a nine-patch picture over its whole geometry;
// until the toolkit's built-in pictures exist it draws one generated here:
// a soft dark band, fully transparent inside, fading to nothing at the
// outer edge, as wide as the frame's content margin.
// TlFrameBackgroundItem fills its geometry with one colour, with rounded
// corners of the frame's corner radius.
//
// Ownership: items, owned by their parent item. The generated picture is
// owned by the shadow item (it holds a GDI+ bitmap: the item must die
// before GDI+ shuts down, as every frame window does).
// Thread: the UI thread only.
#pragma once

#include <memory>

#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/windows/tl_color.h"
#include "toolkit/windows/tl_painter.h"

namespace Gdiplus {
class GpImage;
}

class TlFrameShadowItem : public TlGraphicsItem {
 public:
  static constexpr int kMargin = 12;

  explicit TlFrameShadowItem(TlGraphicsItem* parent = nullptr);
  ~TlFrameShadowItem() override;

  // Not owned; null goes back to the generated picture.
  void setImage(Gdiplus::GpImage* image);
  void setMargins(const TlMargins& margins);
  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  Gdiplus::GpImage* image_ = nullptr;
  std::unique_ptr<Gdiplus::GpImage, void (*)(Gdiplus::GpImage*)> generated_;
  TlMargins margins_;
};

// A picture (32-bit ARGB, size x size) of a shadow band |band| pixels wide
// along the edges, darkest (|alpha|) at the inner side; the caller owns it
// (dispose with tlDisposeImage).
Gdiplus::GpImage* tlMakeShadowImage(int size, int band, int alpha);
void tlDisposeImage(Gdiplus::GpImage* image);

class TlFrameBackgroundItem : public TlGraphicsItem {
 public:
  explicit TlFrameBackgroundItem(TlGraphicsItem* parent = nullptr);

  void setColor(TlColor colour);
  void setCornerRadius(double radius);
  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  TlColor colour_;
  double radius_ = 0;
};
