/*
 * Keeps one process-wide hook pointer; setting null removes it.
 */
#include "toolkit/windows/tl_accessibility_hook.h"

namespace {
TlAccessibilityHook* g_hook = nullptr;
}

void tlSetAccessibilityHook(TlAccessibilityHook* hook) { g_hook = hook; }

TlAccessibilityHook* tlAccessibilityHook() { return g_hook; }
