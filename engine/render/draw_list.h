#pragma once
// What the UI hands the renderer each frame: triangles in screen pixels
// (origin at the bottom left, y up, as Input reports the mouse), grouped in
// commands that share one texture and one clip rectangle, in drawing order.
//
// Graphics build their geometry in a UiMesh in their own rect's space, mesh
// effects (shadow, outline) rework that mesh, and DrawList::AddMesh places it
// on the screen with the element's local-to-screen matrix and the alpha of
// its canvas groups. Geometry wholly outside the current clip rectangle is
// dropped here, so a long masked scroll list costs only its visible rows.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/system/texture2d.h"

namespace Engine {

struct UiVertex {
    Vector2 position;
    Color32 color{255, 255, 255, 255};
    // Texture coordinates with (0, 0) at the bottom left of the texture.
    Vector2 uv;
};

// A region of a texture drawn as an image; border = left, bottom, right,
// top in texture pixels, the parts a nine-slice keeps unscaled.
struct SpriteFrame {
    std::shared_ptr<Texture2D> texture;
    // In texture pixels from the bottom left; an empty rect means the whole texture.
    Rect rect;
    Vector4 border;
    Rect textureRect() const;
};

class UiMesh {
public:
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }

    // Two triangles covering rect, uv spanning uvRect (0..1 over the texture).
    void AddQuad(const Rect& rect, const Rect& uvRect, Color32 color);
    // Four corners in the order bottom left, top left, top right, bottom right.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color);
    // A nine-sliced sprite: corners keep their pixel size (scaled down evenly
    // only when the rect is smaller than the borders), edges stretch along
    // one axis, the centre along both; without fillCenter the centre is left out.
    void AddNineSlice(const Rect& rect, const SpriteFrame& sprite, Color32 color, bool fillCenter = true);
    // The whole sprite stretched over rect.
    void AddSimple(const Rect& rect, const SpriteFrame& sprite, Color32 color);
};

// The mesh effects of UI graphics. Both draw copies of the mesh beneath it
// in the effect colour; with useGraphicAlpha the copy's alpha is the
// effect's alpha times the vertex's.
namespace MeshEffects {
void Shadow(UiMesh& mesh, Vector2 distance, Color effectColor, bool useGraphicAlpha = true);
// Four copies, offset by (+x, +y), (+x, -y), (-x, +y), (-x, -y).
void Outline(UiMesh& mesh, Vector2 distance, Color effectColor, bool useGraphicAlpha = true);
}  // namespace MeshEffects

struct DrawCommand {
    // Null draws the vertex colours alone.
    std::shared_ptr<Texture2D> texture;
    bool clipped = false;
    Rect clip;  // screen pixels, meaningful when clipped
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawList {
public:
    void Clear();

    // Later geometry is clipped to the intersection of rect with the clip
    // already in force; Pop restores the previous one.
    void PushClipRect(const Rect& screenRect);
    void PopClipRect();
    bool clipped() const { return !clips_.empty(); }
    Rect currentClip() const { return clips_.empty() ? Rect{} : clips_.back(); }

    // Appends mesh transformed by localToScreen (the z of the result is
    // ignored), with every vertex alpha multiplied by alpha.
    void AddMesh(const UiMesh& mesh, const std::shared_ptr<Texture2D>& texture,
                 const Matrix4x4& localToScreen = Matrix4x4::identity(), float alpha = 1.0f);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // Meshes dropped because they lay outside the clip.
    int culledMeshes() const { return culled_; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<Rect> clips_;
    int culled_ = 0;
};

}  // namespace Engine
