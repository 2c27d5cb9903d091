#include "toolkit/events/tl_widget_events.h"

// Registers the widget event base under TlSceneEvent and its three events under it, all with zero
// type codes.
TL_DEFINE_CLASS(TlWidgetEvent, TlSceneEvent, 0)
TL_DEFINE_CLASS(TlTextEditEvent, TlWidgetEvent, 0)
TL_DEFINE_CLASS(TlMessageBoxEvent, TlWidgetEvent, 0)
TL_DEFINE_CLASS(TlCheckBoxEvent, TlWidgetEvent, 0)
