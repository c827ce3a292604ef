#include "engine/anim/PoseBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace qv {

void PoseBinding::Bind(Transform& root, const AnimatorController& controller) {
    properties_.clear();
    curveProperty_.assign(controller.clips.size(), {});
    controller_ = &controller;
    for (std::size_t c = 0; c < controller.clips.size(); ++c) {
        const AnimationClip& clip = *controller.clips[c];
        for (const AnimationCurve& curve : clip.curves) {
            Transform* target = root.Find(curve.path);
            if (!target) {
                Log::Warning(clip.source + ": curve path \"" + curve.path + "\" is not under \"" +
                             root.gameObject().name() + "\"");
                curveProperty_[c].push_back(-1);
                continue;
            }
            int index = -1;
            for (std::size_t p = 0; p < properties_.size(); ++p)
                if (properties_[p].target.get() == &target->gameObject() && properties_[p].channel == curve.channel)
                    index = static_cast<int>(p);
            if (index < 0) {
                Property property;
                property.target = Ref<GameObject>(&target->gameObject());
                property.channel = curve.channel;
                property.lastActive = target->gameObject().activeSelf();
                switch (curve.channel) {
                    case CurveChannel::Position: property.rest.vec = target->localPosition(); break;
                    case CurveChannel::Rotation: property.rest.rot = target->localRotation(); break;
                    case CurveChannel::Scale: property.rest.vec = target->localScale(); break;
                    case CurveChannel::Active: property.rest.vec.x = property.lastActive ? 1.0f : 0.0f; break;
                }
                index = static_cast<int>(properties_.size());
                properties_.push_back(property);
            }
            curveProperty_[c].push_back(index);
        }
    }
    pose_.resize(properties_.size());
    blendScratch_.resize(properties_.size());
    bound_ = true;
}

void PoseBinding::Release() {
    if (!bound_) return;
    for (std::size_t p = 0; p < properties_.size(); ++p) pose_[p] = properties_[p].rest;
    Write(pose_);
    properties_.clear();
    curveProperty_.clear();
    bound_ = false;
}

void PoseBinding::Sample(int clip, float time, std::vector<Value>& into) const {
    for (std::size_t p = 0; p < properties_.size(); ++p) into[p] = properties_[p].rest;
    const auto& curves = controller_->clips[static_cast<std::size_t>(clip)]->curves;
    const auto& map = curveProperty_[static_cast<std::size_t>(clip)];
    for (std::size_t i = 0; i < curves.size(); ++i) {
        if (map[i] < 0) continue;
        const Vec3 v = curves[i].Sample(time);
        Value& out = into[static_cast<std::size_t>(map[i])];
        if (curves[i].channel == CurveChannel::Rotation) out.rot = EulerDegrees(v);
        else out.vec = v;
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
        switch (properties_[p].channel) {
            case CurveChannel::Rotation: a.rot = glm::slerp(a.rot, b.rot, w); break;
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
                if (t.localPosition() != v.vec) t.SetLocalPosition(v.vec);
                break;
            case CurveChannel::Rotation:
                if (t.localRotation() != v.rot) t.SetLocalRotation(v.rot);
                break;
            case CurveChannel::Scale:
                if (t.localScale() != v.vec) t.SetLocalScale(v.vec);
                break;
            case CurveChannel::Active: {
                const bool on = v.vec.x >= 0.5f;
                if (on != property.lastActive) {
                    property.lastActive = on;
                    go->SetActive(on);
                }
                break;
            }
        }
    }
}

}  // namespace qv
