/*
 * Checks which component an action colours, which start value it takes, and how progress blends it
 * into the end value. An action is started on an object built for the case and given a chosen
 * progress through Update, so the expected values are linear blends that can be worked out by
 * hand. The colour actions read their start from the target on Start, while the shader-value
 * actions receive both ends from Get and write them into the renderer's material. The last tests
 * cover a missing target and the values left after GiveBack, which matter because pooled objects
 * serve again.
 */
#include "framework/presentation/actions/color_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/light.h"
#include "engine/graphics/renderers.h"
#include "engine/scene/scriptable_object.h"
#include "engine/scene/shader_properties.h"
#include "engine/system/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "tests/framework/presentation/actions/action_fixture.h"
#include "tests/framework/presentation/actions/test_widgets.h"
#include "tests/support/log_capture.h"

namespace {

using ActionTests::ExpectColor;
using ActionTests::TestColorWidget;
using ActionTests::TestSprite;
using Engine::Color;
using Engine::LogType;
using Engine::SceneObject;
using namespace Tavrix;

using ColorActions = ActionTests::ActionFixture;

// With noAlpha set, the tint writes red, green and blue and takes the alpha from the renderer at
// each update, so a fade run by other code is not overwritten.
TEST_F(ColorActions, TintWithNoAlphaLetsTheAlphaFollowOtherCode) {
    SceneObject* o = SceneObject::Create("o");
    auto* renderer = o->AddComponent<Engine::SpriteRenderer>();
    renderer->setColor(Color(0, 0, 1, 1));
    auto tint = TintTo::Get(Color(1, 0, 0, 1), 1.f, true);
    tint->Start(o);
    renderer->setColor(Color(0, 0, 1, 0.4f));  // some other fade
    tint->Update(0.5f);
    // Half way from blue to red, with the alpha of 0.4 that was set after the tint had started.
    ExpectColor(renderer->color(), Color(0.5f, 0, 0.5f, 0.4f));
    // Changes only the alpha and keeps the colour the tint has reached, like a fade running beside
    // it.
    renderer->setColor(Color(renderer->color().r, 0, renderer->color().b, 0.1f));
    tint->Update(1.5f);  // clamped
    ExpectColor(renderer->color(), Color(1, 0, 0, 0.1f));
    tint->Finish();

    SceneObject* plain = SceneObject::Create("plain");
    auto* image = plain->AddComponent<Engine::Image>();
    image->setColor(Color(1, 1, 1, 1));
    // Without the third argument the alpha is blended as well: from white to a fully clear black,
    // a quarter of the way leaves 0.75 in all four channels.
    auto withAlpha = TintTo::Get(Color(0, 0, 0, 0), 1.f);
    EXPECT_FALSE(withAlpha->noAlpha);
    withAlpha->Start(plain);
    withAlpha->Update(0.25f);
    ExpectColor(image->color(), Color(0.75f, 0.75f, 0.75f, 0.75f));
}

// A canvas group has an alpha but no colour, so noAlpha cannot apply to it and both rounds expect
// the same result.
TEST_F(ColorActions, TintOnACanvasGroupChangesOnlyItsAlpha) {
    for (bool noAlpha : {false, true}) {
        SCOPED_TRACE(noAlpha);
        SceneObject* o = SceneObject::Create("group");
        auto* group = o->AddComponent<Engine::CanvasGroup>();
        group->setAlpha(0.8f);
        auto tint = TintTo::Get(Color(1, 0, 0, 0.2f), 1.f, noAlpha);
        tint->Start(o);
        // The group's alpha of 0.8 is repeated in all four channels of the start colour.
        ExpectColor(tint->originalColor(), Color(0.8f, 0.8f, 0.8f, 0.8f));
        // Half way from 0.8 to 0.2 is 0.5; the red in the target colour plays no part.
        tint->Update(0.5f);
        EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
        tint->Update(1.f);
        EXPECT_NEAR(group->alpha(), 0.2f, 1e-5f);
        tint->Finish();
    }
}

// The object carries a sprite widget and two engine components. The widget is coloured along with
// the first engine component found, and the image is left as it was.
TEST_F(ColorActions, TintColoursTheSpriteWidgetAndTheFirstEngineComponent) {
    SceneObject* o = SceneObject::Create("o");
    TestSprite* widget = o->AddComponent<TestSprite>();
    widget->c = Color(0, 1, 0, 1);
    auto* renderer = o->AddComponent<Engine::SpriteRenderer>();
    auto* image = o->AddComponent<Engine::Image>();
    image->setColor(Color(0.3f, 0.3f, 0.3f, 1));
    auto tint = TintTo::Get(Color(0, 0, 1, 1), 1.f);
    tint->Start(o);
    ExpectColor(tint->originalColor(), Color(0, 1, 0, 1));  // the widget's colour comes first
    tint->Update(1.f);
    ExpectColor(widget->c, Color(0, 0, 1, 1));
    ExpectColor(renderer->color(), Color(0, 0, 1, 1));
    ExpectColor(image->color(), Color(0.3f, 0.3f, 0.3f, 1));  // only the first of the three
}

TEST_F(ColorActions, TintEffectColoursAShadowOrAnOutline) {
    SceneObject* o = SceneObject::Create("o");
    auto* outline = o->AddComponent<Engine::Outline>();
    outline->setEffectColor(Color(0, 0, 0, 1));
    auto tint = TintEffect::Get(Color(1, 1, 0, 0.5f), 1.f);
    tint->Start(o);
    EXPECT_EQ(tint->effect(), outline);
    tint->Update(0.5f);
    // The alpha is blended too: half way from 1 to 0.5 is 0.75.
    ExpectColor(outline->effectColor(), Color(0.5f, 0.5f, 0, 0.75f));
    tint->Finish();

    // Without an effect component the action still starts and updates. It finds nothing to colour
    // and reports a fully zero start colour.
    SceneObject* bare = SceneObject::Create("bare");
    auto none = TintEffect::Get(Color(1, 1, 0, 0.5f), 1.f);
    none->Start(bare);
    none->Update(1.f);
    EXPECT_EQ(none->effect(), nullptr);
    ExpectColor(none->originalColor(), Color(0, 0, 0, 0));
}

TEST_F(ColorActions, TintMeshGivesEveryVertexTheColourStartingFromTheFirst) {
    SceneObject* o = SceneObject::Create("o");
    auto* filter = o->AddComponent<Engine::MeshFilter>();
    Engine::Mesh* shared = Engine::CreateAsset<Engine::Mesh>();
    // Four different vertex colours, so that a blend taken from each vertex's own colour would
    // differ from the expected one.
    shared->setColors({Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 1, 1)});
    filter->setSharedMesh(shared);
    auto tint = TintMeshTo::Get(Color(0, 0, 0, 1), 1.f);
    tint->Start(o);
    ASSERT_NE(tint->mesh(), nullptr);
    EXPECT_NE(tint->mesh(), shared);  // the object's own copy
    ExpectColor(tint->originalColor(), Color(1, 0, 0, 1));
    tint->Update(0.5f);
    ASSERT_EQ(tint->mesh()->colors().size(), 4u);
    // Half way from the first vertex's red to black, given to all four vertices whatever their
    // colour was before.
    for (const Color& c : tint->mesh()->colors()) ExpectColor(c, Color(0.5f, 0, 0, 1));
    // The shared mesh keeps its colours, so other objects that use it are not tinted.
    ExpectColor(shared->colors()[1], Color(0, 1, 0, 1));
    tint->Finish();

