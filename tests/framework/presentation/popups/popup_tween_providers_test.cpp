/*
 * Checks the curve-based mover and the linear shadow fade, first alone and then under a popup
 * manager. Time advances through Frame and Frames with a fixed step, so expected positions and
 * alphas follow from step, duration and start value. The manager tests replace the hand-run mover
 * of the shared fixture with the real providers, so there the popups advance with the frames. Two
 * small registered types serve the lookup of a popup's own provider by class name.
 */
#include "framework/presentation/popups/popup_tween_providers.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "tests/framework/presentation/popups/popup_fixture.h"
#include "tests/support/log_capture.h"

namespace PopupTests {

// A popup's own provider, named by class: counts how many were made.
class CountingProvider : public Engine::SystemObject, public Tavrix::IPopupTweenProvider {
  public:
    // The counter is shared by the whole program, so a test sets it to 0 before counting.
    static inline int made = 0;
    CountingProvider() { ++made; }
    void Initialize() override {}
    void Cleanup() override {}
    void MoveIn(Engine::SceneObject* c, OnComplete done) override {
        c->SetActive(true);
        // Completes inside the call, so a popup with this provider is fully shown before Show
        // returns.
        done();
    }
    void MoveOut(Engine::SceneObject*, OnComplete done) override { done(); }
    void Cancel(Engine::SceneObject*) override {}
};
// Can be found and constructed by name but is no provider, which separates "wrong type" from "no
// such type" in the lookup.
class NotAProvider : public Engine::SystemObject {};

}  // namespace PopupTests

// The popup finds a provider through text, so both types must be registered. The lookup name uses
// a dot in place of the colons: "PopupTests.CountingProvider".
ENGINE_REGISTER_TYPE(PopupTests::CountingProvider, Engine::SystemObject).Constructor<>();
ENGINE_REGISTER_TYPE(PopupTests::NotAProvider, Engine::SystemObject).Constructor<>();

namespace PopupTests {
namespace {

using Tavrix::CurveBasedTweenPopupProvider;
using Tavrix::LinearPopupShadowTweenProvider;

// One step in seconds: a move of 0.4 takes four frames.
constexpr float kFrame = 0.1f;

// Settings are put right one at a time from case to case, which pins the order of the checks. The
// first case has four bad settings and must report inAnimation; the third has both curves and must
// report moveInDuration. A missing curve raises the same exception type as a bad duration.
TEST(PopupProviderSettings, ConstructorsRejectBadSettingsInOrder) {
    auto curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    struct Case {
        std::function<void()> make;
        const char* param;
        const char* message;
    } cases[] = {
        {[&] { CurveBasedTweenPopupProvider(std::nullopt, std::nullopt, 0, 0); }, "inAnimation",
         "is null"},
        {[&] { CurveBasedTweenPopupProvider(curve, std::nullopt, 0, 0); }, "outAnimation",
         "is null"},
        {[&] { CurveBasedTweenPopupProvider(curve, curve, 0, 0); }, "moveInDuration",
         "is smaller or equal to 0"},
        {[&] { CurveBasedTweenPopupProvider(curve, curve, 1, -1); }, "moveOutDuration",
         "is smaller or equal to 0"},
        {[] { LinearPopupShadowTweenProvider(0, 0); }, "fadeInDuration",
         "is smaller or equal to 0"},
        {[] { LinearPopupShadowTweenProvider(0.3f, 0); }, "fadeOutDuration",
         "is smaller or equal to 0"},
    };
    for (const auto& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << c.param;
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.paramName(), c.param);
            EXPECT_EQ(e.message(), c.message) << c.param;
        }
    }
}

class CurveProviderTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        parent = Engine::SceneObject::Create("Layer");
        parent->AddComponent<Engine::RectTransform>()->setSizeDelta({400, 300});
        container = Engine::SceneObject::Create("container");
        container->transform()->SetParent(parent->transform(), false);
        // Starts inactive, so the tests can see that MoveIn switches it on.
        container->SetActive(false);
    }
    Engine::Vector3 Position() const { return container->transform()->localPosition(); }

    // With a linear curve, a parent 300 high and 0.4 seconds, a full slide covers 75 units per
    // frame.
    CurveBasedTweenPopupProvider provider{Engine::AnimationCurve::Linear(0, 0, 1, 1),
                                          Engine::AnimationCurve::Linear(0, 0, 1, 1), 0.4f, 0.4f};
    Engine::SceneObject* parent = nullptr;
    Engine::SceneObject* container = nullptr;
    int completions = 0;
    Tavrix::IPopupTweenProvider::OnComplete Done() {
        return [this] { ++completions; };
    }
};

TEST_F(CurveProviderTest, MoveInStretchesTheContainerAndSlidesDownFromAbove) {
    provider.MoveIn(container, Done());
    // SetUp adds no RectTransform to the container, yet one must be there after MoveIn, stretched
    // over the parent's 400 by 300.
    auto* rect = container->GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(rect->anchorMin(), Engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), Engine::Vector2(1, 1));
    EXPECT_EQ(rect->pivot(), Engine::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(rect->rect().width, 400);
    EXPECT_FLOAT_EQ(rect->rect().height, 300);
    EXPECT_FLOAT_EQ(Position().y, 300);  // one parent height above, before the first step

    Frames(2, kFrame);
    // Two of four frames have passed, so half of the 300 is left; after two more it is 0.
    EXPECT_NEAR(Position().y, 150, 1e-3);
    EXPECT_EQ(completions, 0);
    Frames(2, kFrame);
    EXPECT_NEAR(Position().y, 0, 1e-3);
    EXPECT_EQ(completions, 1);
    // Further frames must not report the completion a second time.
    Frames(3, kFrame);
    EXPECT_EQ(completions, 1);
}

TEST_F(CurveProviderTest, CancelStopsWithoutCompletionAndMoveOutStartsWhereItStopped) {
    provider.MoveIn(container, Done());
    Frame(kFrame);
    provider.Cancel(container);
    Frames(5, kFrame);
    EXPECT_EQ(completions, 0);
    // One frame out of four was played: 300 - 75 = 225. Cancel leaves the container there and
    // drops the callback.
    EXPECT_NEAR(Position().y, 225, 1e-3);

    provider.MoveOut(container, Done());
    EXPECT_NEAR(Position().y, 225, 1e-3);
    Frames(2, kFrame);
    // The move out covers just the remaining 75 but still takes its full 0.4 seconds, so halfway
    // it stands at 225 + 37.5 = 262.5.
    EXPECT_NEAR(Position().y, 262.5f, 1e-3);
    Frames(2, kFrame);
    EXPECT_NEAR(Position().y, 300, 1e-3);
    EXPECT_EQ(completions, 1);
}

// Neither a container destroyed in mid-move nor a null one leads to a callback, so a caller must
// not rely on hearing back in these cases.
TEST_F(CurveProviderTest, ADestroyedContainerEndsTheMoveWithoutCompletion) {
    provider.MoveIn(container, Done());
    Frame(kFrame);
    Engine::Object::DestroyImmediate(container);
    Frames(6, kFrame);
    EXPECT_EQ(completions, 0);
    provider.MoveIn(nullptr, Done());  // no container: nothing at all
    provider.MoveOut(nullptr, Done());
    provider.Cancel(nullptr);
    Frames(6, kFrame);
    EXPECT_EQ(completions, 0);
}

TEST_F(CurveProviderTest, AProviderDroppedInMidMoveIsNeverCalledAgain) {
    // Held by a pointer so that it can be destroyed in mid-move, which the fixture's own provider
    // cannot.
    auto dropped = std::make_shared<CurveBasedTweenPopupProvider>(
        Engine::AnimationCurve::Linear(0, 0, 1, 1), Engine::AnimationCurve::Linear(0, 0, 1, 1),
        0.4f, 0.4f);
    dropped->MoveIn(container, Done());
    Frame(kFrame);
    const float reached = Position().y;
    dropped.reset();
    Frames(6, kFrame);
    // Compared exactly, because the position must not be touched again once the provider is gone.
    EXPECT_EQ(Position().y, reached);
    EXPECT_EQ(completions, 0);
}

class ShadowProviderTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The fades need an action manager in the scene to advance.
        AddActionManager();
        shadow = Engine::SceneObject::Create("Shadow");
        group = shadow->AddComponent<Engine::CanvasGroup>();
        // A start value other than 0 shows that Initialize really resets the alpha.
        group->setAlpha(0.7f);
        provider.Initialize(shadow);
    }
    LinearPopupShadowTweenProvider provider{0.4f, 0.8f};
    Engine::SceneObject* shadow = nullptr;
    Engine::CanvasGroup* group = nullptr;
};

TEST_F(ShadowProviderTest, InitialiseHidesAndAShadowNeedsACanvasGroup) {
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_EQ(group->alpha(), 0);
    LinearPopupShadowTweenProvider other(0.3f, 0.3f);
    EXPECT_THROW(other.Initialize(Engine::SceneObject::Create("Bare")),
                 Engine::MissingComponentException);
}

TEST_F(ShadowProviderTest, HideInMidFadeFadesFromTheReachedAlphaOverTheWholeDuration) {
    int shown = 0, hidden = 0;
    provider.Show([&] { ++shown; });
    EXPECT_TRUE(shadow->activeSelf());  // at once
    Frames(2, 0.1f);
    const float reached = group->alpha();
    // Two frames of 0.1 into a fade of 0.4 seconds bring the alpha to about 0.5.
    EXPECT_NEAR(reached, 0.5f, 0.05f);

    provider.Hide([&] { ++hidden; });
    Frames(4, 0.1f);  // half the fade-out duration
    // Four frames are half of the 0.8 seconds, so half of the reached 0.5 is left, about 0.25. A
    // fade shortened to match the lower start would already be at 0.
    EXPECT_NEAR(group->alpha(), reached / 2, 0.05f);
    EXPECT_TRUE(shadow->activeSelf());
    Frames(5, 0.1f);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 0);  // the aborted fade never completes
}

TEST_F(ShadowProviderTest, ShowRestartsAFullFadeAndHideInstantlyStopsIt) {
    provider.Show(nullptr);
    Frames(6, 0.1f);
    EXPECT_EQ(group->alpha(), 1);
    provider.Show(nullptr);
    EXPECT_TRUE(shadow->activeSelf());
    Frames(2, 0.1f);
    // The new fade starts from the alpha already reached. Starting again from 0, it would be near
    // 0.5 by now and the shadow would flicker.
    EXPECT_EQ(group->alpha(), 1);
    provider.Hide(nullptr);
    Frame(0.1f);
    provider.HideInstantly();
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FALSE(shadow->activeSelf());
    Frames(10, 0.1f);
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_EQ(group->alpha(), 0);
}

// Nothing is left to dim, but Hide must still switch the shadow off and call back, or whoever
// waits for the end would wait for good.
TEST_F(ShadowProviderTest, ADestroyedCanvasGroupStillLetsTheFadeComplete) {
    int hidden = 0;
    provider.Show(nullptr);
    Frame(0.1f);
    Engine::Object::DestroyImmediate(group);
    provider.Hide([&] { ++hidden; });
    Frames(10, 0.1f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(shadow->activeSelf());
}

// The manager with the real providers, the way the application sets it up.
class ManagerWithProvidersTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The mover takes its travel distance from the parent's height, so the layer needs a size.
        layer->AddComponent<Engine::RectTransform>()->setSizeDelta({400, 300});
        shadow = Engine::SceneObject::Create("Shadow");
        group = shadow->AddComponent<Engine::CanvasGroup>();
        auto curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        // Replaces the hand-run mover before Initialize, so the fixture's Complete and Settle have
        // no part in these tests.
        manager->popupTweenProvider =
            std::make_shared<CurveBasedTweenPopupProvider>(curve, curve, 0.5f, 0.5f);
        manager->popupShadow = shadow;
        manager->popupShadowTweenProvider =
            std::make_shared<LinearPopupShadowTweenProvider>(0.3f, 0.3f);
        manager->Initialize();
    }
    Engine::SceneObject* shadow = nullptr;
    Engine::CanvasGroup* group = nullptr;
};

