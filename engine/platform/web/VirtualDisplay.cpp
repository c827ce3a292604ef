#include "engine/platform/VirtualDisplay.h"

namespace qv {

// In a browser the page is the display: there is always one.
bool EnsureVirtualDisplay(std::string& /*why*/) { return true; }

}  // namespace qv