    SceneObject* uncoloured = SceneObject::Create("uncoloured");
    Engine::Mesh* bare = Engine::CreateAsset<Engine::Mesh>();
    // The mesh has vertices but no colours. The start falls back to opaque black, and the update
    // does not add a colour list.
    bare->setVertexCount(3);
    uncoloured->AddComponent<Engine::MeshFilter>()->setSharedMesh(bare);
    auto none = TintMeshTo::Get(Color(1, 1, 1, 1), 1.f);
    none->Start(uncoloured);
    ExpectColor(none->originalColor(), Color(0, 0, 0, 1));
    none->Update(1.f);
    EXPECT_TRUE(none->mesh()->colors().empty());
}

// Walks through the places a colour can go, in order of preference: a widget on the object, the
// renderer's material, a light, and last a widget on a child.
TEST_F(ColorActions, ColorWidgetObjectPicksWidgetMaterialLightThenAWidgetBelow) {
    SceneObject* withMaterial = SceneObject::Create("material");
    auto* renderer = withMaterial->AddComponent<Engine::MeshRenderer>();
    Engine::Material* shared = Engine::CreateAsset<Engine::Material>();
    shared->setColor(Color(0, 0, 0, 1));
    renderer->setSharedMaterial(shared);
    auto action = ColorWidgetObject::Get(Color(1, 1, 1, 1), 1.f);
    ColorWidgetObject* raw = action.get();
    action->Start(withMaterial);
    ASSERT_NE(action->targetMaterial(), nullptr);
    EXPECT_NE(action->targetMaterial(), shared);  // the renderer's own instance
    action->Update(0.5f);
    // After Start the renderer's material is its own instance, half way from black to white, while
    // the asset it came from stays black.
    ExpectColor(renderer->sharedMaterial()->color(), Color(0.5f, 0.5f, 0.5f, 1));
    ExpectColor(shared->color(), Color(0, 0, 0, 1));
    action->Finish();
    ASSERT_TRUE(action->GiveBack());
    // The reference is dropped so that the next Get can take this very object from the pool, which
    // the raw pointer confirms.
    action.reset();

    // From the pool onto an object with only a light: the light, not the old material.
    SceneObject* lit = SceneObject::Create("light");
    auto* light = lit->AddComponent<Engine::Light>();
    light->setColor(Color(0, 0, 1, 1));
    auto again = ColorWidgetObject::Get(Color(1, 0, 0, 1), 1.f);
    EXPECT_EQ(again.get(), raw);
    again->Start(lit);
    EXPECT_EQ(again->targetMaterial(), nullptr);
    again->Update(1.f);
    ExpectColor(light->color(), Color(1, 0, 0, 1));
    // The first renderer still has its half-way grey. A material left over in the reused action
    // would have been turned red here.
    ExpectColor(renderer->sharedMaterial()->color(), Color(0.5f, 0.5f, 0.5f, 1));
    again->Finish();

    // A widget on the object wins over its light; a widget below comes last.
    TestColorWidget* own = lit->AddComponent<TestColorWidget>();
    auto widget = ColorWidgetObject::Get(Color(0, 1, 0, 1), 1.f);
    widget->Start(lit);
    widget->Update(1.f);
    ExpectColor(own->c, Color(0, 1, 0, 1));
    widget->Finish();

    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child");
    child->transform()->SetParent(parent->transform());
    // The parent itself has no widget, renderer or light, so the search goes down to the child.
    TestColorWidget* below = child->AddComponent<TestColorWidget>();
    auto deep = ColorWidgetObject::Get(Color(0, 0, 0, 0), 1.f);
    deep->Start(parent);
    deep->Update(1.f);
    ExpectColor(below->c, Color(0, 0, 0, 0));
}

TEST_F(ColorActions, ColorWidgetObjectWithNothingToColourSaysSo) {
    TestSupport::LogCapture logs;
    const bool wasDebug = Engine::Application::IsDebugBuild();
    // Turned on because missing-target errors in these actions are reported in debug builds only.
    Engine::Application::SetDebugBuild(true);
    SceneObject* bare = SceneObject::Create("bare");
    auto action = ColorWidgetObject::Get(Color(1, 0, 0, 1), 1.f);
    action->Start(bare);
    action->Update(1.f);
    // One message is expected for Start and Update together, not one for each.
    EXPECT_EQ(logs.Count(LogType::Error, "no light"), 1u);
    Engine::Application::SetDebugBuild(wasDebug);
}

// Shader values start from the value given to Get. The 100 stored beforehand shows it: half way
// from 1 to 3 is 2, whereas a start read from the material would give 51.5.
TEST_F(ColorActions, ShaderValuesBlendFromTheGivenStartWithClampedProgress) {
    SceneObject* o = SceneObject::Create("o");
    auto* renderer = o->AddComponent<Engine::MeshRenderer>();
    Engine::Material* material = Engine::CreateAsset<Engine::Material>();
    material->SetFloat("_Glow", 100.f);  // never read
    renderer->setSharedMaterial(material);

    auto glow = UniformFloat::Get(1.f, 3.f, 1.f, "_Glow");
    EXPECT_EQ(glow->propertyId, Engine::Shader::PropertyToID("_Glow"));
    glow->Start(o);
    glow->Update(0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 2.f);
    // Progress is held at 1, so the value stops at 3 where an unclamped blend would reach 4.
    glow->Update(1.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 3.f);
    glow->Finish();

    auto tint = UniformColor::Get(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 1.f, "_Tint");
    tint->Start(o);
    tint->Update(0.25f);
    ExpectColor(material->GetColor("_Tint"), Color(0.25f, 0.25f, 0.25f, 0.25f));
    tint->Finish();

    auto v = UniformVector4::Get({0, 0, 0, 0}, {4, 8, 12, 16}, 1.f, "_Wave");
    v->Start(o);
    v->Update(0.5f);
    const Engine::Vector4 w = material->GetVector("_Wave");
    EXPECT_FLOAT_EQ(w.x, 2);
    EXPECT_FLOAT_EQ(w.y, 4);
    EXPECT_FLOAT_EQ(w.z, 6);
    EXPECT_FLOAT_EQ(w.w, 8);
}

// An exact half goes to the even neighbour: 1.5 becomes 2, but 0.5 becomes 0 and 2.5 becomes 2.
// Plain rounding up would give 1 and 3 for the last two.
TEST_F(ColorActions, IntegerShaderValuesRoundHalvesToEven) {
    struct Case {
        int from, to;
        float t;
        int expected;
    };
    // The case at 1.2 also tests the clamp: without it 3.6 would round to 4. The falling case from
    // 2 to 0 passes 1.5 at a quarter and gives 2.
    const Case cases[] = {{0, 3, 0.5f, 2}, {0, 3, 1.2f, 3}, {0, 1, 0.5f, 0},
                          {0, 5, 0.5f, 2}, {0, 3, 0.f, 0},  {2, 0, 0.25f, 2}};
    SceneObject* o = SceneObject::Create("o");
    Engine::Material* material = Engine::CreateAsset<Engine::Material>();
    o->AddComponent<Engine::MeshRenderer>()->setSharedMaterial(material);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " at " << c.t);
        auto action = UniformInt::Get(c.from, c.to, 1.f, "_Frame");
        action->Start(o);
        action->Update(c.t);
        EXPECT_EQ(material->GetInt("_Frame"), c.expected);
        action->Finish();
    }
}

// Two renderers share one material. With copy set, the first gets a material of its own and the
// second keeps black; without it, the write goes into the shared material and both turn red.
TEST_F(ColorActions, CopyMaterialTakesOneRendererOutOfTheSharedMaterial) {
    for (bool copy : {true, false}) {
        SCOPED_TRACE(copy);
        Engine::Material* shared = Engine::CreateAsset<Engine::Material>();
        shared->SetColor("_Tint", Color(0, 0, 0, 1));
        SceneObject* a = SceneObject::Create("a");
        SceneObject* b = SceneObject::Create("b");
        auto* ra = a->AddComponent<Engine::MeshRenderer>();
        auto* rb = b->AddComponent<Engine::MeshRenderer>();
        ra->setSharedMaterial(shared);
        rb->setSharedMaterial(shared);
        auto action = UniformColor::Get(Color(0, 0, 0, 1), Color(1, 0, 0, 1), 1.f, "_Tint", copy);
        action->Start(a);
        action->Update(1.f);
        ExpectColor(ra->sharedMaterial()->GetColor("_Tint"), Color(1, 0, 0, 1));
        ExpectColor(rb->sharedMaterial()->GetColor("_Tint"),
                    copy ? Color(0, 0, 0, 1) : Color(1, 0, 0, 1));
        EXPECT_EQ(ra->sharedMaterial() == shared, !copy);
        action->Finish();
        EXPECT_EQ(ra->sharedMaterial() == shared, !copy);  // the copy stays after the end
    }
}

// The reused action last wrote to a real material. Started with no target, it must have let go of
// that material, or the update would still change it.
TEST_F(ColorActions, APooledShaderActionOnAMissingTargetChangesNoMaterial) {
    SceneObject* o = SceneObject::Create("o");
    Engine::Material* material = Engine::CreateAsset<Engine::Material>();
    o->AddComponent<Engine::MeshRenderer>()->setSharedMaterial(material);
    auto first = UniformFloat::Get(0.f, 1.f, 1.f, "_Glow");
    UniformFloat* raw = first.get();
    first->Start(o);
    first->Update(1.f);
    first->Finish();
    ASSERT_TRUE(first->GiveBack());
    first.reset();
    auto again = UniformFloat::Get(5.f, 9.f, 1.f, "_Glow");
    ASSERT_EQ(again.get(), raw);
    again->Start(nullptr);
    EXPECT_EQ(again->material(), nullptr);
    // Both ends read 0 although Get was given 5 and 9.
    EXPECT_EQ(again->sourceValue(), 0.f);
    EXPECT_EQ(again->targetValue(), 0.f);
    again->Update(1.f);
    // The material still holds the 1 written by the first use.
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 1.f);
}

