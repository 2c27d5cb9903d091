// The uninstaller's compiled-in pictures (entries "res/<file>"), generated
// at build time from res/table. The uninstaller registers it with
// tlResourceLib()->registerResourceTable and adds the assign
// "uninstall" -> "dll:///res".
#pragma once

#include "toolkit/io/tl_resource_table.h"

extern const TlResourceTable kivoUninstallResourceTable;
