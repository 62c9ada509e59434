#pragma once
// The data of rendering: which objects hold a mesh, which render with a
// material, the material's texture and shader values. Meshes and materials
// are engine-owned assets (CreateAsset<Mesh>()).

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/scriptable_object.h"
#include "engine/scene/shader_properties.h"
#include "engine/system/texture2d.h"

namespace Engine {

class Mesh : public Object {
  public:
    int vertexCount() const noexcept { return vertexCount_; }
    void setVertexCount(int n) noexcept { vertexCount_ = n; }
    // One colour per vertex, or none.
    const std::vector<Color>& colors() const noexcept { return colors_; }
    void setColors(std::vector<Color> colors) { colors_ = std::move(colors); }

    Mesh() = default;
    Mesh(const Mesh&) = default;

  private:
    int vertexCount_ = 0;
    std::vector<Color> colors_;
};

class Material : public Object, public ShaderProperties {
  public:
    Material() = default;
    // A copy carries the texture and every shader value of the source.
    Material(const Material&) = default;

    // Shared: several materials may show one texture.
    const std::shared_ptr<Texture2D>& mainTexture() const noexcept { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture2D> texture) { mainTexture_ = std::move(texture); }

  private:
    std::shared_ptr<Texture2D> mainTexture_;
};

// The component that references an object's mesh.
class MeshHolder : public Component {
  public:
    Mesh* sharedMesh() const noexcept { return mesh_.get(); }
    void setSharedMesh(Mesh* mesh) { mesh_ = mesh; }

  private:
    Ref<Mesh> mesh_;
};

// The component that draws an object with a material.
class Renderer : public Component {
  public:
    Renderer() = default;
    // A clone draws with the same material but has no copy of its own yet.
    Renderer(const Renderer& o) : Component(o), material_(o.material_), enabled_(o.enabled_) {}
    Renderer& operator=(const Renderer& o) {
        material_ = o.material_, own_ = nullptr, enabled_ = o.enabled_;
        return *this;
    }

    Material* sharedMaterial() const noexcept { return material_.get(); }
    void setSharedMaterial(Material* material) { material_ = material, own_ = nullptr; }
    // This renderer's own material: the first read copies the shared one and
    // draws with the copy from then on, so other renderers keep theirs.
    Material* material() {
        if (own_ && own_ == material_) return own_.get();
        if (!material_) return nullptr;
        own_ = CreateAsset<Material>(*material_);
        own_->setName(material_->name() + " (Instance)");
        material_ = own_;
        return own_.get();
    }
    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool on) noexcept { enabled_ = on; }

  private:
    Ref<Material> material_;
    Ref<Material> own_;
    bool enabled_ = true;
};

}  // namespace Engine
