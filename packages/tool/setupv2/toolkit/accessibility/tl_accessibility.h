// Microsoft Active Accessibility for the toolkit's windows.
//
// tlEnableAccessibility() installs, once per process, the windows' hook
// (toolkit/windows/tl_accessibility_hook.h) that
//  - answers WM_GETOBJECT for OBJID_CLIENT with a TlAccessibleObject
//    (through LresultFromObject of the system's oleacc.dll; without it the
//    message is left to the default handling). The UI thread enters a
//    single-threaded apartment first, so that calls from other processes
//    arrive through the message loop on this thread and never on another;
//  - announces what changes, after each scene update of a visible window,
//    with NotifyWinEvent(event, window, OBJID_CLIENT, node id): nodes
//    shown and hidden (a page change, a prompt), a reorder of the window,
//    name, value (progress) and state changes and the focus
//    (tl_accessible_events.h). The first update of a window only records
//    what it shows;
//  - runs the clicks that accessible objects post (accDoDefaultAction).
// Nothing of the windows' mouse and keyboard behaviour changes.
//
// Thread: the UI thread only.
#pragma once

#include <windows.h>

#include <cstdint>

#include "toolkit/accessibility/tl_accessible_tree.h"

class TlGraphicsView;

void tlEnableAccessibility();

// The accessible tree of what |view| shows in |window| now, in client
// pixels; empty when either is gone.
TlAccessibleTree tlAccessibleTreeOf(TlGraphicsView* view, HWND window);

// Posts a click of node |id| to |window|; it runs from the message loop
// through the frame window's clickItem, if the node is then still shown
// and available. False when the message could not be posted.
bool tlAccessiblePostClick(TlGraphicsView* view, HWND window, std::uint32_t id);
