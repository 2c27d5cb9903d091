// Test support: checks a program's resource table against the list the
// program's windows rely on, through the toolkit's own resource path.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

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

// Registers |table| as a program does (assign |assign| -> dll:///res), then
// checks names and order, and that every picture decodes at its size in
// its colour type when requested as "<assign>:<file>".
template <std::size_t N>
void checkResourceTable(const TlResourceTable& table, const wchar_t* assign, const ExpectedEntry (&expected)[N]) {
  tlResourceLib()->registerResourceTable(table);
  tlAssignLib()->insert(assign, L"dll:///res");
  ASSERT_EQ(table.count, N);
  for (std::size_t i = 0; i < N; ++i) {
    const ExpectedEntry& e = expected[i];
    SCOPED_TRACE(e.file);
    EXPECT_EQ(std::string(table.names[i]), std::string("res/") + e.file);
    if (e.kind == PictureKind::Text) continue;
    TlString name(assign);
    name += L':';
    for (const char* p = e.file; *p != 0; ++p) name += static_cast<wchar_t>(*p);
    const TlImage image = imageFromUrl(TlUrl(name));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size().width, e.width);
    EXPECT_EQ(image.size().height, e.height);
    Gdiplus::PixelFormat format = 0;
    Gdiplus::DllExports::GdipGetImagePixelFormat(image.bitmap(), &format);
    const Gdiplus::PixelFormat wanted = e.kind == PictureKind::Rgb       ? PixelFormat24bppRGB
                                        : e.kind == PictureKind::Palette ? PixelFormat8bppIndexed
                                                                         : PixelFormat32bppARGB;
    EXPECT_EQ(format, wanted);
  }
}

}  // namespace kivo_test
