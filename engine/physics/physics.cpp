/*
 * Moves bodies and reports when colliders begin and stop touching. Enabled bodies and colliders
 * enter themselves in one shared World, and the first of them also hooks the fixed step into the
 * frame driver. Simulate moves the 3D and 2D bodies, tests every pair of colliders, and compares
 * the result with the pairs remembered from the step before: lost pairs raise exits, then new ones
 * raise enters. Contacts are only reported; nothing here pushes bodies apart or changes their
 * velocity on a touch.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/system/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// The lists hold bare pointers and own nothing: an object is in its list from OnEnable to
// OnDisable.
struct World {
    Vector3 gravity{0, -9.81f, 0};
    bool autoSimulation = true;
    std::vector<Rigidbody*> bodies;
    std::vector<Rigidbody2D*> bodies2D;
    std::vector<Collider*> colliders;
    // Touching pairs by instance ids (smaller first), with handles that
    // notice a collider destroyed in between.
    struct Touch {
        Ref<Collider> a, b;
    };
    // Pairs whose enter was raised and whose exit is still due.
    std::map<std::pair<int, int>, Touch> touching;
};

World& W() {
    static World world;
    return world;
}

// An exception stops here and is logged, so it doesn't reach the frame driver. With autoSimulation
// off, time passes only when someone calls Physics::Simulate.
void AutoStep() {
    if (!W().autoSimulation) return;
    try {
        Physics::Simulate(Time::fixedDeltaTime());
    } catch (...) {
        Debug::LogCurrentException();
    }
}

void Hook() {
    // The static's initialiser runs once, so every OnEnable may call this while the step is set a
    // single time.
    static const bool hooked = [] {
        FrameDriver::SetPhysicsStep(&AutoStep);
        return true;
    }();
    (void)hooked;
}

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// The fallback avoids dividing by a length near zero, as when two centres coincide.
Vector3 Direction(Vector3 v, Vector3 fallback) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : fallback;
}

// Squared lengths spare a root, and spheres that just touch count as touching. The normal points
// from other to self, the convention all the shape tests follow.
bool SphereSphere(const SphereCollider& self, const SphereCollider& other, ContactPoint& c) {
    const Vector3 d = self.worldCenter() - other.worldCenter();
    const float r = self.worldRadius() + other.worldRadius();
    if (Vector3::Dot(d, d) > r * r) return false;
    c.normal = Direction(d, Vector3::up());
    c.point = other.worldCenter() + c.normal * other.worldRadius();
    return true;
}

// The box's closest point to the sphere's centre decides.
bool SphereBox(const SphereCollider& sphere, const BoxCollider& box, Vector3& point,
               Vector3& boxToSphere) {
    const Vector3 centre = sphere.worldCenter();
    const Vector3 lo = box.worldCenter() - box.worldHalfExtents();
    const Vector3 hi = box.worldCenter() + box.worldHalfExtents();
    // Clamps the centre to the box on each axis: for a box from -1 to 1 and a centre at (3, 0, 0)
    // the point is (1, 0, 0), so a radius of 2 just touches.
    point = Vector3::Max(lo, Vector3::Min(hi, centre));
    const Vector3 d = centre - point;
    const float r = sphere.worldRadius();
    if (Vector3::Dot(d, d) > r * r) return false;
    // A centre inside the box leaves by the nearest face.
    boxToSphere = Direction(d, Vector3::zero());
    // A zero vector marks a centre inside the box or nearly on its surface, where the difference
    // gives no usable direction.
    if (boxToSphere == Vector3::zero()) {
        const Vector3 toHi = hi - centre, toLo = centre - lo;
        // Up is the starting choice and the comparison is strict, so it wins ties.
        float best = toHi.y;
        boxToSphere = Vector3::up();
        const std::pair<float, Vector3> faces[] = {{toLo.y, Vector3::down()},
                                                   {toHi.x, Vector3::right()},
                                                   {toLo.x, Vector3::left()},
                                                   {toHi.z, Vector3::forward()},
                                                   {toLo.z, Vector3::back()}};
        for (const auto& [distance, normal] : faces)
            if (distance < best) best = distance, boxToSphere = normal;
    }
    return true;
}

bool BoxBox(const BoxCollider& self, const BoxCollider& other, ContactPoint& c) {
    const Vector3 d = self.worldCenter() - other.worldCenter();
    const Vector3 extent = self.worldHalfExtents() + other.worldHalfExtents();
    // Both boxes are taken as aligned with the world axes. Half extents adding up to (2, 2, 2) and
    // centres (1.5, 0.5, 0) apart give an overlap of (0.5, 1.5, 2): the x axis is chosen and the
    // normal is +x.
    const Vector3 overlap = extent - Abs(d);
    if (overlap.x < 0 || overlap.y < 0 || overlap.z < 0) return false;
    // The axis of least overlap is the one the boxes met along.
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (overlap[i] < overlap[axis]) axis = i;
    c.normal = Vector3::zero();
    c.normal[axis] = d[axis] < 0 ? -1.0f : 1.0f;
    const Vector3 lo = Vector3::Max(self.worldCenter() - self.worldHalfExtents(),
                                    other.worldCenter() - other.worldHalfExtents());
    const Vector3 hi = Vector3::Min(self.worldCenter() + self.worldHalfExtents(),
                                    other.worldCenter() + other.worldHalfExtents());
    // The middle of the region both boxes share.
    c.point = (lo + hi) * 0.5f;
    return true;
}

Vector3 VelocityOf(const Collider& c) {
    Rigidbody* body = c.attachedRigidbody();
    return body ? body->velocity() : Vector3::zero();
}

// The collision as self sees it, so each side needs its own call: the velocity difference changes
// sign. Exits pass no contact, which leaves the list empty.
Collision ViewFrom(Collider& self, Collider& other, const ContactPoint* contact) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.sceneObject = other.sceneObject();
    collision.relativeVelocity = VelocityOf(self) - VelocityOf(other);
    if (contact) collision.contacts.push_back(*contact);
    return collision;
}

// The collider's object hears it, and the body's object when the body sits
// higher up.
void Raise(Collider& self, const Collision& collision, bool enter) {
    std::vector<SceneObject*> listeners{self.sceneObject()};
    if (Rigidbody* body = self.attachedRigidbody(); body && body->sceneObject() != listeners[0])
        listeners.push_back(body->sceneObject());
    for (SceneObject* o : listeners) {
        // Goes by index and reads the count anew each round, because a handler may add or remove
        // components.
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            auto* handler = dynamic_cast<ICollisionHandler*>(c);
            if (!handler || !IsAlive(c)) continue;
            // Disabled behaviours are passed over; a handler that is no Behaviour has no such
            // state and is called.
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
            // Caught per handler, so one that throws doesn't keep the others from hearing the
            // collision.
            try {
                if (enter)
                    handler->OnCollisionEnter(collision);
                else
                    handler->OnCollisionExit(collision);
            } catch (...) {
                Debug::LogCurrentException(c);
            }
        }
    }
}

}  // namespace

Vector3 Physics::gravity() {
    return W().gravity;
}
void Physics::setGravity(Vector3 g) {
    W().gravity = g;
}
bool Physics::autoSimulation() {
    return W().autoSimulation;
}
void Physics::setAutoSimulation(bool on) {
    W().autoSimulation = on;
}

void Physics::Simulate(float step) {
    World& w = W();
    // A copy, so a body enabled or disabled meanwhile can't invalidate the loop.
    const std::vector<Rigidbody*> bodies = w.bodies;
    for (Rigidbody* body : bodies) {
        if (!IsAlive(body) || body->isKinematic()) continue;
        // Velocity changes before the position, so the new speed already counts: from rest, a 0.02
        // s step at -9.81 gives -0.1962 and a move of -0.003924.
        if (body->useGravity()) body->setVelocity(body->velocity() + w.gravity * step);
        body->transform()->setPosition(body->transform()->position() + body->velocity() * step);
    }
    const std::vector<Rigidbody2D*> bodies2D = w.bodies2D;
    for (Rigidbody2D* body : bodies2D) {
        if (!IsAlive(body) || body->isKinematic()) continue;
        // 2D bodies feel only the x and y of the shared gravity, times their own scale, and keep
        // their z.
        const Vector2 g{w.gravity.x, w.gravity.y};
        body->setVelocity(body->velocity() + g * (body->gravityScale() * step));
        const Vector2 v = body->velocity();
        body->transform()->setPosition(body->transform()->position() + Vector3{v.x, v.y, 0} * step);
    }

    // Which pairs touch now.
    const std::vector<Collider*> colliders = w.colliders;
    std::map<std::pair<int, int>, std::pair<ContactPoint, ContactPoint>> now;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider* a = colliders[i];
            Collider* b = colliders[j];
            Rigidbody* ba = a->attachedRigidbody();
            Rigidbody* bb = b->attachedRigidbody();
            // Skips pairs where neither has a body and pairs belonging to the same body, such as
            // the parts of one compound object.
            if ((!ba && !bb) || (ba && ba == bb)) continue;
            ContactPoint seenByA, seenByB;
            // Asked from both sides, so that each gets a contact whose normal points towards
            // itself. A pair of shapes that either side doesn't know counts as not touching.
            if (!a->Overlaps(*b, seenByA) || !b->Overlaps(*a, seenByB)) continue;
            seenByA.thisCollider = seenByB.otherCollider = a;
            seenByA.otherCollider = seenByB.thisCollider = b;
            const int ia = a->GetInstanceID(), ib = b->GetInstanceID();
            const std::pair<int, int> key{std::min(ia, ib), std::max(ia, ib)};
            // Keeps first with the smaller id, matching the key: for ids 7 and 3 the key is (3, 7)
            // and the contacts swap. The order of the list thus has no influence on the stored
            // pair.
            if (key.first != ia) std::swap(seenByA, seenByB);
            now.emplace(key, std::make_pair(seenByA, seenByB));
        }
    }

    // Ended touches first, so that a pair can end and begin in order.
    std::vector<World::Touch> ended;
    for (auto it = w.touching.begin(); it != w.touching.end();) {
        // A pair that lost a collider ends even if its key turns up again.
        if (now.contains(it->first) && it->second.a && it->second.b) {
            ++it;
            continue;
        }
        // Collected and erased before any handler runs, so handlers can't disturb this walk over
        // the map.
        ended.push_back(it->second);
        it = w.touching.erase(it);
    }
    for (const World::Touch& t : ended) {
        Collider* a = t.a.get();
        Collider* b = t.b.get();
        // If either collider is gone, no exit is raised for the other one.
        if (a && b) {
            Raise(*a, ViewFrom(*a, *b, nullptr), false);
            // Asked again because the first side's handlers may have destroyed a collider.
            if (t.a && t.b) Raise(*b, ViewFrom(*b, *a, nullptr), false);
        }
    }
    for (auto& [key, contacts] : now) {
        // A touch that lasts was announced when it began and stays silent.
        if (w.touching.contains(key)) continue;
        Collider* first = contacts.first.thisCollider;
        Collider* second = contacts.first.otherCollider;
        w.touching.emplace(key, World::Touch{first, second});
        Raise(*first, ViewFrom(*first, *second, &contacts.first), true);
        // The first side's handlers may have destroyed either collider, in which case the second
        // side hears nothing.
        if (IsAlive(first) && IsAlive(second))
            Raise(*second, ViewFrom(*second, *first, &contacts.second), true);
    }
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}
void Rigidbody::MovePosition(Vector3 position) {
    // Moves at once and leaves the velocity alone; touches at the new place are found by the next
    // Simulate.
    transform()->setPosition(position);
}

void Rigidbody::OnEnable() {
    Hook();
    W().bodies.push_back(this);
}
void Rigidbody::OnDisable() {
    // Must run before the object goes away, since the list would otherwise keep a dangling
    // pointer.
    Remove(W().bodies, this);
}

void Rigidbody2D::OnEnable() {
    Hook();
    W().bodies2D.push_back(this);
}
void Rigidbody2D::OnDisable() {
    Remove(W().bodies2D, this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object and climbs, so the nearest enabled body wins. A disabled
    // one is passed over in favour of an ancestor's.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* body = t->sceneObject()->GetComponent<Rigidbody>();
            body && body->isActiveAndEnabled())
            return body;
    return nullptr;
}

void Collider::OnEnable() {
    Hook();
    W().colliders.push_back(this);
}
void Collider::OnDisable() {
    // A touching pair isn't ended here: the next Simulate no longer finds it and raises the exit.
    Remove(W().colliders, this);
}

Vector3 SphereCollider::worldCenter() const {
    return transform()->TransformPoint(center_);
}

float SphereCollider::worldRadius() const {
    const Vector3 s = Abs(transform()->lossyScale());
    // The largest axis decides, as the shape must stay a sphere: radius 0.5 at scale (1, -3, 2)
    // becomes 1.5.
    return radius_ * std::max({s.x, s.y, s.z});
}

bool SphereCollider::Overlaps(const Collider& other, ContactPoint& contact) const {
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&other))
        return SphereSphere(*this, *sphere, contact);
    if (auto* box = dynamic_cast<const BoxCollider*>(&other)) {
        Vector3 point, boxToSphere;
        if (!SphereBox(*this, *box, point, boxToSphere)) return false;
        contact.point = point;
        contact.normal = boxToSphere;
        return true;
    }
    return false;
}

Vector3 BoxCollider::worldCenter() const {
    return transform()->TransformPoint(center_);
}

Vector3 BoxCollider::worldHalfExtents() const {
    // Abs keeps the extents positive under a mirrored scale, which the overlap tests rely on.
    // Rotation plays no part: size (2, 2, 2) at scale (-1, 3, 1) gives (1, 3, 1).
    return Vector3::Scale(Abs(transform()->lossyScale()), size_) * 0.5f;
}

bool BoxCollider::Overlaps(const Collider& other, ContactPoint& contact) const {
    if (auto* box = dynamic_cast<const BoxCollider*>(&other)) return BoxBox(*this, *box, contact);
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&other)) {
        Vector3 point, boxToSphere;
        if (!SphereBox(*sphere, *this, point, boxToSphere)) return false;
        contact.point = point;
        // Turned round because SphereBox points towards the sphere, while here the box is self.
        contact.normal = -boxToSphere;
        return true;
    }
    return false;
}

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    const Vector3 c = transform()->TransformPoint({offset_.x, offset_.y, 0});
    const Vector3 s = Abs(transform()->lossyScale());
    const float hw = size_.x * s.x * 0.5f, hh = size_.y * s.y * 0.5f;
    // Points on the edge count as inside. The object's rotation moves only the offset centre, not
    // the sides.
    return std::fabs(point.x - c.x) <= hw && std::fabs(point.y - c.y) <= hh;
}

}  // namespace Engine
