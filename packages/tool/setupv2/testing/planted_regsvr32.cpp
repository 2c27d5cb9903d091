// A program named regsvr32.exe that end-to-end tests plant where a bare
// program name would be looked up first (beside the installer, in the
// install directory). It only records that it ran: its command line goes
// to the file that KIVO_PLANTED_RECORD names, or beside itself. It never
// registers anything, so a filter registered while it lies there was
// registered by the system's regsvr32.
#include <windows.h>

#include "sample_app/programs/record_line.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  wchar_t record[MAX_PATH] = {0};
  const DWORD length = ::GetEnvironmentVariableW(L"KIVO_PLANTED_RECORD", record, MAX_PATH);
  if (length > 0 && length < MAX_PATH) sample_app::appendLineTo(record, ::GetCommandLineW());
  else sample_app::appendLineBesideModule(L"planted-regsvr32.txt", ::GetCommandLineW());
  return 0;
}
