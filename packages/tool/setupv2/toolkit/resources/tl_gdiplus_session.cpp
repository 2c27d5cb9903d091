/*
 * Starts GDI+ per session object and counts the sessions whose start-up succeeded, which
 * tlGdiplusRunning reports; a failed start leaves the token 0, so the destructor skips shutdown.
 */
#include "toolkit/resources/tl_gdiplus_session.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "toolkit/resources/tl_image_cache.h"

namespace {

int g_running = 0;

}  // namespace

TlGdiplusSession::TlGdiplusSession() {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return;
  token_ = token;
  ++g_running;
}

TlGdiplusSession::~TlGdiplusSession() {
  if (token_ == 0) return;
  tlImageCache()->clear();
  --g_running;
  Gdiplus::GdiplusShutdown(static_cast<ULONG_PTR>(token_));
}

bool tlGdiplusRunning() { return g_running > 0; }
