// TlGraphicsPixmapItem ('GPPM'): one picture, scaled into the item.
//
// setImage gives the item the picture's size (0 x 0 for a null picture).
// Painting draws the whole picture into (offset, item size), all rounded to
// whole pixels (halves up); a null picture draws nothing.
//
// Ownership: the item holds a reference to the cached picture.
// Thread rules: UI thread only.
#pragma once

#include "toolkit/resources/tl_image.h"
#include "toolkit/scene/tl_graphics_item.h"

class TlGraphicsPixmapItem : public TlGraphicsItem {
  TL_OBJECT(TlGraphicsPixmapItem)

 public:
  explicit TlGraphicsPixmapItem(TlGraphicsItem* parent = nullptr);
  ~TlGraphicsPixmapItem() override;

  void setImage(const TlImage& image);
  const TlImage& image() const { return image_; }
  void setOffset(const PointF& offset);
  PointF offset() const { return offset_; }

  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  TlImage image_;
  PointF offset_;
};
