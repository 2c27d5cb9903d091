// MixerMessageBox ('MBOX'): the installer's question and notice, drawn
// inside the window that asks. It covers that window completely (so nothing
// below it can be clicked), shows a 330 x 170 panel with a title, a message
// icon and text and up to three buttons, and answers exactly once.
//
//   auto* box = new MixerMessageBox(root);       // hidden
//   box->setText(...); box->setButtonText(0, ...);
//   box->signalDispatch()->connect(TlMessageBoxEvent::staticClassInfo(), me, &Me::onAnswer);
//   box->show();
//
// The answer is a TlMessageBoxEvent sent through the box's own dispatch;
// its value is the index of the clicked button (0 OK, 1 cancel, 2 close).
// Before the event is sent the box hides itself; it is deleted later
// (deleteLater), so a handler may still read it but must not keep it.
//
// Keyboard: while shown the box is its window's modal layer - Tab moves
// over its buttons only, Enter is OK (cancel when OK is hidden), Esc is
// cancel (the close button when cancel is hidden); show() tells the frame
// window and gives that Enter button the focus, so configure the buttons
// before it. To accessibility clients the panel is a dialog named by the
// title; with one answer button it is an alert as well.
//
// A click beside the panel blinks the border for one second (the property
// "flash" runs from 1 to 30; even values show the border).
//
// Ownership: an item owned by its parent (the asking window's root item)
// until it deletes itself after the answer. Thread: the UI thread only.
#pragma once

#include "toolkit/core/tl_string.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/scene/tl_widget_item.h"

class TlEvent;
class TlGraphicsItem;
class TlGraphicsMarginsPixmapItem;
class TlGraphicsPixmapItem;
class TlGraphicsSimpleTextItem;
class TlPropertyAnimation;
class TlPushButton;

namespace kivo {

class MixerMessageBox : public TlWidgetItem {
  TL_OBJECT(MixerMessageBox)

 public:
  enum ButtonIndex { OkButton = 0, CancelButton = 1, CloseButton = 2 };
  static constexpr int kFlashFirst = 1;
  static constexpr int kFlashLast = 30;
  static constexpr int kFlashMs = 1000;

  explicit MixerMessageBox(TlGraphicsItem* root = nullptr);
  ~MixerMessageBox() override;

  void setText(const TlString& text);
  void setIcon(const TlString& resourceName);
  // Index above 2: nothing.
  void setButtonText(int index, const TlString& text);
  // Null for an index other than 0, 1, 2.
  TlPushButton* button(int index) const;
  void show();

  int flash() const { return flash_; }
  void setFlash(int value);
  bool isFlashing() const;

  TlGraphicsItem* panel() const { return panel_; }
  TlGraphicsMarginsPixmapItem* border() const { return border_; }
  TlGraphicsSimpleTextItem* titleItem() const { return title_; }
  TlGraphicsSimpleTextItem* textItem() const { return text_; }

 private:
  void onButtonClicked(TlRttiObject* sender, TlEvent* event);
  void onBoxClicked(TlRttiObject* sender, TlEvent* event);

  TlWidgetItem* panel_ = nullptr;
  TlGraphicsItem* titleBar_ = nullptr;
  TlGraphicsPixmapItem* titleIcon_ = nullptr;
  TlGraphicsSimpleTextItem* title_ = nullptr;
  TlPushButton* close_ = nullptr;
  TlGraphicsItem* buttonBar_ = nullptr;
  TlPushButton* ok_ = nullptr;
  TlPushButton* cancel_ = nullptr;
  TlGraphicsItem* content_ = nullptr;
  TlGraphicsItem* row_ = nullptr;
  TlGraphicsPixmapItem* icon_ = nullptr;
  TlGraphicsSimpleTextItem* text_ = nullptr;
  TlGraphicsMarginsPixmapItem* border_ = nullptr;
  int flash_ = 0;
  bool answered_ = false;
  // The running blink; the animation deletes itself when it stops.
  TlGuardedPtr<TlPropertyAnimation> flashAnimation_;
};

}  // namespace kivo
