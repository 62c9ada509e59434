// Drawing the world: sprites and particle systems through each camera,
// sorted with the world-space canvases, then the overlay canvases.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/renderers.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/graphics/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

// Builds draw lists from small scenes and checks the order, place and colour of their commands in
// pixels, with no window needed. The fixture supplies one orthographic camera and one texture for
// the sprites; Order() and Bounds() turn a finished list into names and rectangles that are easy
// to compare. Scene changes show only after BuildDrawList is called again.
class SceneDrawing : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetResolution(400, 400);
        // Orthographic, 10 units tall: 40 pixels a unit, the origin in the middle.
        camera = SceneObject::Create("camera")->AddComponent<Camera>();
        camera->setOrthographic(true);
        camera->setOrthographicSize(5);
        camera->transform()->setPosition({0, 0, -10});
        texture = std::make_shared<Texture2D>(100, 50);
    }
    // The screen size is global, so it is put back here for the tests that follow.
    void TearDown() override {
        Screen::ResetForTests();
        SceneFixture::TearDown();
    }
    // The sprite takes the whole 100 x 50 texture at 100 pixels a unit, with its pivot in the
    // middle: 1 x 0.5 units centred on the given point.
    SpriteRenderer* MakeSprite(const std::string& name, Vector3 at, int order = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->setSprite(Sprite::Create(texture, Rect(0, 0, 100, 50), {0.5f, 0.5f}, 100));
        r->setSortingOrder(order);
        return r;
    }
    static std::vector<std::string> Order(const DrawList& list) {
        std::vector<std::string> names;
        for (const DrawCommand& c : list.commands) names.push_back(c.source->name());
        return names;
    }
    // Goes through the command's indices, since all commands of a list share one vertex array. The
    // extremes start inverted, so the result means something only for a command that has indices.
    static Rect Bounds(const DrawList& list, const DrawCommand& c) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::uint32_t i = 0; i < c.indexCount; ++i) {
            const Vector3& p = list.vertices[list.indices[c.firstIndex + i]].position;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }

    Camera* camera = nullptr;
    std::shared_ptr<Texture2D> texture;
};

TEST_F(SceneDrawing, ASpriteIsItsPixelsOverItsUnitsThroughTheCamera) {
    SpriteRenderer* s = MakeSprite("sprite", {1, 2, 0});
    s->setColor(Color(1, 0, 0, 1));
    DrawList list;
    SceneRenderer::BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    // 1 x 0.5 units at (1, 2): 40 x 20 pixels around (240, 280).
    Rect r = Bounds(list, list.commands[0]);
    // Half of the 40 x 20 pixels is taken off the centre: 240 - 20 = 220 and 280 - 10 = 270.
    EXPECT_NEAR(r.x, 220, 1e-3f);
    EXPECT_NEAR(r.y, 270, 1e-3f);
    EXPECT_NEAR(r.width, 40, 1e-3f);
    EXPECT_NEAR(r.height, 20, 1e-3f);
    EXPECT_EQ(list.commands[0].texture, texture);
    EXPECT_EQ(list.vertices[0].color, Color(1, 0, 0, 1));
    // Flipped, the picture turns about the pivot.
    s->setFlipX(true);
    // The same list is passed again. Each build replaces its contents, or the checks on the first
    // vertex and on an empty list would still see the previous build.
    SceneRenderer::BuildDrawList(list);
    EXPECT_FLOAT_EQ(list.vertices[0].uv0.x, 1);
    // Off screen, or switched off, it is not drawn.
    s->transform()->setPosition({50, 0, 0});
    // The view reaches 5 units to each side of the origin, so a sprite at x = 50 is far outside.
    SceneRenderer::BuildDrawList(list);
    EXPECT_TRUE(list.commands.empty());
    s->transform()->setPosition({0, 0, 0});
    s->setEnabled(false);
    SceneRenderer::BuildDrawList(list);
    EXPECT_TRUE(list.commands.empty());
}

