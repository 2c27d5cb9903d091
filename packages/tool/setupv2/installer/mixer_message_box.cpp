/*
 * Builds a hidden item that covers its root and holds a 330 x 170 white panel with rounded
 * corners, with a title bar, a row with an icon and message text, OK and cancel buttons and a
 * close button. Behind the panel sits an image border. Clicks on the three buttons reach
 * onButtonClicked, which turns the sender into an index, hides the box, sends one
 * TlMessageBoxEvent and deletes the box later. Clicks on the box itself start an animation of the
 * registered "flash" property, whose setter shows or hides the border. Call show() only after the
 * buttons are set up, because it picks the Enter and Esc buttons from their visibility.
 */
#include "installer/mixer_message_box.h"

#include "installer/installer_look.h"
#include "toolkit/accessibility/tl_accessible_names.h"
#include "toolkit/animation/tl_easing_curve.h"
#include "toolkit/animation/tl_property_animation.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_widget_events.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/items/tl_graphics_pixmap_item.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/layout/tl_positioner.h"
#include "toolkit/object/tl_delete_later.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/scene/tl_focus_chain.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_item_property_registry.h"
#include "toolkit/scene/tl_region.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/widgets/tl_widget_background.h"
#include "toolkit/windows/tl_frame_window.h"

namespace kivo {

TL_DEFINE_CLASS(MixerMessageBox, TlWidgetItem, tlTypeCode("MBOX"))
TL_REGISTER_CLASS(MixerMessageBox)

namespace {

const TlColor kTitleColour(120, 120, 120);
const TlColor kTextColour(51, 51, 51);
const TlColor kWhite(255, 255, 255);
constexpr int kFontSize = 12;

// The static flag makes the body run once per process, so every constructor may call it. The
// getter and setter cast the item to MixerMessageBox, which is why the property is registered
// under this class's info only.
void registerFlashProperty() {
  static bool done = false;
  if (done) return;
  done = true;
  TlItemProperty flash;
  flash.getter = [](const TlGraphicsItem* item) -> TlVariant {
    TlVariant v;
    v.setInt(static_cast<const MixerMessageBox*>(item)->flash());
    return v;
  };
  flash.setter = [](TlGraphicsItem* item, const TlVariant& value) {
    static_cast<MixerMessageBox*>(item)->setFlash(value.toInt());
  };
  TlItemPropertyRegistry::instance().add(MixerMessageBox::staticClassInfo(), TlString(L"flash"), flash);
}

}  // namespace

MixerMessageBox::MixerMessageBox(TlGraphicsItem* root) : TlWidgetItem(root) {
  // This must run before any animation asks this box for "flash", and the constructor is the one
  // place every box passes through.
  registerFlashProperty();
  setVisible(false);
  setZValue(10);
  // A control for hit testing: a see-through layer would hand every press
  // beside the panel to the window's surface below (a caption press that
  // drags the window), and the box could never take the click that makes
  // its border blink.
  setWidgetKind(OrdinaryControl);
  // With a null root no fill anchor is set, and the box keeps its own size.
  if (root) anchors()->setFill(root);

  panel_ = new TlWidgetItem(this);
  panel_->resize(330, 170);
  panel_->anchors()->setCenterIn(this);
  TlRegion shape;
  shape.addRoundedRect(RectF{0, 0, 330, 170}, 3, 3);
  panel_->setShape(&shape);
  panel_->setFlag(ItemClipsChildrenToShape, true);
  tlWidgetBackground(panel_)->setBackgroundColor(kWhite);

  titleBar_ = new TlGraphicsItem(panel_);
  titleBar_->setFlag(ItemHasNoContents, true);
  titleBar_->setHeight(38);
  anchorLine(titleBar_, TlAnchorLeft, panel_, TlAnchorLeft);
  anchorLine(titleBar_, TlAnchorTop, panel_, TlAnchorTop);
  anchorLine(titleBar_, TlAnchorRight, panel_, TlAnchorRight);

  titleIcon_ = new TlGraphicsPixmapItem(titleBar_);
  anchorLine(titleIcon_, TlAnchorLeft, titleBar_, TlAnchorLeft, 10);
  anchorLine(titleIcon_, TlAnchorTop, titleBar_, TlAnchorTop, 5);
  titleIcon_->setVisible(false);

  title_ = addText(titleBar_, TlString(L"提示"), kFontSize, kTitleColour);
  // The panel is the dialog (the box around it only keeps the window's
  // items from the mouse), named by its title, which is not read again.
  tlSetAccessibleRole(panel_, TlAccessibleRole::Dialog);
  tlSetAccessibleName(panel_, title_->text());
  tlSetAccessibleIgnored(title_, true);
  anchorLine(title_, TlAnchorLeft, titleBar_, TlAnchorLeft, 10);
  anchorLine(title_, TlAnchorTop, titleBar_, TlAnchorTop, 7);

  close_ = new TlPushButton(titleBar_);
  close_->setName(L"closed");
  tlSetAccessibleName(close_, TlString(L"关闭"));
  setButtonPictures(close_, TlString(L"setup:normal_close.png"), TlString(L"setup:hover_close.png"),
                    TlString(L"setup:press_close.png"));
  anchorLine(close_, TlAnchorRight, titleBar_, TlAnchorRight, 6);
  anchorLine(close_, TlAnchorTop, titleBar_, TlAnchorTop, 4);

  buttonBar_ = new TlGraphicsItem(panel_);
  buttonBar_->setFlag(ItemHasNoContents, true);
  buttonBar_->setHeight(40);
  anchorLine(buttonBar_, TlAnchorLeft, panel_, TlAnchorLeft);
  anchorLine(buttonBar_, TlAnchorBottom, panel_, TlAnchorBottom);
  anchorLine(buttonBar_, TlAnchorRight, panel_, TlAnchorRight);

  ok_ = addDialogButton(buttonBar_, DialogButtonFace::Confirm, TlString(L"OK"));
  ok_->setName(L"ok");
  anchorLine(ok_, TlAnchorLeft, buttonBar_, TlAnchorLeft, 90);
  anchorLine(ok_, TlAnchorTop, buttonBar_, TlAnchorTop, -9);
  cancel_ = addDialogButton(buttonBar_, DialogButtonFace::Cancel, TlString(L"Cancle"));
  cancel_->setName(L"cancle");
  // Cancel is placed from OK's left edge rather than the bar's, so moving OK moves cancel too.
  anchorLine(cancel_, TlAnchorLeft, ok_, TlAnchorLeft, 88);
  anchorLine(cancel_, TlAnchorTop, buttonBar_, TlAnchorTop, -9);

  content_ = new TlGraphicsItem(panel_);
  content_->setFlag(ItemHasNoContents, true);
  anchorLine(content_, TlAnchorLeft, panel_, TlAnchorLeft);
  anchorLine(content_, TlAnchorRight, panel_, TlAnchorRight);
  anchorLine(content_, TlAnchorTop, titleBar_, TlAnchorBottom);
  // The content area takes what is left between the two bars: 170 - 38 - 40 = 92 px of height.
  anchorLine(content_, TlAnchorBottom, buttonBar_, TlAnchorTop);

  auto* row = new TlRowPositioner(content_);
  row->setSpacing(5);
  row->anchors()->setCenterIn(content_);
  row_ = row;
  icon_ = new TlGraphicsPixmapItem(row_);
  anchorLine(icon_, TlAnchorTop, row_, TlAnchorTop, -15);
  text_ = addText(row_, TlString(), kFontSize, kTextColour);
  anchorLine(text_, TlAnchorTop, row_, TlAnchorTop, -5);

  // The border is a child of the box rather than the panel, so the panel's clip to its rounded
  // shape does not cut it off. Its negative anchor margin lets it reach past the panel's edges,
  // and its Z value of -2 keeps it below the panel.
  border_ = new TlGraphicsMarginsPixmapItem(this);
  border_->setName(L"border");
  border_->setZValue(-2);
  border_->setMargins(12, 12, 12, 12);
  border_->setImageUrl(TlString(L"setup:installation_bg.png"));
  border_->anchors()->setFill(panel_);
  border_->anchors()->setMargins(-11);

  // All three buttons share one handler, which finds which was pressed by comparing the sender
  // with each button.
  for (TlPushButton* b : {ok_, cancel_, close_}) {
    b->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this, &MixerMessageBox::onButtonClicked);
    tlSetTabStop(b, true);
  }
  // While shown, Tab, Enter and Esc stay inside the box.
  setFlag(ItemIsModalLayer, true);
  // This receives clicks that land on the box itself; these start the border blink.
  signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this, &MixerMessageBox::onBoxClicked);
}

