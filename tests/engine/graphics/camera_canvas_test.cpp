// Canvases seen through a camera: drawn through its projection, hit along
// its rays, placed in front of it, and seen or not by the visibility notice.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/visibility.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

class CameraCanvases : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetResolution(400, 400);
        events = SceneObject::Create("events")->AddComponent<EventSystem>();
        camera = SceneObject::Create("camera")->AddComponent<Camera>();
    }
    void TearDown() override {
        Screen::ResetForTests();
        SceneFixture::TearDown();
    }
    // A world canvas of 400 x 400 units at a hundredth of a unit each (4 x 4
    // in the world), centred at the point, with a full-size image.
    Canvas* WorldCanvas(Vector3 at, Quaternion turn = Quaternion::identity()) {
        SceneObject* o = SceneObject::Create("world canvas");
        auto* r = o->AddComponent<RectTransform>();
        r->setSizeDelta({400, 400});
        r->setLocalScale(Vector3(0.01f, 0.01f, 0.01f));
        r->setPosition(at);
        r->setRotation(turn);
        auto* c = o->AddComponent<Canvas>();
        c->setRenderMode(RenderMode::WorldSpace);
        c->setWorldCamera(camera);
        o->AddComponent<GraphicRaycaster>();
        auto* face = SceneObject::Create("face")->AddComponent<RectTransform>();
        face->SetParent(r, false);
        face->setSizeDelta({400, 400});
        face->sceneObject()->AddComponent<Image>();
        Canvas::ForceUpdateCanvases();
        return c;
    }
    SceneObject* Hit(Vector2 p) {
        std::vector<RaycastResult> hits;
        events->RaycastAll(p, hits);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }
    // The screen bounds of the list's vertices.
    static Rect Drawn(const DrawList& list) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const UIVertex& v : list.vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }

    EventSystem* events = nullptr;
    Camera* camera = nullptr;
};

