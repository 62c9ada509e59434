/*
 * Checks the numbers that PixelCamera2D, PixelCanvas2D and the static PixelTools2D functions
 * produce on a simulated screen. The camera tests set a resolution, build a camera through the
 * fixture, run a frame so that it starts and fits itself, then read the fitted size and the count
 * of change notices. The snapping and bounds tests call PixelTools2D directly on transforms they
 * place by hand, so they need no frame. Most expected values follow from a grid of 100 pixels to
 * the unit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/errors.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderers.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/screen/pixel_camera_2d.h"
#include "framework/presentation/screen/pixel_tools_2d.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace {

using namespace Tavrix;
using Engine::Vector2;
using Engine::Vector3;

class PixelCamera : public PresentationTest::PresentationFixture {
  protected:
    // A camera and its virtual-resolution component, started by one frame.
    PixelCamera2D* MakeCamera(bool orthographic = true) {
        Engine::SceneObject* o = Engine::SceneObject::Create("camera");
        camera = o->AddComponent<Engine::Camera>();
        camera->setOrthographic(orthographic);
        auto* pixel = o->AddComponent<PixelCamera2D>();
        // Subscribed before the first frame, so the fit made at start is counted: tests expect
        // `changes` to be 1 after one Frame().
        pixel->AddOnChange({this, &PixelCamera::Changed});
        return pixel;
    }
    void Changed() { ++changes; }

    Engine::Camera* camera = nullptr;
    int changes = 0;
};

TEST_F(PixelCamera, LandscapeViewFixesTheVirtualHeight) {
    Engine::Screen::SetResolution(2048, 1536);
    PixelCamera2D* pixel = MakeCamera();
    EXPECT_FALSE(pixel->started());
    Frame();
    EXPECT_TRUE(pixel->started());
    EXPECT_EQ(pixel->camera(), camera);
    EXPECT_FLOAT_EQ(pixel->width(), 2048);
    EXPECT_FLOAT_EQ(pixel->height(), 1536);
    // The virtual height is held at 768 and the width follows the screen's shape: 768 * 2048 /
    // 1536 = 1024.
    EXPECT_FLOAT_EQ(pixel->virtualWidth(), 1024);
    EXPECT_FLOAT_EQ(pixel->virtualHeight(), 768);
    // Half the virtual height in units: 768 / 2 = 384 pixels, at 100 to the unit 3.84.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.84f);
    // Real over virtual height: 1536 / 768 = 2.
    EXPECT_FLOAT_EQ(pixel->pixelsPerViertualPixel(), 2);
    EXPECT_EQ(changes, 1);

    // Nothing changed: no notice, even though the camera is refitted each frame.
    Frames(3);
    EXPECT_EQ(changes, 1);

    // Takes effect inside the setter, with no frame in between: 3.84 * 2 = 7.68. Setting the same
    // scale again must not raise a second notice.
    pixel->setScale(2);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7.68f);
    EXPECT_EQ(changes, 2);
    pixel->setScale(2);
    EXPECT_EQ(changes, 2);

    // A square screen still keeps the height of 768, so the width becomes 768 as well. Unlike the
    // scale, a new resolution is picked up on the next frame.
    Engine::Screen::SetResolution(1024, 1024);
    Frame();
    EXPECT_FLOAT_EQ(pixel->virtualWidth(), 768);
    EXPECT_EQ(changes, 3);
}

TEST_F(PixelCamera, PortraitModeFixesTheVirtualWidth) {
    Engine::Screen::SetResolution(1080, 1920);
    PixelCamera2D* pixel = MakeCamera();
    // Both settings go in before the first frame, so the first fit already uses them. Width is now
    // the fixed side: the height is 540 * 1920 / 1080 = 960, the size 960 / 2 / 100 = 4.8, and a
    // virtual pixel covers 1080 / 540 = 2 real ones.
    pixel->portraitMode = true;
    pixel->targetPixelWidth = 540;
    Frame();
    EXPECT_FLOAT_EQ(pixel->virtualWidth(), 540);
    EXPECT_FLOAT_EQ(pixel->virtualHeight(), 960);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.8f);
    EXPECT_FLOAT_EQ(pixel->pixelsPerViertualPixel(), 2);
}

TEST_F(PixelCamera, APerspectiveCameraMovesBackUntilTheViewFits) {
    Engine::Screen::SetResolution(2048, 1536);
    PixelCamera2D* pixel = MakeCamera(false);
    camera->setFieldOfView(90);
    Frame();
    // Half of 90 degrees: tan 45 = 1, so the distance is the half height.
    EXPECT_NEAR(camera->transform()->localPosition().z, -3.84f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->transform()->localPosition().x, 0);
    EXPECT_EQ(changes, 1);
    // Only x is wrong here, since z already has the fitted value. The camera must still be put
    // back and a notice raised, so a fit has to look at the whole position and not just the
    // distance.
    camera->transform()->setLocalPosition(Vector3(1, 0, -3.84f));
    pixel->UpdateCamera();
    EXPECT_FLOAT_EQ(camera->transform()->localPosition().x, 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(PixelCamera, AWorldSpaceCanvasTakesTheVirtualSize) {
    Engine::Screen::SetResolution(2048, 1536);
    PixelCamera2D* pixel = MakeCamera();
    Engine::SceneObject* o = Engine::SceneObject::Create("canvas");
    // Kept inactive while it is put together, so that the render mode and `targetCamera` are in
    // place when PixelCanvas2D wakes.
    o->SetActive(false);
    auto* rect = o->AddComponent<Engine::RectTransform>();
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->setRenderMode(Engine::RenderMode::WorldSpace);
    auto* scaler = o->AddComponent<Engine::CanvasScaler>();
    auto* pixelCanvas = o->AddComponent<PixelCanvas2D>();
    pixelCanvas->targetCamera = pixel;
    o->SetActive(true);
    Frame();
    EXPECT_EQ(pixelCanvas->canvas(), canvas);
    EXPECT_EQ(pixelCanvas->canvasScaler(), scaler);
    EXPECT_EQ(pixelCanvas->rectTransform(), rect);
    // With both anchors on one point the rect does not stretch with a parent, so its size is
    // exactly the virtual size.
    EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), Vector2(0, 0));
    EXPECT_EQ(rect->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(rect->rect().width, 1024);
    EXPECT_FLOAT_EQ(rect->rect().height, 768);
    // One canvas unit is one virtual pixel, and 1 / 100 turns it into scene units: 768 * 0.01 =
    // 7.68, which is twice the camera's orthographic size of 3.84.
    EXPECT_FLOAT_EQ(rect->localScale().x, 0.01f);
    EXPECT_FLOAT_EQ(scaler->referencePixelsPerUnit(), 100);
    // Equals the camera's real pixels per virtual pixel, 1536 / 768.
    EXPECT_FLOAT_EQ(scaler->dynamicPixelsPerUnit(), 2);

    // Follows the camera while enabled, not after.
    Engine::Screen::SetResolution(1536, 1536);
    Frame();
    EXPECT_FLOAT_EQ(rect->rect().width, 768);
    // Going back to 2048 x 1536 would make the width 1024 again, so a width still at 768 shows
    // that the disabled component no longer follows.
    pixelCanvas->setEnabled(false);
    Engine::Screen::SetResolution(2048, 1536);
    Frame();
    EXPECT_FLOAT_EQ(rect->rect().width, 768);
}

TEST_F(PixelCamera, AScreenSpaceCanvasIsLeftAlone) {
    Engine::Screen::SetResolution(2048, 1536);
    PixelCamera2D* pixel = MakeCamera();
    Engine::SceneObject* o = Engine::SceneObject::Create("canvas");
    o->SetActive(false);
    auto* rect = o->AddComponent<Engine::RectTransform>();
    // The render mode is left at its default. The scale staying at 1, where a world-space canvas
    // gets 0.01, shows that the component passed this one over.
    o->AddComponent<Engine::Canvas>();
    o->AddComponent<PixelCanvas2D>()->targetCamera = pixel;
    o->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(rect->localScale().x, 1);
}

// Pixel snapping.

TEST_F(PixelCamera, SnappingRoundsHalvesToEven) {
    struct Case {
        float x, expected;
    };
    // In grid steps these are 12.5 to 12, 37.5 to 38, -12.5 to -12 and 3.1 to 3. Eighths are exact
    // in binary, so the first three are true ties; a value such as 0.115 would not test the tie
    // rule reliably.
    const Case cases[] = {{0.125f, 0.12f}, {0.375f, 0.38f}, {-0.125f, -0.12f}, {0.031f, 0.03f}};
    for (const Case& c : cases) {
        Engine::Transform* t = Engine::SceneObject::Create("sprite")->transform();
        t->setPosition(Vector3(c.x, c.x, c.x));
        // A scale other than one, to show that snapping a single transform also resets its local
        // scale.
        t->setLocalScale(Vector3(2, 2, 2));
        PixelTools2D::MakePixelPerfect(t, 100);
        EXPECT_FLOAT_EQ(t->position().x, c.expected) << c.x;
        EXPECT_FLOAT_EQ(t->position().z, c.expected) << c.x;
        EXPECT_EQ(t->localScale(), Vector3::one());
    }
}

TEST_F(PixelCamera, ASpriteRendererSnapsWithItsSpritesPixelsPerUnit) {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    Engine::Sprite* sprite =
        Engine::Sprite::Create(texture, Engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 10);
    auto* renderer = Engine::SceneObject::Create("sprite")->AddComponent<Engine::SpriteRenderer>();
    renderer->transform()->setPosition(Vector3(0.25f, 0.375f, 0));
    PixelTools2D::MakePixelPerfect(renderer);
    EXPECT_EQ(renderer->transform()->position(), Vector3(0.25f, 0.375f, 0));  // no sprite yet
    renderer->setSprite(sprite);
    PixelTools2D::MakePixelPerfect(renderer);
    // The sprite was made with 10 pixels per unit, so the grid is 0.1: 0.25 is 2.5 steps, a tie
    // that goes to 2, and 0.375 is 3.75 steps, which goes to 4.
    EXPECT_FLOAT_EQ(renderer->transform()->position().x, 0.2f);
    EXPECT_FLOAT_EQ(renderer->transform()->position().y, 0.4f);
}

TEST_F(PixelCamera, HierarchySnappingPutsEveryObjectOnTheGridWhereItWas) {
    Engine::Transform* top = Engine::SceneObject::Create("top")->transform();
    Engine::Transform* child = Engine::SceneObject::Create("child")->transform();
    Engine::Transform* grandchild = Engine::SceneObject::Create("grandchild")->transform();
    child->SetParent(top);
    grandchild->SetParent(child);
    top->setLocalScale(Vector3(3, 3, 3));
    // World positions, set after parenting and scaling so that neither shifts them. Snapping the
    // top moves it by -0.004 and would drag the grandchild from 0.346 to 0.342, which rounds to
    // 0.34. The expected 0.35 holds only if descendants are snapped from where they stood before
    // their parents moved.
    top->setPosition(Vector3(0.104f, 0, 0));
    child->setPosition(Vector3(0.234f, 0, 0));
    grandchild->setPosition(Vector3(0.346f, 0, 0));
    PixelTools2D::MakePixelPerfectHierarchy(top, 100);
    EXPECT_NEAR(top->position().x, 0.10f, 1e-5f);
    EXPECT_NEAR(child->position().x, 0.23f, 1e-5f);
    EXPECT_NEAR(grandchild->position().x, 0.35f, 1e-5f);
    // Unlike MakePixelPerfect, the hierarchy form keeps the scale.
    EXPECT_FLOAT_EQ(top->localScale().x, 3);
}

TEST_F(PixelCamera, UISnappingRoundsPositionsToWholeUnits) {
    Engine::RectTransform* top = MakeRect("top");
    Engine::RectTransform* child = MakeRect("child", top);
    Engine::Transform* plain = Engine::SceneObject::Create("plain")->transform();
    Engine::Transform* belowPlain = Engine::SceneObject::Create("below")->transform();
    plain->SetParent(top);
    belowPlain->SetParent(plain);
    top->setLocalPosition(Vector3(10.4f, 2.5f, 0.3f));
    // The top moves by (-0.4, -0.5), which would carry this child to (12.2, 7) and round it to
    // (12, 7). The expected (13, 8) comes from its own world position. Depth is left as it was.
    child->setPosition(Vector3(12.6f, 7.5f, 0.7f));
    plain->setPosition(Vector3(20.2f, 30.7f, 0));
    belowPlain->setPosition(Vector3(40.25f, 50.25f, 0));

    PixelTools2D::MakePixelPerfectHierarchyUI(top);
    EXPECT_EQ(top->position(), Vector3(10, 2, 0.3f));
    EXPECT_NEAR(child->position().x, 13, 1e-4f);
    EXPECT_NEAR(child->position().y, 8, 1e-4f);
    EXPECT_NEAR(child->position().z, 0.7f, 1e-4f);
    // Not a rect: put back where it was, not snapped, and not descended into.
    EXPECT_NEAR(plain->position().x, 20.2f, 1e-4f);
    EXPECT_NEAR(plain->position().y, 30.7f, 1e-4f);
    EXPECT_NEAR(belowPlain->position().x, 40.25f, 1e-4f);

    Engine::RectTransform* single = MakeRect("single");
    single->setLocalPosition(Vector3(3.5f, -2.5f, 0.25f));
    PixelTools2D::MakePixelPerfectUI(single);
    // Ties go to even here too: 3.5 to 4 and -2.5 to -2, with z untouched.
    EXPECT_EQ(single->localPosition(), Vector3(4, -2, 0.25f));
}

// Bounds.

class HierarchyBounds : public PixelCamera {
  protected:
    // Lays out three rects whose edges tell them apart: the top spans -50 to 50 on both axes, the
    // child x 90 to 110 and y -10 to 10, the grandchild x 95 to 105 and y 195 to 205. So a maximum
    // x of 110 means the child was counted, and a maximum y of 205 the grandchild.
    void SetUp() override {
        PixelCamera::SetUp();
        top = MakeRect("top", nullptr, {100, 100});
        child = MakeRect("child", top, {20, 20});
        child->setAnchoredPosition({100, 0});
        grandchild = MakeRect("grandchild", child, {10, 10});
        grandchild->setAnchoredPosition({0, 200});
    }
    Engine::RectTransform *top = nullptr, *child = nullptr, *grandchild = nullptr;
};

TEST_F(HierarchyBounds, DepthLimitAndInactiveChildrenDecideWhatCounts) {
    struct Case {
        int deepLimit;
        bool childActive, withInactive;
        Vector3 min, max;
    };
    // A limit of 0 takes the top alone, 1 adds its children, and -1 sets no limit.
    const Case cases[] = {
        {0, true, false, {-50, -50, 0}, {50, 50, 0}},
        {1, true, false, {-50, -50, 0}, {110, 50, 0}},
        {-1, true, false, {-50, -50, 0}, {110, 205, 0}},
        {2, true, false, {-50, -50, 0}, {110, 205, 0}},
        // An excluded child's descendants are not visited.
        {-1, false, false, {-50, -50, 0}, {50, 50, 0}},
        {-1, false, true, {-50, -50, 0}, {110, 205, 0}},
    };
    for (const Case& c : cases) {
        // Set on each pass because the rows share the same objects.
        child->sceneObject()->SetActive(c.childActive);
        Engine::Bounds b = PixelTools2D::GetHierarchyBounds(top, c.deepLimit, c.withInactive);
        EXPECT_EQ(b.min(), c.min) << c.deepLimit;
        EXPECT_EQ(b.max(), c.max) << c.deepLimit;
    }
}

TEST_F(HierarchyBounds, RelativeBoundsAndTheInactiveTop) {
    // Moved far from the origin so that bounds in the top's own space, still centred on 0, cannot
    // be mistaken for world bounds.
    top->setPosition(Vector3(1000, 0, 0));
    Engine::Bounds own = PixelTools2D::GetRelativeBounds(top, top);
    EXPECT_EQ(own.center, Vector3(0, 0, 0));
    EXPECT_EQ(own.size(), Vector3(100, 100, 0));
    Engine::Bounds inTop = PixelTools2D::GetHierarchyBounds(top, top, 1, false);
    EXPECT_EQ(inTop.max(), Vector3(110, 50, 0));
    // A null reference space means the world: the child's centre is at 1100, so it starts at 1090.
    Engine::Bounds world = PixelTools2D::GetRelativeBounds(child, nullptr);
    EXPECT_EQ(world.min(), Vector3(1090, -10, 0));

    top->sceneObject()->SetActive(false);
    // Nothing counts when the top itself is inactive. The result is an empty box at the world
    // origin, not at the top's position of 1000.
    Engine::Bounds none = PixelTools2D::GetHierarchyBounds(top, -1, false);
    EXPECT_EQ(none.center, Vector3::zero());
    EXPECT_EQ(none.size(), Vector3::zero());
    EXPECT_EQ(PixelTools2D::GetHierarchyBounds(top, -1, true).max(), Vector3(1110, 205, 0));

    // Caught by hand because the parameter name is checked as well as the type.
    try {
        PixelTools2D::GetHierarchyBounds(nullptr, -1, true);
        FAIL() << "no error";
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "transform");
    }
}

}  // namespace
