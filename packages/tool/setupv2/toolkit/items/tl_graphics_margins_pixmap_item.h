// TlGraphicsMarginsPixmapItem ('GMPP'): a picture drawn as a nine-grid
// (tl_nine_grid.h): corners unscaled, edges tiled, the centre stretched
// (or left empty without fill-centre).
//
// setImage gives the item the picture's size; setImageUrl loads the
// picture through the image cache first.
//
// Ownership: the item holds a reference to the cached picture.
// Thread rules: UI thread only.
#pragma once

#include "toolkit/windows/tl_nine_grid.h"
#include "toolkit/resources/tl_image.h"
#include "toolkit/scene/tl_graphics_item.h"

class TlGraphicsMarginsPixmapItem : public TlGraphicsItem {
  TL_OBJECT(TlGraphicsMarginsPixmapItem)

 public:
  explicit TlGraphicsMarginsPixmapItem(TlGraphicsItem* parent = nullptr);
  ~TlGraphicsMarginsPixmapItem() override;

  void setImage(const TlImage& image);
  void setImageUrl(const TlString& resourceName);
  const TlImage& image() const { return image_; }
  void setMargins(int left, int top, int right, int bottom);
  const TlNineGridMargins& margins() const { return margins_; }
  void setFillCenter(bool on);
  bool fillCenter() const { return fillCenter_; }

  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  TlImage image_;
  TlNineGridMargins margins_;
  bool fillCenter_ = true;
};
