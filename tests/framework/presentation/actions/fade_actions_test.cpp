/*
 * Checks the fade actions on scene objects: where they find an alpha, how they interpolate it, and
 * what happens when there is none. FadeTo looks up a registered "alpha" or "color" property by
 * name, on the object first and then in its children, while FadeToRecursive collects one for the
 * whole hierarchy. The canvas group, sprite and widget fades work on one kind of component. Start
 * reads the original alpha, Update writes a value between it and the target, and leaving the
 * action drops what was cached. Tests that switch the global debug flag put the old value back at
 * the end.
 */
#include "framework/presentation/actions/fade_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/errors.h"
#include "engine/graphics/component_properties.h"
#include "engine/graphics/light.h"
#include "engine/graphics/renderers.h"
#include "engine/system/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/actions/ease_actions.h"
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

// A component with both an "alpha" and a "color" of its own.
class Glow : public Engine::Behaviour {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

  private:
    float alpha_ = 1;
    Color color_{1, 1, 1, 1};
};
// These registrations make Glow visible to the lookup by name. Having both names on one component
// is what lets a test see which of them is preferred.
ENGINE_REGISTER_COMPONENT_PROPERTY(AddColor, Glow, "color", &Glow::color, &Glow::setColor);
ENGINE_REGISTER_COMPONENT_PROPERTY(AddFloat, Glow, "alpha", &Glow::alpha, &Glow::setAlpha);

using Fades = ActionTests::ActionFixture;

// Covers both ways of storing transparency: a canvas group has an alpha of its own, while the
// image and the sprite renderer keep it in their colour, whose red, green and blue must come
// through unchanged.
TEST_F(Fades, FadeToReachesTheTargetAlphaAndLeavesTheColourChannels) {
    SceneObject* group = SceneObject::Create("group");
    auto* canvasGroup = group->AddComponent<Engine::CanvasGroup>();
    SceneObject* graphic = SceneObject::Create("graphic");
    auto* image = graphic->AddComponent<Engine::Image>();
    image->setColor(Color(0.2f, 0.4f, 0.6f, 1));
    SceneObject* sprite = SceneObject::Create("sprite");
    auto* renderer = sprite->AddComponent<Engine::SpriteRenderer>();
    renderer->setColor(Color(0.9f, 0.8f, 0.7f, 0.5f));

    // The target alpha comes first, the duration in seconds second.
    auto a = FadeTo::Get(0.25f, 0.1f);
    auto b = FadeTo::Get(0.25f, 0.1f);
    auto c = FadeTo::Get(0.25f, 0.1f);
    a->Start(group);
    b->Start(graphic);
    c->Start(sprite);
    // The start value is read from the component; the renderer begins at 0.5, not at full opacity.
    EXPECT_FLOAT_EQ(c->originalAlpha(), 0.5f);
    // Three frames make 0.09 s, just short of 0.1. The fourth makes 0.12, and the alpha still
    // lands exactly on the target.
    Frames(3, 0.03f);
    EXPECT_TRUE(a->active());
    EXPECT_GT(canvasGroup->alpha(), 0.25f);
    Frame(0.03f);
    EXPECT_FALSE(a->active());
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 0.25f);
    ExpectColor(image->color(), Color(0.2f, 0.4f, 0.6f, 0.25f));
    ExpectColor(renderer->color(), Color(0.9f, 0.8f, 0.7f, 0.25f));
}

