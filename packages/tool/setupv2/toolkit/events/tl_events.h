// Every event class.
#pragma once

#include "toolkit/events/tl_drag_events.h"
#include "toolkit/events/tl_event.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_widget_events.h"
#include "toolkit/events/tl_window_events.h"
