#pragma once
// Renderers that draw an object: a sprite with a colour, or the mesh of the
// object's mesh filter. Both keep the shared-versus-own material rule of
// Renderer. Sprite renderers are drawn by the scene renderer
// (scene_renderer.h) through each camera that sees them.

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/render.h"
#include "engine/ui/graphic.h"

namespace Engine {

struct ScreenProjector;

class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer() { Join(); }
    SpriteRenderer(const SpriteRenderer& o)
        : Renderer(o),
          sprite_(o.sprite_),
          color_(o.color_),
          flipX_(o.flipX_),
          flipY_(o.flipY_),
          sortingOrder_(o.sortingOrder_) {
        Join();
    }
    SpriteRenderer& operator=(const SpriteRenderer& o) {
        Renderer::operator=(o);
        sprite_ = o.sprite_;
        color_ = o.color_;
        flipX_ = o.flipX_;
        flipY_ = o.flipY_;
        sortingOrder_ = o.sortingOrder_;
        return *this;
    }

    Sprite* sprite() const noexcept { return sprite_.get(); }
    void setSprite(Sprite* s) { sprite_ = s; }
    // The tint over the sprite; white shows it as it is.
    Color color() const noexcept { return color_; }
    void setColor(Color c) noexcept { color_ = c; }
    bool flipX() const noexcept { return flipX_; }
    void setFlipX(bool on) noexcept { flipX_ = on; }
    bool flipY() const noexcept { return flipY_; }
    void setFlipY(bool on) noexcept { flipY_ = on; }
    // Higher orders draw later (over lower ones), whatever their distance.
    int sortingOrder() const noexcept { return sortingOrder_; }
    void setSortingOrder(int order) noexcept { sortingOrder_ = order; }

    // The sprite's rect in the object's local space: its pixels over its
    // pixels per unit, placed by its pivot.
    Rect LocalBounds() const;
    // Appends the sprite's quad as the camera sees it; false when nothing of it shows.
    bool AppendTo(DrawList& out, const ScreenProjector& camera) const;

    // Every sprite renderer that exists (dead ones dropped as they are found).
    static std::vector<Ref<SpriteRenderer>>& All();

  private:
    void Join() { All().emplace_back(this); }

    Ref<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
    int sortingOrder_ = 0;
};

class MeshRenderer : public Renderer {};

// The mesh an object draws. The shared mesh may be drawn by several
// objects; reading mesh() gives this object a copy of its own first, so
// that changes to it (vertex colours, say) stay on this object.
class MeshFilter : public MeshHolder {
  public:
    MeshFilter() = default;
    // A clone shows the same mesh but has no copy of its own yet.
    MeshFilter(const MeshFilter& o) : MeshHolder(o) {}
    MeshFilter& operator=(const MeshFilter& o) {
        MeshHolder::operator=(o);
        own_ = nullptr;
        return *this;
    }

    Mesh* mesh() {
        if (own_ && own_ == Ref<Mesh>(sharedMesh())) return own_.get();
        Mesh* shared = sharedMesh();
        if (!shared) return nullptr;
        own_ = CreateAsset<Mesh>(*shared);
        own_->setName(shared->name() + " Instance");
        setSharedMesh(own_.get());
        return own_.get();
    }

  private:
    Ref<Mesh> own_;
};

}  // namespace Engine
