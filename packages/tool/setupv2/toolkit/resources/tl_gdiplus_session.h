// TlGdiplusSession: GDI+ runs for as long as the object lives.
//
//   TlGdiplusSession gdiplus;  // first thing a program or test program does
//
// The constructor starts GDI+. The destructor first clears the image cache
// (tl_image_cache.h), whose bitmaps must be disposed while GDI+ still runs,
// and then shuts GDI+ down. Sessions nest; GDI+ counts as running while
// any session whose start-up succeeded lives (tlGdiplusRunning).
//
// Thread rules: the UI thread only.
#pragma once

#include <cstdint>

class TlGdiplusSession {
 public:
  TlGdiplusSession();
  ~TlGdiplusSession();
  TlGdiplusSession(const TlGdiplusSession&) = delete;
  TlGdiplusSession& operator=(const TlGdiplusSession&) = delete;

  bool started() const { return token_ != 0; }

 private:
  std::uintptr_t token_ = 0;
};

// True while at least one started session lives.
bool tlGdiplusRunning();
