/*
 * Keeps each transform's local pose as the source of truth and derives world values from the
 * parent chain on demand. Setters that take world values convert them into the parent's space and
 * go through the local setters. Each pose change ends in MarkDirty, which stamps the change and
 * drops the caches below it; the next read rebuilds them from the parent down.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace qv {

namespace {
// Changes counted across every transform of the thread, so a later change always has a higher count.
thread_local std::uint64_t changeCount = 0;
}  // namespace

void Transform::MarkDirty() {
    changedAt_ = ++changeCount;
    InvalidateWorld();
}

// A cached value is only made after the parent's, so a transform whose caches are both dropped has
// descendants with both dropped too: the walk stops there. Objects moved several times a frame walk
// their hierarchy once.
void Transform::InvalidateWorld() {
    // Both flags are needed to stop: after position() alone only dirty_ is clear, and descendants
    // may hold matrices that must be dropped.
    if (dirty_ && rotationDirty_) return;
    dirty_ = true;
    rotationDirty_ = true;
    for (Transform* child : children_) child->InvalidateWorld();
}

// Descendants are not stamped when an ancestor moves, so the chain is searched: a child changed at
// 5 under a parent changed at 7 reports 7.
std::uint64_t Transform::version() const {
    std::uint64_t latest = changedAt_;
    for (const Transform* t = parent_; t; t = t->parent_) latest = std::max(latest, t->changedAt_);
    return latest;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& r) {
    localRotation_ = glm::normalize(r);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Applied right to left: scale, then rotation, then translation.
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
    if (!parent_) {
        // If the flag stayed set, a child could cache its rotation under a root that looks fully
        // dirty, and the next change of the root would stop there and leave the child stale.
        rotationDirty_ = false;  // kept up at the root too, for the walk in InvalidateWorld
        return localRotation_;
    }
    if (rotationDirty_) {
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        rotationDirty_ = false;
    }
    return worldRotation_;
}

// Multiplies per axis and ignores rotation, so it is only approximate under a rotated, unevenly
// scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vec3& world) {
    SetLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(world, 1.0f)) : world);
}

void Transform::SetRotation(const Quat& world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rot) {
    SetPosition(world);
    SetRotation(rot);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 dir = worldTarget - position();
    // A target at the transform's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) > 1e-6f) SetRotation(LookRotation(dir, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as its own child, so SetParent also refuses to parent it to itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read before unlinking, since the world pose depends on the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(worldPos, 1.0f)) : worldPos;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 becomes 3; an axis where the parent's scale
        // is 0 gets 0 instead of a division by zero.
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    MarkDirty();
    owner_.OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    const int size = static_cast<int>(s.size());
    // The index counts the siblings without this one: with three others, 0 to 3 are valid, and -1
    // or 9 puts it last.
    const int at = index < 0 || index > size ? size : index;
    s.insert(s.begin() + at, this);
}

// Takes one name per pass: "Body/Head" looks for "Body" here, then "Head" below it. Empty parts
// and "." are skipped, so an empty path returns this transform. The first child with a matching
// name is followed, with no return to try a namesake.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (const Transform* child : current->children_)
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

}  // namespace qv
