// TlSimpleEdit ("SEIT", item name "edit"): an edit field - the edit
// picture behind a TlGraphicsEditText, driven by TlSimpleEditEventHandler.
// TlLineEdit ("LEIT", item name "lineedit"): the single-line edit.
//
// The text item fills the widget inside margins of 4 pixels; its document
// is the field's text. The background shows "tlgui:edit_normal.png", the
// hover, pressed, focus and disabled pictures for the widget's states.
// A field takes the keyboard focus when pressed; while focused its caret
// blinks.
//
// Ownership: the widget owns the text item and its handler.
// Thread rules: UI thread only.
#pragma once

#include "toolkit/core/tl_string.h"
#include "toolkit/scene/tl_widget_item.h"

class TlGraphicsEditText;
class TlTextDocument;

class TlSimpleEdit : public TlWidgetItem {
  TL_OBJECT(TlSimpleEdit)

 public:
  explicit TlSimpleEdit(TlGraphicsItem* parent = nullptr);

  TlGraphicsEditText* editText() const { return text_; }
  TlTextDocument* document() const;

  TlString text() const;
  // Replaces the text (through the validators) and puts the cursor at its end.
  void setText(const TlString& text);
  bool isReadOnly() const;
  void setReadOnly(bool readOnly);

  void setVisualState(std::uint32_t bit, bool on) override;

 private:
  TlGraphicsEditText* text_;
};

class TlLineEdit : public TlSimpleEdit {
  TL_OBJECT(TlLineEdit)

 public:
  explicit TlLineEdit(TlGraphicsItem* parent = nullptr);
};
