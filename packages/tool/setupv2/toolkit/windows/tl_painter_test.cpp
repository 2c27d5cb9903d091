// The painter and the back buffer under GDI+: pixels read straight from the
// DIB (premultiplied BGRA).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/app/tl_application.h"
#include "toolkit/windows/tl_back_buffer.h"
#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_paint_resources.h"
#include "toolkit/windows/tl_painter.h"

namespace {

// One pixel as the buffer stores it, fields in memory order blue, green, red, alpha, so opaque red
// is {0, 0, 255, 255}; equality compares all four channels.
struct Px {
  int b, g, r, a;
  bool operator==(const Px& o) const { return b == o.b && g == o.g && r == o.r && a == o.a; }
};

// Prints red first, not in field order, so a failed comparison reads as a colour.
std::ostream& operator<<(std::ostream& os, const Px& p) {
  return os << "(r " << p.r << ", g " << p.g << ", b " << p.b << ", a " << p.a << ")";
}

// A 64 x 48 back buffer with a painter on it, inside a running toolkit
// (GDI+ started); every case runs through GDI+ alone and with the direct
// pixel paths, which must give the same pixels.
class PainterTest : public ::testing::TestWithParam<bool> {
 protected:
  // The buffer is sized before the painter is made on begin(); the 64 and 48 given to
  // setDirectSurface must match that size. With the parameter true the painter may write the bits
  // itself, and with false it draws through GDI+ only.
  void SetUp() override {
    buffer_.resize(Size{64, 48});
    painter_ = std::make_unique<TlPainter>(buffer_.begin());
    if (GetParam()) painter_->setDirectSurface(buffer_.mutableBits(), 64, 48);
  }
  // Undoes SetUp in reverse order: the painter goes first, then the buffer's end().
  void TearDown() override {
    painter_.reset();
    buffer_.end();
  }
  // Flushes GDI+ synchronously first, so drawing still queued has reached the bits. The offset
  // assumes rows exactly 64 * 4 bytes apart; for example (10, 3) is pixel 3 * 64 + 10 = 202, at
  // byte 808.
  Px at(int x, int y) {
    tlgdi::gp::GdipFlush(painter_->graphics(), Gdiplus::FlushIntentionSync);
    const unsigned char* p = buffer_.bits() + (y * 64 + x) * 4;
    return Px{p[0], p[1], p[2], p[3]};
  }
  TlPainter& painter() { return *painter_; }

