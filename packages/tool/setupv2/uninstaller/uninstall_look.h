// What both uninstaller windows share: their face, their compiled-in
// pictures, the frame settings (fixed 351 x 193 size, the window ground
// drawn from the uninstaller's nine-grid picture), the title bar with its
// close button, and short ways to place items by their edges.
//
// Thread: the UI thread only.
#pragma once

#include "toolkit/core/tl_string.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/windows/tl_color.h"

class TlFrameWindow;
class TlGraphicsItem;
class TlGraphicsMarginsPixmapItem;
class TlGraphicsSimpleTextItem;
class TlPushButton;
class TlSceneEvent;

namespace kivo {
namespace uninstall_look {

constexpr int kWindowWidth = 351;
constexpr int kWindowHeight = 193;
constexpr int kFontSize = 12;

const TlColor kTitleColour(120, 120, 120, 255);
const TlColor kTextColour(51, 51, 51, 255);
const TlColor kWhite(255, 255, 255, 255);

// "微软雅黑" when the start-up probe found it, otherwise "宋体".
TlString face();

// Registers the uninstaller's resource table once per process and (every
// call) the assign "uninstall" -> "dll:///res".
void registerResources();

// Ties |item|'s |line| to |target|'s |targetLine| with |margin| (inwards
// from a left/top line and from a right/bottom line, as anchor margins
// are; an offset for the centre lines).
void anchorLine(TlGraphicsItem* item, TlAnchorLine line, TlGraphicsItem* target, TlAnchorLine targetLine,
                double margin = 0);

// A text in the windows' face at size 12.
TlGraphicsSimpleTextItem* addText(TlGraphicsItem* parent, const TlString& text, TlColor colour);

// A caption-only button: |normal| sizes it and is its normal (and
// disabled) picture; |hover| and |pressed| its other states.
TlPushButton* addButton(TlGraphicsItem* parent, const TlString& caption, TlColor captionColour,
                        const TlString& normal, const TlString& hover, const TlString& pressed);

// The settings both windows apply in their constructors, before building:
// default font size 12, geometry (0, 0, 351, 193), no resizing borders,
// content margin 11, the shadow drawn from "uninstall:installation_bg.png"
// (nine-grid 12), widget kind 1, |title|, the program icon and |ground|
// as the content's colour.
void applyFrameSettings(TlFrameWindow* frame, const TlString& title, TlColor ground);

// The resize handler: call it from filterViewEvent after the frame's own
// handling. Whenever the window reports another size it is set back to
// 351 x 193 at its position.
void keepFixedSize(TlFrameWindow* frame, TlSceneEvent* event);

// The title bar (height 34, top, left and right edges on |ground|'s) with
// the text "Kivo伴侣卸载"; returns the bar.
TlGraphicsMarginsPixmapItem* addTitleBar(TlGraphicsItem* ground);

// The 22 x 22 close button at the window item's top right corner.
TlPushButton* addCloseButton(TlFrameWindow* frame);

}  // namespace uninstall_look
}  // namespace kivo
