// Texts under a mask, on a canvas drawn in pixels and on one seen through a
// perspective camera: a text the mask hides wholly draws nothing and leaves
// every other command of the list whole; a text the mask shows keeps its
// glyphs whichever way the canvas is drawn.

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/text_metrics.h"
#include "engine/system/texture2d.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;

// Draws every text as one quad over its rect.
class QuadMetrics : public FixedAdvanceTextMetrics {
  public:
    std::shared_ptr<Texture2D> MeshText(const TextDraw& text, VertexHelper& mesh) const override {
        const Rect& r = text.localRect;
        const UIVertex quad[4] = {{Vector3(r.xMin(), r.yMin(), 0), text.color, {0, 0}},
                                  {Vector3(r.xMin(), r.yMax(), 0), text.color, {0, 1}},
                                  {Vector3(r.xMax(), r.yMax(), 0), text.color, {1, 1}},
                                  {Vector3(r.xMax(), r.yMin(), 0), text.color, {1, 0}}};
        mesh.AddQuad(quad);
        return atlas;
    }
    std::shared_ptr<Texture2D> atlas = std::make_shared<Texture2D>(1, 1);
};

class MaskedText : public UITest::UIFixture {
  protected:
    // A canvas over a 400 x 400 screen, through a camera when asked; under
    // it a backdrop, a masked view with a text inside and one outside it,
    // and a footer drawn after them.
    void Build(bool throughCamera) {
        TextMetrics::Set(std::make_shared<QuadMetrics>());
        Screen::SetResolution(400, 400);
        RectTransform* root = MakeRect("canvas");
        auto* canvas = root->sceneObject()->AddComponent<Canvas>();
        if (throughCamera) {
            auto* camera = SceneObject::Create("camera")->AddComponent<Camera>();
            camera->setFieldOfView(40);
            canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
            canvas->setWorldCamera(camera);
            canvas->setPlaneDistance(100);
        }
        Canvas::ForceUpdateCanvases();
        backdrop = MakeRect("backdrop", root, {300, 300})->sceneObject()->AddComponent<Image>();
        RectTransform* view = MakeRect("view", root, {200, 100});
        view->sceneObject()->AddComponent<Image>();
        view->sceneObject()->AddComponent<RectMask2D>();
        shown = MakeText("shown", view, {0, 0});
        hidden = MakeText("hidden", view, {0, 150});
        footer = MakeRect("footer", root, {100, 20})->sceneObject()->AddComponent<Image>();
        Canvas::ForceUpdateCanvases();
    }
    static Text* MakeText(const std::string& name, Transform* parent, Vector2 at) {
        RectTransform* r = MakeRect(name, parent, {180, 40});
        r->setAnchoredPosition(at);
        auto* t = r->sceneObject()->AddComponent<Text>();
        t->setText("Lighthouse");
        return t;
    }
    const DrawCommand* Of(const DrawList& list, const Graphic* g) {
        for (const DrawCommand& c : list.commands)
            if (c.graphic == g) return &c;
        return nullptr;
    }

    Image* backdrop = nullptr;
    Image* footer = nullptr;
    Text* shown = nullptr;
    Text* hidden = nullptr;
};

TEST_F(MaskedText, AHiddenTextLeavesTheListWhole) {
    for (bool throughCamera : {false, true}) {
        SCOPED_TRACE(throughCamera ? "through a camera" : "in pixels");
        TearDown();
        SetUp();
        Build(throughCamera);
        DrawList list;
        Canvas::BuildDrawList(list);
        for (const DrawCommand& c : list.commands)
            EXPECT_LE(std::size_t(c.firstIndex) + c.indexCount, list.indices.size()) << c.graphic->name();
        for (const Graphic* g : {static_cast<const Graphic*>(backdrop), static_cast<const Graphic*>(footer)}) {
            const DrawCommand* c = Of(list, g);
            ASSERT_NE(c, nullptr) << g->name();
            EXPECT_EQ(c->indexCount, 6u) << g->name();
        }
        const DrawCommand* text = Of(list, shown);
        ASSERT_NE(text, nullptr);
        EXPECT_GT(text->indexCount, 0u);
        EXPECT_TRUE(text->clipped);
        const DrawCommand* gone = Of(list, hidden);
        EXPECT_TRUE(!gone || gone->indexCount == 0);
        TextMetrics::ResetForTests();
    }
}

}  // namespace
