// The diagnostic line for misuse of items, anchors and positioners.
//
// On Windows the message goes to the toolkit's debug line ("Debug: " on the
// standard output, and the debugger output; tl_debug_line.h). In the native
// build it goes to the standard error behind "Debug: ". Tests install a sink
// that receives each message instead.
//
// Thread rules: UI thread only (the sink is a plain variable).
#pragma once

#include "toolkit/core/tl_string.h"

using TlItemDiagnosticSink = void (*)(const TlString& message);

void tlItemDiagnostic(const TlString& message);
// Returns the previous sink; null restores the default output.
TlItemDiagnosticSink tlSetItemDiagnosticSink(TlItemDiagnosticSink sink);
