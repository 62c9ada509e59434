/*
 * Turns a text component's fields into a layout, answers size and link queries from it, and writes
 * glyphs into the draw list. Settings gathers the inputs and LayOutText does the arranging with
 * the installed metrics. Drawing and link lookup share a cached layout through Layout, while the
 * preferred sizes are measured anew at each call. AppendTo records one text and one command, with
 * AppendGlyphs filling in the mesh between the two when the text is not culled. Fonts are referred
 * to by name, with their files kept in a table shared by the whole process.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>

#include "engine/scene/scriptable_object.h"
#include "engine/ui/component_walk.h"

namespace Engine {

namespace {
std::map<std::string, std::string>& FontFiles() {
    static std::map<std::string, std::string> files;
    return files;
}
}  // namespace

Font* Font::Create(std::string name, std::string path) {
    Font* f = CreateAsset<Font>();
    // Runs before the name is moved away below. A font made without a path leaves an earlier file
    // under that name in place.
    if (!path.empty()) FontFiles()[name] = path;
    f->setName(std::move(name));
    f->path_ = std::move(path);
    return f;
}

std::string Font::FileFor(const std::string& name) {
    auto it = FontFiles().find(name);
    return it == FontFiles().end() ? std::string() : it->second;
}

TextLayoutSettings Text::Settings(bool wrap) const {
    TextLayoutSettings s;
    if (Font* f = font()) s.font = f->name();
    s.fontSize = static_cast<float>(fontSize_);
    s.fontStyle = fontStyle_;
    s.richText = richText_;
    s.wrap = wrap;
    s.breakLongWords = breakLongWords_;
    // With no rect transform the width and height keep the defaults of the settings.
    if (RectTransform* r = rectTransform()) {
        s.width = r->rect().width;
        s.height = r->rect().height;
    }
    s.lineSpacing = lineSpacing_;
    s.alignment = static_cast<int>(alignment_);
    return s;
}

int Text::FindLinkAt(Vector2 localPoint) const {
    const RectTransform* r = rectTransform();
    if (!r) return -1;
    const Rect area = r->rect();
    const float x = localPoint.x - area.xMin();
    // Layout lines count downwards from the top of the rect, while local space counts upwards.
    // With yMax at 50, a point at y 30 lies 20 below the top.
    const float below = area.yMax() - localPoint.y;
    for (const TextLine& line : Layout().lines) {
        if (below < line.y || below > line.y + line.height) continue;
        for (const TextRun& run : line.runs) {
            const float left = line.x + run.x;
            if (run.link >= 0 && x >= left && x <= left + run.width) return run.link;
        }
    }
    return -1;
}

TextLayout Text::Layout() const {
    TextLayoutSettings settings = Settings(hWrap_ == HorizontalWrapMode::Wrap);
    std::uint64_t metrics = TextMetrics::generation();
    // The cache holds only while the text, the settings (rect size included) and the metrics
    // generation all match. A new field that affects layout must go into the settings, or a stale
    // layout is returned.
    if (!drawnValid_ || drawnMetrics_ != metrics || drawnText_ != text_ ||
        !(drawnSettings_ == settings)) {
        drawnLayout_ = LayOutText(text_, settings, TextMetrics::current());
        drawnText_ = text_;
        drawnSettings_ = std::move(settings);
        drawnMetrics_ = metrics;
        drawnValid_ = true;
    }
    return drawnLayout_;
}

float Text::preferredWidth() const {
    return LayOutText(text_, Settings(false), TextMetrics::current()).width;
}

float Text::preferredHeight() const {
    return LayOutText(text_, Settings(hWrap_ == HorizontalWrapMode::Wrap), TextMetrics::current())
        .height;
}

void Text::AppendTo(DrawList& out, Color multiplied, bool clipped, Rect clip) const {
    RectTransform* r = rectTransform();
    if (!r || text_.empty()) return;
    TextDraw td;
    td.layout = Layout();
    td.localRect = r->rect();
    td.localToWorld = r->localToWorldMatrix();
    td.color = color() * multiplied;
    // Not among the layout settings: changing it alone does not lay the text out again, and it
    // goes along with each draw instead.
    td.rightToLeft = rightToLeft_;
    if (Font* f = font()) td.font = f->name();
    // One local unit across, as it lands on the screen (through the camera, if any).
    {
        Vector3 o = td.localToWorld.MultiplyPoint3x4(Vector3(0, 0, 0));
        Vector3 x = td.localToWorld.MultiplyPoint3x4(Vector3(1, 0, 0));
        Vector3 y = td.localToWorld.MultiplyPoint3x4(Vector3(0, 1, 0));
        if (Canvas* c = canvas()) {
            o = c->WorldToScreen(o), x = c->WorldToScreen(x), y = c->WorldToScreen(y);
            // Screen depth must not add to the lengths measured next.
            o.z = x.z = y.z = 0;
        }
        // The longer of the two projected unit axes, so a local unit covering 2 by 3 pixels gives
        // 3. A degenerate or tiny scale leaves the default, and large ones stop at 16.
        float scale = std::max((x - o).magnitude(), (y - o).magnitude());
        if (std::isfinite(scale) && scale > 0.01f) td.pixelScale = std::min(scale, 16.f);
    }
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.graphic = this;
    cmd.source = this;
    // The index the text will get when it is pushed below; nothing may be added to the texts in
    // between.
    cmd.textIndex = out.texts.size();
    cmd.clipped = clipped;
    cmd.clipRect = clip;
    // Empty until glyphs are appended: a projected layer reshapes the list
    // from each command's first index on, so it must point at the list's end.
    cmd.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    // The clip is in screen pixels: it compares with world corners only on a
    // canvas drawn in pixels. Through a camera the layer has culled a text
    // wholly outside its mask on screen already.
    const Canvas* c = canvas();
    const bool projected = c && c->rootCanvas()->projection();
    if (!clipped || projected || !OutsideClip(td, clip)) AppendGlyphs(td, out, cmd);
    out.texts.push_back(std::move(td));
    out.commands.push_back(std::move(cmd));
}

// Compares the bounding box of the four transformed corners with the clip, so a rotated rect may
// be kept although it lies outside, but one that overlaps is not dropped. Merely touching an edge
// counts as outside.
bool Text::OutsideClip(const TextDraw& td, const Rect& clip) {
    const Rect& r = td.localRect;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector3 corner : {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
                           Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)}) {
        Vector3 p = td.localToWorld.MultiplyPoint3x4(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
        y1 = std::max(y1, p.y);
    }
    return x1 <= clip.xMin() || x0 >= clip.xMax() || y1 <= clip.yMin() || y0 >= clip.yMax();
}

void Text::AppendGlyphs(const TextDraw& td, DrawList& out, DrawCommand& cmd) const {
    // The glyphs in local space, so that the text's shadow and outline work on
    // them as on any graphic's mesh; the helper keeps its storage between texts.
    thread_local VertexHelper local;
    local.Clear();
    std::shared_ptr<Texture2D> texture = TextMetrics::current().MeshText(td, local);
    // Metrics without a mesh leave the command with no indices; the caller still records the text
    // and its layout.
    if (!texture) return;
    UIDetail::ForEachLive<BaseMeshEffect>(sceneObject(),
                                          [&](BaseMeshEffect* e) { e->ModifyMesh(local); });
    if (local.currentIndexCount() == 0) return;
    // Local indices start at 0, so they shift by the vertices already in the list: with 100 there,
    // local index 3 becomes 103. It must be read before the new vertices go in.
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (UIVertex v : local.vertices()) {
        v.position = td.localToWorld.MultiplyPoint3x4(v.position);
        out.vertices.push_back(v);
    }
    cmd.texture = std::move(texture);
    cmd.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    cmd.indexCount = static_cast<std::uint32_t>(local.indices().size());
    for (std::uint32_t i : local.indices()) out.indices.push_back(base + i);
}

}  // namespace Engine