// The messages of the four shader actions contain the word action and the others do not, so the
// table holds whole texts instead of building them from a name.
TEST_F(ColorActions, AMissingTargetIsReportedAndTheActionRunsOut) {
    using Maker = std::function<std::shared_ptr<ActionInterval>()>;
    const Color red(1, 0, 0, 1);
    const std::pair<std::string, Maker> cases[] = {
        {"TintTo require game object target.", [&] { return TintTo::Get(red, 0.2f); }},
        {"TintEffect require game object target.", [&] { return TintEffect::Get(red, 0.2f); }},
        {"TintMeshTo require game object target.", [&] { return TintMeshTo::Get(red, 0.2f); }},
        {"ColorWidgetObject require game object target.",
         [&] { return ColorWidgetObject::Get(red, 0.2f); }},
        {"UniformColor action require game object target.",
         [&] { return UniformColor::Get(red, red, 0.2f, "_C"); }},
        {"UniformFloat action require game object target.",
         [] { return UniformFloat::Get(0.f, 1.f, 0.2f, "_F"); }},
        {"UniformInt action require game object target.",
         [] { return UniformInt::Get(0, 1, 0.2f, "_I"); }},
        {"UniformVector4 action require game object target.",
         [] { return UniformVector4::Get({}, {}, 0.2f, "_V"); }},
    };
    const bool wasDebug = Engine::Application::IsDebugBuild();
    for (const auto& [text, make] : cases) {
        SCOPED_TRACE(text);
        for (bool debug : {true, false}) {
            Engine::Application::SetDebugBuild(debug);
            // Declared inside the loop so that errors from an earlier round are not counted.
            TestSupport::LogCapture logs;
            std::shared_ptr<ActionInterval> action = make();
            action->Start(nullptr);
            EXPECT_EQ(logs.Count(LogType::Error, text), debug ? 1u : 0u);
            // Five frames of 0.02 reach 0.1 of the 0.2 seconds; fifteen more pass the end, so the
            // action closes by time although it had nothing to do.
            Frames(5, 0.02f);
            EXPECT_TRUE(action->active());
            Frames(15, 0.02f);
            EXPECT_FALSE(action->active());
        }
    }
    // Put back because the flag is shared by the whole application.
    Engine::Application::SetDebugBuild(wasDebug);
}

// The rest values differ between the classes: opaque black for TintTo and UniformColor, white for
// ColorWidgetObject, zeros for UniformVector4. Each action is given other values first, so a field
// that was not reset would show. None of them is started, and GiveBack accepts them all the same.
TEST_F(ColorActions, CleanLeavesTheRestValues) {
    auto tint = TintTo::Get(Color(1, 1, 1, 1), 1.f, true);
    ASSERT_TRUE(tint->GiveBack());
    ExpectColor(tint->targetColor(), Color(0, 0, 0, 1));
    EXPECT_TRUE(tint->noAlpha);  // every Get sets it
    auto widget = ColorWidgetObject::Get(Color(0, 0, 0, 0), 1.f);
    ASSERT_TRUE(widget->GiveBack());
    ExpectColor(widget->targetColor(), Color(1, 1, 1, 1));
    ExpectColor(widget->originalColor(), Color(1, 1, 1, 1));
    // The alpha of 0 matters here, because the rest colour is expected with an alpha of 1.
    auto colour = UniformColor::Get(Color(1, 1, 1, 0), Color(1, 1, 1, 0), 1.f, "_C");
    ASSERT_TRUE(colour->GiveBack());
    ExpectColor(colour->sourceValue(), Color(0, 0, 0, 1));
    auto vector = UniformVector4::Get({1, 1, 1, 1}, {1, 1, 1, 1}, 1.f, "_V");
    ASSERT_TRUE(vector->GiveBack());
    EXPECT_EQ(vector->targetValue().w, 0.f);
}

}  // namespace
