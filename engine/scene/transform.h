#pragma once
// The placement of a scene object: parent, children in order, local
// position, rotation and scale, and the world values through the parent
// chain. Every scene object has exactly one transform, its first component.

#include <cstdint>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/scene/change_count.h"
#include "engine/scene/component.h"

namespace Engine {

class Transform : public Component {
  public:
    Transform() = default;
    // A clone copies the local values, not the place in the hierarchy.
    Transform(const Transform& other)
        : Component(other),
          localPosition_(other.localPosition_),
          localRotation_(other.localRotation_),
          localScale_(other.localScale_) {}
    Transform& operator=(const Transform& other) {
        localPosition_ = other.localPosition_;
        localRotation_ = other.localRotation_;
        localScale_ = other.localScale_;
        worldValid_ = false;
        SceneChanges::Note();
        return *this;
    }

    Transform* parent() const noexcept { return parent_; }
    // worldPositionStays keeps world position, rotation and (as far as a
    // scale can be kept) scale; otherwise the local values stay. A parent
    // inside the transform's own hierarchy is refused with an error log.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int childCount() const noexcept { return static_cast<int>(children_.size()); }
    // ArgumentOutOfRangeException outside 0..childCount-1.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const noexcept { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 localPosition() const noexcept { return localPosition_; }
    void setLocalPosition(Vector3 p) {
        if (p.x == localPosition_.x && p.y == localPosition_.y && p.z == localPosition_.z) return;
        localPosition_ = p;
        worldValid_ = false;
        SceneChanges::Note();
    }
    Quaternion localRotation() const noexcept { return localRotation_; }
    void setLocalRotation(Quaternion q) {
        if (q.x == localRotation_.x && q.y == localRotation_.y && q.z == localRotation_.z &&
            q.w == localRotation_.w)
            return;
        localRotation_ = q;
        worldValid_ = false;
        SceneChanges::Note();
    }
    Vector3 localScale() const noexcept { return localScale_; }
    void setLocalScale(Vector3 s) {
        if (s.x == localScale_.x && s.y == localScale_.y && s.z == localScale_.z) return;
        localScale_ = s;
        worldValid_ = false;
        SceneChanges::Note();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void setPosition(Vector3 world);
    Quaternion rotation() const;
    void setRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    // The world scale, approximated component-wise through the chain.
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const { return World(); }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const { return World().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }

  protected:
    void DestroyNow() override;

  private:
    friend class SceneObject;
    friend class SceneRuntime;

    // The local-to-world matrix, kept between calls: UI drawing and hit
    // tests ask for it for every rect every frame. It is valid while the
    // local values are unchanged and the parent is the one (and its matrix
    // the computation, by stamp) it was made from; stamps are never reused,
    // so a new parent or a parent whose own matrix was remade is noticed by
    // the check on the way up, without walking the children on a change.
    const Matrix4x4& World() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Matrix4x4 world_;
    mutable Matrix4x4 worldInverse_;
    mutable std::uint64_t worldStamp_ = 0;    // of the computation that made world_
    mutable std::uint64_t parentStamp_ = 0;   // the parent's stamp world_ was made from
    mutable std::uint64_t inverseStamp_ = 0;  // the worldStamp_ worldInverse_ belongs to
    mutable const Transform* worldParent_ = nullptr;
    mutable bool worldValid_ = false;
};

}  // namespace Engine
