#pragma once
// Draws the particle system on its object: one quad per live particle,
// facing the camera, its size and colour from the system (over-lifetime
// modules included), turned by the particle's rotation and narrowed by its
// flip (a flake of confetti turning over). The picture is the sprite's or
// the texture's, else a plain square.

#include <memory>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/render.h"
#include "engine/scene/sprite.h"
#include "engine/ui/draw_list.h"

namespace Engine {

struct ScreenProjector;

class ParticleSystemRenderer : public Renderer {
  public:
    ParticleSystemRenderer() { Join(); }
    ParticleSystemRenderer(const ParticleSystemRenderer& o)
        : Renderer(o),
          texture_(o.texture_),
          sprite_(o.sprite_),
          sortingOrder_(o.sortingOrder_),
          aspect_(o.aspect_) {
        Join();
    }
    ParticleSystemRenderer& operator=(const ParticleSystemRenderer& o) {
        Renderer::operator=(o);
        texture_ = o.texture_;
        sprite_ = o.sprite_;
        sortingOrder_ = o.sortingOrder_;
        aspect_ = o.aspect_;
        return *this;
    }

    const std::shared_ptr<Texture2D>& texture() const noexcept { return texture_; }
    void setTexture(std::shared_ptr<Texture2D> t) { texture_ = std::move(t); }
    Sprite* sprite() const noexcept { return sprite_.get(); }
    void setSprite(Sprite* s) { sprite_ = s; }
    int sortingOrder() const noexcept { return sortingOrder_; }
    void setSortingOrder(int order) noexcept { sortingOrder_ = order; }
    // Width over height of each particle's quad (confetti strips are longer than wide).
    float aspect() const noexcept { return aspect_; }
    void setAspect(float a) noexcept { aspect_ = a > 0 ? a : 1; }

    // Appends the particles as the camera sees them; the number drawn.
    int AppendTo(DrawList& out, const ScreenProjector& camera) const;

    static std::vector<Ref<ParticleSystemRenderer>>& All();

  private:
    void Join() { All().emplace_back(this); }

    std::shared_ptr<Texture2D> texture_;
    Ref<Sprite> sprite_;
    int sortingOrder_ = 0;
    float aspect_ = 1;
};

}  // namespace Engine
