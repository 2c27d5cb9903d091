// The one place that depends on the version an installer program installs:
// compiled once per program (KIVO_PRODUCT_VERSION set by the build).
#include "installer/setup_settings.h"

namespace kivo {

extern const wchar_t kProductVersion[] = KIVO_PRODUCT_VERSION;

}  // namespace kivo
