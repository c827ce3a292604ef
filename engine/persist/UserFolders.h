#pragma once
#include <filesystem>

namespace qv {

// A folder of the user's by the XDG rules: the variable's value when it is an absolute path (relative
// values are ignored), otherwise homeRelative under $HOME; empty without either.
//   UserFolder("XDG_DATA_HOME", ".local/share"), UserFolder("XDG_STATE_HOME", ".local/state")
std::filesystem::path UserFolder(const char* variable, const char* homeRelative);

}  // namespace qv