// Eased progress can leave the range 0 to 1. Unclamped, 1.3 would give 1 - 0.5 * 1.3 = 0.35 and
// -0.5 would give 1.25.
TEST_F(Fades, EveryFadeHoldsTheTargetWhenProgressOvershoots) {
    SceneObject* o = SceneObject::Create("o");
    auto* group = o->AddComponent<Engine::CanvasGroup>();
    TestSprite* sprite = o->AddComponent<TestSprite>();
    // The test sprite is a sprite and a colour widget at once, so the plain
    // widget lookup finds this one.
    TestColorWidget* widget = o->AddComponent<TestColorWidget>();
    using Maker = std::function<std::shared_ptr<ActionInterval>()>;
    const std::pair<const char*, Maker> cases[] = {
        {"FadeTo", [] { return FadeTo::Get(0.5f, 1.f); }},
        {"FadeToRecursive", [] { return FadeToRecursive::Get(0.5f, 1.f); }},
        {"FadeCanvasGroupTo", [] { return FadeCanvasGroupTo::Get(0.5f, 1.f); }},
        {"FadeSpriteTo", [] { return FadeSpriteTo::Get(0.5f, 1.f); }},
        {"FadeWidgetTo", [] { return FadeWidgetTo::Get(0.5f, 1.f); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Reset for every case, since the previous fade may have changed any of the three.
        group->setAlpha(1.f);
        sprite->a = 1.f;
        widget->c.a = 1.f;
        std::shared_ptr<ActionInterval> fade = make();
        fade->Start(o);
        fade->Update(1.3f);
        // The fades pick different components, so the smallest of the three alphas is the one that
        // moved. Below, the largest shows that none rose above 1.
        EXPECT_FLOAT_EQ(std::min({group->alpha(), sprite->a, widget->c.a}), 0.5f);
        fade->Update(-0.5f);
        EXPECT_FLOAT_EQ(std::max({group->alpha(), sprite->a, widget->c.a}), 1.f);
        // Ends the fade so that it does not stay running on the shared object while the next case
        // is checked.
        fade->Finish();
    }
}

TEST_F(Fades, FadeToPrefersAlphaAndSearchesChildrenDepthFirst) {
    SceneObject* o = SceneObject::Create("o");
    Glow* glow = o->AddComponent<Glow>();
    // With both properties present alpha wins, so setting it leaves the colour at full opacity.
    auto direct = FadeTo::TryCacheSetterAndGetter(o);
    ASSERT_TRUE(direct);
    EXPECT_TRUE(direct->useAlphaProp());
    direct->SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(glow->alpha(), 0.3f);
    ExpectColor(glow->color(), Color(1, 1, 1, 1));

    // parent (none) -> first (none) -> deep (light); second (graphic)
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* first = SceneObject::Create("first");
    SceneObject* deep = SceneObject::Create("deep");
    SceneObject* second = SceneObject::Create("second");
    first->transform()->SetParent(parent->transform());
    deep->transform()->SetParent(first->transform());
    second->transform()->SetParent(parent->transform());
    auto* light = deep->AddComponent<Engine::Light>();
    light->setColor(Color(1, 0, 0, 1));
    second->AddComponent<Engine::Image>();
    auto found = FadeTo::TryCacheSetterAndGetter(parent);
    ASSERT_TRUE(found);
    // The light is two levels down and the image one, so a search level by level would return the
    // image. Going down the first branch before the second finds the light.
    EXPECT_EQ(found->component(), light);
    EXPECT_FALSE(found->useAlphaProp());
    EXPECT_FLOAT_EQ(FadeTo::GetAlpha(parent), 1.f);
    FadeTo::SetAlpha(parent, 0.5f);
    ExpectColor(light->color(), Color(1, 0, 0, 0.5f));
    // A null object gives an empty result, not an exception.
    EXPECT_FALSE(FadeTo::TryCacheSetterAndGetter(nullptr));
}

TEST_F(Fades, WithoutAPropertyTheStaticsRaiseAndTheActionsChangeNothing) {
    SceneObject* bare = SceneObject::Create("Bare");
    bare->AddComponent<TestColorWidget>();  // a widget is no property by name
    // The list type is spelled out because each lambda has a type of its own, and they must become
    // std::function to share one list.
    for (const std::function<void()>& call : std::initializer_list<std::function<void()>>{
             [&] { FadeTo::GetAlpha(bare); }, [&] { FadeTo::SetAlpha(bare, 1.f); },
             [&] { FadeToRecursive::GetAlpha(bare); }}) {
        try {
            call();
            ADD_FAILURE() << "no error raised";
        } catch (const Engine::Exception& e) {
            EXPECT_EQ(e.message(), "Missin alpha or color property in 'Bare''s hierarchy.");
        }
    }
    // The recursive setter is the exception among the statics: with nothing to set it does
    // nothing, while its getter raises because it has no value to return.
    EXPECT_NO_THROW(FadeToRecursive::SetAlpha(bare, 0.f));

    TestSupport::LogCapture logs;
    const bool wasDebug = Engine::Application::IsDebugBuild();
    Engine::Application::SetDebugBuild(true);
    auto fade = FadeTo::Get(0.f, 1.f);
    fade->Start(bare);
    fade->Update(1.f);
    EXPECT_FALSE(fade->property());
    auto recursive = FadeToRecursive::Get(0.f, 1.f);
    recursive->Start(bare);
    recursive->Update(1.f);
    // One report from each of the two actions. Both can be started and updated on the bare object
    // without throwing.
    EXPECT_EQ(logs.Count(LogType::Error), 2u);
    Engine::Application::SetDebugBuild(wasDebug);
}

// The whole hierarchy starts from the parent's 0.8, so halfway to 0 all three stand at 0.4. The
// children's own 0.1 and 0.3 are overwritten, which means a child can jump when the fade begins.
TEST_F(Fades, FadeToRecursiveFadesTheWholeHierarchyFromTheParentsAlpha) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* left = SceneObject::Create("left");
    SceneObject* right = SceneObject::Create("right");
    left->transform()->SetParent(parent->transform());
    right->transform()->SetParent(parent->transform());
    auto* p = parent->AddComponent<Engine::Image>();
    auto* l = left->AddComponent<Engine::Image>();
    auto* r = right->AddComponent<Engine::SpriteRenderer>();
    p->setColor(Color(1, 0, 0, 0.8f));
    l->setColor(Color(0, 1, 0, 0.1f));
    r->setColor(Color(0, 0, 1, 0.3f));
    auto fade = FadeToRecursive::Get(0.f, 1.f);
    fade->Start(parent);
    // Fatal when it fails, because the next line dereferences the list.
    ASSERT_NE(fade->alphaProperties(), nullptr);
    EXPECT_EQ(fade->alphaProperties()->size(), 3u);
    EXPECT_FLOAT_EQ(fade->originalAlpha(), 0.8f);
    fade->Update(0.5f);
    ExpectColor(p->color(), Color(1, 0, 0, 0.4f));
    ExpectColor(l->color(), Color(0, 1, 0, 0.4f));
    ExpectColor(r->color(), Color(0, 0, 1, 0.4f));
    fade->Finish();
    EXPECT_EQ(fade->alphaProperties(), nullptr);  // exit drops the list

    // An object without a property of its own stands in through the first below it.
    SceneObject* top = SceneObject::Create("top");
    SceneObject* mid = SceneObject::Create("mid");
    mid->transform()->SetParent(top->transform());
    Glow* glow = mid->AddComponent<Glow>();
    auto list = FadeToRecursive::TryCacheSettersAndGetters(top);
    // Two objects give two entries, both on the same Glow: one found from top by looking below it,
    // one from mid itself. The alpha is set twice to the same value, which does no harm.
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].component(), glow);
    EXPECT_EQ((*list)[1].component(), glow);
    FadeToRecursive::SetAlpha(top, 0.2f);
    EXPECT_FLOAT_EQ(glow->alpha(), 0.2f);
}

TEST_F(Fades, APropertyOfADestroyedComponentIsSkipped) {
    SceneObject* o = SceneObject::Create("o");
    SceneObject* child = SceneObject::Create("child");
    child->transform()->SetParent(o->transform());
    auto* first = o->AddComponent<Engine::Image>();
    auto* second = child->AddComponent<Engine::Image>();
    auto fade = FadeToRecursive::Get(0.f, 1.f);
    fade->Start(o);
    // Destroyed after Start has cached it, so the fade holds an entry for a component that is
    // gone. The pointer first must not be used from here on.
    Engine::Object::DestroyImmediate(first);
    fade->Update(1.f);
    EXPECT_FLOAT_EQ(second->color().a, 0.f);
}

// A missing canvas group aborts the action inside Start and logs nothing, unlike the sprite and
// widget fades, which report it and run on.
TEST_F(Fades, CanvasGroupFadeEndsAtOnceWithoutAGroup) {
    TestSupport::LogCapture logs;
    SceneObject* bare = SceneObject::Create("bare");
    auto fade = FadeCanvasGroupTo::Get(0.f, 1.f);
    fade->Start(bare);
    EXPECT_FALSE(fade->active());
    EXPECT_TRUE(fade->aborted());
    // The action is inactive already; the frames let the manager drop it and return it to the
    // pool.
    Frames(3);
    EXPECT_TRUE(fade->unused());             // back in its pool, never stepped
    EXPECT_EQ(manager->amountActions(), 0);  // and no longer registered
    EXPECT_EQ(logs.Count(LogType::Error), 0u);

    SceneObject* o = SceneObject::Create("o");
    auto* group = o->AddComponent<Engine::CanvasGroup>();
    group->setAlpha(0.6f);
    auto running = FadeCanvasGroupTo::Get(0.2f, 1.f);
    running->Start(o);
    running->Update(0.5f);
    // Halfway from 0.6 to 0.2 is 0.4; the tolerance covers float rounding.
    EXPECT_NEAR(group->alpha(), 0.4f, 1e-6f);
}