MixerMessageBox::~MixerMessageBox() = default;

void MixerMessageBox::setText(const TlString& text) { text_->setText(text); }

// The resource name is read as a URL and loaded through the image cache.
void MixerMessageBox::setIcon(const TlString& resourceName) { icon_->setImage(imageFromUrl(TlUrl(resourceName))); }

void MixerMessageBox::setButtonText(int index, const TlString& text) {
  // An unknown index, a negative one included, gets null from button(), and nothing changes.
  if (TlPushButton* b = button(index)) b->setText(text);
}

// The enum values 0, 1 and 2 are also the values sent in the answer event.
TlPushButton* MixerMessageBox::button(int index) const {
  switch (index) {
    case OkButton:
      return ok_;
    case CancelButton:
      return cancel_;
    case CloseButton:
      return close_;
    default:
      return nullptr;
  }
}

void MixerMessageBox::show() {
  setVisible(true);
  // Enter answers with OK (with the one button left when OK is hidden), Esc
  // with cancel (or the close button when cancel is hidden).
  TlPushButton* const answer = ok_->isVisible() ? ok_ : cancel_;
  // A box with one answer tells rather than asks: a screen reader hears it
  // as an alert.
  tlSetAccessibleAlert(panel_, !(ok_->isVisible() && cancel_->isVisible()));
  // A box that is not yet in a scene only becomes visible: it gets no default or escape button and
  // no focus.
  if (TlGraphicsScene* s = scene()) {
    if (auto* frame = tlObjectCast<TlFrameWindow>(s->roleItem(TlGraphicsScene::RoleRootWindow))) {
      frame->setDefaultItem(answer, this);
      frame->setEscapeItem(cancel_->isVisible() ? cancel_ : close_, this);
    }
    // The focus goes to the answer Enter gives, so that a screen reader,
    // which follows the focus, reads the question at once.
    s->setFocusItem(answer);
  }
  // The press that opened the box must not complete as a click on what now
  // lies below it.
  if (TlGraphicsScene* s = scene()) s->setRoleItem(TlGraphicsScene::RolePressedItem, nullptr);
}

