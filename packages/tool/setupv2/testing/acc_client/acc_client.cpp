// acc_client: an accessibility client for the end-to-end tests.
//
//   acc_client tree --class C [--title T] --out F [--wait S] [--depth D]
//       prints the accessible tree of every visible window of class C
//       (and title T): a window line, then one line per node - indent,
//       role, "name", value, states, place in the window (at=x,y
//       size=w,h, window pixels). Waits up to S seconds for a window.
//       With D, objects at depth D (the client is 0) are not walked into:
//       their line ends with unwalked=N, the number of their children.
//   acc_client do --class C [--title T] --name N [--role R] --out F [--wait S]
//       performs the default action of the first node named N (and of
//       role R) that is neither unavailable nor invisible, waiting up to S
//       seconds for one to show.
//   acc_client wait-name --class C [--title T] --name N [--role R] --out F [--wait S]
//       waits until such a node shows.
//   acc_client close --class C [--title T] --out F [--wait S]
//       asks the first such window to close as the system does for Alt+F4
//       or a screen reader's close command (WM_SYSCOMMAND, SC_CLOSE).
//   acc_client events --class C --out F [--ready F2] [--stop F3] [--seconds S]
//       records WinEvents (see acc_events.h).
// Output is UTF-8 in F. Exit status: 0 done, 1 not found / failed, 2 usage.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <map>
#include <string>

#include "acc_events.h"
#include "acc_walk.h"

namespace {

using Options = std::map<std::wstring, std::wstring>;

Options parse(int argc, wchar_t** argv) {
  Options options;
  for (int i = 2; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  return options;
}

std::wstring option(const Options& options, const wchar_t* name, const wchar_t* fallback = L"") {
  auto it = options.find(name);
  return it == options.end() ? std::wstring(fallback) : it->second;
}

// One line per node: line breaks are written as \n and long texts (the
// licence) are cut after 80 characters.
std::wstring printable(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\r') continue;
    if (c == L'\n') {
      out += L"\\n";
    } else {
      out += c;
    }
    if (out.size() >= 80) {
      out += L"…";
      break;
    }
  }
  return out;
}

void printTree(FILE* out, HWND window, int maxDepth) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  std::fprintf(out, "window \"%s\" size=%ld,%ld\n", acc::utf8(acc::windowTitle(window)).c_str(),
               rect.right - rect.left, rect.bottom - rect.top);
  acc::Tree tree;
  if (!tree.walk(window, maxDepth)) {
    std::fprintf(out, "  (no accessible object)\n");
    return;
  }
  for (const acc::Node& node : tree.nodes()) {
    std::wstring line(static_cast<std::size_t>(node.depth + 1) * 2, L' ');
    line += acc::roleName(node.role) + L" \"" + printable(node.name) + L"\"";
    if (!node.value.empty()) line += L" value=\"" + node.value + L"\"";
    line += L" states=" + acc::stateNames(node.states);
    if (SUCCEEDED(node.locationResult) && node.locationResult != S_FALSE) {
      line += L" at=" + std::to_wstring(node.x - rect.left) + L"," + std::to_wstring(node.y - rect.top) +
              L" size=" + std::to_wstring(node.width) + L"," + std::to_wstring(node.height);
    } else {
      line += L" at=none";
    }
    if (node.unwalked > 0) line += L" unwalked=" + std::to_wstring(node.unwalked);
    std::fprintf(out, "%s\n", acc::utf8(line).c_str());
  }
}

bool matches(const acc::Node& node, const std::wstring& name, const std::wstring& role) {
  if (node.name != name) return false;
  if (!role.empty() && acc::roleName(node.role) != role) return false;
  return (node.states & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE)) == 0;
}

// Looks for the node once in every window; acts on it when |act|.
// S_FALSE: not found.
HRESULT findNode(const Options& options, bool act, FILE* out) {
  const std::wstring name = option(options, L"--name");
  const std::wstring role = option(options, L"--role");
  for (HWND window : acc::findWindows(option(options, L"--class"), option(options, L"--title"))) {
    acc::Tree tree;
    if (!tree.walk(window)) continue;
    for (const acc::Node& node : tree.nodes()) {
      if (!matches(node, name, role)) continue;
      if (!act) {
        std::fprintf(out, "found \"%s\" in \"%s\"\n", acc::utf8(name).c_str(),
                     acc::utf8(acc::windowTitle(window)).c_str());
        return S_OK;
      }
      VARIANT id;
      id.vt = VT_I4;
      id.lVal = node.child;
      const HRESULT hr = node.object->accDoDefaultAction(id);
      std::fprintf(out, "do \"%s\" in \"%s\": hr=0x%08lx\n", acc::utf8(name).c_str(),
                   acc::utf8(acc::windowTitle(window)).c_str(), static_cast<unsigned long>(hr));
      return SUCCEEDED(hr) ? S_OK : hr;
    }
  }
  return S_FALSE;
}

double seconds(const Options& options, const wchar_t* name, double fallback) {
  const std::wstring text = option(options, name);
  return text.empty() ? fallback : _wtof(text.c_str());
}

int run(const std::wstring& command, const Options& options, FILE* out) {
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(seconds(options, L"--wait", 0) * 1000);
  if (command == L"tree") {
    for (;;) {
      const auto windows = acc::findWindows(option(options, L"--class"), option(options, L"--title"));
      if (!windows.empty()) {
        const std::wstring depth = option(options, L"--depth");
        for (HWND window : windows) printTree(out, window, depth.empty() ? 1000 : _wtoi(depth.c_str()));
        return 0;
      }
      if (::GetTickCount64() >= end) break;
      ::Sleep(200);
    }
    std::fprintf(out, "no window\n");
    return 1;
  }
  if (command == L"do" || command == L"wait-name") {
    for (;;) {
      const HRESULT hr = findNode(options, command == L"do", out);
      if (hr == S_OK) return 0;
      if (FAILED(hr) || ::GetTickCount64() >= end) break;
      ::Sleep(200);
    }
    std::fprintf(out, "not found: \"%s\"\n", acc::utf8(option(options, L"--name")).c_str());
    return 1;
  }
  if (command == L"close") {
    for (;;) {
      const auto windows = acc::findWindows(option(options, L"--class"), option(options, L"--title"));
      if (!windows.empty()) {
        const BOOL posted = ::PostMessageW(windows.front(), WM_SYSCOMMAND, SC_CLOSE, 0);
        std::fprintf(out, "close \"%s\": %s\n", acc::utf8(acc::windowTitle(windows.front())).c_str(),
                     posted ? "posted" : "failed");
        return posted ? 0 : 1;
      }
      if (::GetTickCount64() >= end) break;
      ::Sleep(200);
    }
    std::fprintf(out, "no window\n");
    return 1;
  }
  if (command == L"events") {
    const int count = acc::recordEvents(out, option(options, L"--class"), option(options, L"--ready"),
                                        option(options, L"--stop"), seconds(options, L"--seconds", 120));
    return count >= 0 ? 0 : 1;
  }
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const Options options = parse(argc, argv);
  const std::wstring path = option(options, L"--out");
  if (path.empty()) return 2;
  FILE* out = _wfopen(path.c_str(), L"w");
  if (out == nullptr) return 2;
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const int code = run(argv[1], options, out);
  ::CoUninitialize();
  std::fclose(out);
  return code;
}
