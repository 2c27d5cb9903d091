/*
 * Gives an installer frame window its look and size in one call, then, fed each scene event, hides
 * the shadow again after a resize and turns a fresh Alt+F4 press into a posted close command.
 */
#include "installer/window_frame_style.h"

#include <windows.h>

#include "toolkit/events/tl_input_events.h"
#include "toolkit/events/tl_window_events.h"
#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/items/tl_text_font.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/windows/tl_frame_parts.h"
#include "toolkit/windows/tl_frame_window.h"

namespace kivo {

namespace {

constexpr int kProgramIcon = 103;
constexpr int kBorderWidth = 11;

}  // namespace

void applyInstallerFrameStyle(TlFrameWindow* frame, int width, int height) {
  // Static call: the default text size is set for the toolkit, not for this frame alone.
  TlTextFont::setDefaultSize(12);
  frame->setIcon(kProgramIcon);
  frame->setTitle(TlString(L"Kivo Mixer安装"));
  frame->setOption(TlFrameWindow::ResizableBorders, false);
  frame->setOption(TlFrameWindow::DeleteOnClose, true);
  frame->background()->setBackgroundColor(TlColor(255, 255, 255, 255));
  frame->shadow()->setImage(imageFromUrl(TlUrl(TlString(L"setup:installation_bg.png"))));
  frame->shadow()->setVisible(false);
  frame->setContentMargin(kBorderWidth);
  // The keyboard's focus ring in the buttons' and the link's blue.
  frame->setFocusColor(TlColor(27, 146, 229));
  frame->setGeometry(0, 0, width, height);
}

void keepInstallerFrameStyle(TlFrameWindow* frame, TlSceneEvent* event) {
  if (tlObjectCast<TlResizeEvent>(event)) {
    frame->shadow()->setVisible(false);
    return;
  }
  auto* key = tlObjectCast<TlKeyDownEvent>(event);
  // Bit 30 of the key data, as in the Win32 key message, marks a repeat, so holding Alt+F4 posts
  // one close only.
  if (key && key->key == VK_F4 && (key->modifiers & TlKeyEvent::kAlt) && !(key->keyData & (1 << 30))) {
    if (HWND window = frame->handle()) ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

}  // namespace kivo
