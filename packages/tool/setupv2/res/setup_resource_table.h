// The installer's compiled-in pictures and licence text (entries
// "res/<file>"), generated at build time from res/table. The installer
// registers it with tlResourceLib()->registerResourceTable and adds the
// assign "setup" -> "dll:///res".
#pragma once

#include "toolkit/io/tl_resource_table.h"

extern const TlResourceTable kivoSetupResourceTable;