  // Members are built in declaration order, so the application (and GDI+) exists before the buffer
  // and painter and outlives them.
  tl::TlApplication app_;
  TlBackBuffer buffer_;
  std::unique_ptr<TlPainter> painter_;
};

// Expected pixels in premultiplied BGRA order: kClear is all zero, kRed is blue 0, green 0, red
// 255, alpha 255.
const Px kClear{0, 0, 0, 0};
const Px kRed{0, 0, 255, 255};

// A half-transparent fill is stored premultiplied. Alpha 128 gives red 200 * 128 / 255 ≈ 100.4 and
// green 100 * 128 / 255 ≈ 50.2; the tolerances absorb the rounding.
TEST_P(PainterTest, NewBufferIsTransparentAndFillsArePremultiplied) {
  EXPECT_EQ(buffer_.size().width, 64);
  EXPECT_EQ(at(10, 10), kClear);
  painter().fillRect(RectF{0, 0, 8, 8}, TlColor(255, 0, 0, 255));
  painter().fillRect(RectF{8, 0, 8, 8}, TlColor(200, 100, 0, 128));
  EXPECT_EQ(at(3, 3), kRed);
  const Px half = at(10, 3);
  EXPECT_NEAR(half.a, 128, 1);
  EXPECT_NEAR(half.r, 100, 2);  // 200 * 128 / 255
  EXPECT_NEAR(half.g, 50, 2);
  EXPECT_EQ(at(8 + 8, 3), kClear) << "a fill stays inside its rectangle";
}

// The back buffer's clearRect takes inclusive edges: 10..19 clears both 10 and 19 and keeps 9 and
// 20. The painter's RectF{30, 30, 4, 4} covers 30..33, so 34 stays red. An empty Rect clears the
// whole buffer.
TEST_P(PainterTest, ClearRectClearsOnlyItsRectangleAndEmptyClearsAll) {
  painter().fillRect(RectF{0, 0, 64, 48}, TlColor(255, 0, 0));
  Rect r;
  r.left = 10;
  r.top = 10;
  r.right = 19;
  r.bottom = 19;
  buffer_.clearRect(r);
  EXPECT_EQ(at(10, 10), kClear);
  EXPECT_EQ(at(19, 19), kClear);
  EXPECT_EQ(at(20, 19), kRed);
  EXPECT_EQ(at(9, 10), kRed);
  painter().clearRect(RectF{30, 30, 4, 4});
  EXPECT_EQ(at(31, 31), kClear);
  EXPECT_EQ(at(34, 31), kRed);
  buffer_.clearRect(Rect());
  EXPECT_EQ(at(0, 0), kClear);
  EXPECT_EQ(at(63, 47), kClear);
}

// The first clip covers 0..20 and the second 10..30. Replace keeps only the second, so (25, 25) is
// red and (5, 5) clear; intersect keeps only the overlap, so only (15, 15) is red.
TEST_P(PainterTest, ClipModesReplaceAndIntersect) {
  struct Case {
    const char* what;
    TlScenePainter::ClipMode second;
    Px inFirstOnly, inBoth, inSecondOnly;
  } cases[] = {
      {"replace", TlScenePainter::ClipReplace, kClear, kRed, kRed},
      {"intersect", TlScenePainter::ClipIntersect, kClear, kRed, kClear},
  };
  for (const Case& c : cases) {
    // Each case starts on a clear buffer so the previous case's red cannot pass its checks.
    buffer_.clearRect(Rect());
    painter().setClipRect(RectF{0, 0, 20, 20}, TlScenePainter::ClipReplace);
    painter().setClipRect(RectF{10, 10, 20, 20}, c.second);
    painter().fillRect(RectF{0, 0, 64, 48}, TlColor(255, 0, 0));
    // Drops the clip so the next case begins unclipped.
    painter().resetClip();
    EXPECT_EQ(at(5, 5), c.inFirstOnly) << c.what;
    EXPECT_EQ(at(15, 15), c.inBoth) << c.what;
    EXPECT_EQ(at(25, 25), c.inSecondOnly) << c.what;
  }
}

// save() comes before the clip so that restore() can take it away again.
TEST_P(PainterTest, RoundedRegionClipsTheCornersAndRestoreDropsTheClip) {
  painter().save();
  TlRegion region;
  // The corner ellipse is 20 by 20, so (0, 0) lies about 14 pixels from the corner centre (10, 10)
  // and falls outside, while (0, 15) lies on the straight left edge between rows 10 and 20.
  region.addRoundedRect(RectF{0, 0, 40, 30}, 20, 20);  // radius 10
  painter().setClipRegion(region, TlScenePainter::ClipReplace);
  painter().fillRect(RectF{0, 0, 64, 48}, TlColor(255, 0, 0));
  EXPECT_EQ(at(0, 0), kClear) << "corner cut off";
  EXPECT_EQ(at(39, 29), kClear) << "corner cut off";
  EXPECT_EQ(at(20, 15), kRed);
  EXPECT_EQ(at(0, 15), kRed) << "edge middle kept";
  EXPECT_EQ(at(45, 15), kClear) << "outside the region";
  painter().restore();
  painter().fillRect(RectF{50, 40, 4, 4}, TlColor(255, 0, 0));
  EXPECT_EQ(at(51, 41), kRed) << "restore removed the clip";
}

// The translation moves the 4 x 4 square to 20..23 by 10..13, so (21, 11) is inside and its
// untranslated spot stays clear.
TEST_P(PainterTest, TransformMovesDrawing) {
  painter().setTransform(TlTransform::fromTranslate(20, 10));
  painter().fillRect(RectF{0, 0, 4, 4}, TlColor(255, 0, 0));
  painter().resetTransform();
  EXPECT_EQ(at(21, 11), kRed);
  EXPECT_EQ(at(1, 1), kClear);
}

// A 12 x 12 picture: 4-pixel corners in four colours, edges and middle grey.
Gdiplus::GpImage* makeNinePatch() {
  // The array is static so its pixels outlive this call while the wrapping bitmap uses them.
  // Stride 48 is 12 pixels of 4 bytes. The four corner tests never overlap, so their order does
  // not matter.
  static std::uint32_t pixels[12 * 12];
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      std::uint32_t c = 0xFF808080;
      if (x < 4 && y < 4) c = 0xFFFF0000;
      if (x >= 8 && y < 4) c = 0xFF00FF00;
      if (x < 4 && y >= 8) c = 0xFF0000FF;
      if (x >= 8 && y >= 8) c = 0xFFFFFF00;
      pixels[y * 12 + x] = c;
    }
  }
  Gdiplus::GpBitmap* wrapped = nullptr;
  tlgdi::gp::GdipCreateBitmapFromScan0(12, 12, 48, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(pixels), &wrapped);
  Gdiplus::GpBitmap* copy = nullptr;
  // Cloning to premultiplied ARGB gives the picture in the back buffer's own pixel format before
  // the wrapper is disposed.
  tlgdi::gp::GdipCloneBitmapAreaI(0, 0, 12, 12, PixelFormat32bppPARGB, wrapped, &copy);
  tlgdi::gp::GdipDisposeImage(wrapped);
  return copy;
}

