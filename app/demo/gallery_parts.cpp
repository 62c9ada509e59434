/*
 * Supplies the scene-building helpers and code-drawn sprites that the gallery pages are made from.
 * The rect helpers create an object, parent it and set its anchors; the label and image helpers go
 * through Place and add their component to the object it made. Sprites are rasterised from
 * distance functions on first request and kept in one shared cache, which hands out raw pointers.
 * ForgetPictures empties that cache, and the next request draws the picture again.
 */
#include "app/demo/gallery_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "engine/ui/event_system.h"

namespace Engine::GalleryParts {

namespace {

// Coverage of a pixel by a shape given as a signed distance (negative inside).
float Coverage(float distance) {
    // The edge fades over one pixel: a distance of 0 gives 0.5, -0.5 or less gives 1, and 0.5 or
    // more gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

std::shared_ptr<Texture2D> Draw(int w, int h, float (*alpha)(float x, float y, int w, int h),
                                Color (*tone)(int x, int y) = nullptr) {
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = tone ? tone(x, y) : Color(1, 1, 1, 1);
            // The shape is sampled at the pixel's centre, hence the half; tone gets the whole
            // pixel indices instead.
            c.a *= alpha(float(x) + 0.5f, float(y) + 0.5f, w, h);
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

struct Pictures {
    Ref<Sprite> rounded, ring, checker, dot;
};
Pictures& P() {
    static Pictures p;
    return p;
}

}  // namespace

RectTransform* MakeCanvas(Color background) {
    SceneObject* root = SceneObject::Create("Gallery canvas");
    auto* r = root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    Canvas::ForceUpdateCanvases();
    // Place pins the background to the lower left corner at a fixed size, so it keeps the screen
    // size read here. It takes no raycasts, so it never counts as a pointer hit.
    Plain(r, Rect(0, 0, float(Screen::width()), float(Screen::height())), background)
        ->setRaycastTarget(false);
    if (!EventSystem::current()) SceneObject::Create("Event system")->AddComponent<EventSystem>();
    return r;
}

RectTransform* Place(const std::string& name, Transform* parent, Rect r) {
    auto* t = SceneObject::Create(name)->AddComponent<RectTransform>();
    t->SetParent(parent, false);
    // With both anchors and the pivot on the lower left corner, the size delta is the size itself
    // and the anchored position is the rect's own corner: Rect(10, 20, 100, 30) covers x 10 to 110
    // and y 20 to 50 of the parent.
    t->setAnchorMin({0, 0});
    t->setAnchorMax({0, 0});
    t->setPivot({0, 0});
    t->setSizeDelta(r.size());
    t->setAnchoredPosition(r.position());
    return t;
}

RectTransform* Fill(const std::string& name, Transform* parent, Vector4 inset) {
    auto* t = SceneObject::Create(name)->AddComponent<RectTransform>();
    t->SetParent(parent, false);
    t->setAnchorMin({0, 0});
    t->setAnchorMax({1, 1});
    t->setPivot({0.5f, 0.5f});
    t->setOffsetMin({inset.x, inset.y});
    // The upper offset is measured from the parent's upper right corner, so the insets are
    // negated. In a 200 by 100 parent, inset (10, 5, 20, 15) leaves x 10 to 180 and y 5 to 85.
    t->setOffsetMax({-inset.z, -inset.w});
    return t;
}

Text* Label(Transform* parent, Rect r, const std::string& s, int size, TextAnchor align,
            Color color) {
    auto* t = Place("Label", parent, r)->sceneObject()->AddComponent<Text>();
    t->setText(s);
    t->setFontSize(size);
    t->setAlignment(align);
    t->setColor(color);
    // Lets the pointer reach the control a label lies on.
    t->setRaycastTarget(false);
    return t;
}

Image* Panel(Transform* parent, Rect r, Color color) {
    auto* i = Place("Panel", parent, r)->sceneObject()->AddComponent<Image>();
    i->setSprite(RoundedSprite());
    i->setType(Image::Type::Sliced);
    i->setColor(color);
    return i;
}

Image* Plain(Transform* parent, Rect r, Color color) {
    auto* i = Place("Plain", parent, r)->sceneObject()->AddComponent<Image>();
    i->setColor(color);
    return i;
}

Sprite* RoundedSprite() {
    if (!P().rounded) {
        auto t = Draw(32, 32, [](float x, float y, int, int) {
            // Measures from the nearest point of the inner square 10..22. The corner pixel at
            // (0.5, 0.5) is 13.4 away and stays clear; (0.5, 16) is 9.5 away and is fully covered.
            float cx = std::clamp(x, 10.0f, 22.0f), cy = std::clamp(y, 10.0f, 22.0f);
            return Coverage(std::hypot(x - cx, y - cy) - 10);
        });
        P().rounded = Sprite::Create(t, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 100, 0,
                                     SpriteMeshType::FullRect, Vector4(12, 12, 12, 12));
    }
    return P().rounded.get();
}

Sprite* RingSprite() {
    if (!P().ring) {
        auto t = Draw(128, 128, [](float x, float y, int, int) {
            float d = std::hypot(x - 64, y - 64);
            // The smaller coverage keeps only what is inside radius 62 and outside radius 48, a
            // band 14 pixels wide.
            return std::min(Coverage(d - 62), Coverage(48 - d));
        });
        P().ring = Sprite::Create(t, Rect(0, 0, 128, 128), {0.5f, 0.5f});
    }
    return P().ring.get();
}

Sprite* CheckerSprite() {
    if (!P().checker) {
        auto t = Draw(
            16, 16, [](float, float, int, int) { return 1.0f; },
            [](int x, int y) {
                return ((x / 8) + (y / 8)) % 2 ? Color(0.30f, 0.68f, 0.96f, 1)
                                               : Color(0.94f, 0.95f, 0.97f, 1);
            });
        P().checker = Sprite::Create(t, Rect(0, 0, 16, 16), {0.5f, 0.5f});
    }
    return P().checker.get();
}

Sprite* DotSprite() {
    if (!P().dot) {
        auto t = Draw(16, 16, [](float x, float y, int, int) {
            return Coverage(std::hypot(x - 8, y - 8) - 7);
        });
        P().dot = Sprite::Create(t, Rect(0, 0, 16, 16), {0.5f, 0.5f});
    }
    return P().dot.get();
}

void ForgetPictures() {
    // Drops all four references at once; each getter's null test then triggers a redraw.
    P() = Pictures{};
}

}  // namespace Engine::GalleryParts
