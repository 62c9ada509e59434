/*
 * Keeps the parent and child links of scene objects and derives world placement from local
 * position, rotation and scale. World matrices are cached and rebuilt on demand: a change marks
 * its own transform stale, and descendants notice through stamps when next read. SetParent keeps
 * the child lists and the runtime's root list in step with the parent pointer, then has the active
 * state refreshed.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_runtime.h"

namespace Engine {

namespace {
float SafeDivide(float a, float b) {
    // A parent flattened on an axis thus yields a local scale of 0 there, not infinity.
    return std::fabs(b) < 1e-12f ? 0.0f : a / b;
}
}  // namespace

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw ArgumentOutOfRangeException("index", "Transform child out of bounds.");
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return std::max(0, SceneRuntime::RootIndex(this));
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    SceneChanges::NoteAt(this);
    if (!parent_) {
        SceneRuntime::MoveRoot(this, index);
        return;
    }
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The range is that of the list without this transform: in [A, B, C], moving A to 1 gives [B,
    // A, C], and 2 or more puts it last.
    int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A destroyed parent counts as none, so the transform moves to the scene root.
    if (parent && !parent->alive()) parent = nullptr;
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("A transform cannot become a child of itself or of its own descendants.",
                        this);
        return;
    }
    SceneObject* owner = sceneObject();
    // Read before unlinking, while the former root is still reachable; it matters when this
    // becomes a root itself.
    const int formerScene = owner ? SceneRuntime::SceneHandleOf(*owner) : 0;
    Vector3 worldPosition, worldScale;
    Quaternion worldRotation;
    // These getters go through the current parent, so they must run before the link changes.
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    if (parent_) {
        SceneChanges::NoteAt(parent_);
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        SceneRuntime::RemoveRoot(this);
    }
    parent_ = parent;
    worldValid_ = false;
    SceneChanges::NoteAt(this, true);
    if (parent) {
        parent->children_.push_back(this);
    } else {
        SceneRuntime::AddRoot(this);
        if (owner) SceneRuntime::JoinScene(*owner, formerScene);
    }
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        if (parent) {
            Vector3 ps = parent->lossyScale();
            worldValid_ = false;
            // A world scale of 6 under a parent scale of 2 gives 3.
            localScale_ = Vector3(SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                                  SafeDivide(worldScale.z, ps.z));
        } else {
            localScale_ = worldScale;
        }
        worldValid_ = false;
    }
    // Runs once links and values are final, since hooks may run from here.
    if (owner && !owner->destroying_) SceneRuntime::RefreshActive(*owner);
}

Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_)
                   : localPosition_;
}

void Transform::setPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(world) : world;
    worldValid_ = false;
    SceneChanges::Note();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion world) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
    worldValid_ = false;
    SceneChanges::Note();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

const Matrix4x4& Transform::World() const {
    static std::uint64_t nextStamp = 0;
    // The parent is brought up to date first, as this may change its stamp. Say the parent has
    // stamp 1 and the child was built from it: when the parent moves, its rebuild takes stamp 3,
    // the child's stored 1 no longer matches, and the child rebuilds too.
    const Matrix4x4* parentWorld = parent_ ? &parent_->World() : nullptr;
    std::uint64_t parentStamp = parent_ ? parent_->worldStamp_ : 0;
    if (worldValid_ && worldParent_ == parent_ && parentStamp_ == parentStamp) return world_;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parentWorld ? *parentWorld * local : local;
    worldStamp_ = ++nextStamp;
    parentStamp_ = parentStamp;
    worldParent_ = parent_;
    worldValid_ = true;
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    // Must precede the stamp comparison, because it may advance worldStamp_.
    const Matrix4x4& world = World();
    if (inverseStamp_ != worldStamp_) {
        worldInverse_ = world.inverse();
        inverseStamp_ = worldStamp_;
    }
    return worldInverse_;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return worldToLocalMatrix().MultiplyPoint3x4(world);
}

void Transform::DestroyNow() {
    if (!alive()) return;
    SceneObject* owner = sceneObject();
    // Only the transform its object currently uses is refused; a replaced one, or one going down
    // with its object, passes.
    if (owner && !owner->destroying_ && owner->transform() == this) {
        Debug::LogError(
            "Destroying the transform of a scene object is not allowed; destroy the scene object "
            "instead.",
            this);
        return;
    }
    MarkDestroyed();
}

}  // namespace Engine
