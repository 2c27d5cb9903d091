// acc_probe serve            shows a window "KivoAccProbe" whose client
//                            answers WM_GETOBJECT with a two-child object.
// acc_probe serve-nocom      the same from a thread that never entered COM.
// acc_probe client OUT.txt   asks that window for its object from another
//                            process and writes each step's result to OUT.
// The client's exit status is 0 when the object's name, child count, a
// child's role and location all came back through the marshalled object.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

// Shared by the window Serve registers and the FindWindowW lookup in Client.
const wchar_t kClass[] = L"KivoAccProbe";
// Set by Serve before the window exists; get_accName compares against it to report which thread
// answered.
DWORD g_windowThread = 0;

// Gives fixed answers so Client can check them after marshalling: two children, push-button role
// for every id other than self, and the same location for every id. The reference count starts at
// one for its creator.
class ProbeAccessible final : public IAccessible {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    // IUnknown, IDispatch and IAccessible all resolve to the same IAccessible pointer.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    // Deletes itself when the last reference goes.
    if (left == 0) delete this;
    return left;
  }
  // No type information, so a client must call through the vtable.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { *p = nullptr; return S_FALSE; }
  // Always 2, the count Client expects.
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override { *n = 2; return S_OK; }
  // There are no child objects; children are plain ids answered by this same object.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** p) override { *p = nullptr; return S_FALSE; }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // Calls must come on the window's thread: anything else would race
    // with the window's own work.
    if (::GetCurrentThreadId() != g_windowThread) {
      *name = ::SysAllocString(L"other thread");
      return S_OK;
    }
    *name = ::SysAllocString(child.lVal == CHILDID_SELF ? L"探针窗口" : L"按钮");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* v) override { *v = nullptr; return S_FALSE; }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* v) override { *v = nullptr; return S_FALSE; }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    role->vt = VT_I4;
    // Self answers as client and any other id as push button; Client asks id 1.
    role->lVal = child.lVal == CHILDID_SELF ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT, VARIANT* s) override {
    s->vt = VT_I4;
    s->lVal = STATE_SYSTEM_FOCUSABLE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* v) override { *v = nullptr; return S_FALSE; }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, long*) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* v) override { *v = nullptr; return S_FALSE; }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* v) override { v->vt = VT_EMPTY; return S_FALSE; }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* v) override { v->vt = VT_EMPTY; return S_FALSE; }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* v) override { *v = nullptr; return S_FALSE; }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
  // The same rectangle for every id; Client checks x 11 and height 44.
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT) override {
    *x = 11; *y = 22; *w = 33; *h = 44;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* v) override { v->vt = VT_EMPTY; return S_FALSE; }
  HRESULT STDMETHODCALLTYPE accHitTest(long, long, VARIANT* v) override { v->vt = VT_EMPTY; return S_FALSE; }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ULONG refs_ = 1;
};

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Only the client object is served; every other object id falls through to DefWindowProcW.
  if (msg == WM_GETOBJECT && static_cast<long>(lp) == OBJID_CLIENT) {
    ProbeAccessible* object = new ProbeAccessible;
    // LresultFromObject keeps its own reference for the requesting client, so the creator's
    // reference is dropped just below.
    const LRESULT result = ::LresultFromObject(IID_IAccessible, wp, object);
    object->Release();
    return result;
  }
  // Posting quit ends the GetMessageW loop in Serve.
  if (msg == WM_DESTROY) ::PostQuitMessage(0);
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}

int Serve(bool com) {
  g_windowThread = ::GetCurrentThreadId();
  // With false the thread never calls CoInitializeEx, the case the serve-nocom mode runs.
  if (com) ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  WNDCLASSW wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kClass;
  ::RegisterClassW(&wc);
  HWND hwnd = ::CreateWindowExW(0, kClass, L"probe", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr,
                                wc.hInstance, nullptr);
  ::ShowWindow(hwnd, SW_SHOW);
  ::SetTimer(hwnd, 1, 60000, nullptr);
  MSG msg;
  // Stops on WM_QUIT (0) and also on an error (-1).
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // The one-minute timer destroys the window, and WM_DESTROY posts quit, which bounds the
    // server's lifetime.
    if (msg.message == WM_TIMER) ::DestroyWindow(hwnd);
    ::DispatchMessageW(&msg);
  }
  if (com) ::CoUninitialize();
  return 0;
}

