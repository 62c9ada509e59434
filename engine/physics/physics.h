#pragma once
// Bodies and colliders, as far as effects and sounds need them: bodies move
// by their velocity (and gravity) in every fixed step; colliders overlap by
// plain shape tests (spheres and axis-aligned boxes, scaled by the object's
// world scale, rotation ignored). No forces push bodies apart. When two
// colliders of which at least one has a body start to overlap, each side's
// collision handlers hear OnCollisionEnter; when they stop (or one goes
// away), OnCollisionExit.

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards this one: a ball resting on a
    // floor has a contact normal of (0, 1, 0).
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// One side's view of a touch between two colliders.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    SceneObject* sceneObject = nullptr;
    // This side's velocity minus the other side's.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
    int contactCount() const noexcept { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

// Implemented by components that want to hear of collisions of their
// object's colliders (or of the colliders their object's body carries).
class ICollisionHandler {
  public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

class Rigidbody : public Behaviour {
  public:
    Vector3 velocity() const noexcept { return velocity_; }
    void setVelocity(Vector3 v) noexcept { velocity_ = v; }
    bool useGravity() const noexcept { return useGravity_; }
    void setUseGravity(bool on) noexcept { useGravity_ = on; }
    // A kinematic body moves only when code moves it.
    bool isKinematic() const noexcept { return isKinematic_; }
    void setIsKinematic(bool on) noexcept { isKinematic_ = on; }
    float mass() const noexcept { return mass_; }
    void setMass(float m) noexcept { mass_ = m; }
    Vector3 position() const;
    void MovePosition(Vector3 position);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector3 velocity_;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float mass_ = 1;
};

class Collider : public Behaviour {
  public:
    // The body on this object or the nearest ancestor with one.
    Rigidbody* attachedRigidbody() const;
    // Whether the two overlap now; fills the contact seen from this side.
    virtual bool Overlaps(const Collider& other, ContactPoint& contact) const = 0;

  protected:
    Collider() = default;
    Collider(const Collider&) = default;
    Collider& operator=(const Collider&) = default;
    void OnEnable() override;
    void OnDisable() override;
};

class SphereCollider : public Collider {
  public:
    Vector3 center() const noexcept { return center_; }
    void setCenter(Vector3 c) noexcept { center_ = c; }
    float radius() const noexcept { return radius_; }
    void setRadius(float r) noexcept { radius_ = r; }

    Vector3 worldCenter() const;
    // The radius times the largest of the world scale's axes.
    float worldRadius() const;
    bool Overlaps(const Collider& other, ContactPoint& contact) const override;

  private:
    Vector3 center_;
    float radius_ = 0.5f;
};

class BoxCollider : public Collider {
  public:
    Vector3 center() const noexcept { return center_; }
    void setCenter(Vector3 c) noexcept { center_ = c; }
    Vector3 size() const noexcept { return size_; }
    void setSize(Vector3 s) noexcept { size_ = s; }

    Vector3 worldCenter() const;
    Vector3 worldHalfExtents() const;
    bool Overlaps(const Collider& other, ContactPoint& contact) const override;

  private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

class Physics {
  public:
    Physics() = delete;
    static Vector3 gravity();
    static void setGravity(Vector3 g);
    // Whether the frame driver's fixed steps run the simulation.
    static bool autoSimulation();
    static void setAutoSimulation(bool on);
    // One step: move the bodies, then raise the touches that began and ended.
    static void Simulate(float step);
};

// 2D: bodies with a velocity in the plane and box colliders placed by an
// offset from their object. They move with the 3D bodies' step.
class Rigidbody2D : public Behaviour {
  public:
    Vector2 velocity() const noexcept { return velocity_; }
    void setVelocity(Vector2 v) noexcept { velocity_ = v; }
    float gravityScale() const noexcept { return gravityScale_; }
    void setGravityScale(float s) noexcept { gravityScale_ = s; }
    bool isKinematic() const noexcept { return isKinematic_; }
    void setIsKinematic(bool on) noexcept { isKinematic_ = on; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector2 velocity_;
    float gravityScale_ = 1;
    bool isKinematic_ = false;
};

class BoxCollider2D : public Behaviour {
  public:
    Vector2 size() const noexcept { return size_; }
    void setSize(Vector2 s) noexcept { size_ = s; }
    Vector2 offset() const noexcept { return offset_; }
    void setOffset(Vector2 o) noexcept { offset_ = o; }
    // Whether the point (world x, y) lies in the box.
    bool OverlapPoint(Vector2 point) const;

  private:
    Vector2 size_{1, 1};
    Vector2 offset_;
};

}  // namespace Engine
