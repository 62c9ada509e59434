#pragma once
// Just enough of rendering for diagnostics: which objects hold a mesh,
// which render with a material, and whether that material has a texture.
// Meshes and materials are engine-owned assets (CreateAsset<Mesh>()).

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/scriptable_object.h"
#include "engine/system/texture2d.h"

namespace Engine {

class Mesh : public Object {
  public:
    int vertexCount() const noexcept { return vertexCount_; }
    void setVertexCount(int n) noexcept { vertexCount_ = n; }

  private:
    int vertexCount_ = 0;
};

class Material : public Object {
  public:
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
    Material* sharedMaterial() const noexcept { return material_.get(); }
    void setSharedMaterial(Material* material) { material_ = material; }
    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool on) noexcept { enabled_ = on; }

  private:
    Ref<Material> material_;
    bool enabled_ = true;
};

}  // namespace Engine
