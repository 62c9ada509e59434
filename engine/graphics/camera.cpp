/*
 * Turns scene points into screen pixels and back. The viewport is kept as fractions of the screen
 * and multiplied by the current screen size on each call, so a resize takes effect without any
 * update step. World points go through viewport fractions to pixels, and the way back runs the
 * same steps in reverse. Enabling a camera adds it to one shared list and disabling removes it;
 * looking up the main camera searches that list.
 */
#include "engine/graphics/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/system/screen.h"

namespace Engine {

namespace {
// Built on first use. The pointers don't own the cameras, so each must leave the list through
// OnDisable before it is destroyed.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
constexpr float kDegToRad = 0.017453292f;
}  // namespace

// Tags are compared on every call and nothing is cached, so retagging an object changes the answer
// at once.
Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->sceneObject()->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Cameras();
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}

void Camera::OnDisable() {
    auto& all = Cameras();
    // remove keeps the order of the remaining cameras, which main() depends on; a camera that is
    // not in the list changes nothing.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

void Camera::setPixelRect(Rect pixels) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Without a screen size the divisions below would be by zero, so the old viewport stays.
    if (w <= 0 || h <= 0) return;
    rect_ = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    // Undoes the camera's position and rotation only; its scale plays no part.
    const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float halfHeight = orthographicSize_;
    // The visible height grows with depth: at 60 degrees and z 10 the half height is tan(30°) *
    // 10, about 5.77, so a local y of 5.77 lands at 1, the top edge. Behind the camera it turns
    // negative and mirrors x and y, so callers must look at z before using the point.
    if (!orthographic_) halfHeight = std::tan(fieldOfView_ * 0.5f * kDegToRad) * local.z;
    const float halfWidth = halfHeight * aspect();
    // A perspective point level with the camera (z 0) has no extent to divide by and is answered
    // as the centre.
    if (halfHeight == 0 || halfWidth == 0) return {0.5f, 0.5f, local.z};
    return {local.x / halfWidth * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform* t = transform();
    float halfHeight = orthographicSize_;
    if (!orthographic_) halfHeight = std::tan(fieldOfView_ * 0.5f * kDegToRad) * viewport.z;
    const float halfWidth = halfHeight * aspect();
    // Maps 0..1 to -1..1 and scales by the half extents. In perspective a z of 0 gives the
    // camera's own position for every viewport point.
    const Vector3 local{(viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight,
                        viewport.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Transform* t = transform();
    Vector3 forward = t->rotation() * Vector3(0, 0, 1);
    if (orthographic_) {
        // Parallel rays, one per point of the near plane.
        Vector3 at = ScreenToWorldPoint(Vector3(screen.x, screen.y, near_));
        return Ray{at, forward};
    }
    // Any positive depth would lie on the same line through the camera; only the direction is
    // kept, scaled to length 1.
    Vector3 through = ScreenToWorldPoint(Vector3(screen.x, screen.y, 1));
    Vector3 origin = t->position();
    Vector3 d = through - origin;
    float length = d.magnitude();
    return Ray{origin, length > 0 ? d * (1 / length) : forward};
}

float Camera::WorldUnitsPerPixelAt(float distance) const {
    const float pixels = pixelRect().height;
    if (pixels <= 0) return 1;
    // An orthographic view ignores the distance: size 5 on 1000 pixels gives 2 * 5 / 1000 = 0.01
    // units per pixel.
    const float halfHeight =
        orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * kDegToRad) * distance;
    return 2 * halfHeight / pixels;
}

// The result is a snapshot: later changes to the transform, the viewport or the screen size don't
// reach it, so take a new one after any of them.
ScreenProjector Camera::Projector() const {
    ScreenProjector p;
    const Transform* t = transform();
    const Quaternion q = t->rotation();
    // The right-hand matrix applies first: the point is moved relative to the camera, then turned
    // into its axes.
    p.view = Matrix4x4::Rotate(Quaternion::Inverse(q)) * Matrix4x4::Translate(-t->position());
    p.pixels = pixelRect();
    p.orthographic = orthographic_;
    p.aspect = aspect();
    p.halfHeight = orthographicSize_;
    p.halfWidth = orthographicSize_ * p.aspect;
    p.tanHalfHeight = std::tan(fieldOfView_ * 0.5f * kDegToRad);
    p.right = q * Vector3(1, 0, 0);
    p.up = q * Vector3(0, 1, 0);
    p.forward = q * Vector3(0, 0, 1);
    return p;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return transform()->worldToLocalMatrix();
}

Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 m = Matrix4x4::zero();
    const float a = aspect(), n = near_, f = far_;
    if (orthographic_) {
        const float h = orthographicSize_, w = h * a;
        m.m00 = 1 / w;
        m.m11 = 1 / h;
        // Maps z from near..far to -1..1: at z = n the sum is (2n - f - n) / (f - n) = -1. The
        // planes must differ.
        m.m22 = 2 / (f - n);
        m.m23 = -(f + n) / (f - n);
        m.m33 = 1;
        return m;
    }
    const float k = 1 / std::tan(fieldOfView_ * 0.5f * kDegToRad);
    m.m00 = k / a;
    m.m11 = k;
    m.m22 = (f + n) / (f - n);
    m.m23 = -2 * f * n / (f - n);
    // Copies z into w, so the divide by w shrinks distant points. At z = n, clip z is -n and w is
    // n, which gives -1.
    m.m32 = 1;
    return m;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    // An empty viewport has no fractions, so its centre stands in.
    const float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
    const float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

}  // namespace Engine
