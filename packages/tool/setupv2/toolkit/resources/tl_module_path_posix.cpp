#include "toolkit/resources/tl_module_path.h"

#include <unistd.h>

TlString tlModulePath() {
  char buffer[512];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer)) return TlString();
  // Paths of the test programs are ASCII; anything else is not ours.
  TlString path;
  for (ssize_t i = 0; i < n; ++i) {
    if (static_cast<unsigned char>(buffer[i]) > 0x7F) return TlString();
    path.append(static_cast<WChar>(buffer[i]));
  }
  return path;
}
