#pragma once
// Things a canvas draws. A graphic fills a mesh in its rect's local space;
// the canvas moves it to world space, multiplies its colour by its tint and
// the canvas groups' alpha, applies its mesh effects and clips it with the
// rect masks above it.

#include <memory>

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/render.h"
#include "engine/scene/sprite.h"
#include "engine/system/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/layout.h"

namespace Engine {

class Graphic : public Behaviour {
  public:
    Color color() const noexcept { return color_; }
    virtual void setColor(Color c) { color_ = c; }
    // Whether pointer events can hit this graphic.
    bool raycastTarget() const noexcept { return raycastTarget_; }
    void setRaycastTarget(bool on) noexcept { raycastTarget_ = on; }

    RectTransform* rectTransform() const { return ComponentCast<RectTransform>(transform()); }
    Canvas* canvas() const { return Canvas::Find(transform()); }
    // The place in its canvas's draw order from the last draw or hit test
    // (0 first); −1 when it was not drawn.
    int depth() const noexcept { return depth_; }

    // The tint a transition or fade puts over the colour.
    Color tint() const noexcept { return tint_; }
    void setTint(Color c) noexcept { tint_ = c, fadeLeft_ = 0; }
    // Moves the tint to the target over the duration (at once when 0).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }
    // The material the graphic draws with; none means the canvas default.
    Material* material() const noexcept { return material_.get(); }
    void setMaterial(Material* m) { material_ = m; }
    // The graphic's mesh in local space.
    virtual void OnPopulateMesh(VertexHelper& vh) const;
    // Whether the point passes the raycast filters at and above the graphic.
    virtual bool Raycast(Vector2 screenPoint) const;
    // Appends the graphic to a draw list (a mesh; text draws itself).
    virtual void AppendTo(DrawList& out, Color multiplied, bool clipped, Rect clip) const;

    // Used by the canvas while walking its hierarchy.
    void setDepth(int d) noexcept { depth_ = d; }

  protected:
    Graphic() = default;
    Graphic(const Graphic& o)
        : Behaviour(o), color_(o.color_), raycastTarget_(o.raycastTarget_), material_(o.material_) {}
    Graphic& operator=(const Graphic& o) {
        color_ = o.color_;
        material_ = o.material_;
        raycastTarget_ = o.raycastTarget_;
        return *this;
    }
    void Update() override;
    // A quad over the rect with these uvs.
    void AddRectQuad(VertexHelper& vh, Rect r, Rect uv, Color c) const;

  private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Ref<Material> material_;
    int depth_ = -1;
    Color tint_ = Color::white();
    Color fadeFrom_, fadeTo_;
    float fadeLeft_ = 0, fadeDuration_ = 0;
    bool fadeUnscaled_ = false;
};

class Image : public Graphic, public ILayoutElement {
  public:
    // Simple: the sprite over the rect. Sliced: nine slices, the borders at
    // their size. Tiled: the sprite repeated at its size (its border kept at
    // the edges). Filled: the part a fill amount shows, for bars, timers
    // and progress rings.
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Sprite* sprite() const noexcept { return sprite_.get(); }
    void setSprite(Sprite* s) { UIDetail::AssignAt(this, sprite_, s); }
    // Shown instead of the sprite while set.
    Sprite* overrideSprite() const { return override_ ? override_.get() : sprite_.get(); }
    void setOverrideSprite(Sprite* s) { UIDetail::AssignAt(this, override_, s); }
    Sprite* activeSprite() const { return overrideSprite(); }
    Type type() const noexcept { return type_; }
    void setType(Type t) noexcept { UIDetail::AssignAt(this, type_, t); }
    bool fillCenter() const noexcept { return fillCenter_; }
    void setFillCenter(bool on) noexcept { fillCenter_ = on; }
    FillMethod fillMethod() const noexcept { return fillMethod_; }
    void setFillMethod(FillMethod m) noexcept { fillMethod_ = m; }
    // One of the Origin* values of the fill method, as an int.
    int fillOrigin() const noexcept { return fillOrigin_; }
    void setFillOrigin(int origin) noexcept { fillOrigin_ = origin < 0 ? 0 : (origin > 3 ? 3 : origin); }
    // 0..1.
    float fillAmount() const noexcept { return fillAmount_; }
    void setFillAmount(float a) noexcept { fillAmount_ = a > 0 ? (a < 1 ? a : 1) : 0; }
    // Radial fills turn clockwise (else counter-clockwise) from their origin.
    bool fillClockwise() const noexcept { return fillClockwise_; }
    void setFillClockwise(bool on) noexcept { fillClockwise_ = on; }
    bool preserveAspect() const noexcept { return preserveAspect_; }
    void setPreserveAspect(bool on) noexcept { UIDetail::AssignAt(this, preserveAspect_, on); }
    float pixelsPerUnitMultiplier() const noexcept { return ppuMultiplier_; }
    void setPixelsPerUnitMultiplier(float m) noexcept {
        UIDetail::AssignAt(this, ppuMultiplier_, m > 0.01f ? m : 0.01f);
    }
    bool hasBorder() const;
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();

