#include "toolkit/resources/tl_image.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "toolkit/core/tl_debug_line.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/resources/tl_resource_lib.h"

extern const TlResourceTable tlResourcesTestTable;

namespace {

std::string entryBytes(const char* name) {
  TlResourceEntry e = tlFindResource(tlResourcesTestTable, name);
  return std::string(reinterpret_cast<const char*>(e.bytes), e.size);
}

// A mapping that counts its loads: an image is decoded at most once when
// its bytes are read at most once.
int g_loads = 0;
class CountingMapping : public TlResourceMapping {
 public:
  TlByteArray load(const TlUrl& url) override {
    ++g_loads;
    const std::wstring path = url.path().toWString();
    if (path.rfind(L"still", 0) == 0) return TlByteArray(entryBytes("test/still.png"));
    if (path.rfind(L"junk", 0) == 0) return TlByteArray("not a picture at all", 20);
    return TlByteArray();
  }
};
TlResourceMapping* makeCounting() { return new CountingMapping; }

class TlImageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tlResourceLib()->registerResourceTable(tlResourcesTestTable);
    tlResourceLib()->registerMapping(L"count", &makeCounting);
  }
  void SetUp() override { g_loads = 0; }
};

// The colour of one pixel of the active frame, as 0xAARRGGBB.
unsigned pixel(const TlImage& image, int x, int y) {
  Gdiplus::ARGB argb = 0;
  Gdiplus::DllExports::GdipBitmapGetPixel(image.bitmap(), x, y, &argb);
  return argb;
}

TEST_F(TlImageTest, SameUrlIsDecodedOnceAndShared) {
  const std::size_t before = tlImageCache()->count();
  TlImage first = imageFromUrl(TlUrl("count:///still/a.png"));
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.size(), (Size{24, 10}));
  EXPECT_EQ(first.data()->refCount, 2);  // the cache's and this one
  {
    TlImage second = imageFromUrl(TlUrl("count:///still/a.png//"));
    TlImage third = second;
    EXPECT_EQ(second.data(), first.data());
    EXPECT_EQ(third.data()->id, first.data()->id);
    EXPECT_EQ(first.data()->refCount, 4);
    EXPECT_EQ(g_loads, 1);
  }
  EXPECT_EQ(first.data()->refCount, 2);
  EXPECT_EQ(tlImageCache()->count(), before + 1);
  EXPECT_EQ(tlImageCache()->findById(first.data()->id).data(), first.data());

  // Another URL with the same bytes is another image, with the next id.
  TlImage other = imageFromUrl(TlUrl("count:///still/b.png"));
  EXPECT_NE(other.data(), first.data());
  EXPECT_EQ(other.data()->id, first.data()->id + 1);
  EXPECT_EQ(g_loads, 2);
}

TEST_F(TlImageTest, MissingPictureIsANullImageAndNotCached) {
  const std::size_t before = tlImageCache()->count();
  for (const char* name : {"count:///missing.png", "dll:///test/missing.png", "dll:///test/empty.bin", "nosuchscheme:x"}) {
    SCOPED_TRACE(name);
    TlImage image = imageFromUrl(TlUrl(name));
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(image.data(), nullptr);
    EXPECT_EQ(image.size(), (Size{0, 0}));
    EXPECT_EQ(image.frameCount(), 0u);
    EXPECT_EQ(image.activeFrameDelay(), 0u);
    image.setActiveFrame(3);
    EXPECT_EQ(image.activeFrame(), 0u);
  }
  EXPECT_EQ(tlImageCache()->count(), before);
  // Nothing cached: the next request asks the mapping again.
  imageFromUrl(TlUrl("count:///missing.png"));
  imageFromUrl(TlUrl("count:///missing.png"));
  EXPECT_EQ(g_loads, 3);
}

