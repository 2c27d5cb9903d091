// The benchmarks' stopwatch: milliseconds from the performance counter, for
// differences only (the origin is arbitrary).
#pragma once

#include <windows.h>

inline double benchNowMs() {
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  ::QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}
