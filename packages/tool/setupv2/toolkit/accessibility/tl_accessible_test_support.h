// A frame window with one of each exposed widget kind, for the
// accessibility tests (under Wine, with GDI+ started by the test runner).
#pragma once

#include <windows.h>

#include "toolkit/app/tl_application.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/widgets/tl_check_box.h"
#include "toolkit/widgets/tl_progress_bar.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/windows/tl_frame_window.h"

namespace tl_accessible_test {

inline void pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// Pumps for |ms| (the scene flushes its updates on a 16 ms timer).
inline void pumpFor(DWORD ms) {
  const DWORD end = ::GetTickCount() + ms;
  while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
    pump();
    ::Sleep(5);
  }
  pump();
}

inline TlGraphicsSimpleTextItem* addText(TlGraphicsItem* parent, const wchar_t* text, double x, double y) {
  auto* item = new TlGraphicsSimpleTextItem(parent);
  item->setText(TlString(text));
  item->setGeometry(x, y, 80, 16);
  return item;
}

inline TlPushButton* addButton(TlGraphicsItem* parent, const wchar_t* caption, double x, double y) {
  auto* button = new TlPushButton(parent);
  if (caption != nullptr) button->setText(TlString(caption));
  button->setGeometry(x, y, 60, 20);
  return button;
}

// The frame window's content starts at its margin (5, 5) in the client.
struct Window {
  static constexpr double kMargin = 5;
  tl::TlApplication app;
  TlFrameWindow* frame = new TlFrameWindow();
  TlPushButton* ok;
  TlPushButton* close;
  TlCheckBox* check;
  TlGraphicsSimpleTextItem* text;
  TlProgressBar* progress;

  Window() {
    frame->setGeometry(100, 100, 400, 300);
    close = addButton(frame, nullptr, 330, 4);
    close->resize(20, 20);
    text = addText(frame, L"  第一行  ", 20, 40);
    check = new TlCheckBox(frame);
    check->setText(TlString(L"  我已阅读并同意"));
    check->setGeometry(20, 100, 120, 18);
    check->setChecked(true);
    ok = addButton(frame, L"确定", 200, 98);
    progress = new TlProgressBar(frame);
    progress->setGeometry(20, 200, 300, 12);
  }
  ~Window() { delete frame; }
  void show() {
    frame->show(SW_SHOWNOACTIVATE);
    pump();
  }
};

}  // namespace tl_accessible_test
