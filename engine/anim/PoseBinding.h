#pragma once
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace qv {


// Ties a controller's curves to the objects under one animated object and writes poses to them.
// Every property some clip animates has a rest value (taken when bound); a state that does not key
// a property puts it back to rest, so no pose leaks from one state into the next.
class PoseBinding {
public:
    // Resolves every curve path under `root`; paths that are not there are reported once and skipped.
    void Bind(Transform& root, const AnimatorController& controller);
    bool bound() const { return bound_; }
    // Writes the rest values back and forgets the binding.
    void Release();

    // The pose of one clip, or a cross-fade with weight `w` of the second, written to the objects.
    void Apply(int clip, float time);
    void Apply(int fromClip, float fromTime, int toClip, float toTime, float w);

    std::size_t propertyCount() const { return properties_.size(); }

private:
    struct Value {
        Vec3 vec{0, 0, 0};  // position, scale, or activation in x
        Quat rot{1, 0, 0, 0};
    };
    struct Property {
        Ref<GameObject> target;
        CurveChannel channel = CurveChannel::Position;
        Value rest;
        bool lastActive = true;  // activation is written only when the keyed value changes
    };

    void Sample(int clip, float time, std::vector<Value>& into) const;
    void Write(const std::vector<Value>& pose);

    const AnimatorController* controller_ = nullptr;
    bool bound_ = false;
    std::vector<Property> properties_;
    std::vector<std::vector<int>> curveProperty_;  // per clip, per curve: property index or -1
    std::vector<Value> pose_, blendScratch_;
};

}  // namespace qv
