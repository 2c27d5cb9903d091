// Test support: checks a program's resource table against the list the
// program's windows rely on, through the toolkit's own resource path.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "toolkit/io/tl_resource_table.h"
#include "toolkit/resources/tl_assign_lib.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/resources/tl_resource_lib.h"

namespace kivo_test {

enum class PictureKind { Rgba, Rgb, Palette, Text };

struct ExpectedEntry {
  const char* file;  // the entry is "res/" + file
  int width, height;
  PictureKind kind;
};

// The display scales, besides 1x, at which the programs' pictures are
// rendered at build time.
constexpr std::uint32_t kPictureScales[] = {1250, 1500, 2000};

inline Gdiplus::PixelFormat pixelFormat(const TlImage& image) {
  Gdiplus::PixelFormat format = 0;
  Gdiplus::DllExports::GdipGetImagePixelFormat(image.bitmap(), &format);
  return format;
}

// Registers |table| as a program does (assign |assign| -> dll:///res), then
// checks names and order of the 1x entries, and that every picture decodes
// at its size in its colour type when requested as "<assign>:<file>" - and
// at every scale of kPictureScales from its own entry, rendered at the
// scaled size (halves up) in the same colour type, not resampled.
template <std::size_t N>
void checkResourceTable(const TlResourceTable& table, const wchar_t* assign, const ExpectedEntry (&expected)[N]) {
  tlResourceLib()->registerResourceTable(table);
  tlAssignLib()->insert(assign, L"dll:///res");
  ASSERT_GE(table.count, N);
  std::size_t pictures = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const ExpectedEntry& e = expected[i];
    SCOPED_TRACE(e.file);
    EXPECT_EQ(std::string(table.names[i]), std::string("res/") + e.file);
    EXPECT_EQ(tlResourceScale(table, static_cast<std::uint32_t>(i)), 1000u);
    if (e.kind == PictureKind::Text) continue;
    ++pictures;
    TlString name(assign);
    name += L':';
    for (const char* p = e.file; *p != 0; ++p) name += static_cast<wchar_t>(*p);
    const TlImage image = imageFromUrl(TlUrl(name));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size().width, e.width);
    EXPECT_EQ(image.size().height, e.height);
    const Gdiplus::PixelFormat wanted = e.kind == PictureKind::Rgb       ? PixelFormat24bppRGB
                                        : e.kind == PictureKind::Palette ? PixelFormat8bppIndexed
                                                                         : PixelFormat32bppARGB;
    EXPECT_EQ(pixelFormat(image), wanted);
    for (std::uint32_t scale : kPictureScales) {
      SCOPED_TRACE(scale);
      const TlImage variant = image.forScale(scale / 1000.0);
      ASSERT_FALSE(variant.isNull());
      EXPECT_EQ(variant.size(), (Size{e.width, e.height}));
      EXPECT_EQ(variant.pixelSize(), (Size{static_cast<std::int32_t>((e.width * scale + 500) / 1000),
                                           static_cast<std::int32_t>((e.height * scale + 500) / 1000)}));
      EXPECT_EQ(pixelFormat(variant), wanted);
    }
  }
  // Nothing else: one entry per picture and scale after the 1x ones.
  EXPECT_EQ(table.count, N + pictures * (sizeof(kPictureScales) / sizeof(kPictureScales[0])));
}

}  // namespace kivo_test
