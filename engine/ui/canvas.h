#pragma once
// Canvases: the roots of UI drawing. A screen-space canvas covers the
// screen: its rect is the screen size divided by the scale factor, and its
// world space is screen pixels (origin at the lower left). A world-space
// canvas keeps its own rect and transform. Layout, scalers and visibility
// notices run once per frame (the canvases' late update, or earlier on
// ForceUpdateCanvases); drawing reads the result through BuildDrawList.

#include <cstdint>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/draw_list.h"

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
  public:
    RenderMode renderMode() const noexcept { return renderMode_; }
    void setRenderMode(RenderMode m) noexcept { SceneChanges::Assign(renderMode_, m); }
    // Root canvases draw (and are hit) in ascending order; a nested canvas
    // uses its own order only with overrideSorting.
    int sortingOrder() const noexcept { return sortingOrder_; }
    void setSortingOrder(int order) noexcept { sortingOrder_ = order; }
    bool overrideSorting() const noexcept { return overrideSorting_; }
    void setOverrideSorting(bool on) noexcept { overrideSorting_ = on; }
    // Screen pixels per canvas unit; the canvas scaler sets it.
    float scaleFactor() const;
    void setScaleFactor(float f) noexcept { SceneChanges::Assign(scaleFactor_, f > 0 ? f : 1); }
    float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float v) noexcept {
        SceneChanges::Assign(referencePixelsPerUnit_, v);
    }

    // The camera a camera-space or world-space canvas is seen through. The
    // UI knows no cameras, so it keeps the camera as the behaviour it is;
    // whoever needs its projection casts it to the camera class.
    Behaviour* worldCamera() const noexcept { return worldCamera_.get(); }
    void setWorldCamera(Behaviour* camera) { worldCamera_ = camera; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const { return ComponentCast<RectTransform>(transform()); }
    // The world-space area the canvas shows: the screen for screen-space
    // canvases, the canvas rect for world-space ones.
    Rect visibleWorldRect() const;

    // The nearest live canvas at or above a transform.
    static Canvas* Find(const Transform* t);
    // Live root canvases, by sorting order (stable).
    static std::vector<Canvas*> RootCanvases();

    // Scalers, root rects, layout and visibility notices of every canvas, now.
    static void ForceUpdateCanvases();
    // Raised at the end of each canvas update, before drawing.
    static CallbackList<>& willRenderCanvases();
    // Every live root canvas's graphics, in draw order.
    static void BuildDrawList(DrawList& out);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // A camera inside a cloned hierarchy is the clone's.
    void RemapReferences(const CloneMap& map) override { worldCamera_ = map.Remap(worldCamera_); }

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    Ref<Behaviour> worldCamera_;
    // The scene change count when a layout pass under this canvas last found
    // nothing to change, and whether every layout part under it is one whose
    // inputs note their changes (then the pass can be skipped while the
    // count stays).
    std::uint64_t settledAt_ = 0;
    std::uint64_t settledScreen_ = 0;  // the screen's generation then
    bool layoutNotesChanges_ = false;
};

class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
        ConstantPhysicalSize = 2
    };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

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
