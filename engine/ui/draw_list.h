#pragma once
// What the UI hands a renderer: vertices in world space (screen pixels for
// screen-space canvases), triangles, and commands in draw order, each with
// its texture (none = plain white) and the clip rectangle of its masks.
// Text comes as laid-out lines of styled runs; the renderer turns them into
// glyphs with the same text metrics that laid them out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/system/texture2d.h"
#include "engine/ui/text_metrics.h"

namespace Engine {

class Component;
class Graphic;

struct UIVertex {
    Vector3 position;
    Color color = Color::white();
    Vector2 uv0;
};

struct DrawCommand {
    enum class Kind { Mesh, Text };
    Kind kind = Kind::Mesh;
    const Graphic* graphic = nullptr;
    // What made it: the graphic, or a world renderer (a sprite, a particle system).
    const Component* source = nullptr;
    std::shared_ptr<Texture2D> texture;
    std::uint32_t firstIndex = 0, indexCount = 0;
    std::size_t textIndex = 0;  // into DrawList::texts, for Kind::Text
    bool clipped = false;
    Rect clipRect;  // world space, when clipped
    // The sorting order it was drawn at: its canvas layer's, or its renderer's.
    int canvasSortingOrder = 0;
};

// A text to draw: lines in the text's local space (x from the rect's left,
// y of each line's top from the rect's top, downwards), the colour already
// multiplied by tint and group alpha, and the local-to-world matrix.
struct TextDraw {
    TextLayout layout;
    Rect localRect;
    Matrix4x4 localToWorld;
    Color color = Color::white();
    bool rightToLeft = false;
    std::string font;
    // Screen pixels one unit of the text's local space covers where it is
    // drawn: glyphs are rasterised at the font size times this, so text is
    // as sharp on a hi-DPI screen (or a scaled canvas) as at 1:1.
    float pixelScale = 1;
};

struct DrawList {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<TextDraw> texts;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        texts.clear();
    }
};

// Collects one graphic's mesh in its local space.
class VertexHelper {
  public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(Vector3 position, Color color, Vector2 uv) {
        vertices_.push_back({position, color, uv});
    }
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(static_cast<std::uint32_t>(a));
        indices_.push_back(static_cast<std::uint32_t>(b));
        indices_.push_back(static_cast<std::uint32_t>(c));
    }
    // Four corners in order; two triangles.
    void AddQuad(const UIVertex (&quad)[4]) {
        int start = currentVertCount();
        for (const UIVertex& v : quad) AddVert(v);
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    std::vector<UIVertex>& vertices() { return vertices_; }
    std::vector<std::uint32_t>& indices() { return indices_; }

  private:
    std::vector<UIVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace Engine