TEST_F(TlImageTest, UndecodableBytesAreCachedAsANullImage) {
  TlImage first = imageFromUrl(TlUrl("count:///junk/a.png"));
  EXPECT_TRUE(first.isNull());
  ASSERT_NE(first.data(), nullptr);
  EXPECT_EQ(first.size(), (Size{0, 0}));
  EXPECT_EQ(first.frameCount(), 0u);
  TlImage again = imageFromUrl(TlUrl("count:///junk/a.png"));
  EXPECT_EQ(again.data(), first.data());
  EXPECT_EQ(g_loads, 1);
  EXPECT_TRUE(imageFromUrl(TlUrl("dll:///test/not_a_picture.txt")).isNull());
}

TEST_F(TlImageTest, AnimatedFramesStep) {
  TlImage gif = imageFromUrl(TlUrl("dll:///test/blink.gif"));
  ASSERT_FALSE(gif.isNull());
  EXPECT_EQ(gif.size(), (Size{16, 12}));
  ASSERT_EQ(gif.frameCount(), 2u);
  EXPECT_EQ(gif.activeFrame(), 0u);
  EXPECT_EQ(gif.activeFrameDelay(), 100u);
  // Frame 1 is red on the left, frame 2 blue on the right.
  EXPECT_EQ(pixel(gif, 2, 6), 0xFFFF0000u);
  EXPECT_EQ(pixel(gif, 13, 6), 0xFFFFFFFFu);

  struct Step {
    std::uint32_t index, frame;
  };
  const Step steps[] = {{1, 1}, {2, 0}, {5, 1}, {0, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.index);
    gif.setActiveFrame(s.index);
    EXPECT_EQ(gif.activeFrame(), s.frame);
    EXPECT_EQ(gif.activeFrameDelay(), 100u);
    EXPECT_EQ(pixel(gif, 2, 6), s.frame == 0 ? 0xFFFF0000u : 0xFFFFFFFFu);
    EXPECT_EQ(pixel(gif, 13, 6), s.frame == 0 ? 0xFFFFFFFFu : 0xFF0000FFu);
  }
  // The frame belongs to the shared image: another handle sees it.
  gif.setActiveFrame(1);
  EXPECT_EQ(imageFromUrl(TlUrl("dll:///test/blink.gif")).activeFrame(), 1u);
}

TEST_F(TlImageTest, OneFrameImageDoesNotStep) {
  TlImage still = imageFromUrl(TlUrl("dll:///test/still.png"));
  ASSERT_FALSE(still.isNull());
  EXPECT_EQ(still.frameCount(), 1u);
  still.setActiveFrame(1);
  EXPECT_EQ(still.activeFrame(), 0u);
  EXPECT_EQ(still.activeFrameDelay(), 0u);
}

TEST_F(TlImageTest, HandlesOutliveTheClearedCache) {
  TlImage kept = imageFromUrl(TlUrl("count:///still/kept.png"));
  ASSERT_FALSE(kept.isNull());
  TlImage copy;
  copy = kept;
  copy = copy;  // self-assignment keeps the reference
  EXPECT_EQ(kept.data()->refCount, 3);
  tlImageCache()->clear();
  EXPECT_EQ(tlImageCache()->count(), 0u);
  EXPECT_EQ(kept.data()->refCount, 2);
  EXPECT_EQ(kept.size(), (Size{24, 10}));
  copy = TlImage();
  EXPECT_EQ(kept.data()->refCount, 1);
  // After the clear the URL is decoded anew.
  TlImage fresh = imageFromUrl(TlUrl("count:///still/kept.png"));
  EXPECT_NE(fresh.data(), kept.data());
  EXPECT_EQ(g_loads, 2);
}

Gdiplus::PixelFormat pixelFormat(const TlImage& image) {
  Gdiplus::PixelFormat format = 0;
  Gdiplus::DllExports::GdipGetImagePixelFormat(image.bitmap(), &format);
  return format;
}

