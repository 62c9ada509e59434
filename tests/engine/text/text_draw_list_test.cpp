// The draw list holds a text's final glyph mesh, mesh effects applied, so a
// renderer reads only the list: no scene object, no shaper.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/system/texture2d.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/system/screen.h"
#include "engine/ui/text.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

class TextDrawList : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetResolution(200, 100);
        SceneObject* root = SceneObject::Create("canvas");
        canvasRect = root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        TextMetrics::ResetForTests();
        Screen::ResetForTests();
    }

    Text* AddText(const std::string& content, Transform* parent, Vector3 position = {}) {
        SceneObject* o = SceneObject::Create("text");
        auto* r = o->AddComponent<RectTransform>();
        r->SetParent(parent, false);
        r->setSizeDelta({200, 40});
        r->setLocalPosition(position);
        auto* t = o->AddComponent<Text>();
        t->setText(content);
        t->setFontSize(20);
        return t;
    }

    const DrawCommand& CommandOf(const Text* text) {
        Canvas::ForceUpdateCanvases();
        Canvas::BuildDrawList(list);
        for (const DrawCommand& c : list.commands)
            if (c.graphic == text) return c;
        ADD_FAILURE() << "no command for the text";
        static DrawCommand none;
        return none;
    }

    // The glyph indices the list holds for the text: none when it has no
    // command at all (left out as wholly outside its mask).
    std::uint32_t GlyphIndicesOf(const Text* text) {
        Canvas::ForceUpdateCanvases();
        Canvas::BuildDrawList(list);
        std::uint32_t indices = 0;
        for (const DrawCommand& c : list.commands)
            if (c.graphic == text) indices += c.indexCount;
        return indices;
    }

    RectTransform* canvasRect = nullptr;
    DrawList list;
};

TEST_F(TextDrawList, ShapedTextCarriesItsGlyphQuadsInWorldSpaceFromTheAtlas) {
    ShapingTextMetrics::Install();
    Text* text = AddText("Hi", canvasRect);
    const DrawCommand& c = CommandOf(text);
    EXPECT_EQ(c.kind, DrawCommand::Kind::Text);
    ASSERT_EQ(c.indexCount, 12u);  // two glyphs, two triangles each
    EXPECT_EQ(c.texture, TextShaper::Shared().fonts().atlas().texture());
    ASSERT_LE(std::size_t(c.firstIndex) + c.indexCount, list.indices.size());
    // The glyphs sit inside the text's rect on the screen.
    Rect world = text->rectTransform()->rect();
    Vector3 centre = text->rectTransform()->localToWorldMatrix().MultiplyPoint3x4(Vector3(0, 0, 0));
    for (std::uint32_t k = 0; k < c.indexCount; ++k) {
        const UIVertex& v = list.vertices[list.indices[c.firstIndex + k]];
        EXPECT_LE(std::abs(v.position.x - centre.x), world.width / 2 + 1);
        EXPECT_LE(std::abs(v.position.y - centre.y), world.height / 2 + 1);
    }
}

// Each glyph quad of a text of several lines samples its glyph in the
// texture the command names, also when the atlas fills up and starts over
// while a later line is placed (glyphs of many large sizes fill it).
TEST_F(TextDrawList, EveryLineSamplesTheTextureTheTextIsDrawnWith) {
    ShapingTextMetrics::Install();
    Text* text = AddText("Q\nWERTYUIOP", canvasRect);
    text->setHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    text->setVerticalOverflow(Text::VerticalWrapMode::Overflow);
    const GlyphAtlas& atlas = TextShaper::Shared().fonts().atlas();
    int startsOver = 0;
    for (int size = 120; size < 400; size += 7) {
        SCOPED_TRACE(size);
        text->setFontSize(size);
        const int generation = atlas.generation();
        const DrawCommand& c = CommandOf(text);
        startsOver += atlas.generation() != generation;
        ASSERT_TRUE(c.texture);
        ASSERT_EQ(c.indexCount, 10u * 6u);
        const Texture2D& texture = *c.texture;
        // Four vertices a quad, its corners' UVs spanning the glyph.
        for (std::uint32_t q = 0; q < c.indexCount; q += 6) {
            float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
            for (std::uint32_t k = q; k < q + 6; ++k) {
                const Vector2 uv = list.vertices[list.indices[c.firstIndex + k]].uv0;
                u0 = std::min(u0, uv.x), v0 = std::min(v0, uv.y);
                u1 = std::max(u1, uv.x), v1 = std::max(v1, uv.y);
            }
            const int x0 = int(u0 * texture.width()), y0 = int(v0 * texture.height());
            const int w = std::max(1, int((u1 - u0) * texture.width()));
            const int h = std::max(1, int((v1 - v0) * texture.height()));
            bool inked = false;
            for (const Color32& p : texture.GetPixels32(x0, y0, w, h)) inked = inked || p.a > 0;
            EXPECT_TRUE(inked) << "glyph " << q / 6 << " samples an empty place";
        }
    }
    EXPECT_GE(startsOver, 3) << "the atlas should have filled up several times";
}

TEST_F(TextDrawList, MeshEffectsOfTheTextsObjectAreApplied) {
    ShapingTextMetrics::Install();
    Text* text = AddText("Hi", canvasRect);
    std::uint32_t plain = CommandOf(text).indexCount;
    text->sceneObject()->AddComponent<Shadow>();
    EXPECT_EQ(CommandOf(text).indexCount, 2 * plain);
}

TEST_F(TextDrawList, NoGlyphsWithoutShapingMetricsOrOutsideTheMask) {
    // The fixed-advance metrics lay text out but have no glyphs to draw.
    Text* unshaped = AddText("Hi", canvasRect);
    const DrawCommand& c = CommandOf(unshaped);
    EXPECT_EQ(c.indexCount, 0u);
    EXPECT_FALSE(c.texture);
    ASSERT_LT(c.textIndex, list.texts.size());
    EXPECT_FALSE(list.texts[c.textIndex].layout.lines.empty());

    ShapingTextMetrics::Install();
    SceneObject* maskObject = SceneObject::Create("mask");
    auto* mask = maskObject->AddComponent<RectTransform>();
    mask->SetParent(canvasRect, false);
    mask->setSizeDelta({200, 40});
    maskObject->AddComponent<RectMask2D>();
    Text* inside = AddText("Hi", mask);
    Text* outside = AddText("Hi", mask, Vector3(0, 300, 0));
    EXPECT_GT(CommandOf(inside).indexCount, 0u);
    EXPECT_EQ(GlyphIndicesOf(outside), 0u);
}

}  // namespace
