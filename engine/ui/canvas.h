#pragma once
// Canvases: the roots of UI drawing. A screen-space overlay canvas covers
// the screen: its rect is the screen size divided by the scale factor, and
// its world space is screen pixels (origin at the lower left). A
// screen-space camera canvas is the same rect placed in front of its camera
// at the plane distance, so that a canvas unit still covers scaleFactor
// pixels there, and is seen through the camera (what leans towards the
// camera grows). A world-space canvas keeps its own rect and transform and
// is seen through its camera when it has one (else as an overlay would be).
// A nested canvas that overrides sorting is drawn, and hit, as a layer of
// its own at its own sorting order. Layout, scalers and visibility notices
// run once per frame (the canvases' late update, or earlier on
// ForceUpdateCanvases); drawing reads the result through BuildDrawList.

#include <cstdint>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/math/ray.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/draw_list.h"

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// What the UI needs of the camera a canvas is seen through. Cameras
// (engine/graphics) implement it; the UI knows nothing else of them.
class IScreenProjection {
  public:
    virtual ~IScreenProjection() = default;
    // Screen pixels from the lower left; z the distance in front of the
    // camera along its view axis (zero or less: at or behind it).
    virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
    // The ray from the camera through a screen point (pixels).
    virtual Ray ScreenPointToRay(Vector2 screen) const = 0;
    // The world size of one screen pixel at a distance in front of the camera.
    virtual float WorldUnitsPerPixelAt(float distance) const = 0;
    virtual bool isOrthographic() const = 0;
};

class Canvas : public Behaviour {
  public:
    RenderMode renderMode() const noexcept { return renderMode_; }
    void setRenderMode(RenderMode m) noexcept { AssignAll(renderMode_, m); }
    // Root canvases draw (and are hit) in ascending order, overlay ones over
    // the others; a nested canvas uses its own order only with overrideSorting.
    int sortingOrder() const noexcept { return sortingOrder_; }
    void setSortingOrder(int order) noexcept { sortingOrder_ = order; }
    bool overrideSorting() const noexcept { return overrideSorting_; }
    void setOverrideSorting(bool on) noexcept { overrideSorting_ = on; }
    // The order a nested canvas draws at: its own with overrideSorting, else its root's.
    int EffectiveSortingOrder() const;
    // Screen pixels per canvas unit; the canvas scaler sets it.
    float scaleFactor() const;
    void setScaleFactor(float f) noexcept { AssignAll(scaleFactor_, f > 0 ? f : 1); }
    float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float v) noexcept { AssignAll(referencePixelsPerUnit_, v); }

    // The camera a camera-space or world-space canvas is seen through, kept
    // as the behaviour it is; its projection is what the canvas uses.
    Behaviour* worldCamera() const noexcept { return worldCamera_.get(); }
    void setWorldCamera(Behaviour* camera) {
        worldCamera_ = camera;
        SceneChanges::NoteAt(transform(), true);
    }
    // How far in front of its camera a screen-space camera canvas lies.
    float planeDistance() const noexcept { return planeDistance_; }
    void setPlaneDistance(float d) noexcept { planeDistance_ = d > 0 ? d : planeDistance_; }
    // The projection the root canvas is drawn and hit through: its camera's,
    // for a camera or world-space canvas with a live camera; null when the
    // canvas's world space is screen pixels.
    const IScreenProjection* projection() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const { return ComponentCast<RectTransform>(transform()); }
    // The world-space area the canvas shows: the screen for screen-space
    // canvases, the canvas rect for world-space ones.
    Rect visibleWorldRect() const;
    // Where a world point of this canvas lands on the screen (pixels).
    Vector3 WorldToScreen(Vector3 world) const;
    // The screen area this canvas's graphics can show in: the screen.
    static Rect ScreenRect();

    // The nearest live canvas at or above a transform.
    static Canvas* Find(const Transform* t);
    // Live root canvases, by sorting order (stable).
    static std::vector<Canvas*> RootCanvases();

    // Scalers, root rects, layout and visibility notices of every canvas, now.
    static void ForceUpdateCanvases();
    // Raised at the end of each canvas update, before drawing.
    static CallbackList<>& willRenderCanvases();
    // An off-screen canvas is drawn only into an off-screen target (one root
    // canvas at a time, below) and takes no pointer hits; never with the
    // screen's canvases.
    bool offscreen() const noexcept { return offscreen_; }
    void setOffscreen(bool on) noexcept { offscreen_ = on; }

    // Every live root canvas's graphics but the off-screen ones, in draw
    // order: the camera and world-space canvases first, then the overlays,
    // each set by sorting order. Vertices are screen pixels.
    static void BuildDrawList(DrawList& out);
    // One root canvas's graphics, off-screen or not, in a cleared list.
    static void BuildDrawList(DrawList& out, Canvas& root);
    // One root canvas's graphics (with its nested layers) alone, appended;
    // a world-space canvas without a camera of its own is seen through `through`.
    static void AppendDrawList(Canvas* root, DrawList& out,
                               const IScreenProjection* through = nullptr);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // A camera inside a cloned hierarchy is the clone's.
    void RemapReferences(const CloneMap& map) override { worldCamera_ = map.Remap(worldCamera_); }

  private:
    // A setting everything under the canvas is laid out or drawn by.
    template <class T, class V>
    void AssignAll(T& field, V value) {
        T v = static_cast<T>(value);
        if (field == v) return;
        field = v;
        SceneChanges::NoteAt(transform(), true);
    }
    // Sizes and places a root canvas's rect for the screen (and its camera).
    void PlaceRoot();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    float planeDistance_ = 100;
    Ref<Behaviour> worldCamera_;
    bool offscreen_ = false;
};

