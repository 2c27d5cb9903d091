/*
 * Feeds a table of command lines through the toolkit splitter into analyzeUninstallModel and
 * checks each row's model and path. The rows cover options keeping their case, "-silence" winning,
 * a quoted path with spaces, the "-path=" form, and a copy's line without a program name. They
 * also cover the fall back to the prompt when the directory is missing or "-path" has no value.
 */
#include "uninstaller/uninstall_model.h"

#include <gtest/gtest.h>

#include "toolkit/core/tl_command_line.h"

namespace {

using namespace kivo;

struct ModelCase {
  const wchar_t* commandLine;
  UninstallModel model;
  const wchar_t* path;
};

bool onlyExisting(const std::wstring& path) {
  // Only these two directories exist, so "D:\\Missing" falls back to the prompt.
  return path == L"C:\\Program Files (x86)\\Kivo \u4f34\u4fa3" || path == L"D:\\Kivo";
}

TEST(UninstallModelTest, CommandLineTable) {
  const ModelCase cases[] = {
      {L"Uninstall.exe", kModelPrompt, L""},
      {L"Uninstall.exe -silence", kModelSilent, L""},
      {L"Uninstall.exe -SILENCE", kModelPrompt, L""},  // options keep their case
      {L"Uninstall.exe -silence -delete -path D:\\Kivo", kModelSilent, L""},
      {L"Uninstall.exe -delete -path \"C:\\Program Files (x86)\\Kivo \u4f34\u4fa3\"", kModelDelete,
       L"C:\\Program Files (x86)\\Kivo \u4f34\u4fa3"},
      {L"Uninstall.exe -delete -path=\"C:\\Program Files (x86)\\Kivo \u4f34\u4fa3\"", kModelDelete,
       L"C:\\Program Files (x86)\\Kivo \u4f34\u4fa3"},
      {L"-silencedelete -path \"D:\\Kivo\"", kModelSilentDelete, L"D:\\Kivo"},  // the copy: no program name
      {L"Uninstall.exe -delete -path D:\\Missing", kModelPrompt, L""},
      {L"Uninstall.exe -silencedelete -path", kModelPrompt, L""},
      {L"Uninstall.exe -delete", kModelPrompt, L""},
      {L"Uninstall.exe -path D:\\Kivo", kModelPrompt, L""},
      {L"Uninstall.exe -Delete -path D:\\Kivo", kModelPrompt, L""},
  };
  for (const ModelCase& c : cases) {
    const UninstallRun run = analyzeUninstallModel(tl::splitCommandLine(c.commandLine), onlyExisting);
    // The streamed command line names the row that failed.
    EXPECT_EQ(run.model, c.model) << c.commandLine;
    EXPECT_EQ(run.path, c.path) << c.commandLine;
  }
}

}  // namespace
