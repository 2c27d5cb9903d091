// TlGraphicsRectItem ('GRTM'): fills its rectangle with one colour
// (default opaque white). Creatable by class name.
//
// Thread rules: UI thread only.
#pragma once

#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/windows/tl_color.h"

class TlGraphicsRectItem : public TlGraphicsItem {
  TL_OBJECT(TlGraphicsRectItem)

 public:
  explicit TlGraphicsRectItem(TlGraphicsItem* parent = nullptr);

  void setColor(const TlColor& colour);
  const TlColor& color() const { return colour_; }

  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  TlColor colour_{255, 255, 255, 255};
};
