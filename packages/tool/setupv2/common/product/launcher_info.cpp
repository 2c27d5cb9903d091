/*
 * Loads the text as a markup document and collects a usable folder name from each VersionInfo
 * child of the first LauncherInfo.
 */
#include "common/product/launcher_info.h"

#include "common/markup/markup_document.h"

namespace kivo {
namespace {

bool isPlainFolderName(const WString& name) {
  if (name.empty() || name == KW(".") || name == KW("..")) return false;
  return name.find_first_of(KW("\\/:")) == WString::npos;
}

}  // namespace

std::vector<WString> launcherVersionFolders(const std::string& bytes) {
  std::vector<WString> folders;
  MarkupDocument document;
  if (!document.loadBytes(bytes) || !document.findElement(KW("LauncherInfo")) || !document.enterElement())
    return folders;
  while (document.findElement(KW("VersionInfo"))) {
    WString folder = document.getAttribute(KW("Path"));
    if (folder.empty()) folder = document.getAttribute(KW("No"));
    if (folder.empty()) folder = document.getAttribute(KW("version"));
    while (!folder.empty() && (folder.back() == KW('\\') || folder.back() == KW('/'))) folder.pop_back();
    if (isPlainFolderName(folder)) folders.push_back(folder);
  }
  return folders;
}

}  // namespace kivo