    std::shared_ptr<Texture2D> mainTexture() const override;
    void OnPopulateMesh(VertexHelper& vh) const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

  private:
    Rect DrawingRect() const;

    Ref<Sprite> sprite_;
    Ref<Sprite> override_;
    Type type_ = Type::Simple;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1;
};

class RawImage : public Graphic {
  public:
    const std::shared_ptr<Texture2D>& texture() const noexcept { return texture_; }
    void setTexture(std::shared_ptr<Texture2D> t) { texture_ = std::move(t); }
    // The part of the texture shown, as fractions (0, 0, 1, 1 = all of it).
    Rect uvRect() const noexcept { return uvRect_; }
    void setUvRect(Rect r) noexcept { uvRect_ = r; }
    // Sizes the rect to the shown part's pixels.
    void SetNativeSize();

    std::shared_ptr<Texture2D> mainTexture() const override { return texture_; }
    void OnPopulateMesh(VertexHelper& vh) const override;

  private:
    std::shared_ptr<Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

// Changes the mesh of the graphic on the same object before it is drawn.
class BaseMeshEffect : public Behaviour {
  public:
    virtual void ModifyMesh(VertexHelper& vh) const = 0;

  protected:
    BaseMeshEffect() = default;
};

// A copy of the mesh, moved by the distance, in the effect colour, under the original.
class Shadow : public BaseMeshEffect {
  public:
    Color effectColor() const noexcept { return effectColor_; }
    void setEffectColor(Color c) noexcept { effectColor_ = c; }
    Vector2 effectDistance() const noexcept { return effectDistance_; }
    void setEffectDistance(Vector2 d) noexcept { effectDistance_ = d; }
    // The copy's alpha is the effect alpha times the vertex alpha.
    bool useGraphicAlpha() const noexcept { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool on) noexcept { useGraphicAlpha_ = on; }

    void ModifyMesh(VertexHelper& vh) const override;

  protected:
    // Appends a shifted, recoloured copy of the first `count` vertices' triangles.
    void AddCopy(VertexHelper& vh, std::size_t vertexCount, std::size_t indexCount,
                 Vector2 offset) const;

  private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

// Four shadows, one towards each diagonal.
class Outline : public Shadow {
  public:
    void ModifyMesh(VertexHelper& vh) const override;
};

// Clips the graphics below it to its rect (on the screen: the bounds of
// its corners there) and keeps pointers outside it from reaching them.
class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
  public:
    RectTransform* rectTransform() const { return ComponentCast<RectTransform>(transform()); }
    // The rect's world-space bounds.
    Rect canvasRect() const;
    // Its bounds on the screen through the projection (null: world space is pixels).
    Rect screenRect(const IScreenProjection* projection) const;
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
};

// A mask on an object with a graphic: clips what is below it to its rect,
// like RectMask2D, and can hide its own graphic (which pointers still hit).
// The clip is the rect, not the shape of the graphic's picture.
class Mask : public RectMask2D {
  public:
    bool showMaskGraphic() const noexcept { return showMaskGraphic_; }
    void setShowMaskGraphic(bool on) noexcept { showMaskGraphic_ = on; }

  private:
    bool showMaskGraphic_ = true;
};

// Shared by the canvas's walk and the event system: a screen point inside
// a rect, through the rect's plane as its canvas's camera sees it.
bool RectContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
bool RectContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                             const IScreenProjection* projection);
// The screen point in the rect's local space, on the ray its canvas's camera
// casts through it (straight into the screen for an overlay canvas); false
// when the rect's plane is edge-on to that ray.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                        Vector2& local);
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                        const IScreenProjection* projection, Vector2& local);
// The projection a transform's canvas is seen through (null: none, or an overlay).
const IScreenProjection* ProjectionOf(const Transform* t);

}  // namespace Engine
