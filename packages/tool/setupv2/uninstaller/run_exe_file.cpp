/*
 * Starts |application| with |parameters| cut to 4095 characters. When asked to wait, it waits at
 * most 10 seconds. A failed start or a time-out is only logged, never reported to the caller.
 */
#include "uninstaller/run_exe_file.h"

#include <windows.h>

#include "common/log/log_file.h"
#include "common/system/process_utils.h"

namespace kivo {

void runExeFile(const std::wstring& application, const std::wstring& parameters, bool wait) {
  ProcessStart start;
  start.application = application;
  start.commandLine = parameters.substr(0, 4095);
  start.waitMs = wait ? 10000 : 0;
  const ProcessOutcome outcome = runProcess(start);
  if (!outcome.started) {
    logPrintf(L"runExeFile, CreateProcess return false, last error is %d.", static_cast<int>(outcome.error));
    return;
  }
  if (outcome.timedOut) logPrintf(L"runExeFile, WaitForSingleObject timeout.");
}

}  // namespace kivo