// The 60 x 40 target keeps each 4 x 4 corner and stretches the 4-pixel edges and middle to fill
// the 52 x 32 between. Grey 0x80 reads back as 128 in every colour channel.
TEST_P(PainterTest, NinePatchKeepsCornersAndStretchesTheRest) {
  tlgdi::Image image(makeNinePatch());
  painter().drawImageMargins(image.get(), RectF{0, 0, 60, 40}, TlMargins{4, 4, 4, 4});
  EXPECT_EQ(at(0, 0), (Px{0, 0, 255, 255}));
  EXPECT_EQ(at(3, 3), (Px{0, 0, 255, 255})) << "corner keeps its 4 pixels";
  EXPECT_EQ(at(59, 0), (Px{0, 255, 0, 255}));
  EXPECT_EQ(at(56, 3), (Px{0, 255, 0, 255}));
  EXPECT_EQ(at(0, 39), (Px{255, 0, 0, 255}));
  EXPECT_EQ(at(59, 39), (Px{0, 255, 255, 255}));
  EXPECT_EQ(at(30, 1), (Px{128, 128, 128, 255})) << "top edge stretched";
  EXPECT_EQ(at(30, 20), (Px{128, 128, 128, 255})) << "middle stretched";
  EXPECT_EQ(at(60, 20), kClear);

  buffer_.clearRect(Rect());
  // With false the middle patch is left out, so (15, 10) stays clear while the top edge strip is
  // still drawn.
  painter().drawImageMargins(image.get(), RectF{0, 0, 30, 20}, TlMargins{4, 4, 4, 4}, false);
  EXPECT_EQ(at(15, 10), kClear) << "middle left out";
  EXPECT_EQ(at(15, 1), (Px{128, 128, 128, 255}));

  buffer_.clearRect(Rect());
  // A 4 x 4 target is smaller than the two 4-pixel margins together, so the corners shrink to
  // share it: top-left red at (0, 0), bottom-right yellow at (3, 3).
  painter().drawImageMargins(image.get(), RectF{0, 0, 4, 4}, TlMargins{4, 4, 4, 4});
  EXPECT_EQ(at(0, 0), (Px{0, 0, 255, 255})) << "shrunk corners: top-left half";
  EXPECT_EQ(at(3, 3), (Px{0, 255, 255, 255})) << "shrunk corners: bottom-right half";
  EXPECT_EQ(at(4, 4), kClear);
}

