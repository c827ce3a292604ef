/*
 * Linear searches that turn a hash or a name into an index into the controller's vectors; the
 * first match wins and -1 means none.
 */
#include "engine/anim/AnimatorController.h"

namespace qv {

int AnimatorController::FindState(std::int32_t hash) const {
    // Either hash will do: those of "Run" and "Base.Run" give the same index.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::int32_t hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

}  // namespace qv
