// Progress bars: the fill width for values, padding, size and fill mode.
#include <gtest/gtest.h>

#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/widgets/tl_progress_bar.h"

namespace {

TEST(ProgressBar, DefaultsAndPictures) {
  TlProgressBar bar;
  EXPECT_EQ(bar.name(), TlString(L"progressBar"));
  EXPECT_EQ(bar.rect(), (RectF{0, 0, 120, 22}));
  EXPECT_EQ(bar.value(), 0.0);
  ASSERT_NE(bar.fillItem(), nullptr);
  EXPECT_EQ(bar.fillItem()->name(), TlString(L"rect"));
  // The first child is the background frame; layer 4 holds the disabled picture, compared by its
  // shared cached image data.
  TlGraphicsFrameItem* frame = static_cast<TlGraphicsFrameItem*>(bar.children()[0]);
  EXPECT_EQ(frame->layer(4)->image().data(), imageFromUrl(TlUrl("tlgui:edit_disable.png")).data());
}

TEST(ProgressBar, ValuesClampAndGiveTheFillWidth) {
  struct Case {
    // Each case is the value passed in, the value stored after clamping to [0, 1], and the fill
    // width expected from the 116-pixel span.
    double value, stored, width;
  } cases[] = {
      {0.5, 0.5, 58},  // span (119 - 2) - (0 + 2) + 1 = 116
      {1.0, 1.0, 116}, {1.5, 1.0, 116}, {-0.5, 0.0, 0}, {0.333, 0.333, 38},
  };
  // The fill picture has to be set before the values, since nothing is laid out without a fill
  // picture item.
  TlProgressBar bar;
  bar.setFillImage(L"tlgui:edit_focus.png");
  EXPECT_EQ(bar.fillItem()->margins().right, 10);
  for (const Case& c : cases) {
    bar.setValue(c.value);
    EXPECT_EQ(bar.value(), c.stored) << c.value;
    // For 0.333 the width is 0.333 x 116 = 38.628, truncated to 38; for 1.5 and -0.5 the stored
    // value is clamped first, giving 116 and 0.
    EXPECT_EQ(bar.fillItem()->width(), c.width) << c.value;
  }
}

TEST(ProgressBar, GeometryPaddingAndModeReLayOutTheFill) {
  TlProgressBar bar;
  bar.setFillImage(L"tlgui:edit_focus.png");
  bar.setValue(0.5);
  bar.setWidth(220);
  EXPECT_EQ(bar.fillItem()->width(), 108);  // 216 / 2
  bar.setPadding(10, 2, 10, 2);
  // With padding 10 on each side the span is 220 - 20 = 200, and half of that is 100.
  EXPECT_EQ(bar.fillItem()->width(), 100);
  bar.setFillMode(0);
  // Mode 0 ignores the value and gives the whole 200-pixel span.
  EXPECT_EQ(bar.fillItem()->width(), 200);
  // A padding wider than the bar lays out nothing: the fill keeps its width.
  bar.setFillMode(1);
  // Back in mode 1 the width returns to 100; the next check compares against this value.
  EXPECT_EQ(bar.fillItem()->width(), 100);
  bar.setPadding(200, 2, 200, 2);
  EXPECT_EQ(bar.fillItem()->width(), 100);
}

}  // namespace
