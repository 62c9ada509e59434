/*
 * Builds the whole sample screen in one pass: background, header, right-to-left line, then a
 * masked list with its rows. The local Place takes screen pixels whatever the parent is, so nested
 * rects are also measured from the screen's lower left corner. The layout is worked out from the
 * Screen size read at the start, so the resolution has to be set before BuildSampleScreen is
 * called. Two textures drawn in code supply the panels and the picture.
 */
#include "app/demo/sample_screen.h"

#include <cmath>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/system/screen.h"
#include "engine/ui/text.h"

namespace Engine {

namespace {

RectTransform* Place(const std::string& name, Transform* parent, Rect r) {
    auto* t = SceneObject::Create(name)->AddComponent<RectTransform>();
    // The parent is set before the position: reparenting this way keeps local values, so a world
    // position set earlier would shift with the parent.
    t->SetParent(parent, false);
    t->setAnchorMin({0, 0});
    t->setAnchorMax({0, 0});
    // Makes the position set below the rect's lower left corner; a centred pivot would move each
    // rect by half its size.
    t->setPivot({0, 0});
    t->setSizeDelta(r.size());
    t->setPosition(Vector3(r.x, r.y, 0));  // screen pixels: the canvas's world space
    return t;
}

// A rounded panel: 48x48, 16-pixel rounded corners with a darker rim.
std::shared_ptr<Texture2D> PanelTexture() {
    auto t = std::make_shared<Texture2D>(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            float cx = std::clamp(float(x) + 0.5f, 16.0f, 32.0f),
                  cy = std::clamp(float(y) + 0.5f, 16.0f, 32.0f);
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            // Distance is taken from the inner square 16..32. The corner pixel is about 21.9 away,
            // so it is skipped and keeps the texture's initial value.
            if (d > 16) continue;
            // The rim is the outer 3 pixels: halfway up the left side, x = 2 lies 13.5 away and is
            // rim, while x = 3 lies 12.5 away and is face.
            bool rim = d > 13;
            t->SetPixel(x, y, rim ? Color(0.20f, 0.25f, 0.45f, 1) : Color(0.93f, 0.94f, 0.98f, 1));
        }
    t->Apply();
    t->setName("Panel");
    return t;
}

// A little picture: sky, sun and hills.
std::shared_ptr<Texture2D> PictureTexture() {
    auto t = std::make_shared<Texture2D>(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            Color c(0.45f, 0.70f, 0.95f - y * 0.004f, 1);
            if (std::hypot(x - 46.0f, y - 34.0f) < 7) c = Color(1, 0.85f, 0.2f, 1);
            // Tested last, so hills cover sun and sky. Their height swings between 8 and 20 rows
            // (14 at x = 0), which stays below the sun's lowest point at 27.
            if (y < 14 + 6 * std::sin(x * 0.15f)) c = Color(0.25f, 0.6f, 0.3f, 1);
            t->SetPixel(x, y, c);
        }
    t->Apply();
    t->setName("Picture");
    return t;
}

Text* AddText(const std::string& name, Transform* parent, Rect r, const std::string& s, int size,
              TextAnchor a, Color c) {
    auto* text = Place(name, parent, r)->sceneObject()->AddComponent<Text>();
    text->setText(s);
    text->setFontSize(size);
    text->setAlignment(a);
    text->setColor(c);
    return text;
}

}  // namespace

// A row count of zero or less leaves the list empty; the rest of the screen is still built.
SampleScreen BuildSampleScreen(int rows) {
    SampleScreen screen;
    SceneObject* root = SceneObject::Create("Sample canvas");
    screen.canvas = root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    float w = float(Screen::width()), h = float(Screen::height());

    Place("Background", screen.canvas, Rect{0, 0, w, h})
        ->sceneObject()
        ->AddComponent<Image>()
        ->setColor(Color(0.12f, 0.14f, 0.22f, 1));

    auto panelTexture = PanelTexture();
    // The 16-pixel border equals the corner radius, so slicing keeps the corners unstretched and
    // only the middle 16 pixels grow.
    Sprite* panelSprite = Sprite::Create(panelTexture, Rect{0, 0, 48, 48}, {0.5f, 0.5f}, 100, 0,
                                         SpriteMeshType::FullRect, Vector4{16, 16, 16, 16});

    // Header panel with a picture and a title.
    auto* header = Place("Header", screen.canvas, Rect{12, h - 112, w - 24, 100})
                       ->sceneObject()
                       ->AddComponent<Image>();
    header->setSprite(panelSprite);
    header->setType(Image::Type::Sliced);
    auto* shadow = header->sceneObject()->AddComponent<Shadow>();
    shadow->setEffectDistance({3, -3});
    shadow->setEffectColor(Color(0, 0, 0, 0.5f));
    // Although the header is the parent, the rect is in screen pixels. At a height of 640 the
    // picture starts at y 540, 12 above the header's lower edge at 528.
    auto* picture = Place("Picture", header->transform(), Rect{24, h - 100, 96, 72})
                        ->sceneObject()
                        ->AddComponent<RawImage>();
    picture->setTexture(PictureTexture());
    // The text starts 16 pixels right of the picture (24 + 96 + 16 = 136) and ends at w - 36, 24
    // inside the header's right edge.
    AddText("Title", header->transform(), Rect{136, h - 64, w - 172, 40},
            "Charadix <b>party</b> words", 22, TextAnchor::MiddleLeft, Color(0.1f, 0.12f, 0.3f, 1));
    AddText("Subtitle", header->transform(), Rect{136, h - 100, w - 172, 36},
            "<color=#c03040>Tilt</color> down to score", 16, TextAnchor::MiddleLeft,
            Color(0.2f, 0.2f, 0.3f, 1));

    // Right-to-left line.
    auto* rtl = AddText("Hebrew", screen.canvas, Rect{12, h - 156, w - 24, 36},
                        "שלום לכולם, hello!", 20, TextAnchor::MiddleRight, Color(1, 1, 1, 1));
    rtl->setRightToLeft(true);
    auto* outline = rtl->sceneObject()->AddComponent<Outline>();
    outline->setEffectColor(Color(0, 0, 0, 1));

    // Scroll list: a masked viewport and its rows.
    float listTop = h - 168, listHeight = listTop - 12;
    // The viewport's top edge is listTop. At a height of 640 it is 460 high, room for ten rows of
    // 44 and part of an eleventh; the mask clips the others.
    auto* viewport = Place("List", screen.canvas, Rect{12, 12, w - 24, listHeight});
    viewport->sceneObject()->AddComponent<RectMask2D>();
    viewport->sceneObject()->AddComponent<Image>()->setColor(Color(0.18f, 0.2f, 0.3f, 1));
    screen.rowHeight = 44;
    // Starts out covering the viewport exactly and is not enlarged for the rows, which run on
    // below it. They are its children, so moving it scrolls them together.
    screen.listContent = Place("Content", viewport, Rect{12, 12, w - 24, listHeight});
    for (int i = 0; i < rows; ++i) {
        // Rows run downwards from listTop. At a height of 640, row 0 has its slot at 428..472 and
        // its panel at 430..470, which leaves 4 pixels between neighbouring panels.
        float y = listTop - (i + 1) * screen.rowHeight;
        auto* row = Place("Row " + std::to_string(i), screen.listContent,
                          Rect{18, y + 2, w - 36, screen.rowHeight - 4})
                        ->sceneObject()
                        ->AddComponent<Image>();
        row->setSprite(panelSprite);
        row->setType(Image::Type::Sliced);
        row->setColor(i % 2 ? Color(0.85f, 0.9f, 1, 1) : Color(1, 0.95f, 0.85f, 1));
        // Labels count from one, and rows 0, 3, 6 and so on add an Arabic word, so the list shows
        // both plain and mixed-direction text.
        AddText("Label", row->transform(), Rect{30, y + 2, w - 60, screen.rowHeight - 4},
                "Word " + std::to_string(i + 1) + (i % 3 == 0 ? "  ·  مرحبا" : ""), 18,
                TextAnchor::MiddleLeft, Color(0.1f, 0.1f, 0.2f, 1));
    }
    Canvas::ForceUpdateCanvases();
    return screen;
}

}  // namespace Engine