// A whole-pixel translation at natural size is the case the direct path takes. The first draw is
// kept as the reference for the clipped draw that follows.
TEST_P(PainterTest, PictureAtItsOwnSizeIsPixelExactAlsoUnderAClip) {
  tlgdi::Image image(makeNinePatch());
  painter().setTransform(TlTransform::fromTranslate(3, 5));
  painter().drawImage(image.get(), RectF{0, 0, 12, 12});
  Px whole[12][12];
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) whole[y][x] = at(3 + x, 5 + y);
  EXPECT_EQ(whole[0][0], (Px{0, 0, 255, 255}));
  EXPECT_EQ(whole[11][11], (Px{0, 255, 255, 255}));
  EXPECT_EQ(whole[5][5], (Px{128, 128, 128, 255}));

  buffer_.clearRect(Rect());
  // Under the (3, 5) translation this clip covers device columns 5..8 and rows 6..14; inClip tests
  // the same area in item coordinates.
  painter().setClipRect(RectF{2, 1, 4, 9}, TlScenePainter::ClipReplace);  // item coordinates
  painter().drawImage(image.get(), RectF{0, 0, 12, 12});
  painter().resetClip();
  painter().resetTransform();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inClip = x >= 2 && x < 6 && y >= 1 && y < 10;
      EXPECT_EQ(at(3 + x, 5 + y), inClip ? whole[y][x] : kClear) << x << "," << y;
    }
}

TEST_P(PainterTest, AStretchedPictureUnderAClipShowsTheSamePixelsAsDrawnWhole) {
  // Only the clipped part is handed to GDI+: inside the clip the filter
  // must still see the same neighbours, at 1x and on a 2x surface.
  struct Case {
    // scale is the device scale. The 2x case puts the clip's left edge at 5.5 logical, which is 17
    // device pixels after the 3-unit translation.
    double scale;
    RectF target;  // logical
    RectF clip;    // logical, item coordinates
  } cases[] = {
      {1.0, RectF{0, 0, 30, 30}, RectF{7, 4, 9, 11}},
      {1.0, RectF{0, 0, 50, 20}, RectF{23, 0, 3, 20}},
      {2.0, RectF{0, 0, 20, 18}, RectF{5.5, 3, 6, 7}},
  };
  tlgdi::Image image(makeNinePatch());
  for (const Case& c : cases) {
    // Every draw sets scale and transform again, so the clipped and unclipped draws differ only in
    // the clip.
    auto draw = [&](bool clipped) {
      buffer_.clearRect(Rect());
      painter().setDeviceScale(c.scale);
      painter().setTransform(TlTransform::fromTranslate(3, 2));
      if (clipped) painter().setClipRect(c.clip, TlScenePainter::ClipReplace);
      painter().drawImage(image.get(), c.target);
      painter().resetClip();
      std::vector<Px> pixels;
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) pixels.push_back(at(x, y));
      return pixels;
    };
    const std::vector<Px> whole = draw(false);
    const std::vector<Px> clipped = draw(true);
    const double s = c.scale;
    int shown = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        // The centre of device pixel x in item coordinates. For example, at scale 2, x = 17 gives
        // 17.5 / 2 - 3 = 5.75, just inside the clip starting at 5.5.
        const double lx = (x + 0.5) / s - 3, ly = (y + 0.5) / s - 2;
        // Strict comparisons leave pixels whose centre lies exactly on the clip's edge to the
        // outside branch, where they may be partly covered.
        const bool inClip = lx > c.clip.x && lx < c.clip.x + c.clip.width && ly > c.clip.y &&
                            ly < c.clip.y + c.clip.height;
        const Px got = clipped[y * 64 + x];
        if (inClip) {
          ++shown;
          EXPECT_EQ(got, whole[y * 64 + x]) << "scale " << s << " at " << x << "," << y;
        } else if (!(got == kClear)) {
          // Only the clip's own edge pixels may differ from clear.
          EXPECT_TRUE(lx >= c.clip.x - 1 / s && lx <= c.clip.x + c.clip.width + 1 / s && ly >= c.clip.y - 1 / s &&
                      ly <= c.clip.y + c.clip.height + 1 / s)
              << "drawn outside the clip at " << x << "," << y;
        }
      }
    // Guards against a clip so misplaced that almost nothing was compared.
    EXPECT_GT(shown, 20) << "scale " << s;
  }
  painter().setDeviceScale(1.0);
}

