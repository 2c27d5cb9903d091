// MixerCheckBox ('CBOX') and MixerCheckBoxEventHandler ('CBER'): the
// toolkit check box under the installer's own class names, showing the
// installer's "setup:checkbox_*" pictures. Behaviour (click toggles, one
// TlCheckBoxEvent per change, state pictures) is the toolkit check box's.
//
// Thread: the UI thread only.
#pragma once

#include "toolkit/core/tl_string.h"
#include "toolkit/widgets/tl_check_box.h"
#include "toolkit/windows/tl_color.h"

namespace kivo {

class MixerCheckBox : public TlCheckBox {
  TL_OBJECT(MixerCheckBox)

 public:
  explicit MixerCheckBox(TlGraphicsItem* parent = nullptr);

  TlString checkPicture(int checked, int stateIndex) const override;

  // The caption's face, size and colour; the box is resized to fit.
  static void styleText(MixerCheckBox* box, const TlString& face, int size, TlColor colour);
};

class MixerCheckBoxEventHandler : public TlCheckBoxEventHandler {
  TL_OBJECT(MixerCheckBoxEventHandler)

 public:
  explicit MixerCheckBoxEventHandler(MixerCheckBox* box = nullptr) : TlCheckBoxEventHandler(box) {}
};

}  // namespace kivo