// Looking along +z from the origin. Orthographic, 4 units tall: the canvas
// fills the screen at any distance. Perspective at 90 degrees: at 2 units
// away a 4-unit canvas fills it, at 4 units half of it.
TEST_F(CameraCanvases, AWorldCanvasIsDrawnAndHitThroughItsCamera) {
    struct Case {
        const char* what;
        bool orthographic;
        float distance;
        Rect covered;
    };
    const Case cases[] = {
        {"orthographic", true, 10, {0, 0, 400, 400}},
        {"perspective, near", false, 2, {0, 0, 400, 400}},
        {"perspective, far", false, 4, {100, 100, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        camera->setOrthographic(c.orthographic);
        camera->setOrthographicSize(2);
        camera->setFieldOfView(90);
        WorldCanvas({0, 0, c.distance});
        DrawList list;
        Canvas::BuildDrawList(list);
        Rect drawn = Drawn(list);
        EXPECT_NEAR(drawn.xMin(), c.covered.xMin(), 0.01f);
        EXPECT_NEAR(drawn.yMin(), c.covered.yMin(), 0.01f);
        EXPECT_NEAR(drawn.xMax(), c.covered.xMax(), 0.01f);
        EXPECT_NEAR(drawn.yMax(), c.covered.yMax(), 0.01f);
        ASSERT_NE(Hit({c.covered.xMin() + 2, c.covered.yMin() + 2}), nullptr);
        EXPECT_EQ(Hit({c.covered.xMin() + 2, c.covered.yMin() + 2})->name(), "face");
        if (c.covered.xMin() > 0) {
            EXPECT_EQ(Hit({c.covered.xMin() - 2, 200}), nullptr);
        }
    }
}

// A canvas turned about its vertical axis, as a deck box flips: through a
// perspective camera its near edge is taller than its far edge, and the
// pointer hits it where it is drawn, not where it would be flat.
TEST_F(CameraCanvases, ATurnedCanvasLeansInPerspectiveAndIsHitWhereItIsDrawn) {
    camera->setFieldOfView(90);
    WorldCanvas({0, 0, 4}, Quaternion::Euler(Vector3(0, 40, 0)));
    DrawList list;
    Canvas::BuildDrawList(list);
    // One edge turned towards the camera, the other away from it.
    float leftHeight = 0, rightHeight = 0, leftX = 1e30f, rightX = -1e30f;
    for (const UIVertex& v : list.vertices)
        leftX = std::min(leftX, v.position.x), rightX = std::max(rightX, v.position.x);
    for (const UIVertex& v : list.vertices) {
        float height = std::fabs(v.position.y - 200) * 2;
        if (std::fabs(v.position.x - leftX) < 0.5f) leftHeight = std::max(leftHeight, height);
        if (std::fabs(v.position.x - rightX) < 0.5f) rightHeight = std::max(rightHeight, height);
    }
    EXPECT_GT(std::max(leftHeight, rightHeight), std::min(leftHeight, rightHeight) * 1.3f);
    // Split into many triangles, so that the picture follows the perspective.
    EXPECT_GT(list.indices.size(), 6u * 8);
    EXPECT_EQ(Hit({(leftX + rightX) / 2, 200})->name(), "face");
    EXPECT_EQ(Hit({leftX + 3, 200})->name(), "face");
    EXPECT_EQ(Hit({rightX + 3, 200}), nullptr);
}

TEST_F(CameraCanvases, NothingBehindTheCameraIsDrawnHitOrSeen) {
    camera->setFieldOfView(90);
    Canvas* c = WorldCanvas({0, 0, -4});
    auto* notice = c->transform()->GetChild(0)->sceneObject()->AddComponent<VisibilityNotice>();
    Canvas::ForceUpdateCanvases();
    DrawList list;
    Canvas::BuildDrawList(list);
    EXPECT_TRUE(list.indices.empty());
    EXPECT_EQ(Hit({200, 200}), nullptr);
    EXPECT_FALSE(notice->isVisible());
    // Brought in front, it is.
    c->transform()->setPosition({0, 0, 4});
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(notice->isVisible());
    // Moved aside out of the view, it is not.
    c->transform()->setPosition({20, 0, 4});
    Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(notice->isVisible());
}

// A notice with a margin tells of a rect that is near the screen, not yet
// on it; without one only a rect that reaches the screen is seen.
TEST_F(CameraCanvases, ANoticesMarginSeesARectNearTheScreen) {
    SceneObject* o = SceneObject::Create("overlay canvas");
    auto* root = o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>();
    auto* box = SceneObject::Create("box")->AddComponent<RectTransform>();
    box->SetParent(root, false);
    box->setSizeDelta({50, 50});
    auto* notice = box->sceneObject()->AddComponent<VisibilityNotice>();
    struct Case {
        const char* what;
        Vector2 gap;  // from the screen's edge to the rect's nearer side
        float margin;
        bool seen;
    };
    const Case cases[] = {
        {"on the screen, no margin", {-10, 0}, 0, true},
        {"just off the right, no margin", {30, 0}, 0, false},
        {"just off the right, within the margin", {30, 0}, 40, true},
        {"off the right beyond the margin", {60, 0}, 40, false},
        {"just below, within the margin", {0, 30}, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notice->margin = c.margin;
        // Right of the screen for a horizontal gap, below it for a vertical one.
        box->setAnchoredPosition(c.gap.y != 0 ? Vector2(0, -(200 + 25 + c.gap.y))
                                              : Vector2(200 + 25 + c.gap.x, 0));
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(notice->isVisible(), c.seen);
    }
}

// A screen-space camera canvas sits at its plane distance in front of the
// camera, sized so that its units still map to screen pixels: a full-screen
// image covers the screen, and an element tilted towards the camera grows.
TEST_F(CameraCanvases, AScreenSpaceCameraCanvasFillsTheScreenThroughItsCamera) {
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        TearDown();
        SetUp();
        camera->setOrthographic(orthographic);
        camera->transform()->setPosition({5, 1, -3});
        SceneObject* o = SceneObject::Create("camera canvas");
        auto* root = o->AddComponent<RectTransform>();
        auto* c = o->AddComponent<Canvas>();
        c->setRenderMode(RenderMode::ScreenSpaceCamera);
        c->setWorldCamera(camera);
        c->setPlaneDistance(10);
        o->AddComponent<GraphicRaycaster>();
        Canvas::ForceUpdateCanvases();
        auto* full = SceneObject::Create("full")->AddComponent<RectTransform>();
        full->SetParent(root, false);
        full->setSizeDelta({400, 400});
        full->sceneObject()->AddComponent<Image>();
        auto* card = SceneObject::Create("card")->AddComponent<RectTransform>();
        card->SetParent(root, false);
        card->setSizeDelta({100, 100});
        card->sceneObject()->AddComponent<Image>();
        Canvas::ForceUpdateCanvases();
        card->setPosition({5, 1, 2});  // half-way to the camera
        DrawList list;
        Canvas::BuildDrawList(list);
        ASSERT_EQ(list.commands.size(), 2u);
        Rect fullRect = Drawn(DrawList{{list.vertices.begin(), list.vertices.begin() + 4}, {}, {}, {}});
        EXPECT_NEAR(fullRect.xMin(), 0, 0.05f);
        EXPECT_NEAR(fullRect.xMax(), 400, 0.05f);
        EXPECT_NEAR(fullRect.yMin(), 0, 0.05f);
        EXPECT_NEAR(fullRect.yMax(), 400, 0.05f);
        DrawList cardOnly{{list.vertices.begin() + 4, list.vertices.end()}, {}, {}, {}};
        // Orthographic: 100 pixels wherever it is; perspective: nearer, larger.
        EXPECT_NEAR(Drawn(cardOnly).width, orthographic ? 100 : 200, 0.5f);
        EXPECT_EQ(Hit({200, 200})->name(), "card");
        EXPECT_EQ(Hit({20, 20})->name(), "full");
    }
}

}  // namespace
