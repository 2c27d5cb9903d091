// Stand-in for the statistics program (a test fixture): appends its exact
// command line to the record file that the environment names
// (KIVO_INSTALLSTAT_RECORD) and exits. Without one it records nothing: like
// the real program it leaves the installation it is part of unchanged, so
// that an installed tree can be compared with the payload.
#include <windows.h>

#include "sample_app/programs/record_line.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  wchar_t record[MAX_PATH] = {0};
  const DWORD length = ::GetEnvironmentVariableW(L"KIVO_INSTALLSTAT_RECORD", record, MAX_PATH);
  if (length > 0 && length < MAX_PATH) sample_app::appendLineTo(record, ::GetCommandLineW());
  return 0;
}