// (1, 1) is in the opaque red corner, so premultiplied red equals alpha. 0.5 gives 127.5, expected
// as 128, and 0.25 gives 63.75, expected as 64.
TEST_P(PainterTest, OpacityScalesAlphaAndNullImagesDrawNothing) {
  tlgdi::Image image(makeNinePatch());
  struct Case {
    double opacity;
    int alpha;
  } cases[] = {{1.0, 255}, {0.5, 128}, {0.25, 64}, {0.0, 0}};
  for (const Case& c : cases) {
    buffer_.clearRect(Rect());
    painter().drawImageWithOpacity(image.get(), RectF{0, 0, 12, 12}, c.opacity);
    EXPECT_NEAR(at(1, 1).a, c.alpha, 1) << c.opacity;
    EXPECT_NEAR(at(1, 1).r, c.alpha, 1) << "premultiplied red at " << c.opacity;
  }
  buffer_.clearRect(Rect());
  // Each picture call given a null picture must leave the buffer untouched.
  painter().drawImage(nullptr, RectF{0, 0, 12, 12});
  painter().drawImageWithOpacity(nullptr, RectF{0, 0, 12, 12}, 0.5);
  painter().drawImageMargins(nullptr, RectF{0, 0, 12, 12}, TlMargins{4, 4, 4, 4});
  EXPECT_EQ(at(1, 1), kClear);
}

// The 10 x 10 red layer drawn at (5, 5) with opacity 0.5 covers (8, 8) at about alpha 128 and
// leaves (2, 2) clear; a zero-sized layer is refused.
TEST_P(PainterTest, LayerIsDrawnWithItsOpacity) {
  std::unique_ptr<TlScenePainter> layer = painter().createLayer(10, 10);
  ASSERT_TRUE(layer);
  ASSERT_TRUE(layer->painter());
  layer->painter()->fillRect(RectF{0, 0, 10, 10}, TlColor(255, 0, 0));
  painter().drawLayer(*layer, RectF{5, 5, 10, 10}, 0.5);
  EXPECT_NEAR(at(8, 8).a, 128, 1);
  EXPECT_EQ(at(2, 2), kClear);
  EXPECT_FALSE(painter().createLayer(0, 10));
}

