// The frame window's shadow item: the built-in picture drawn as a nine-grid
// whose corners keep their pixels at any window size and whose centre is
// never drawn. Pixels are read straight from a back buffer (premultiplied
// BGRA).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "toolkit/app/tl_application.h"
#include "toolkit/resources/tl_image.h"
#include "toolkit/windows/tl_back_buffer.h"
#include "toolkit/windows/tl_frame_parts.h"
#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_painter.h"

namespace {

using Pixel = std::uint32_t;  // BGRA as laid out in the buffer

// A back buffer of one size painted by |draw|, read back pixel by pixel.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width) { buffer_.resize(Size{width, height}); }
  template <typename Draw>
  void paint(Draw draw) {
    TlPainter painter(buffer_.begin());
    draw(painter);
    tlgdi::gp::GdipFlush(painter.graphics(), Gdiplus::FlushIntentionSync);
  }
  ~Canvas() { buffer_.end(); }
  Pixel at(int x, int y) const {
    const unsigned char* p = buffer_.bits() + (y * width_ + x) * 4;
    return Pixel(p[0]) | Pixel(p[1]) << 8 | Pixel(p[2]) << 16 | Pixel(p[3]) << 24;
  }

 private:
  int width_;
  TlBackBuffer buffer_;
};

// A picture of one opaque colour; the handle owns it.
TlImage solidPicture(int size, Gdiplus::ARGB colour) {
  std::vector<Gdiplus::ARGB> pixels(static_cast<std::size_t>(size) * size, colour);
  Gdiplus::GpBitmap* wrapped = nullptr;
  tlgdi::gp::GdipCreateBitmapFromScan0(size, size, size * 4, PixelFormat32bppARGB,
                                        reinterpret_cast<BYTE*>(pixels.data()), &wrapped);
  tlgdi::Image wrapper(wrapped);
  auto* data = new TlImageData;
  tlgdi::gp::GdipCloneBitmapAreaI(0, 0, size, size, PixelFormat32bppPARGB, wrapped, &data->bitmap);
  data->initFrames();
  return TlImage(data);
}

class FrameShadowTest : public ::testing::Test {
 protected:
  tl::TlApplication app_;
};

TEST_F(FrameShadowTest, CornersOfTheBuiltInPictureKeepTheirPixelsAtAnySize) {
  const int m = TlFrameShadowItem::kMargin;
  struct Case {
    int width, height;
  } cases[] = {{100, 80}, {317, 45}};
  for (const Case& c : cases) {
    TlFrameShadowItem shadow;
    shadow.setGeometry(0, 0, c.width, c.height);
    Canvas window(c.width, c.height);
    window.paint([&](TlPainter& p) { shadow.paint(p, TlPaintOption()); });
    const TlImage picture = shadow.image();
    ASSERT_FALSE(picture.isNull()) << "tlgui:shadow.png";
    const Size s = picture.size();
    // The picture alone, 1:1, as the reference.
    Canvas alone(s.width, s.height);
    alone.paint([&](TlPainter& p) {
      p.drawImage(picture.bitmap(), RectF{0, 0, double(s.width), double(s.height)});
    });
    int shaded = 0;
    for (int y = 0; y < m; ++y) {
      for (int x = 0; x < m; ++x) {
        const int rx = s.width - m + x, by = s.height - m + y;
        const int wx = c.width - m + x, wy = c.height - m + y;
        EXPECT_EQ(window.at(x, y), alone.at(x, y)) << c.width << " top-left " << x << "," << y;
        EXPECT_EQ(window.at(wx, y), alone.at(rx, y)) << c.width << " top-right " << x << "," << y;
        EXPECT_EQ(window.at(x, wy), alone.at(x, by)) << c.width << " bottom-left " << x << "," << y;
        EXPECT_EQ(window.at(wx, wy), alone.at(rx, by)) << c.width << " bottom-right " << x << "," << y;
        if (window.at(x, y) >> 24) ++shaded;
      }
    }
    EXPECT_GT(shaded, 0) << "the corner casts a shadow";
    // Inside the window's outline (the default content margin of 5) the
    // shadow is clear: it lies above the content.
    for (int x = m; x < c.width - m; ++x) {
      for (int y = 5; y < m; ++y) EXPECT_EQ(window.at(x, y) >> 24, 0u) << c.width << " top edge " << x << "," << y;
    }
    EXPECT_NE(window.at(c.width / 2, 3) >> 24, 0u) << c.width << " the top edge outside the outline";
  }
}

TEST_F(FrameShadowTest, CentreIsLeftOutAndEdgesAreDrawn) {
  TlFrameShadowItem shadow;
  shadow.setImage(solidPicture(36, 0xFFFF0000));
  shadow.setGeometry(0, 0, 100, 80);
  Canvas window(100, 80);
  window.paint([&](TlPainter& p) { shadow.paint(p, TlPaintOption()); });
  const Pixel red = 0xFFFF0000;
  EXPECT_EQ(window.at(0, 0), red);
  EXPECT_EQ(window.at(50, 11), red) << "top edge";
  EXPECT_EQ(window.at(88, 40), red) << "right edge";
  EXPECT_EQ(window.at(50, 79), red) << "bottom edge";
  for (int y = 12; y < 68; y += 5)
    for (int x = 12; x < 88; x += 5) EXPECT_EQ(window.at(x, y), 0u) << "centre " << x << "," << y;

  // A null picture brings the built-in one back.
  shadow.setImage(TlImage());
  Canvas again(100, 80);
  again.paint([&](TlPainter& p) { shadow.paint(p, TlPaintOption()); });
  EXPECT_FALSE(shadow.image().isNull());
  EXPECT_EQ(again.at(50, 11), 0u);
  EXPECT_NE(again.at(50, 3) >> 24, 0u);
}

}  // namespace
