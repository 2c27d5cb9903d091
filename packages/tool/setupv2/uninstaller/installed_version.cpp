#include "uninstaller/installed_version.h"

#include <windows.h>

#include <cwchar>
#include <cwctype>

#include "common/files/file_utils.h"
#include "common/product/launcher_info.h"
#include "toolkit/core/win_handle.h"

namespace kivo {
namespace {

// At most |limit| bytes from the start of a file; false when it cannot be
// opened. Read access with write sharing: the client may have it open.
bool readHead(const std::wstring& path, DWORD access, DWORD limit, std::string& bytes) {
  UniqueHandle file(::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  bytes.assign(limit, '\0');
  DWORD read = 0;
  if (!::ReadFile(file.get(), &bytes[0], limit, &read, nullptr)) read = 0;
  bytes.resize(read);
  return true;
}

}  // namespace

int productNumberFromLine(const std::string& line) {
  const std::wstring text = toWide(line.c_str(), static_cast<int>(line.size()), CP_UTF8);
  const std::wstring::size_type equals = text.find(L'=');
  if (equals == std::wstring::npos) return 1;
  std::wstring::size_type p = equals + 1;
  while (p < text.size() && std::iswspace(text[p])) ++p;
  bool negative = false;
  if (p < text.size() && (text[p] == L'-' || text[p] == L'+')) negative = text[p++] == L'-';
  long long number = 0;
  while (p < text.size() && text[p] >= L'0' && text[p] <= L'9' && number < 1000000000LL)
    number = number * 10 + (text[p++] - L'0');
  if (negative) number = -number;
  return number == 0 ? 1 : static_cast<int>(number);
}

int readProductNumber(const std::wstring& installDirectory) {
  const std::wstring data = dataDirectoryFor(installDirectory);
  if (data.empty()) return 1;
  const std::wstring path = data + L"ProductInfo.txt";
  std::string head;
  if (!readHead(path, GENERIC_READ | GENERIC_WRITE, 3 + 1023, head)) return 1;
  if (head.size() <= 3) return productNumberFromLine(std::string());
  head.erase(0, 3);
  const std::string::size_type lineEnd = head.find('\n');
  if (lineEnd != std::string::npos) head.resize(lineEnd + 1);
  return productNumberFromLine(head);
}

std::wstring readInstalledVersionFolder(const std::wstring& installDirectory) {
  const std::vector<std::wstring> folders = readLauncherVersionFolders(installDirectory);
  return folders.empty() ? std::wstring() : folders.front();
}

}  // namespace kivo
