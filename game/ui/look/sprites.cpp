/*
 * Keeps drawn shape textures in one process-wide cache and gives each ShapeImage a sprite of its
 * own over a shared texture. A ShapeImage asks for its texture when it is enabled, when its shape
 * is set and before canvases render, and builds a new sprite only if the scale, the shape or the
 * image's sprite has changed. Eviction drops just the cache's reference to a texture.
 */
#include "game/ui/look/sprites.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace Charadix::Look {

namespace {

struct Cache {
    struct Entry {
        DrawnShape drawn;
        // This entry's node in ages. Splicing a list leaves its iterators valid, so a hit can move
        // the node to the front without updating the entry.
        std::list<std::string>::iterator age;
    };
    std::unordered_map<std::string, Entry> entries;
    std::list<std::string> ages;  // most recent first
    std::uint64_t draws = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Rounds to thousandths: 1.50004 and 1.5 both give 1.5, so tiny differences in a scale factor
// neither draw a texture nor replace a sprite.
float Quantised(float k) {
    return std::round(k * 1000.0f) / 1000.0f;
}

}  // namespace

DrawnShape ShapeTextures::Get(const Shape& shape, float pixelsPerUnit) {
    Cache& c = TheCache();
    float k = Quantised(pixelsPerUnit > 0 ? pixelsPerUnit : 1);
    std::string key = shape.Key() + " @" + std::to_string(int(std::lround(k * 1000)));
    if (auto it = c.entries.find(key); it != c.entries.end()) {
        c.ages.splice(c.ages.begin(), c.ages, it->second.age);
        return it->second.drawn;
    }
    DrawnShape drawn = Shapes::Draw(shape, k);
    ++c.draws;
    c.ages.push_front(key);
    c.entries.emplace(key, Cache::Entry{drawn, c.ages.begin()});
    while (c.entries.size() > capacity) {
        // The key is read from the list's last node, so the map entry has to go before the node
        // does. The new entry sits at the front and is not the one dropped.
        c.entries.erase(c.ages.back());
        c.ages.pop_back();
    }
    return drawn;
}

std::uint64_t ShapeTextures::drawCount() {
    return TheCache().draws;
}

std::size_t ShapeTextures::size() {
    return TheCache().entries.size();
}

void ShapeTextures::Clear() {
    TheCache().entries.clear();
    TheCache().ages.clear();
}

Engine::Sprite* MakeSprite(const DrawnShape& drawn, float referencePixelsPerUnit) {
    const auto& t = drawn.texture;
    // The product undoes the drawing scale: at 2 pixels per unit and a reference of 100 the sprite
    // gets 200, so a 128-pixel texture shows 64 units wide.
    return Engine::Sprite::Create(t, Engine::Rect(0, 0, float(t->width()), float(t->height())),
                                  Engine::Vector2(0.5f, 0.5f),
                                  referencePixelsPerUnit * drawn.pixelsPerUnit, 0,
                                  Engine::SpriteMeshType::FullRect, drawn.border);
}

Engine::Image* ShapeImage::image() const {
    return sceneObject()->GetComponent<Engine::Image>();
}

void ShapeImage::SetShape(const Shape& shape) {
    shape_ = shape;
    hasShape_ = true;
    // Makes Refresh miss its early return, which compares scales but not shapes. On an inactive
    // object the shape waits here for OnEnable.
    drawnScale_ = 0;
    Refresh();
}

void ShapeImage::Refresh() {
    // Drawn once it wakes, at the scale of the canvas it wakes under: an
    // image built under a canvas not yet shown (or in a prefab's template)
    // has no scale to draw at yet, and may never be shown.
    if (!hasShape_ || !isActiveAndEnabled()) return;
    Engine::Image* img = image();
    if (!img) return;
    Engine::Canvas* canvas = Engine::Canvas::Find(transform());
    float k = canvas ? canvas->scaleFactor() : 1;
    float reference = canvas ? canvas->referencePixelsPerUnit() : 100;
    k = Quantised(k > 0 ? k : 1);
    Engine::Ref<Engine::Sprite>& current = sprite_;
    // Refresh runs before each canvas render, so the usual case must end here. Comparing the
    // image's sprite as well puts ours back if something else replaced it.
    if (current && drawnScale_ == k && img->sprite() == current.get()) return;
    Engine::Sprite* next = MakeSprite(ShapeTextures::Get(shape_, k), reference);
    img->setSprite(next);
    img->setType(shape_.sliced() ? Engine::Image::Type::Sliced : Engine::Image::Type::Simple);
    // The old sprite goes only after the image holds the new one, so the image is not left with a
    // destroyed sprite.
    Release();
    current = next;
    drawnScale_ = k;
}

void ShapeImage::Release() {
    Engine::Ref<Engine::Sprite>& current = sprite_;
    if (current) Engine::Object::Destroy(current.get());
    current = nullptr;
}

void ShapeImage::OnEnable() {
    if (!listening_) {
        Engine::Canvas::willRenderCanvases().Add({this, &ShapeImage::Refresh});
        listening_ = true;
    }
    Refresh();
}

void ShapeImage::OnDisable() {
    if (listening_) {
        Engine::Canvas::willRenderCanvases().Remove({this, &ShapeImage::Refresh});
        listening_ = false;
    }
}

void ShapeImage::OnDestroy() {
    // May follow an earlier OnDisable; the listening_ flag makes the second call do nothing.
    OnDisable();
    Release();
}

}  // namespace Charadix::Look