// Writes "step hr=0x... text", with the text cut to at most 511 UTF-8 bytes. Each line is flushed
// so that results already written survive a hang.
void Line(FILE* out, const char* step, HRESULT hr, const std::wstring& text) {
  char utf8[512] = {};
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof(utf8) - 1, nullptr, nullptr);
  std::fprintf(out, "%s hr=0x%08lx %s\n", step, static_cast<unsigned long>(hr), utf8);
  std::fflush(out);
}

// Exit codes: 3 when the output file cannot be opened, 4 when no window appears, 1 when any check
// fails, 0 when all four pass.
int Client(const wchar_t* outPath) {
  FILE* out = _wfopen(outPath, L"w");
  if (!out) return 3;
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HWND hwnd = nullptr;
  // Polls up to 100 times, 100 ms apart (about 10 s), for the server window to appear.
  for (int i = 0; i < 100 && !hwnd; ++i) {
    hwnd = ::FindWindowW(kClass, nullptr);
    if (!hwnd) ::Sleep(100);
  }
  Line(out, "find-window", hwnd ? S_OK : E_FAIL, L"");
  if (!hwnd) return 4;
  DWORD_PTR raw = 0;
  ::SendMessageTimeoutW(hwnd, WM_GETOBJECT, 0, OBJID_CLIENT, SMTO_ABORTIFHUNG, 5000, &raw);
  Line(out, "wm-getobject-lresult", raw ? S_OK : E_FAIL, std::to_wstring(raw));
  IAccessible* acc = nullptr;
  // Only the answers through this object count toward |passed|.
  HRESULT hr = ::AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc));
  Line(out, "AccessibleObjectFromWindow", hr, L"");
  int passed = 0;
  if (SUCCEEDED(hr) && acc) {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    hr = acc->get_accName(self, &name);
    const std::wstring nameText = name ? name : L"";
    Line(out, "get_accName", hr, nameText);
    // A name answered off the window thread ("other thread") fails this check.
    if (SUCCEEDED(hr) && nameText == L"探针窗口") ++passed;
    ::SysFreeString(name);
    long count = 0;
    hr = acc->get_accChildCount(&count);
    Line(out, "get_accChildCount", hr, std::to_wstring(count));
    if (SUCCEEDED(hr) && count == 2) ++passed;
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = 1;
    VARIANT role;
    ::VariantInit(&role);
    hr = acc->get_accRole(child, &role);
    Line(out, "get_accRole(1)", hr, std::to_wstring(role.vt == VT_I4 ? role.lVal : -1));
    // Only a VT_I4 push-button role counts; a role of another type logs as -1.
    if (SUCCEEDED(hr) && role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_PUSHBUTTON) ++passed;
    long x = 0, y = 0, w = 0, h = 0;
    hr = acc->accLocation(&x, &y, &w, &h, child);
    Line(out, "accLocation(1)", hr,
         std::to_wstring(x) + L"," + std::to_wstring(y) + L"," + std::to_wstring(w) + L"," + std::to_wstring(h));
    if (SUCCEEDED(hr) && x == 11 && h == 44) ++passed;
    acc->Release();
  }
  // Four checks in all: name, child count, role and location.
  Line(out, passed == 4 ? "result-ok" : "result-failed", passed == 4 ? S_OK : E_FAIL, std::to_wstring(passed));
  std::fclose(out);
  ::CoUninitialize();
  return passed == 4 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 2 && std::wstring(argv[1]) == L"serve") return Serve(true);
  if (argc >= 2 && std::wstring(argv[1]) == L"serve-nocom") return Serve(false);
  if (argc >= 3 && std::wstring(argv[1]) == L"client") return Client(argv[2]);
  // Returns 2 for any unknown or incomplete command line.
  return 2;
}
