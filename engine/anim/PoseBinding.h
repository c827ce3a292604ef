#pragma once
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace qv {

// Ties a controller's curves to the objects under one animated object and writes poses to them.
// Every transform or activation property some clip animates has a rest value (taken when bound); a
// state that does not key such a property puts it back to rest, so no pose leaks from one state
// into the next. Component fields cannot be read back, so an unkeyed field keeps its last value.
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

private:
    struct Value {
        Vec4 vec{0, 0, 0, 0};  // position, scale, a field's numbers, or activation in x
        Quat rot{1, 0, 0, 0};
        bool keyed = false;
    };
    struct Property {
        Ref<GameObject> target;
        CurveChannel channel = CurveChannel::Position;
        Value rest;
        bool lastActive = true;  // activation is written only when the keyed value changes
        // Field curves: the component, its field setter and a reusable value of the curve's width.
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        FieldValue fieldValue;
    };

    int PropertyFor(const AnimationClip& clip, const AnimationCurve& curve, Transform& root);
    void Sample(int clip, float time, std::vector<Value>& into) const;
    void Write(const std::vector<Value>& pose);
    void WriteField(Property& property, const Vec4& v);

    const AnimatorController* controller_ = nullptr;
    bool bound_ = false;
    std::vector<Property> properties_;
    std::vector<std::vector<int>> curveProperty_;  // per clip, per curve: property index or -1
    std::vector<Value> pose_, blendScratch_;
    LinkResolver links_;  // field setters take one; animated numbers never link
};

}  // namespace qv
