/*
 * Reads and edits setup.ini as key=value text lines. setIniValue loads every line through
 * readLines and changes in memory each line that contains the key. It then either recreates the
 * file from those lines with writeLine, or appends a new key=value line at the end. readMacId
 * scans the file for the first line containing macId=.
 */
#include "common/statistics/setup_ini.h"

#include <windows.h>

#include <vector>

#include "common/files/file_utils.h"
#include "common/product/product_locations.h"
#include "toolkit/io/tl_file.h"
#include "toolkit/io/tl_text_stream.h"

namespace kivo {
namespace {

// Reads from the stream's current position to the end and keeps each line as a wide string.
std::vector<std::wstring> readLines(TlFile& file) {
  std::vector<std::wstring> lines;
  TlTextStream stream(&file);
  while (!stream.atEnd()) lines.push_back(stream.readLine().toWString());
  return lines;
}

bool writeLine(TlFile& file, const std::wstring& line) {
  // Each line is written as the narrow bytes from toAnsi followed by CRLF, and the result is true
  // only when every byte was written.
  const std::string bytes = toAnsi(line.c_str(), static_cast<int>(line.size())) + "\r\n";
  return file.write(bytes.data(), static_cast<std::int64_t>(bytes.size())) ==
         static_cast<std::int64_t>(bytes.size());
}

}  // namespace

std::wstring setupIniPath() { return userDataFile(L"setup.ini"); }

void setIniValue(const std::wstring& key, const std::wstring& value, const std::wstring& path) {
  if (key.empty()) return;
  // The file may be new, and so may its folder (a profile that never ran
  // the client).
  std::wstring folder;
  if (parentOf(path, folder)) createDirectoryTree(folder);

  TlFile file(path.c_str());
  if (!file.open(TlFile::ReadWrite)) return;
  std::vector<std::wstring> lines = readLines(file);

  bool updated = false;
  for (std::wstring& line : lines) {
    const std::wstring::size_type at = line.rfind(key);
    if (at == std::wstring::npos) continue;
    // The value starts one character (the '=') after the key.
    const std::wstring::size_type valueAt = at + key.size() + 1;
    // Keeps the line up to one character past the key and adds '=' when the line ended at the key.
    // With key macId and value 42, "macId=abc" becomes "macId=" and then "macId=42". A bare
    // "macId" (5 characters, valueAt 6) gets '=' added and also ends as "macId=42".
    line = line.substr(0, valueAt < line.size() ? valueAt : line.size());
    if (line.size() < valueAt) line += L'=';
    line += value;
    updated = true;
  }

  if (updated) {
    // The whole file is replaced: it is closed, removed, created again and filled with every line,
    // changed or not.
    file.close();
    TlFile::remove(path.c_str());
    TlFile rewritten(path.c_str());
    if (!rewritten.open(TlFile::ReadWrite)) return;
    for (const std::wstring& line : lines) writeLine(rewritten, line);
    return;
  }
  // No line contained the key, so key=value is appended after the file's last byte.
  file.seek(file.size());
  writeLine(file, key + L"=" + value);
}

std::wstring readMacId(const std::wstring& path) {
  TlFile file(path.c_str());
  if (!TlFile::exists(path.c_str()) || !file.open(TlFile::ReadOnly)) return std::wstring();
  TlTextStream stream(&file);
  while (!stream.atEnd()) {
    const std::wstring line = stream.readLine().toWString();
    if (line.find(L"macId=") == std::wstring::npos) continue;
    // Returns the text after the last '=' of the first line containing macId=. The result is empty
    // when the file is missing, cannot be opened or has no such line.
    return line.substr(line.rfind(L'=') + 1);
  }
  return std::wstring();
}

}  // namespace kivo
