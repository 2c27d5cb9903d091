// TlCheckBox ('CBOX') and its handler TlCheckBoxEventHandler ('CBER').
//
// A push button whose background is hidden and whose icon shows the check
// state: picture = checkPicture(checked, state index), the state index
// being 4 disabled, else 2 pressed, else 3 focus, else 1 hover, else 0
// (read from the background frame item's bits). It takes no keyboard
// focus. setText and setIcon resize the box to its content (fitContent);
// icon and caption start with spacing 2, 2, 2 and an empty caption.
//
// A click toggles the box. setChecked with a new value stores it, updates
// the icon and sends one TlCheckBoxEvent through the box's signal
// dispatch (value1 = the new state, 0 or 1; value2 = the previous state);
// with the current value it does nothing.
//
// checkPicture is virtual so that a program's own check box can bring its
// own picture table.
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/widgets/tl_push_button.h"

class TlCheckBox : public TlPushButton {
  TL_OBJECT(TlCheckBox)

 public:
  explicit TlCheckBox(TlGraphicsItem* parent = nullptr);

  bool isChecked() const { return checked_ == 1; }
  void setChecked(bool checked);

  void setIcon(const TlString& resourceName) override;
  void setText(const TlString& text) override;

  // 0 normal, 1 hover, 2 pressed, 3 focus, 4 disabled.
  int stateIndex() const;
  // Shows the picture for the current check state and state index.
  void updateIcon();
  virtual TlString checkPicture(int checked, int stateIndex) const;

 protected:
  // For subclasses that finish their own set-up (picture table) first.
  struct Deferred {};
  TlCheckBox(TlGraphicsItem* parent, Deferred);
  void setUp();

 private:
  std::int32_t checked_ = 0;
};

class TlCheckBoxEventHandler : public TlWidgetEventHandler {
  TL_OBJECT(TlCheckBoxEventHandler)

 public:
  explicit TlCheckBoxEventHandler(TlCheckBox* box = nullptr);

  void mouseDown(TlMouseDownEvent* event) override;
  void mouseUp(TlMouseUpEvent* event) override;
  void mouseClicked(TlMouseClickedEvent* event) override;
  void hoverEnter(TlHoverEnterEvent* event) override;
  void hoverLeave(TlHoverLeaveEvent* event) override;
  void focusIn(TlFocusInEvent* event) override;
  void focusOut(TlFocusOutEvent* event) override;

 private:
  void refresh();
  TlCheckBox* box() const;
};
