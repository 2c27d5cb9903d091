#include "toolkit/scene/tl_cursor.h"

// The native build has no system cursor; the service's own state is what
// tests read.
void tlApplySystemCursor(int) {}
