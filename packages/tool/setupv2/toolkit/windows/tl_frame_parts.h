// The picture of a frame window's own shadow around the content
// ("border").
//
// TlFrameShadowItem draws a picture over its whole geometry as a nine-grid
// (tl_nine_grid.h: corners unscaled, edges tiled) whose centre is left out:
// the content covers it, and the content's translucent background would let
// anything drawn there show through. Its picture is the toolkit's
// "tlgui:shadow.png" (margins 12), fetched through the image cache on the
// first paint, unless setImage gave another one.
//
// Ownership: an item, owned by its parent item. It holds a
// reference to its picture (GDI+ must still run when the item goes, as it
// does for every frame window).
// Thread: the UI thread only.
#pragma once

#include "toolkit/resources/tl_image.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/windows/tl_color.h"
#include "toolkit/windows/tl_nine_grid.h"
#include "toolkit/windows/tl_painter.h"

class TlFrameShadowItem : public TlGraphicsItem {
 public:
  static constexpr int kMargin = 12;

  explicit TlFrameShadowItem(TlGraphicsItem* parent = nullptr);
  ~TlFrameShadowItem() override;

  // Replaces the built-in picture; a null image goes back to it.
  void setImage(const TlImage& image);
  // The picture drawn: the one set, else the built-in one once a paint has
  // fetched it (null before).
  const TlImage& image() const { return image_; }
  void setMargins(int left, int top, int right, int bottom);
  const TlNineGridMargins& margins() const { return margins_; }
  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  TlImage image_;
  bool ownPicture_ = false;  // image_ came from setImage
  TlNineGridMargins margins_;
};
