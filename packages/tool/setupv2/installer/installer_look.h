// What every installer window shares: its face, its compiled-in pictures
// and a few short ways to place items by their edges.
//
// Thread: the UI thread only.
#pragma once

#include "toolkit/core/tl_string.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/windows/tl_color.h"

class TlGraphicsItem;
class TlGraphicsSimpleTextItem;
class TlPushButton;

namespace kivo {

// "微软雅黑" when the start-up probe found it, otherwise "宋体".
TlString installerFace();

// Registers the installer's resource table and the assign "setup" (once per
// process; later calls do nothing).
void registerSetupResources();

// Ties |item|'s |line| to |target|'s |targetLine| with |margin| (a margin
// moves the item inwards from a left/top line and inwards from a
// right/bottom line, as anchor margins do).
void anchorLine(TlGraphicsItem* item, TlAnchorLine line, TlGraphicsItem* target, TlAnchorLine targetLine,
                double margin = 0);

// A single-line text in the installer's face.
TlGraphicsSimpleTextItem* addText(TlGraphicsItem* parent, const TlString& text, int size, TlColor colour,
                                  int style = 0);

// A button's pictures: normal (also its size, focus and disabled), hover
// and pressed.
void setButtonPictures(TlPushButton* button, const TlString& normal, const TlString& hover,
                       const TlString& pressed);
// A centred caption in the installer's face.
void setButtonCaption(TlPushButton* button, const TlString& caption, int size, TlColor colour);

// The two faces of the 74 x 28 buttons in the check window and the message
// box: confirm (blue, white caption) and cancel (light, dark caption).
enum class DialogButtonFace { Confirm, Cancel };
// A new button of |parent| with that face and |caption| in the 12-pixel face.
TlPushButton* addDialogButton(TlGraphicsItem* parent, DialogButtonFace face, const TlString& caption);
// Gives an existing dialog button the other face (pictures and caption colour).
void setDialogButtonFace(TlPushButton* button, DialogButtonFace face);

}  // namespace kivo
