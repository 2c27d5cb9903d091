/*
 * Gives installer windows their shared font and pictures. installerFace picks the font from the
 * start-up probe. addText, setButtonCaption and the dialog-button helpers all take it from there,
 * so every text follows that one probe. A dialog button pairs the picture set of its face with a
 * caption colour that suits that face. The "setup:" pictures resolve through the assign that
 * registerSetupResources adds.
 */
#include "installer/installer_look.h"

#include "common/system/font_probe.h"
#include "res/setup_resource_table.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/resources/tl_assign_lib.h"
#include "toolkit/resources/tl_resource_lib.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/widgets/tl_push_button.h"

namespace kivo {

TlString installerFace() { return TlString(fontAvailable ? L"微软雅黑" : L"宋体"); }

void registerSetupResources() {
  // A function-local flag makes repeat calls return early, so the table and the assign are
  // registered once.
  static bool registered = false;
  if (registered) return;
  registered = true;
  tlResourceLib()->registerResourceTable(kivoSetupResourceTable);
  tlAssignLib()->insert(TlString(L"setup"), TlString(L"dll:///res"));
}

void anchorLine(TlGraphicsItem* item, TlAnchorLine line, TlGraphicsItem* target, TlAnchorLine targetLine,
                double margin) {
  // The margin is passed straight to the anchor, so its direction follows the anchor rules.
  item->anchors()->anchor(line, TlAnchorRef{target, targetLine}, margin);
}

TlGraphicsSimpleTextItem* addText(TlGraphicsItem* parent, const TlString& text, int size, TlColor colour,
                                  int style) {
  auto* item = new TlGraphicsSimpleTextItem(parent);
  TlTextFont font = item->font();
  font.family = installerFace();
  font.style = style;
  font.size = size;
  font.color = colour;
  item->setFont(font);
  item->setText(text);
  return item;
}

void setButtonPictures(TlPushButton* button, const TlString& normal, const TlString& hover,
                       const TlString& pressed) {
  button->setBackgroundImage(normal);
  // State images 1 and 2 are hover and pressed. States 3 and 4 reuse the normal picture.
  button->setStateImage(1, hover);
  button->setStateImage(2, pressed);
  button->setStateImage(3, normal);
  button->setStateImage(4, normal);
}

void setButtonCaption(TlPushButton* button, const TlString& caption, int size, TlColor colour) {
  button->setTextCentered();
  button->setText(caption);
  TlGraphicsSimpleTextItem* text = button->textItem();
  TlTextFont font = text->font();
  font.family = installerFace();
  font.size = size;
  font.color = colour;
  text->setFont(font);
}

namespace {

constexpr int kDialogCaptionSize = 12;

// Confirm gets white text to read on its picture. Every other face gets dark grey.
TlColor dialogCaptionColour(DialogButtonFace face) {
  return face == DialogButtonFace::Confirm ? TlColor(255, 255, 255) : TlColor(62, 62, 62);
}

}  // namespace

TlPushButton* addDialogButton(TlGraphicsItem* parent, DialogButtonFace face, const TlString& caption) {
  auto* button = new TlPushButton(parent);
  setDialogButtonFace(button, face);
  setButtonCaption(button, caption, kDialogCaptionSize, dialogCaptionColour(face));
  return button;
}

void setDialogButtonFace(TlPushButton* button, DialogButtonFace face) {
  if (face == DialogButtonFace::Confirm) {
    setButtonPictures(button, TlString(L"setup:confirmbtn_normal.png"), TlString(L"setup:confirmbtn_hover.png"),
                      TlString(L"setup:confirmbtn_down.png"));
  } else {
    setButtonPictures(button, TlString(L"setup:cancelbtn_normal.png"), TlString(L"setup:cancelbtn_hover.png"),
                      TlString(L"setup:cancelbtn_down.png"));
  }
  // The caption colour is reset only when the button already has a text item. Otherwise only the
  // pictures change.
  if (TlGraphicsSimpleTextItem* text = button->textItem()) text->setColor(dialogCaptionColour(face));
}

}  // namespace kivo
