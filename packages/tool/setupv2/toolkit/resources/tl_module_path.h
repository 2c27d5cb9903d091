// The full path of the running program's module, as the system reports it
// (empty when it cannot be read).
#pragma once

#include "toolkit/core/tl_string.h"

TlString tlModulePath();
