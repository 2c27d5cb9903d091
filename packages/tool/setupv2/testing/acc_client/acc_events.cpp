/*
 * Records accessibility events from other processes as one text line each. The hook callback
 * onEvent only queues the raw event. The loop in recordEvents pumps messages so that callback can
 * run, then drains the queue through describe. describe filters by event name, client object and
 * window class, asks the event's accessible object for role, name, value and state, and writes a
 * UTF-8 line. g_out, g_class and g_count are shared by recordEvents and describe, and are set only
 * for the length of one recordEvents call.
 */
#include "acc_events.h"

#include <oleacc.h>

#include <deque>

#include "acc_walk.h"

namespace acc {

namespace {

// Set by recordEvents before the hook exists; describe dereferences g_class, so describe may only
// run inside recordEvents.
FILE* g_out = nullptr;
const std::wstring* g_class = nullptr;
// Lines written so far, returned by recordEvents.
int g_count = 0;

struct Raised {
  DWORD event;
  HWND window;
  LONG object;
  LONG child;
};
// Events wait here: asking about one means calls into the other process,
// and while such a call waits the next events arrive (nested) - answered
// there they would be written out of order.
std::deque<Raised> g_queue;

// Returns nullptr for events inside the hooked range that have no name here, and describe drops
// those.
const wchar_t* eventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_SHOW: return L"show";
    case EVENT_OBJECT_HIDE: return L"hide";
    case EVENT_OBJECT_REORDER: return L"reorder";
    case EVENT_OBJECT_FOCUS: return L"focus";
    case EVENT_OBJECT_STATECHANGE: return L"state";
    case EVENT_OBJECT_NAMECHANGE: return L"name";
    case EVENT_OBJECT_VALUECHANGE: return L"value";
    case EVENT_SYSTEM_ALERT: return L"alert";
    case EVENT_SYSTEM_DIALOGSTART: return L"dialogstart";
    case EVENT_SYSTEM_DIALOGEND: return L"dialogend";
    default: return nullptr;
  }
}

// Keeps only the four values describe needs; the hook handle, thread and time arguments are
// ignored.
void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  g_queue.push_back(Raised{event, window, object, child});
}

void describe(DWORD event, HWND window, LONG object, LONG child) {
  const wchar_t* what = eventName(event);
  // Only client-object events of a real window pass; for example, a focus event whose object is
  // OBJID_WINDOW is skipped.
  if (what == nullptr || object != OBJID_CLIENT || window == nullptr) return;
  // Zero-filled so that a failed lookup still leaves a terminated string; longer class names are
  // cut to 255 characters.
  wchar_t cls[256] = {};
  ::GetClassNameW(window, cls, 256);
  // Exact, case-sensitive comparison with the caller's class name.
  if (*g_class != cls) return;
  // The child shows as "self" or as its number, e.g. "focus window="Setup" child=3".
  std::wstring line = std::wstring(what) + L" window=\"" + windowTitle(window) + L"\" child=" +
                      (child == CHILDID_SELF ? std::wstring(L"self") : std::to_wstring(child));
  IAccessible* acc = nullptr;
  VARIANT id;
  ::VariantInit(&id);
  // The event may resolve to a parent object plus a child id in |id|; passing |id| to every getter
  // lets a simple child be answered by its parent.
  if (SUCCEEDED(::AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &acc,
                                            &id)) &&
      acc != nullptr) {
    VARIANT v;
    ::VariantInit(&v);
    if (SUCCEEDED(acc->get_accRole(id, &v)) && v.vt == VT_I4) line += L" role=\"" + roleName(v.lVal) + L"\"";
    ::VariantClear(&v);
    BSTR text = nullptr;
    // Only S_OK counts, since S_FALSE means there is no text. SysFreeString ignores nullptr.
    if (acc->get_accName(id, &text) == S_OK && text != nullptr) line += L" name=\"" + std::wstring(text) + L"\"";
    ::SysFreeString(text);
    // Reset so that a get_accValue that leaves the pointer untouched does not free the name again.
    text = nullptr;
    if (acc->get_accValue(id, &text) == S_OK && text != nullptr) line += L" value=\"" + std::wstring(text) + L"\"";
    ::SysFreeString(text);
    // stateNames gives "-" when none of its listed bits is set.
    if (SUCCEEDED(acc->get_accState(id, &v)) && v.vt == VT_I4) line += L" states=" + stateNames(v.lVal);
    ::VariantClear(&v);
    acc->Release();
  }
  ::VariantClear(&id);
  // Flushed after every line so a reader of the file sees each event as it is written.
  std::fprintf(g_out, "%s\n", utf8(line).c_str());
  std::fflush(g_out);
  ++g_count;
}

// Empty path counts as absent, so an empty |stopFile| leaves only the timeout to end listening.
bool exists(const std::wstring& path) { return !path.empty() && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

int recordEvents(FILE* out, const std::wstring& className, const std::wstring& readyFile,
                 const std::wstring& stopFile, double seconds) {
  // Reset per call so the returned count covers this run only.
  g_out = out;
  g_class = &className;
  g_count = 0;
  // From the alert up to the value change: the system events between them
  // that have no name above are dropped when described.
  HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_OBJECT_VALUECHANGE, nullptr, onEvent, 0, 0,
                                         WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
  // Returns -1 when no hook could be set, which is distinct from zero events.
  if (hook == nullptr) return -1;
  if (!readyFile.empty()) {
    // Created, or truncated, only once the hook is in place.
    HANDLE ready = ::CreateFileW(readyFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (ready != INVALID_HANDLE_VALUE) ::CloseHandle(ready);
  }
  // For example, seconds 2.5 ends the loop 2500 ms from now.
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  while (::GetTickCount64() < end && !exists(stopFile)) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    // Drained in arrival order; events queued during describe's nested calls go to the back and
    // are handled in this same loop.
    while (!g_queue.empty()) {
      const Raised raised = g_queue.front();
      g_queue.pop_front();
      describe(raised.event, raised.window, raised.object, raised.child);
    }
  }
  ::UnhookWinEvent(hook);
  // Cleared so no later stray write can reach the caller's stream; g_class is left pointing at the
  // caller's string.
  g_out = nullptr;
  return g_count;
}

}  // namespace acc