// The string mixes an ascender, a descender and a CJK glyph. Every inked pixel must fall inside
// 2..51 by 2..31, and at least 20 must.
TEST_P(PainterTest, TextDrawsInsideItsRectangleOnly) {
  TlFont font;
  font.pixelSize = 16;
  painter().drawText(L"Hg 工", RectF{2, 2, 50, 30}, font, TlColor(255, 255, 255),
                     TlAlignLeft | TlAlignTop | TlTextSingleLine);
  int inside = 0, outside = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool in = x >= 2 && x < 52 && y >= 2 && y < 32;
      if (at(x, y).a != 0) ++(in ? inside : outside);
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

// The direct paths clip by the painter's own record of the clip, worked out
// without asking GDI+ wherever the clip is exactly whole pixels. After
// every step of each sequence a painter with them must have let through
// exactly the pixels GDI+'s own clip lets through.
TEST(PainterClip, TheDirectPathsClipExactlyAsGdiplusDoes) {
  tl::TlApplication app;
  using Step = std::function<void(TlPainter&)>;
  // Shared by every fill step. It cycles through five colours so that each fill differs from the
  // previous one, and a pixel wrongly let through or held back shows as a difference.
  int colour = 0;
  const Step fill = [&colour](TlPainter& p) {
    static const TlColor colours[] = {TlColor(255, 0, 0), TlColor(0, 255, 0), TlColor(0, 0, 255),
                                      TlColor(255, 255, 0), TlColor(0, 255, 255)};
    // The rectangle reaches well past the 64 x 48 surface on every side, so the clip alone decides
    // which pixels change.
    p.fillRect(RectF{-20, -20, 200, 200}, colours[colour++ % 5]);
  };
  const auto clip = [](RectF r, TlScenePainter::ClipMode mode) {
    return Step([r, mode](TlPainter& p) { p.setClipRect(r, mode); });
  };
  const auto rounded = [](RectF r, double radius, TlScenePainter::ClipMode mode) {
    return Step([r, radius, mode](TlPainter& p) {
      TlRegion region;
      // addRoundedRect takes the corner ellipse's width and height, hence twice the radius.
      region.addRoundedRect(r, 2 * radius, 2 * radius);
      p.setClipRegion(region, mode);
    });
  };
  const Step save = [](TlPainter& p) { p.save(); };
  const Step restore = [](TlPainter& p) { p.restore(); };
  const Step reset = [](TlPainter& p) { p.resetClip(); };
  const auto Replace = TlScenePainter::ClipReplace, Intersect = TlScenePainter::ClipIntersect;
  const struct {
    const char* what;
    // scale is the device scale; dx is a translation applied on both axes, for example half a
    // pixel in one case.
    double scale, dx;
    std::vector<Step> steps;
  } cases[] = {
      {"whole-pixel rectangles, saved and restored", 1, 0,
       {clip({4, 4, 30, 20}, Replace), fill, clip({10, 2, 40, 15}, Intersect), fill, save, clip({12, 6, 5, 5}, Intersect),
        fill, restore, fill, save, clip({40, 30, 10, 10}, Replace), fill, restore, fill, reset, fill}},
      {"an intersection that leaves nothing", 1, 0,
       {clip({4, 4, 10, 10}, Replace), clip({30, 30, 5, 5}, Intersect), fill, clip({2, 2, 8, 8}, Intersect), fill}},
      {"a rectangle off whole pixels", 1, 0,
       {clip({4, 4, 30, 20}, Replace), clip({10.5, 3.25, 12.5, 9.75}, Intersect), fill, save,
        clip({11, 5, 6, 6}, Intersect), fill, restore, fill}},
      {"a rounded region around the clip, and over its corner", 1, 0,
       {clip({20, 14, 12, 10}, Replace), rounded({2, 2, 56, 40}, 8, Intersect), fill, clip({0, 0, 12, 12}, Replace),
        rounded({2, 2, 56, 40}, 8, Intersect), fill, save, clip({0, 20, 64, 4}, Intersect), fill, restore, fill}},
      {"moved by half a pixel", 1, 0.5,
       {clip({4, 4, 20, 20}, Replace), fill, clip({6, 6, 10, 10}, Intersect), fill, rounded({0, 0, 30, 30}, 6, Intersect),
        fill}},
      {"at 125 %", 1.25, 0,
       {clip({3.3, 2.7, 30, 20}, Replace), fill, clip({10, 5, 20.2, 9}, Intersect), fill,
        rounded({1, 1, 40, 30}, 5, Intersect), fill, reset, clip({8, 8, 4, 4}, Replace), fill}},
      {"at 150 %", 1.5, 0,
       {clip({3, 3, 30, 20}, Replace), fill, save, clip({10.2, 5, 9, 9}, Intersect), fill, restore,
        rounded({12, 10, 30, 20}, 4, Intersect), fill}},
      {"at 200 %", 2, 0.25,
       {clip({3, 3, 20, 15}, Replace), fill, clip({5.5, 4, 9, 9}, Intersect), fill,
        rounded({0, 0, 30, 22}, 5, Intersect), fill}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Two buffers, one drawn with direct paths enabled and one through GDI+ alone, receive the
    // same steps.
    TlBackBuffer direct, gdiplus;
    direct.resize(Size{64, 48});
    gdiplus.resize(Size{64, 48});
    TlPainter withDirect(direct.begin()), alone(gdiplus.begin());
    withDirect.setDirectSurface(direct.mutableBits(), 64, 48);
    for (TlPainter* p : {&withDirect, &alone}) {
      p->setDeviceScale(c.scale);
      p->setTransform(TlTransform::fromTranslate(c.dx, c.dx));
    }
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // The colour counter is put back between the two painters so both get the same fill colour
      // for this step.
      const int before = colour;
      c.steps[i](withDirect);
      colour = before;
      c.steps[i](alone);
      // Both painters are flushed before their bits are compared.
      tlgdi::gp::GdipFlush(withDirect.graphics(), Gdiplus::FlushIntentionSync);
      tlgdi::gp::GdipFlush(alone.graphics(), Gdiplus::FlushIntentionSync);
      int differing = 0, firstX = -1, firstY = -1;
      // Compares each pixel's four bytes; differing++ == 0 is true only for the first difference,
      // so only its position is recorded.
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
          if (std::memcmp(direct.bits() + (y * 64 + x) * 4, gdiplus.bits() + (y * 64 + x) * 4, 4) != 0 &&
              differing++ == 0) {
            firstX = x;
            firstY = y;
          }
      EXPECT_EQ(differing, 0) << "after step " << i << ", first at " << firstX << ", " << firstY;
    }
    // Each case ends both buffers before the next case builds new ones.
    direct.end();
    gdiplus.end();
  }
}

// The GDI+ objects a window keeps between paints: one per font and text
// flags, the brush recoloured rather than made anew, and what each draws is
// what was asked for.
TEST(PaintResources, KeepOneObjectPerFontAndFlagsAndRecolourTheBrush) {
  tl::TlApplication app;
  TlPaintResources kept;
  TlFont small, large;
  small.pixelSize = 12;
  large.pixelSize = 20;
  large.bold = true;
  // Asking twice for the same font must return the same kept object; a different size and weight
  // must give another.
  Gdiplus::GpFont* first = kept.font(small);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(kept.font(small), first);
  Gdiplus::GpFont* other = kept.font(large);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
  const struct {
    Gdiplus::GpFont* font;
    double size;
    int style;
  } fonts[] = {{first, 12, Gdiplus::FontStyleRegular}, {other, 20, Gdiplus::FontStyleBold}};
  for (const auto& f : fonts) {
    Gdiplus::REAL size = 0;
    INT style = -1;
    tlgdi::gp::GdipGetFontSize(f.font, &size);
    tlgdi::gp::GdipGetFontStyle(f.font, &style);
    // The kept fonts report the requested size and style: regular 12 and bold 20.
    EXPECT_EQ(size, f.size);
    EXPECT_EQ(style, f.style);
  }
  // Many more fonts than are kept: the first is made again, still right.
  for (int i = 0; i < 20; ++i) {
    TlFont f;
    f.pixelSize = 30 + i;
    ASSERT_NE(kept.font(f), nullptr);
  }
  // The first font, pushed out by the twenty others, comes back with size 12 again.
  Gdiplus::REAL size = 0;
  tlgdi::gp::GdipGetFontSize(kept.font(small), &size);
  EXPECT_EQ(size, 12);

  // Horizontal flags map to the string alignment and vertical flags to the line alignment; left
  // and top are Near, right and bottom are Far, and TlAlignCenter centres both ways. Only
  // TlTextSingleLine sets NoWrap.
  const struct {
    std::uint32_t flags;
    Gdiplus::StringAlignment across, down;
    bool noWrap;
  } formats[] = {
      {TlAlignLeft | TlAlignTop, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentNear, false},
      {TlAlignCenter | TlTextSingleLine, Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter, true},
      {TlAlignRight | TlAlignBottom, Gdiplus::StringAlignmentFar, Gdiplus::StringAlignmentFar, false},
  };
  for (const auto& f : formats) {
    Gdiplus::GpStringFormat* format = kept.stringFormat(f.flags);
    ASSERT_NE(format, nullptr);
    // Equal flags must give back the same format object.
    EXPECT_EQ(kept.stringFormat(f.flags), format);
    Gdiplus::StringAlignment across, down;
    INT flags = 0;
    tlgdi::gp::GdipGetStringFormatAlign(format, &across);
    tlgdi::gp::GdipGetStringFormatLineAlign(format, &down);
    tlgdi::gp::GdipGetStringFormatFlags(format, &flags);
    EXPECT_EQ(across, f.across) << f.flags;
    EXPECT_EQ(down, f.down) << f.flags;
    EXPECT_EQ((flags & Gdiplus::StringFormatFlagsNoWrap) != 0, f.noWrap) << f.flags;
  }

  // Both calls return one brush recoloured each time, so after the second call it is opaque blue;
  // a pointer from solidBrush holds only the latest call's colour.
  Gdiplus::GpSolidFill* red = kept.solidBrush(TlColor(255, 0, 0, 128));
  Gdiplus::GpSolidFill* blue = kept.solidBrush(TlColor(0, 0, 255));
  EXPECT_EQ(red, blue);
  Gdiplus::ARGB colour = 0;
  tlgdi::gp::GdipGetSolidFillColor(blue, &colour);
  EXPECT_EQ(colour, 0xFF0000FFu);
}

// Runs each PainterTest case twice, with the parameter false and true, named Gdiplus and Direct in
// the test names.
INSTANTIATE_TEST_SUITE_P(GdiplusAndDirect, PainterTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Direct" : "Gdiplus");
                         });

}  // namespace
