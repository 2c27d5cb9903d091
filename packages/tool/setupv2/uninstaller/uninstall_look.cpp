/*
 * Builds what both uninstaller windows share on the toolkit: the face, the resource assign, the
 * frame settings, the fixed-size rule, the title bar and the close button. Items are placed by
 * tying their edges to a parent's edges through anchorLine rather than by coordinates. The
 * "uninstall:" picture names used here resolve through the assign that registerResources inserts,
 * so it runs before a window is built.
 */
#include "uninstaller/uninstall_look.h"

#include "common/system/font_probe.h"
#include "res/uninstall_resource_table.h"
#include "toolkit/accessibility/tl_accessible_names.h"
#include "toolkit/events/tl_window_events.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/items/tl_text_font.h"
#include "toolkit/resources/tl_assign_lib.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/resources/tl_resource_lib.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/windows/tl_frame_parts.h"
#include "toolkit/windows/tl_frame_window.h"
#include "toolkit/windows/tl_gdiplus.h"

namespace kivo {
namespace uninstall_look {

namespace {

// The icon every shipped program carries (program.rc.in).
constexpr int kProgramIcon = 103;
constexpr int kContentMargin = 11;
constexpr int kGroundMargin = 12;

}  // namespace

// fontAvailable is filled by probeFontAvailable, which the entry point calls before any window is
// made.
TlString face() { return TlString(fontAvailable ? L"微软雅黑" : L"宋体"); }

void registerResources() {
  // The static flag keeps the table from being registered twice when both windows call this in one
  // process.
  static bool registered = false;
  if (!registered) {
    registered = true;
    tlResourceLib()->registerResourceTable(kivoUninstallResourceTable);
  }
  tlAssignLib()->insert(TlString(L"uninstall"), TlString(L"dll:///res"));
}

void anchorLine(TlGraphicsItem* item, TlAnchorLine line, TlGraphicsItem* target, TlAnchorLine targetLine,
                double margin) {
  // The anchor reference stores the target line as a plain integer.
  item->anchors()->anchor(line, TlAnchorRef{target, static_cast<std::uint32_t>(targetLine)}, margin);
}

TlGraphicsSimpleTextItem* addText(TlGraphicsItem* parent, const TlString& text, TlColor colour) {
  auto* item = new TlGraphicsSimpleTextItem(parent);
  // The item's own font is the starting point, so only the face, size and colour change.
  TlTextFont font = item->font();
  font.family = face();
  font.size = kFontSize;
  font.color = colour;
  item->setFont(font);
  item->setText(text);
  return item;
}

TlPushButton* addButton(TlGraphicsItem* parent, const TlString& caption, TlColor captionColour,
                        const TlString& normal, const TlString& hover, const TlString& pressed) {
  auto* button = new TlPushButton(parent);
  button->setBackgroundImage(normal);
  button->setStateImage(0, normal);
  button->setStateImage(1, hover);
  button->setStateImage(2, pressed);
  button->setStateImage(4, normal);
  // An empty caption gives a picture-only button whose text item is left alone, as for the close
  // button.
  if (!caption.isEmpty()) {
    button->setTextCentered();
    button->setText(caption);
    TlGraphicsSimpleTextItem* text = button->textItem();
    TlTextFont font = text->font();
    font.family = face();
    font.size = kFontSize;
    font.color = captionColour;
    text->setFont(font);
  }
  return button;
}

void applyFrameSettings(TlFrameWindow* frame, const TlString& title, TlColor ground) {
  // The default is set before the windows build their items, so items made later start at size 12.
  TlTextFont::setDefaultSize(kFontSize);
  frame->setTitle(title);
  frame->setIcon(kProgramIcon);
  frame->background()->setBackgroundColor(ground);
  frame->setGeometry(0, 0, kWindowWidth, kWindowHeight);
  frame->setOption(TlFrameWindow::ResizableBorders, false);
  frame->setContentMargin(kContentMargin);
  // The ground picture is drawn as a nine-grid with 12-pixel margins, so its corners keep their
  // size over the whole frame.
  frame->shadow()->setImage(imageFromUrl(TlUrl(TlString(L"uninstall:installation_bg.png"))));
  frame->shadow()->setMargins(kGroundMargin, kGroundMargin, kGroundMargin, kGroundMargin);
  frame->setWidgetKind(TlWidgetItem::WindowSurface);
  // The keyboard's focus ring in the confirming buttons' blue.
  frame->setFocusColor(TlColor(27, 146, 229, 255));
}

void keepFixedSize(TlFrameWindow* frame, TlSceneEvent* event) {
  // Every other kind of event returns here, so this can be called for each event the view filters.
  auto* resize = tlObjectCast<TlResizeEvent>(event);
  if (resize == nullptr) return;
  const int width = static_cast<int>(resize->windowSize.width);
  const int height = static_cast<int>(resize->windowSize.height);
  // A resize that already matches returns without setting the geometry again, which stops the
  // reset from repeating.
  if (width == kWindowWidth && height == kWindowHeight) return;
  const Rect& at = frame->windowRect();
  // The top-left corner stays where it was. For example, a drag to 500 x 400 with the corner at
  // (100, 80) comes back to 351 x 193 at (100, 80).
  frame->setGeometry(at.left, at.top, kWindowWidth, kWindowHeight);
}

TlGraphicsMarginsPixmapItem* addTitleBar(TlGraphicsItem* ground) {
  auto* bar = new TlGraphicsMarginsPixmapItem(ground);
  bar->setMargins(0, 0, 0, 0);
  bar->setHeight(34);
  anchorLine(bar, TlAnchorTop, ground, TlAnchorTop);
  anchorLine(bar, TlAnchorLeft, ground, TlAnchorLeft);
  anchorLine(bar, TlAnchorRight, ground, TlAnchorRight);
  TlGraphicsSimpleTextItem* title = addText(bar, TlString(L"Kivo伴侣卸载"), kTitleColour);
  // The title sits 8 pixels down and 10 in from the bar's top-left corner.
  anchorLine(title, TlAnchorTop, bar, TlAnchorTop, 8);
  anchorLine(title, TlAnchorLeft, bar, TlAnchorLeft, 10);
  return bar;
}

TlPushButton* addCloseButton(TlFrameWindow* frame) {
  // The empty caption makes the caption colour unused; the three pictures give the button its size
  // and states.
  TlPushButton* close = addButton(frame, TlString(), kWhite, TlString(L"uninstall:normal_close.png"),
                                  TlString(L"uninstall:hover_close.png"), TlString(L"uninstall:press_close.png"));
  // The button shows no text, so screen readers get this name instead.
  tlSetAccessibleName(close, TlString(L"关闭"));
  // 2 pixels below the frame's top and 5 in from its right.
  anchorLine(close, TlAnchorTop, frame, TlAnchorTop, 2);
  anchorLine(close, TlAnchorRight, frame, TlAnchorRight, 5);
  return close;
}

}  // namespace uninstall_look
}  // namespace kivo
