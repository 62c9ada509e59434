#pragma once
// Renderers that draw an object: a sprite with a colour, or the mesh of the
// object's mesh filter. Both keep the shared-versus-own material rule of
// Renderer.

#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/render.h"
#include "engine/ui/graphic.h"

namespace Engine {

class SpriteRenderer : public Renderer {
  public:
    Sprite* sprite() const noexcept { return sprite_.get(); }
    void setSprite(Sprite* s) { sprite_ = s; }
    // The tint over the sprite; white shows it as it is.
    Color color() const noexcept { return color_; }
    void setColor(Color c) noexcept { color_ = c; }
    bool flipX() const noexcept { return flipX_; }
    void setFlipX(bool on) noexcept { flipX_ = on; }
    bool flipY() const noexcept { return flipY_; }
    void setFlipY(bool on) noexcept { flipY_ = on; }

  private:
    Ref<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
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
