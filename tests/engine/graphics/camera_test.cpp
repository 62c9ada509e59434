// Cameras: the main camera, pixel rectangles, and scene points carried to
// the screen and back in both projections.

#include "engine/graphics/camera.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "engine/system/screen.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

// Tests camera lookup, viewport rectangles and the mapping between world and screen against pixel
// values worked out by hand. Each test starts on an 800 x 600 screen, and the expected numbers
// derive from that size. The resolution is shared by the whole program, so it is reset after each
// test, before the scene itself is torn down. One last test borrows the same scene for the
// material of an image.
class Cameras : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetResolution(800, 600);
    }
    void TearDown() override {
        Screen::ResetForTests();
        SceneFixture::TearDown();
    }
    static Camera* Make(const char* name, const char* tag = SceneObject::kDefaultTag) {
        SceneObject* o = SceneObject::Create(name);
        o->setTag(tag);
        return o->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Cameras, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = Make("other");
    Camera* main = Make("main", Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    // A disabled camera is skipped by the lookup even though it still exists and keeps its tag.
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main->setEnabled(true);
    Object::DestroyImmediate(main->sceneObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(Cameras, PixelRectFollowsTheScreenAndCanBeSetInPixels) {
    Camera* c = Make("c");
    EXPECT_EQ(c->pixelWidth(), 800);
    EXPECT_EQ(c->pixelHeight(), 600);
    c->setPixelRect({100, 0, 400, 300});
    // The pixel rectangle is kept as shares of the screen: 100 of 800 pixels is 0.125.
    EXPECT_FLOAT_EQ(c->rect().x, 0.125f);
    EXPECT_FLOAT_EQ(c->aspect(), 400.0f / 300.0f);
    Screen::SetResolution(1600, 1200);  // the viewport keeps its share
    EXPECT_EQ(c->pixelWidth(), 800);
    // 0.125 of the new 1600 is 200, and the width of half a screen has grown from 400 to 800 in
    // the same way.
    EXPECT_FLOAT_EQ(c->pixelRect().x, 200);
}

TEST_F(Cameras, OrthographicPointsMapToPixelsAndBack) {
    Camera* c = Make("c");
    c->setOrthographic(true);
    c->setOrthographicSize(3);  // 6 units high, 8 wide on 800 x 600
    c->transform()->setPosition({1, 1, -10});
    ExpectNear(c->WorldToScreenPoint({1, 1, 0}), {400, 300, 10});
    // One unit is 100 pixels here, so 4 right and 3 up of the camera is the top right corner. The
    // z is the distance ahead of the camera: 0 - (-10) = 10.
    ExpectNear(c->WorldToScreenPoint({5, 4, 0}), {800, 600, 10});
    ExpectNear(c->WorldToScreenPoint({-3, -2, 5}), {0, 0, 15});
    ExpectNear(c->ScreenToWorldPoint({800, 600, 10}), {5, 4, 0});
    // Viewport points run from 0 to 1: (3 - 1) / 8 + 0.5 and (2.5 - 1) / 6 + 0.5 are both 0.75.
    ExpectNear(c->WorldToViewportPoint({3, 2.5f, 0}), {0.75f, 0.75f, 10});
}

TEST_F(Cameras, PerspectivePointsScaleWithDistance) {
    Camera* c = Make("c");
    c->setFieldOfView(90);  // half height = distance
    c->transform()->setPosition({0, 0, -10});
    ExpectNear(c->WorldToScreenPoint({0, 10, 0}), {400, 600, 10});
    // At distance 20 the half height is 20, so a height of 10 lies halfway from the middle at 300
    // to the top at 600.
    ExpectNear(c->WorldToScreenPoint({0, 10, 10}), {400, 450, 20});
    for (Vector3 p : {Vector3{1, 2, 3}, Vector3{-4, 0.5f, 20}}) {
        ExpectNear(c->ScreenToWorldPoint(c->WorldToScreenPoint(p)), p);
    }
    // A turned camera looks along its own forward axis.
    c->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    c->transform()->setPosition({0, 0, 0});
    ExpectNear(c->WorldToScreenPoint({10, 0, 0}), {400, 300, 10});
}

TEST_F(Cameras, AUiGraphicCarriesAMaterial) {
    auto* image = SceneObject::Create("i")->AddComponent<Image>();
    EXPECT_EQ(image->material(), nullptr);
    Material* m = CreateAsset<Material>();
    image->setMaterial(m);
    EXPECT_EQ(image->material(), m);
    // The image must read a destroyed material as null rather than hand out a dangling pointer.
    Object::DestroyImmediate(m);
    EXPECT_EQ(image->material(), nullptr);
}

}  // namespace