// The animation runs from 1 to 30 in a straight line over 1,000 ms. Value 1 hides the border, 2
// shows it, and so on up to 30, which shows it, so every blink ends with the border visible. The
// starting value of 0 also shows it.
void MixerMessageBox::setFlash(int value) {
  flash_ = value;
  border_->setVisible(value % 2 == 0);
}

bool MixerMessageBox::isFlashing() const {
  const TlPropertyAnimation* animation = flashAnimation_.get();
  // Once the animation stops it deletes itself and the guarded pointer goes null. The state check
  // covers the time before that deletion.
  return animation != nullptr && animation->state() != TlAbstractAnimation::Stopped;
}

void MixerMessageBox::onButtonClicked(TlRttiObject* sender, TlEvent*) {
  // The answered flag keeps a second click, arriving before the deferred delete, from sending
  // another answer.
  if (answered_) return;
  int index = -1;
  for (int i = OkButton; i <= CloseButton; ++i)
    if (button(i) == sender) index = i;
  // A sender that is not one of the three buttons is ignored and the box stays open.
  if (index < 0) return;
  answered_ = true;
  // The box hides before the event goes out, and its deletion is put off until after it, so
  // handlers see it hidden but can still read it.
  setVisible(false);
  TlMessageBoxEvent answer;
  answer.value = index;
  signalDispatch()->dispatch(&answer);
  deleteLater(this);
}

void MixerMessageBox::onBoxClicked(TlRttiObject*, TlEvent*) {
  // Clicks after the answer, and clicks while a blink is running, are ignored, so a burst of
  // clicks does not restart the blink.
  if (answered_ || isFlashing()) return;
  auto* animation = new TlPropertyAnimation();
  animation->setTarget(this);
  animation->setPropertyName(TlString(L"flash"));
  TlVariant first, last;
  first.setInt(kFlashFirst);
  last.setInt(kFlashLast);
  animation->setStartValue(first);
  animation->setEndValue(last);
  animation->setDuration(kFlashMs);
  animation->setEasingCurve(TlEasingCurve(TlEasingCurve::Linear));
  // The guarded pointer only watches the animation. DeleteWhenStopped makes the animation own
  // itself.
  flashAnimation_.reset(animation);
  animation->start(TlAbstractAnimation::DeleteWhenStopped);
}

}  // namespace kivo
