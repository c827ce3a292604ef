#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace qv {

enum class ParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    std::int32_t hash = 0;  // StringHash(name)
    ParameterType type = ParameterType::Int;
    float defaultNumber = 0;   // int and float defaults
    bool defaultFlag = false;  // bool defaults; triggers start unset
};

enum class ConditionOp { Equals, NotEquals, Greater, Less, True, False };

struct TransitionCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionOp op = ConditionOp::Equals;
    float threshold = 0;
};

struct AnimatorTransition {
    int target = 0;  // state index
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime;  // normalized time of the source state
    float duration = 0;             // cross-fade seconds
    float offset = 0;               // normalized start time in the target
    bool toSelf = false;            // any-state transitions only: may restart the current state
};

struct AnimatorState {
    std::string name;
    std::int32_t nameHash = 0;      // StringHash(name)
    std::int32_t fullPathHash = 0;  // StringHash(kLayerName + "." + name)
    int clip = 0;                   // index into the controller's clips
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

// A parsed controller: parameters, the states of layer 0 and their transitions. Shared by every
// animator that uses it; per-object playback lives in the Animator.
struct AnimatorController {
    static constexpr std::string_view kLayerName = "Base";

    std::string source;
    std::vector<AnimatorParameter> parameters;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the current state's own
    int defaultState = 0;

    // -1 when absent. States answer to their name hash and their full-path hash.
    int FindState(std::int32_t hash) const;
    int FindState(std::string_view name) const;
    int FindParameter(std::int32_t hash) const;
};

}  // namespace qv