class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
        ConstantPhysicalSize = 2
    };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    // In ConstantPixelSize mode the scale factor is multiplied by the
    // screen's pixels per point, so that the UI keeps its size on a hi-DPI
    // window; ScaleWithScreenSize follows the pixels alone.
    ScaleMode uiScaleMode() const noexcept { return mode_; }
    void setUiScaleMode(ScaleMode m) noexcept { mode_ = m; }
    float scaleFactor() const noexcept { return scaleFactor_; }
    void setScaleFactor(float f) noexcept { scaleFactor_ = f > 0.01f ? f : 0.01f; }
    Vector2 referenceResolution() const noexcept { return referenceResolution_; }
    void setReferenceResolution(Vector2 r) noexcept { referenceResolution_ = r; }
    ScreenMatchMode screenMatchMode() const noexcept { return match_; }
    void setScreenMatchMode(ScreenMatchMode m) noexcept { match_ = m; }
    // 0 follows the width, 1 the height.
    float matchWidthOrHeight() const noexcept { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float v) noexcept {
        matchWidthOrHeight_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    }
    float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float v) noexcept { referencePixelsPerUnit_ = v; }
    float dynamicPixelsPerUnit() const noexcept { return dynamicPixelsPerUnit_; }
    void setDynamicPixelsPerUnit(float v) noexcept { dynamicPixelsPerUnit_ = v; }

    // Sets the canvas's scale factor for the current screen.
    void Handle();

  protected:
    // The canvas has its factor before the graphics under it wake, so that
    // what they draw at the canvas's scale is drawn at the scale shown.
    void OnEnable() override { Handle(); }

  private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
    float referencePixelsPerUnit_ = 100;
    float dynamicPixelsPerUnit_ = 1;
};

// Says whether a screen point may hit the graphics under a component.
class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

// Fades, disables and lets pointers through a whole subtree.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
  public:
    float alpha() const noexcept { return alpha_; }
    void setAlpha(float a) noexcept { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const noexcept { return interactable_; }
    void setInteractable(bool on) noexcept { interactable_ = on; }
    bool blocksRaycasts() const noexcept { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) noexcept { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const noexcept { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) noexcept { ignoreParentGroups_ = on; }

    bool IsRaycastLocationValid(Vector2) const override { return blocksRaycasts_; }

    // The product of the live groups' alphas at and above a transform.
    static float GroupAlpha(const Transform* t);
    // False when a live group at or above the transform is not interactable.
    static bool AllowsInteraction(const Transform* t);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine
