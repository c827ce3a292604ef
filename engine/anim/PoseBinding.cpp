/*
 * Plays animation clips onto live objects and puts their transforms and activation back
 * afterwards. Bind maps each curve to a property, shared by the clips that animate it, and records
 * rest values. Apply samples one clip or blends two into pose_, and Write sends the result to the
 * objects; Release writes the rest values. Sampling reads the controller through a stored pointer
 * and fills buffers that Bind sized, so Bind must come before Apply and the controller must stay
 * alive and unchanged while bound.
 */
#include "engine/anim/PoseBinding.h"

#include "engine/core/Log.h"

namespace qv {

namespace {
Component* FindRegisteredComponent(GameObject& object, const std::string& typeName) {
    for (const auto& c : object.components())
        if (const TypeInfo* info = TypeRegistry::Of(*c); info && info->name == typeName) return c.get();
    return nullptr;
}
}  // namespace

// Rest values come from the objects as they stand now, and nothing of an earlier binding is
// written back, so a second Bind without Release takes the animated pose as rest.
void PoseBinding::Bind(Transform& root, const AnimatorController& controller) {
    properties_.clear();
    curveProperty_.assign(controller.clips.size(), {});
    controller_ = &controller;
    for (std::size_t c = 0; c < controller.clips.size(); ++c)
        for (const AnimationCurve& curve : controller.clips[c]->curves)
            curveProperty_[c].push_back(PropertyFor(*controller.clips[c], curve, root));
    pose_.resize(properties_.size());
    blendScratch_.resize(properties_.size());
    bound_ = true;
}

int PoseBinding::PropertyFor(const AnimationClip& clip, const AnimationCurve& curve, Transform& root) {
    const std::string where = clip.source + ": curve of \"" + curve.path + "\" on \"" + root.gameObject().name() + "\"";
    Transform* target = root.Find(curve.path);
    if (!target) {
        Log::Warning(where + ": no such child");
        return -1;
    }
    GameObject& go = target->gameObject();
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    if (curve.channel == CurveChannel::Field) {
        component = FindRegisteredComponent(go, curve.component);
        const TypeInfo* info = component ? TypeRegistry::Of(*component) : nullptr;
        field = info ? info->FindField(curve.field) : nullptr;
        if (!field) {
            Log::Warning(where + ": no " + curve.component + "." + curve.field + " there");
            return -1;
        }
    }
    // Reuses a property if object, channel, field and component all match. If clips 0 and 1 both
    // move the same child, their curves get one index, so a cross-fade blends them in one slot and
    // the rest value is taken once.
    for (std::size_t p = 0; p < properties_.size(); ++p) {
        const Property& known = properties_[p];
        if (known.target.get() == &go && known.channel == curve.channel && known.field == field &&
            known.component.get() == component)
            return static_cast<int>(p);
    }
    Property property;
    property.target = Ref<GameObject>(&go);
    property.channel = curve.channel;
    property.lastActive = go.activeSelf();
    switch (curve.channel) {
        case CurveChannel::Position: property.rest.vec = Vec4(target->localPosition(), 0); break;
        case CurveChannel::Rotation: property.rest.rot = target->localRotation(); break;
        case CurveChannel::Scale: property.rest.vec = Vec4(target->localScale(), 0); break;
        case CurveChannel::Active: property.rest.vec.x = property.lastActive ? 1.0f : 0.0f; break;
        case CurveChannel::Field:
            property.component = Ref<Component>(component);
            property.field = field;
            // The value is shaped once, a number for width 1 or, say, three number items for width
            // 3, and WriteField then only fills in numbers.
            if (curve.width == 1) {
                property.fieldValue.kind = FieldValue::Kind::Number;
            } else {
                property.fieldValue.kind = FieldValue::Kind::Array;
                property.fieldValue.items.resize(static_cast<std::size_t>(curve.width));
                for (FieldValue& item : property.fieldValue.items) item.kind = FieldValue::Kind::Number;
            }
            break;
    }
    properties_.push_back(std::move(property));
    return static_cast<int>(properties_.size() - 1);
}

void PoseBinding::Release() {
    if (!bound_) return;
    // Rest values are not marked keyed, so Write restores transforms and activation but leaves
    // component fields alone.
    for (std::size_t p = 0; p < properties_.size(); ++p) pose_[p] = properties_[p].rest;
    Write(pose_);
    properties_.clear();
    curveProperty_.clear();
    bound_ = false;
}

void PoseBinding::Sample(int clip, float time, std::vector<Value>& into) const {
    // Starting from rest also clears the keyed marks left by the previous sample.
    for (std::size_t p = 0; p < properties_.size(); ++p) into[p] = properties_[p].rest;
    const auto& curves = controller_->clips[static_cast<std::size_t>(clip)]->curves;
    const auto& map = curveProperty_[static_cast<std::size_t>(clip)];
    for (std::size_t i = 0; i < curves.size(); ++i) {
        if (map[i] < 0) continue;
        const Vec4 v = curves[i].Sample(time);
        Value& out = into[static_cast<std::size_t>(map[i])];
        // Rotation curves hold Euler degrees; as quaternions they can be blended with slerp and
        // compared with the transform.
        if (curves[i].channel == CurveChannel::Rotation) out.rot = EulerDegrees(Vec3(v));
        else out.vec = v;
        out.keyed = true;
    }
}

void PoseBinding::Apply(int clip, float time) {
    Sample(clip, time, pose_);
    Write(pose_);
}

void PoseBinding::Apply(int fromClip, float fromTime, int toClip, float toTime, float w) {
    Sample(fromClip, fromTime, pose_);
    Sample(toClip, toTime, blendScratch_);
    for (std::size_t p = 0; p < properties_.size(); ++p) {
        Value& a = pose_[p];
        const Value& b = blendScratch_[p];
        const CurveChannel channel = properties_[p].channel;
        if (channel == CurveChannel::Field && a.keyed != b.keyed) {
            if (b.keyed) a = b;  // a field keyed on one side only follows that side
            continue;
        }
        // Outside fields, a side without a key holds the rest value, so the fade runs to or from
        // rest: a rest x of 2 against a keyed 6 at w 0.25 gives 3.
        switch (channel) {
            case CurveChannel::Rotation: a.rot = glm::slerp(a.rot, b.rot, w); break;
            // Activation has no in-between, so it switches to the second clip at half weight.
            case CurveChannel::Active:
                if (w >= 0.5f) a.vec = b.vec;
                break;
            default: a.vec = glm::mix(a.vec, b.vec, w); break;
        }
    }
    Write(pose_);
}

void PoseBinding::Write(const std::vector<Value>& pose) {
    for (std::size_t p = 0; p < properties_.size(); ++p) {
        Property& property = properties_[p];
        GameObject* go = property.target.get();
        if (!go) continue;
        Transform& t = go->transform();
        const Value& v = pose[p];
        // Unchanged values are not written, so transform versions only move when something moved.
        switch (property.channel) {
            case CurveChannel::Position:
                if (t.localPosition() != Vec3(v.vec)) t.SetLocalPosition(Vec3(v.vec));
                break;
            case CurveChannel::Rotation:
                if (t.localRotation() != v.rot) t.SetLocalRotation(v.rot);
                break;
            case CurveChannel::Scale:
                if (t.localScale() != Vec3(v.vec)) t.SetLocalScale(Vec3(v.vec));
                break;
            case CurveChannel::Active: {
                const bool on = v.vec.x >= 0.5f;
                // Compares with the last value recorded here, not with the object, so a change
                // made by other code stands until the animated value flips.
                if (on != property.lastActive) {
                    property.lastActive = on;
                    go->SetActive(on);
                }
                break;
            }
            case CurveChannel::Field:
                // An unkeyed field has no real value in the pose, only zeros, and writing it would
                // overwrite the component's data.
                if (v.keyed) WriteField(property, v.vec);
                break;
        }
    }
}

void PoseBinding::WriteField(Property& property, const Vec4& v) {
    Component* component = property.component.get();
    // The field is null after a refused assignment, which ends writes to it until the next Bind.
    if (!component || !property.field) return;
    FieldValue& value = property.fieldValue;
    if (value.kind == FieldValue::Kind::Number) value.number = v.x;
    else
        for (std::size_t i = 0; i < value.items.size(); ++i) value.items[i].number = v[static_cast<int>(i)];
    std::string error;
    if (property.field->assign(static_cast<void*>(component), value, links_, error)) return;
    Log::Warning(component->gameObject().name() + ": cannot animate field \"" + property.field->name + "\": " + error);
    property.field = nullptr;  // reported once
}

}  // namespace qv