TEST_F(ManagerWithProvidersTest, PopupsSlideThroughAndTheShadowFollows) {
    auto* a = Make("A");
    auto* b = Make("B");
    a->Show(manager, nullptr);
    b->Show(manager, nullptr);
    EXPECT_TRUE(shadow->activeSelf());
    // 0.6 seconds cover both the slide of 0.5 and the fade of 0.3.
    Frames(6, kFrame);
    EXPECT_EQ(a->popupState(), PopupState::Showed);
    EXPECT_EQ(group->alpha(), 1);
    a->Close();
    // A's move out and B's move in take 0.5 seconds each and fit into these 1.2 seconds. The check
    // in each frame catches a gap between the two popups, however short.
    for (int i = 0; i < 12; ++i) {
        Frame(kFrame);
        EXPECT_NE(manager->CurrentPopup(), nullptr) << i;
    }
    EXPECT_EQ(manager->CurrentPopup(), b);
    EXPECT_EQ(b->popupState(), PopupState::Showed);
    b->Close();
    Frames(12, kFrame);
    EXPECT_EQ(manager->CurrentPopup(), nullptr);
    EXPECT_FALSE(shadow->activeSelf());
}

TEST_F(ManagerWithProvidersTest, CloseAllInstantlyDropsTheShadowAtOnce) {
    auto* a = Make("A");
    a->Show(manager, nullptr);
    Frames(6, kFrame);
    manager->CloseAllPopups(true);
    // 0.6 seconds end the slide of 0.5 but leave about 0.1 for the shadow. A normal fade of 0.3
    // would still be running, so an inactive shadow proves that it was dropped at once.
    Frames(6, kFrame);  // the popup still slides out; then the shadow vanishes without a fade
    EXPECT_EQ(journal.back(), "A:Closed");  // the popup object itself is gone by now
    EXPECT_TRUE(manager->popups().empty());
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_EQ(group->alpha(), 0);
}

TEST_F(ManagerWithProvidersTest, CustomProviderByClassName) {
    TestSupport::LogCapture capture;
    // The cache is static and outlives a test, so it is emptied to make the lookups below start
    // fresh.
    Popup::customTweenCache().clear();
    CountingProvider::made = 0;
    auto* a = Make("A");
    a->customTweenProviderClassName = "PopupTests.CountingProvider";
    a->Show(manager, nullptr);
    EXPECT_EQ(a->popupState(), PopupState::Showed);  // the custom mover completes at once
    a->Close();
    EXPECT_EQ(a->popupState(), PopupState::Closed);
    EXPECT_EQ(CountingProvider::made, 2);  // a fresh provider per move

    struct Case {
        const char* className;
        const char* error;
    } cases[] = {
        {"PopupTests.NoSuchClass",
         "Invalid custom tween provider class name - type doesn't exists."},
        {"PopupTests.NotAProvider",
         "Invalid custom tween provider class name - type exists but doesn't implements "
         "IPopupTweenProvider."},
    };
    for (const auto& c : cases) {
        capture.Clear();
        auto* p = Make(c.className);
        p->customTweenProviderClassName = c.className;
        // The lookup error is sought in the engine's log capture, not in the manager's logger. The
        // popup is left with no provider of its own, which does not stop it from being shown.
        EXPECT_EQ(p->customTweenProvider(), nullptr);
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, c.error)) << c.className;
        // The manager's mover takes over.
        p->Show(manager, nullptr);
        Frames(6, kFrame);
        EXPECT_EQ(p->popupState(), PopupState::Showed) << c.className;
        p->Close();
        Frames(6, kFrame);
    }
    // A failed lookup is cached too, as a null entry. The key is checked first because operator[]
    // would itself insert a null for a missing key and make the next line pass.
    EXPECT_TRUE(Popup::customTweenCache().count("PopupTests.NoSuchClass"));
    EXPECT_EQ(Popup::customTweenCache()["PopupTests.NoSuchClass"], nullptr);
}

}  // namespace
}  // namespace PopupTests
