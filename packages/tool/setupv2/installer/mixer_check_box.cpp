#include "installer/mixer_check_box.h"

#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/items/tl_text_font.h"

namespace kivo {

// The same type codes as the toolkit's check box: the class registry keeps
// the toolkit's records under those codes, these records still answer
// class tests (isA, inherits) by their own names.
TL_DEFINE_CLASS(MixerCheckBox, TlCheckBox, tlTypeCode("CBOX"))
TL_REGISTER_CLASS(MixerCheckBox)
TL_DEFINE_CLASS(MixerCheckBoxEventHandler, TlCheckBoxEventHandler, tlTypeCode("CBER"))
TL_REGISTER_CLASS(MixerCheckBoxEventHandler)

namespace {

// [checked][state index]: normal, hover, pressed, focus, disabled.
const wchar_t* const kPictures[2][5] = {
    {L"setup:checkbox_uncheckednormal.png", L"setup:checkbox_uncheckedhover.png",
     L"setup:checkbox_uncheckedhover.png", L"setup:checkbox_uncheckedhover.png",
     L"setup:checkbox_uncheckednormal.png"},
    {L"setup:checkbox_checkednormal.png", L"setup:checkbox_checkedhover.png", L"setup:checkbox_checkedhover.png",
     L"setup:checkbox_checkedhover.png", L"setup:checkbox_checkeddown.png"},
};

}  // namespace

MixerCheckBox::MixerCheckBox(TlGraphicsItem* parent) : TlCheckBox(parent, Deferred{}) {
  setUp();
  replaceWidgetEventHandler(new MixerCheckBoxEventHandler(this));
}

TlString MixerCheckBox::checkPicture(int checked, int stateIndex) const {
  if (stateIndex < 0 || stateIndex > 4) stateIndex = 0;
  return TlString(kPictures[checked != 0 ? 1 : 0][stateIndex]);
}

void MixerCheckBox::styleText(MixerCheckBox* box, const TlString& face, int size, TlColor colour) {
  TlGraphicsSimpleTextItem* text = box->textItem();
  if (text == nullptr) return;
  TlTextFont font = text->font();
  font.family = face;
  font.size = size;
  font.color = colour;
  text->setFont(font);
  box->fitContent();
}

}  // namespace kivo
