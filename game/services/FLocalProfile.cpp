/*
 * Takes the first non-empty login variable of the environment, else a fixed name.
 */
#include "game/services/FLocalProfile.h"

#include <cstdlib>

std::string FLocalProfile::Name() {
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "Player";
}
