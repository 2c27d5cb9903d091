/*
 * Gives TlEventHandler its class definition and an empty default handleEvent.
 */
#include "toolkit/object/tl_event_handler.h"

TL_DEFINE_CLASS(TlEventHandler, TlRttiObject, tlTypeCode("EHER"))

void TlEventHandler::handleEvent(TlEvent*) {}
