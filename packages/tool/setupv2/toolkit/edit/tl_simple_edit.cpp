/*
 * Builds the edit widget. The constructor sets a background picture for each visual state, adds a
 * TlGraphicsEditText anchored to fill the widget inside a 4-pixel margin, and installs the handler
 * that edits it. The text, document and read-only accessors all forward to that text item, so the
 * field keeps no text of its own.
 */
#include "toolkit/edit/tl_simple_edit.h"

#include "toolkit/edit/tl_graphics_edit_text.h"
#include "toolkit/edit/tl_simple_edit_event_handler.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/widgets/tl_widget_background.h"

TL_DEFINE_CLASS(TlSimpleEdit, TlWidgetItem, tlTypeCode("SEIT"))
TL_REGISTER_CLASS(TlSimpleEdit)
TL_DEFINE_CLASS(TlLineEdit, TlSimpleEdit, tlTypeCode("LEIT"))
TL_REGISTER_CLASS(TlLineEdit)

namespace {
constexpr double kTextMargin = 4;
}

TlSimpleEdit::TlSimpleEdit(TlGraphicsItem* parent) : TlWidgetItem(parent) {
  setName(L"edit");
  TlGraphicsFrameItem* frame = tlWidgetBackground(this);
  frame->setImageUrl(TlGraphicsFrameItem::NormalLayer, L"tlgui:edit_normal.png");
  frame->setImageUrl(TlGraphicsFrameItem::HoverLayer, L"tlgui:edit_hover.png");
  frame->setImageUrl(TlGraphicsFrameItem::PressedLayer, L"tlgui:edit_pressdown.png");
  frame->setImageUrl(TlGraphicsFrameItem::FocusLayer, L"tlgui:edit_focus.png");
  frame->setImageUrl(TlGraphicsFrameItem::DisabledLayer, L"tlgui:edit_disable.png");
  frame->setMargins(6, 6, 6, 6);
  // The text item is made a child, so the widget owns it and it paints above the background frame.
  text_ = new TlGraphicsEditText(this);
  text_->setName(L"text");
  text_->anchors()->setFill(this);
  text_->anchors()->setMargins(kTextMargin);
  setEventHandler(new TlSimpleEditEventHandler(this));
}

TlTextDocument* TlSimpleEdit::document() const { return text_->document(); }

TlString TlSimpleEdit::text() const { return text_->document()->text(); }

void TlSimpleEdit::setText(const TlString& text) {
  TlTextDocument* document = text_->document();
  document->setText(text);
  // Equal anchor and cursor at the length collapse any selection to the end, e.g. "abc" gives
  // anchor 3 and cursor 3.
  document->setSelection(document->length(), document->length());
}

bool TlSimpleEdit::isReadOnly() const { return text_->commands()->isReadOnly(); }

void TlSimpleEdit::setReadOnly(bool readOnly) { text_->commands()->setReadOnly(readOnly); }

void TlSimpleEdit::setVisualState(std::uint32_t bit, bool on) {
  TlWidgetItem::setVisualState(bit, on);
  // The base item records the state bit first, and the same bit is then passed on to the widget's
  // visual layers.
  tlApplyVisualState(this, bit, on);
}

TlLineEdit::TlLineEdit(TlGraphicsItem* parent) : TlSimpleEdit(parent) { setName(L"lineedit"); }