// The test table holds still.png (24 x 10, plain green) at 1x, 1.5x and 2x.
TEST_F(TlImageTest, AScaleTakesTheTablesPictureOrResamplesTheNextLargerOnce) {
  const TlImage still = imageFromUrl(TlUrl("dll:///test/still.png"));
  ASSERT_FALSE(still.isNull());
  EXPECT_EQ(still.scale(), 1.0);
  EXPECT_EQ(still.pixelSize(), (Size{24, 10}));
  struct Case {
    double scale;
    Size pixels;
    bool resampled;  // false: the table's own entry, decoded as it is
  } cases[] = {
      // 2x first: every later case is also asked for through it.
      {2, {48, 20}, false},
      {1.5, {36, 15}, false},
      {1.25, {30, 13}, true},  // from 1.5x; 12.5 rows round up
      {1.75, {42, 18}, true},  // from 2x
      {3, {72, 30}, true},     // from 2x, the largest there is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    const std::size_t before = tlImageCache()->count();
    const TlImage variant = still.forScale(c.scale);
    ASSERT_FALSE(variant.isNull());
    EXPECT_NE(variant.data(), still.data());
    EXPECT_EQ(variant.scale(), c.scale);
    EXPECT_EQ(variant.size(), (Size{24, 10}));
    EXPECT_EQ(variant.pixelSize(), c.pixels);
    EXPECT_EQ(pixelFormat(variant), c.resampled ? PixelFormat32bppPARGB : PixelFormat32bppARGB);
    // Resampling mirrors the edges: no transparent border creeps in.
    for (const Point& p : {Point{0, 0}, Point{c.pixels.width - 1, 0}, Point{0, c.pixels.height - 1},
                           Point{c.pixels.width - 1, c.pixels.height - 1}, Point{c.pixels.width / 2, c.pixels.height / 2}}) {
      EXPECT_EQ(pixel(variant, p.x, p.y), 0xFF00A000u) << p.x << "," << p.y;
    }
    // Made once: later requests, from the 1x image or from another
    // variant, answer the same data.
    EXPECT_EQ(tlImageCache()->count(), before + 1);
    EXPECT_EQ(still.forScale(c.scale).data(), variant.data());
    EXPECT_EQ(still.forScale(2).forScale(c.scale).data(), variant.data());
    EXPECT_EQ(variant.forScale(c.scale).data(), variant.data());
    EXPECT_EQ(tlImageCache()->count(), before + 1);
    // Back at 1x: the 1x image itself.
    EXPECT_EQ(variant.forScale(1).data(), still.data());
  }
  for (double unusable : {1.0, 0.0, -2.0, std::nan("")}) {
    EXPECT_EQ(still.forScale(unusable).data(), still.data()) << unusable;
  }
}

TEST_F(TlImageTest, PicturesNoTableHoldsAtOtherScalesAreTheirOwnVariant) {
  const std::size_t before = tlImageCache()->count();
  // The same bytes as the table's 1x picture, from another mapping.
  const TlImage elsewhere = imageFromUrl(TlUrl("count:///still/scaled.png"));
  const TlImage gif = imageFromUrl(TlUrl("dll:///test/blink.gif"));
  ASSERT_FALSE(elsewhere.isNull());
  ASSERT_FALSE(gif.isNull());
  const std::size_t loaded = tlImageCache()->count();
  for (double scale : {1.25, 2.0}) {
    SCOPED_TRACE(scale);
    EXPECT_EQ(elsewhere.forScale(scale).data(), elsewhere.data());
    EXPECT_EQ(gif.forScale(scale).data(), gif.data());
    EXPECT_EQ(gif.forScale(scale).scale(), 1.0);
  }
  EXPECT_EQ(tlImageCache()->count(), loaded);
  EXPECT_LE(loaded, before + 2);
  EXPECT_EQ(g_loads, 1);
  EXPECT_TRUE(TlImage().forScale(2).isNull());
  EXPECT_TRUE(imageFromUrl(TlUrl("dll:///test/not_a_picture.txt")).forScale(2).isNull());
}

}  // namespace