// Sorting order first, then the farthest first; world-space canvases take
// their place among the sprites, the overlays come last.
TEST_F(SceneDrawing, TheWorldIsDrawnBackToFrontByOrderThenDistanceAndOverlaysLast) {
    // Seen from z = -10 the distances are 11 for near, 15 for far, 19 for front and 13 for the
    // canvas. The one named front is the farthest, so only its order of 1 can bring it to the end
    // of the world's drawing.
    MakeSprite("near", {0, 0, 1});
    MakeSprite("far", {0, 0, 5});
    MakeSprite("front", {0, 0, 9}, 1);
    SceneObject* world = SceneObject::Create("world canvas");
    auto* worldRect = world->AddComponent<RectTransform>();
    worldRect->setSizeDelta({100, 100});
    // 100 canvas units at a scale of 0.01 make 1 world unit, which is 40 pixels.
    worldRect->setLocalScale({0.01f, 0.01f, 0.01f});
    worldRect->setPosition({0, 0, 3});
    world->AddComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    world->GetComponent<Canvas>()->setWorldCamera(camera);
    auto* face = SceneObject::Create("world face")->AddComponent<RectTransform>();
    // Passing false keeps the local values, so the face takes on the position and scale of the
    // canvas instead of staying where it was in the world.
    face->SetParent(worldRect, false);
    face->setSizeDelta({100, 100});
    face->sceneObject()->AddComponent<Image>();
    SceneObject* overlay = SceneObject::Create("overlay");
    overlay->AddComponent<RectTransform>();
    // No render mode is set: a canvas is an overlay by default.
    overlay->AddComponent<Canvas>();
    auto* badge = SceneObject::Create("badge")->AddComponent<RectTransform>();
    badge->SetParent(overlay->transform(), false);
    badge->setSizeDelta({10, 10});
    badge->sceneObject()->AddComponent<Image>();
    // Brings both canvases up to date before the list is built, as they were only just put
    // together.
    Canvas::ForceUpdateCanvases();
    DrawList list;
    SceneRenderer::BuildDrawList(list);
    EXPECT_EQ(Order(list),
              (std::vector<std::string>{"far", "world face", "near", "front", "badge"}));
    // The world canvas's 1-unit face is 40 pixels through the camera.
    EXPECT_NEAR(Bounds(list, list.commands[1]).width, 40, 1e-3f);
}

// Confetti: a box of sampled starts, colours among the choices, falling;
// drawn one quad a particle, in its colour.
TEST_F(SceneDrawing, AParticleSystemDrawsAQuadForEachLiveParticle) {
    SceneObject* o = SceneObject::Create("confetti");
    o->transform()->setPosition({0, 4, 0});
    auto* system = o->AddComponent<ParticleSystem>();
    auto& main = system->main();
    main.sampleBounds = true;
    // Without a starting speed only gravity moves the particles, so they fall straight down and
    // keep the x they started with.
    main.startSpeed = MinMaxCurve(0.0f);
    main.startSize = MinMaxCurve(0.2f, 0.4f);
    // Ten seconds is far more than the half second simulated below, so no particle dies before the
    // count.
    main.startLifetime = MinMaxCurve(10.0f);
    main.gravityModifier = MinMaxCurve(0.1f);
    main.startColorChoices = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    main.maxParticles = 5000;
    system->shape().shapeType = ParticleSystemShapeType::Box;
    system->shape().box = {8, 0.5f, 0};
    // Automatic emission is off, so the only particles are the 300 asked for and the counts can be
    // exact.
    system->emission().enabled = false;
    auto* renderer = o->AddComponent<ParticleSystemRenderer>();
    renderer->setAspect(0.5f);
    system->Play();
    system->Emit(300);
    system->Simulate(0.5f);
    DrawList list;
    SceneRenderer::BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].source, renderer);
    // Each quad is two triangles, six indices: 1800 in all.
    EXPECT_EQ(list.commands[0].indexCount, 300u * 6);
    int colours[3] = {0, 0, 0};
    // A quad has four vertices, so steps of four visit each particle once, by its first corner.
    for (std::size_t i = 0; i < list.vertices.size(); i += 4) {
        const Color& c = list.vertices[i].color;
        // The choices are pure red, green and blue, so testing red, then green, tells them apart
        // and leaves blue as the rest.
        colours[c.r > 0.5f ? 0 : (c.g > 0.5f ? 1 : 2)]++;
        // Inside the box's spread across the screen, 8 units wide around the middle.
        EXPECT_GT(list.vertices[i].position.x, 200 - 4 * 40 - 10);
        // Starts lie between 40 and 360 pixels. The 10 spare pixels cover half of the largest
        // particle: 0.2 units, or 8 pixels.
        EXPECT_LT(list.vertices[i].position.x, 200 + 4 * 40 + 10);
    }
    // An even split would be 100 of each. The low bound lets chance vary the split but fails if
    // one colour is hardly ever chosen.
    for (int n : colours) EXPECT_GT(n, 50);
    // The same seed gives the same particles.
    SceneObject* twin = SceneObject::Instantiate(o);
    auto* twinSystem = twin->GetComponent<ParticleSystem>();
    // The twin is emptied and restarted, then driven through the same emission and time step as
    // the original. A different count or step would leave nothing to compare.
    twinSystem->Stop();
    twinSystem->Clear();
    twinSystem->Play();
    twinSystem->Emit(300);
    twinSystem->Simulate(0.5f);
    // Must stop the test on failure, because the next lines index into the particles.
    ASSERT_EQ(twinSystem->particleCount(), 300);
    EXPECT_EQ(twinSystem->particles()[17].position, system->particles()[17].position);
    EXPECT_EQ(twinSystem->particles()[17].startColor, system->particles()[17].startColor);
}

}  // namespace
