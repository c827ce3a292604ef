/*
 * Resolves a per-user folder from environment variables at the time of the call, treating a
 * variable that is set but empty the same as one not set.
 */
#include "engine/persist/UserFolders.h"

#include <cstdlib>

namespace qv {

std::filesystem::path UserFolder(const char* variable, const char* homeRelative) {
    const auto environment = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value ? std::filesystem::path(value) : std::filesystem::path();
    };
    if (std::filesystem::path folder = environment(variable); folder.is_absolute()) return folder;
    if (std::filesystem::path home = environment("HOME"); !home.empty()) return home / homeRelative;
    return {};
}

}  // namespace qv
