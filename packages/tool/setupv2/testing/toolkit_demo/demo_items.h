// The few visual items the toolkit demo draws with (the toolkit's own
// picture and text items come later): a generated full-window picture, a
// text line, a push button and a see-through badge.
#pragma once

#include <memory>

#include "toolkit/core/tl_string.h"
#include "toolkit/scene/tl_widget_item.h"
#include "toolkit/windows/tl_color.h"
#include "toolkit/windows/tl_painter.h"

namespace Gdiplus {
class GpImage;
}

// A picture made in code (a gradient with a grid), drawn over the whole item.
// Like the programs' pictures, the demo's is made for the display scale it
// is shown at (drawn 1:1 on the device, never stretched): it is made anew
// when the painter's scale changes.
class DemoPictureItem : public TlGraphicsItem {
 public:
  explicit DemoPictureItem(TlGraphicsItem* parent);
  ~DemoPictureItem() override;
  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  std::unique_ptr<Gdiplus::GpImage, void (*)(Gdiplus::GpImage*)> image_;
  double scale_ = 1.0;
};

class DemoTextItem : public TlGraphicsItem {
 public:
  DemoTextItem(TlGraphicsItem* parent, const TlString& text, double pixelSize, TlColor colour);
  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  TlString text_;
  TlFont font_;
  TlColor colour_;
};

// A rounded button with a caption; its look follows the widget's state.
class DemoButton : public TlWidgetItem {
 public:
  DemoButton(TlGraphicsItem* parent, const TlString& caption);
  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  TlString caption_;
};

// A translucent badge of widget kind 2: the window's hit test looks
// through it.
class DemoBadge : public TlWidgetItem {
 public:
  explicit DemoBadge(TlGraphicsItem* parent);
  void paint(TlScenePainter& painter, const TlPaintOption& option) override;
};
