#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"      // completes the handles TypeRegistry.h uses
#include "engine/assets/TypeRegistry.h"  // MethodArg
#include "engine/core/Math.h"

namespace qv {

// What a curve drives on its target object: a transform channel, the active flag, or a number
// field of one of its components (a UI colour or anchored position).
enum class CurveChannel { Position, Rotation, Scale, Active, Field };
enum class CurveInterpolation { Linear, Smooth, Step };

struct CurveKey {
    float time = 0;
    Vec4 value{0, 0, 0, 0};  // rotation keys are Euler degrees; activation keys are 0 or 1 in x
};

// Keys of one channel of one object under the animated object.
struct AnimationCurve {
    std::string path;  // child path relative to the animated object; "" is the object itself
    CurveChannel channel = CurveChannel::Position;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    std::string component;  // field curves: the registered component type and its field
    std::string field;
    int width = 3;               // numbers per key: 3 for transforms, 1 for activation, 1 to 4 for fields
    std::vector<CurveKey> keys;  // at least one, strictly increasing in time

    // Holds the first and last values outside the keyed range.
    Vec4 Sample(float time) const;
};

// Argument kinds a clip event can carry; templates and audio clips travel as resource paths.
enum class EventArgKind { None, Int, Float, String, Template, Audio };

struct AnimationEvent {
    float time = 0;
    std::string method;
    EventArgKind argKind = EventArgKind::None;
    MethodArg arg;
};

// A parsed clip: shared by every animator that plays it.
struct AnimationClip {
    std::string source;  // resource path or file, for messages
    float length = 1;    // seconds, above zero
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Clip time of an unwrapped state time: wraps when looping, holds the last frame otherwise.
    float ClipTime(double stateTime) const {
        if (!loop) return static_cast<float>(std::min(stateTime, static_cast<double>(length)));
        return static_cast<float>(std::fmod(std::max(stateTime, 0.0), static_cast<double>(length)));
    }

    // Calls fn(event) for every event the state time passes moving from `from` to `to` (unwrapped
    // seconds), in time order: each loop of a looping clip is a pass of its own. An event exactly at
    // `from` counts only with `includeFrom` (a state that has just begun).
    template <class Fn>
    void ForEachEventPassed(double from, double to, bool includeFrom, Fn&& fn) const;

    // A degenerate clip played at extreme speed could otherwise loop without end in one frame.
    static constexpr long kMaxPassesPerStep = 1000;
};

template <class Fn>
void AnimationClip::ForEachEventPassed(double from, double to, bool includeFrom, Fn&& fn) const {
    if (events.empty() || to < from || (to == from && !includeFrom)) return;
    auto passed = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    if (!loop) {
        for (const AnimationEvent& e : events)
            if (passed(e.time)) fn(e);
        return;
    }
    const double len = length;
    long first = static_cast<long>(std::floor(from / len));
    const long last = static_cast<long>(std::floor(to / len));
    first = std::max({first, 0L, last - kMaxPassesPerStep});
    for (long pass = first; pass <= last; ++pass)
        for (const AnimationEvent& e : events)
            if (passed(pass * len + e.time)) fn(e);
}

}  // namespace qv
