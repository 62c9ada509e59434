// The same screen at 1280 x 720, 1920 x 1080 and 3840 x 2160: the layout
// in canvas units is the same, every position scales exactly, and text is
// rasterised at the drawable's resolution (each texel of the glyph atlas
// lands on one pixel), so it is as sharp at 300% as at 100%.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/system/screen.h"
#include "engine/text/fonts.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/layout_group.h"
#include "tests/engine/sdl/render_support.h"

namespace {

using namespace Engine;

class HighDpi : public RenderTest::CanvasFixture {
  protected:
    struct Frame {
        std::vector<std::array<Vector3, 4>> corners;
        std::vector<Rect> glyphs;     // pixel quads of the text's glyphs
        std::vector<Rect> glyphUvs;   // and their atlas texels
    };
    // A panel with a vertical list of three rows, the last one a text.
    Frame Build(int width, int height, float pixelsPerPoint, bool scaleWithScreen) {
        TearDown();
        SetUp();
        StartCanvas(width, height);
        Screen::setPixelsPerPoint(pixelsPerPoint);
        auto* scaler = canvas->sceneObject()->AddComponent<CanvasScaler>();
        if (scaleWithScreen) {
            scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
            scaler->setReferenceResolution({1280, 720});
        }
        Canvas::ForceUpdateCanvases();
        std::vector<RectTransform*> rects;
        RectTransform* panel = MakeChild("panel", canvasRect, {0.1f, 0.1f}, {0.6f, 0.9f});
        panel->sceneObject()->AddComponent<Image>()->setColor(Color(0.2f, 0.2f, 0.3f, 1));
        auto* list = panel->sceneObject()->AddComponent<VerticalLayoutGroup>();
        list->setPadding(RectOffset{12, 12, 12, 12});
        list->setSpacing(7);
        list->setChildForceExpandHeight(false);
        rects.push_back(panel);
        for (int i = 0; i < 3; ++i) {
            RectTransform* row = MakeChild("row", panel, {0, 0}, {0, 0});
            row->sceneObject()->AddComponent<LayoutElement>()->setPreferredHeight(33.5f);
            if (i < 2)
                row->sceneObject()->AddComponent<Image>();
            else
                text = AddText(row);
            rects.push_back(row);
        }
        Canvas::ForceUpdateCanvases();
        Canvas::ForceUpdateCanvases();
        Frame f;
        for (RectTransform* r : rects) f.corners.push_back(r->GetWorldCorners());
        Canvas::BuildDrawList(drawList);
        float atlas = static_cast<float>(FontLibrary::Shared().atlas().texture()->width());
        for (const DrawCommand& c : drawList.commands) {
            if (c.kind != DrawCommand::Kind::Text) continue;
            for (std::uint32_t i = 0; i + 5 < c.indexCount; i += 6) {
                const UIVertex& lo = drawList.vertices[drawList.indices[c.firstIndex + i]];
                const UIVertex& hi = drawList.vertices[drawList.indices[c.firstIndex + i + 2]];
                f.glyphs.push_back(Rect::MinMaxRect(lo.position.x, lo.position.y, hi.position.x, hi.position.y));
                f.glyphUvs.push_back(Rect::MinMaxRect(lo.uv0.x * atlas, lo.uv0.y * atlas,
                                                      hi.uv0.x * atlas, hi.uv0.y * atlas));
            }
        }
        return f;
    }
    RectTransform* MakeChild(const char* name, Transform* parent, Vector2 lo, Vector2 hi) {
        auto* t = SceneObject::Create(name)->AddComponent<RectTransform>();
        t->SetParent(parent, false);
        t->setAnchorMin(lo);
        t->setAnchorMax(hi);
        t->setOffsetMin({0, 0});
        t->setOffsetMax({0, 0});
        return t;
    }
    Text* AddText(RectTransform* r) {
        auto* t = r->sceneObject()->AddComponent<Text>();
        t->setText("Charadix Ag");
        t->setFontSize(24);
        t->setColor(Color(1, 1, 1, 1));
        return t;
    }
    Text* text = nullptr;
};

TEST_F(HighDpi, TheSameScreenLaysOutTheSameAndTextStaysSharpAtEveryScale) {
    struct Case {
        int width, height;
        float pixelsPerPoint;
        bool scaleWithScreen;
        float k;  // pixels per canvas unit
    };
    const Case cases[] = {
        {1280, 720, 1, false, 1},   {1920, 1080, 1.5f, false, 1.5f}, {3840, 2160, 3, false, 3},
        {1920, 1080, 1, true, 1.5f}, {3840, 2160, 1, true, 3},
    };
    Frame base = Build(1280, 720, 1, false);
    ASSERT_FALSE(base.glyphs.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.scaleWithScreen ? " scaled with the screen" : " hi-DPI"));
        Frame f = Build(c.width, c.height, c.pixelsPerPoint, c.scaleWithScreen);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.k);
        EXPECT_EQ(canvasRect->rect().size(), Vector2(1280, 720));
        ASSERT_EQ(f.corners.size(), base.corners.size());
        for (std::size_t i = 0; i < f.corners.size(); ++i)
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(f.corners[i][k].x, base.corners[i][k].x * c.k, 1e-3f);
                EXPECT_NEAR(f.corners[i][k].y, base.corners[i][k].y * c.k, 1e-3f);
            }
        // The same glyphs, each drawn at the size of its bitmap in the atlas.
        ASSERT_EQ(f.glyphs.size(), base.glyphs.size());
        for (std::size_t i = 0; i < f.glyphs.size(); ++i) {
            EXPECT_NEAR(f.glyphs[i].width, f.glyphUvs[i].width, 0.02f);
            EXPECT_NEAR(f.glyphs[i].height, f.glyphUvs[i].height, 0.02f);
        }
        // Rasterised at k times the size: the capital C is about k times as tall.
        EXPECT_NEAR(f.glyphs[0].height / base.glyphs[0].height, c.k, 0.15f * c.k);
    }
}

}  // namespace
