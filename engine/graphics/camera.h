#pragma once
// Cameras: the view of the scene from the object's transform (looking
// along its z axis), orthographic or perspective, onto a rectangle of the
// screen. They answer where a scene point lands on the screen and back,
// which world-space and camera canvases are drawn and hit through; the
// scene renderer (scene_renderer.h) draws what each one sees.

#include <vector>

#include "engine/math/matrix.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/canvas.h"

namespace Engine {

// A camera's mapping from the world to the screen worked out once, for
// drawing many points (particles, sprites) in a frame.
struct ScreenProjector {
    Matrix4x4 view;  // world to camera space: x right, y up, z forward
    Rect pixels;     // the viewport
    bool orthographic = false;
    float halfWidth = 1, halfHeight = 1;  // orthographic: the view's half extents
    float tanHalfHeight = 1, aspect = 1;  // perspective
    Vector3 right, up, forward;           // the camera's axes in the world

    // Screen pixels from the lower left; z the distance in front of the camera.
    Vector3 Project(Vector3 world) const {
        Vector3 v = view.MultiplyPoint3x4(world);
        float hw = halfWidth, hh = halfHeight;
        if (!orthographic) {
            hh = tanHalfHeight * v.z;
            hw = hh * aspect;
        }
        if (hw == 0 || hh == 0) return {pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, v.z};
        return {pixels.x + (v.x / hw * 0.5f + 0.5f) * pixels.width,
                pixels.y + (v.y / hh * 0.5f + 0.5f) * pixels.height, v.z};
    }
};

class Camera : public Behaviour, public IScreenProjection {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged "MainCamera", in
    // the order the cameras were enabled; null when none.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    bool orthographic() const noexcept { return orthographic_; }
    void setOrthographic(bool on) noexcept { orthographic_ = on; }
    // Half the view's height in scene units (orthographic).
    float orthographicSize() const noexcept { return orthographicSize_; }
    void setOrthographicSize(float s) noexcept { orthographicSize_ = s; }
    // The vertical view angle in degrees (perspective).
    float fieldOfView() const noexcept { return fieldOfView_; }
    void setFieldOfView(float degrees) noexcept { fieldOfView_ = degrees; }
    float nearClipPlane() const noexcept { return near_; }
    void setNearClipPlane(float d) noexcept { near_ = d; }
    float farClipPlane() const noexcept { return far_; }
    void setFarClipPlane(float d) noexcept { far_ = d; }
    // Cameras draw in ascending depth, later ones over earlier ones.
    float depth() const noexcept { return depth_; }
    void setDepth(float d) noexcept { depth_ = d; }
    // What the camera's view is cleared to before it draws.
    Color backgroundColor() const noexcept { return background_; }
    void setBackgroundColor(Color c) noexcept { background_ = c; }

    // The viewport as fractions of the screen (0..1).
    Rect rect() const noexcept { return rect_; }
    void setRect(Rect r) noexcept { rect_ = r; }
    // The viewport in screen pixels, from the screen's current size.
    Rect pixelRect() const;
    // Sets the viewport from pixels, as fractions of the current screen.
    void setPixelRect(Rect pixels);
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the viewport.
    float aspect() const;

    // Screen points are pixels from the screen's bottom left, z the
    // distance in front of the camera in scene units.
    Vector3 WorldToScreenPoint(Vector3 world) const override;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points are fractions of the viewport (0..1), z as above.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The ray from the camera (its near plane, for an orthographic one)
    // through the screen point, in world space.
    Ray ScreenPointToRay(Vector2 screen) const override;
    float WorldUnitsPerPixelAt(float distance) const override;
    bool isOrthographic() const override { return orthographic_; }
    // World to camera space (x right, y up, z forward) and camera space to
    // clip space (x, y, z in -1..1 after the divide by w; z by the clip planes).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    ScreenProjector Projector() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool orthographic_ = false;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float near_ = 0.3f, far_ = 1000;
    float depth_ = 0;
    Rect rect_{0, 0, 1, 1};
    Color background_{0.19f, 0.30f, 0.47f, 1};
};

}  // namespace Engine
