#pragma once
// Cameras: the view of the scene from the object's transform, orthographic
// or perspective, onto a rectangle of the screen. They draw nothing here;
// they answer where a scene point lands on the screen and back, which is
// what world-space canvases and pixel-snapping tools need.

#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Engine {

class Camera : public Behaviour {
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
    float depth() const noexcept { return depth_; }
    void setDepth(float d) noexcept { depth_ = d; }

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
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points are fractions of the viewport (0..1), z as above.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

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
};

}  // namespace Engine
