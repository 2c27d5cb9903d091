// The toolkit's own pictures ("tlgui:..."), compiled in from
// toolkit/theme/gui at build time.
#pragma once

#include "toolkit/io/tl_resource_table.h"

extern const TlResourceTable tlThemeGuiTable;