TEST_F(Fades, WidgetFadesMarkTheWidgetAfterEachStep) {
    SceneObject* o = SceneObject::Create("o");
    TestSprite* sprite = o->AddComponent<TestSprite>();
    sprite->a = 0.8f;
    auto fade = FadeSpriteTo::Get(0.f, 1.f);
    fade->Start(o);
    fade->Update(0.5f);
    EXPECT_FLOAT_EQ(sprite->a, 0.4f);
    // A single mark after one Update shows that Start does not mark the widget and that a step
    // marks it once.
    EXPECT_EQ(sprite->marks, 1);
    fade->Finish();

    SceneObject* w = SceneObject::Create("w");
    TestColorWidget* widget = w->AddComponent<TestColorWidget>();
    auto widgetFade = FadeWidgetTo::Get(0.f, 1.f);
    widgetFade->Start(w);
    widgetFade->Update(1.f);
    EXPECT_FLOAT_EQ(widget->c.a, 0.f);
    EXPECT_EQ(widget->marks, 1);
}

// A missing target or component does not stop the action. It reports the problem when the debug
// flag is set and then lasts its full 0.2 s, so a sequence built around it would keep its timing.
TEST_F(Fades, MissingTargetsAndMissingWidgetsAreReportedInADevelopmentBuild) {
    using Maker = std::function<std::shared_ptr<ActionInterval>()>;
    struct Case {
        std::string text;
        Maker make;
        bool bareTarget;  // entered on an object without the component
    };
    const Case cases[] = {
        {"FadeTo require game object target.", [] { return FadeTo::Get(0.f, 0.2f); }, false},
        {"FadeToRecursive require game object target.",
         [] { return FadeToRecursive::Get(0.f, 0.2f); }, false},
        {"FadeSpriteTo require game object target.", [] { return FadeSpriteTo::Get(0.f, 0.2f); },
         false},
        {"FadeWidgetTo require game object target.", [] { return FadeWidgetTo::Get(0.f, 0.2f); },
         false},
        {"FadeWidgetTo require game object with attached component implementing IWidget "
         "interface.",
         [] { return FadeWidgetTo::Get(0.f, 0.2f); }, true},
        {"ISprite", [] { return FadeSpriteTo::Get(0.f, 0.2f); }, true},
    };
    const bool wasDebug = Engine::Application::IsDebugBuild();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (bool debug : {true, false}) {
            Engine::Application::SetDebugBuild(debug);
            // Created inside the inner loop so that counting starts from zero for each build kind.
            TestSupport::LogCapture logs;
            SceneObject* bare = SceneObject::Create("bare");
            std::shared_ptr<ActionInterval> fade = c.make();
            fade->Start(c.bareTarget ? bare : nullptr);
            EXPECT_EQ(logs.Count(LogType::Error, c.text), debug ? 1u : 0u);
            // 0.1 s of the 0.2 s have passed here; the fifteen frames below bring the total to 0.4
            // s, well beyond the end.
            Frames(5, 0.02f);
            EXPECT_TRUE(fade->active());
            Frames(15, 0.02f);
            EXPECT_FALSE(fade->active());
        }
    }
    Engine::Application::SetDebugBuild(wasDebug);
}

// Name and kind must both match. An image offers "color" as a Color but no "alpha", and asking for
// "color" as a Float finds nothing. The canvas group offers "alpha" as a Float, so the fades reach
// the two by different routes.
TEST_F(Fades, TheEnginesOwnComponentsComeFirstInThePropertyTable) {
    SceneObject* o = SceneObject::Create("o");
    auto* image = o->AddComponent<Engine::Image>();
    const auto& table = Engine::ComponentProperties::Instance();
    EXPECT_NE(table.Find(*image, "color", Engine::ComponentPropertyKind::Color), nullptr);
    EXPECT_EQ(table.Find(*image, "alpha", Engine::ComponentPropertyKind::Float), nullptr);
    EXPECT_EQ(table.Find(*image, "color", Engine::ComponentPropertyKind::Float), nullptr);
    auto* group = o->AddComponent<Engine::CanvasGroup>();
    EXPECT_NE(table.Find(*group, "alpha", Engine::ComponentPropertyKind::Float), nullptr);
}

}  // namespace
