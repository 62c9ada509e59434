/*
 * Fits a camera to a virtual resolution and keeps world-space canvases the same size as its view.
 * UpdateCamera derives the virtual size from the screen's pixel rectangle, adjusts the camera and
 * raises a change notice; enabled canvases listen to it and resize themselves. CacheReferences
 * must have run first, since both update methods work on the cached components and do less, or
 * nothing, without them.
 */
#include "framework/presentation/screen/pixel_camera_2d.h"

#include <cmath>

#include "engine/scene/scene_object.h"

namespace Tavrix {

namespace {

// Degrees to radians, halved: the tangent wants half the view angle.
constexpr float kHalfDegreesToRadians = 0.008726646f;

}  // namespace

void PixelCamera2D::CacheReferences() {
    camera_ = GetComponent<Engine::Camera>();
    transform_ = transform();
}

void PixelCamera2D::Start() {
    started_ = true;
    UpdateCamera();
}

void PixelCamera2D::Update() {
    if (checkOnUpdate) UpdateCamera();
}

// Before the camera is cached only the value is stored, and the first UpdateCamera that finds a
// camera applies it.
void PixelCamera2D::setScale(float s) {
    if (s == myScale_) return;
    myScale_ = s;
    UpdateCamera();
}

void PixelCamera2D::UpdateCamera() {
    Engine::Camera* cam = camera_.get();
    if (!cam) return;
    const Engine::Rect pixels = cam->pixelRect();
    width_ = pixels.width;
    height_ = pixels.height;
    const float oldWidth = virtualWidth_, oldHeight = virtualHeight_;
    // On a 1920 by 1080 screen with the default 768 high target, the virtual width is 768 * 1920 /
    // 1080, about 1365. In portrait mode at 1080 by 1920, a width of 1024 gives a height of about
    // 1820.
    if (portraitMode) {
        virtualWidth_ = targetPixelWidth;
        virtualHeight_ = targetPixelWidth * height_ / width_;
    } else {
        virtualHeight_ = targetPixelHeight;
        virtualWidth_ = targetPixelHeight * width_ / height_;
    }
    // Half the view's height in scene units: 768 * 0.5 / 100 is 3.84. A scale of 2 doubles it and
    // shows twice as much; the virtual size is not affected by scale.
    const float size = virtualHeight_ * 0.5f / targetPixelsPerUnit * myScale_;
    bool changed = false;
    if (cam->orthographic()) {
        if (cam->orthographicSize() != size) {
            cam->setOrthographicSize(size);
            changed = true;
        }
    } else if (Engine::Transform* t = transform_.get()) {
        // The distance at which a perspective view is 2 * size high: for 3.84 and a 60 degree
        // field of view, 3.84 / tan 30° puts z near -6.65.
        const float z = -(size / std::tan(cam->fieldOfView() * kHalfDegreesToRadians));
        const Engine::Vector3 p = t->localPosition();
        if (p.x != 0 || p.y != 0 || p.z != z) {
            t->setLocalPosition(Engine::Vector3(0, 0, z));
            changed = true;
        }
    }
    // The virtual size is compared as well, because a wider screen can change the virtual width
    // while the camera's own size stays the same.
    if (!onChange_.Empty() && (changed || virtualWidth_ != oldWidth || virtualHeight_ != oldHeight))
        onChange_.Raise();
}

void PixelCanvas2D::CacheReferences() {
    canvas_ = GetComponent<Engine::Canvas>();
    canvasScaler_ = GetComponent<Engine::CanvasScaler>();
    rectTransform_ = GetComponent<Engine::RectTransform>();
}

void PixelCanvas2D::OnEnable() {
    if (PixelCamera2D* cam = targetCamera.get()) {
        cam->AddOnChange({this, &PixelCanvas2D::UpdateCanvas});
        listenedTo_ = cam;
    }
    // Catches up with changes the camera made while this canvas was not listening.
    UpdateCanvas();
}

void PixelCanvas2D::OnDisable() {
    // Uses the remembered camera, as targetCamera may have been reassigned since OnEnable.
    if (PixelCamera2D* cam = listenedTo_.get())
        cam->RemoveOnChange({this, &PixelCanvas2D::UpdateCanvas});
    listenedTo_ = nullptr;
}

void PixelCanvas2D::UpdateCanvas() {
    PixelCamera2D* cam = targetCamera.get();
    Engine::Canvas* c = canvas_.get();
    if (!cam || !c || c->renderMode() != Engine::RenderMode::WorldSpace) return;
    if (Engine::RectTransform* r = rectTransform_.get()) {
        r->setPivot(Engine::Vector2(0.5f, 0.5f));
        // Both anchors at one point make the sizes below independent of a parent's size.
        r->setAnchorMin(Engine::Vector2::zero());
        r->setAnchorMax(Engine::Vector2::zero());
        r->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, cam->virtualWidth());
        r->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, cam->virtualHeight());
        // At 100 pixels per unit, a canvas 768 high becomes 7.68 scene units, the view height at
        // scale 1.
        const float inverse = 1 / cam->targetPixelsPerUnit;
        r->setLocalScale(Engine::Vector3(inverse, inverse, inverse));
    }
    if (Engine::CanvasScaler* scaler = canvasScaler_.get()) {
        scaler->setReferencePixelsPerUnit(cam->targetPixelsPerUnit);
        scaler->setDynamicPixelsPerUnit(cam->pixelsPerViertualPixel());
    }
}

}  // namespace Tavrix
