/*
 * Checks how TweenRelativeScale turns a start size and an end size into a scale that runs between
 * the two. The fixture puts a rect and the tween on one object with linear curves both ways, so
 * the scale after a frame is plain proportion. Tests set the sizes or aspect limits first, then
 * start the tween or call Init, step frames and read the rect's scale. The screen resolution
 * outlives a single test, so it is reset on the way out.
 */
#include "framework/presentation/tweens/relative_scale_tween.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "tests/framework/presentation/tweens/tween_fixture.h"

namespace {

using namespace TweenTests;
using Engine::Vector2;
using Engine::Vector3;
using Tavrix::TweenRelativeScale;

void ExpectVec(Vector3 actual, Vector3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

class RelativeScale : public TweenFixture {
  protected:
    void SetUp() override {
        TweenFixture::SetUp();
        auto* o = Engine::SceneObject::Create("Icon");
        rect = o->AddComponent<Engine::RectTransform>();
        zoom = o->AddComponent<TweenRelativeScale>();
        zoom->animationIn = LinearCurve();
        zoom->animationOut = LinearCurve();
    }
    void TearDown() override {
        Engine::Screen::ResetForTests();
        TweenFixture::TearDown();
    }

    Engine::RectTransform* rect = nullptr;
    TweenRelativeScale* zoom = nullptr;
};

TEST_F(RelativeScale, ZoomsFromTheOldVisualSizeToFullSize) {
    zoom->StartSize({100, 50});
    zoom->EndSize({200, 100});
    zoom->StartIn();
    // 100 / 200 and 50 / 100 both give 0.5. A size has no depth, so the third component starts at
    // 0 and climbs to 1 with the others. Halfway through, the first two stand at 0.5 + 0.5 * 0.5 =
    // 0.75.
    ExpectVec(rect->localScale(), {0.5f, 0.5f, 0}, "start scale");
    Frame(0.25f);
    ExpectVec(rect->localScale(), {0.75f, 0.75f, 0.5f});
    Frame(0.25f);
    ExpectVec(rect->localScale(), {1, 1, 1}, "a finished zoom in rests at the end scale");
    EXPECT_FALSE(zoom->isPlaying());
}

TEST_F(RelativeScale, AZeroSizeOnEitherSideShowsNoChange) {
    // Neither pair gives a usable ratio: 0 / 200 would hide the rect and 100 / 0 has no finite
    // value. Both must hold scale 1 from the start.
    for (auto sizes : {std::pair<Vector2, Vector2>{{0, 0}, {200, 100}},
                       std::pair<Vector2, Vector2>{{100, 50}, {0, 0}}}) {
        zoom->StartSize(sizes.first);
        zoom->EndSize(sizes.second);
        zoom->StartIn();
        ExpectVec(rect->localScale(), {1, 1, 1});
        Frame(0.25f);
        ExpectVec(rect->localScale(), {1, 1, 1});
        // A running tween ignores another StartIn, so without this stop the second pair would be
        // measured on the first pair's run.
        zoom->Stop();
    }
}

TEST_F(RelativeScale, WideScreensScaleTheEndUp) {
    struct Case {
        int width, height;
        float expected;
    };
    zoom->adjustForAspectRatio = true;
    zoom->minAspectRatio = 1.5f;
    zoom->maxAspectRatio = 2.0f;
    zoom->maxAspectRatioPercentage = 1.1f;
    // The ratio is clamped to 1.5..2.0 and mapped linearly to 1..1.1. 1750 / 1000 = 1.75 is
    // halfway, giving 1.05; 3000 / 1000 = 3 stays at 1.1, and the portrait 720 / 1280 stays at 1.
    for (Case c : {Case{2160, 1080, 1.1f}, Case{3000, 1000, 1.1f}, Case{1500, 1000, 1.f},
                   Case{720, 1280, 1.f}, Case{1750, 1000, 1.05f}}) {
        Engine::Screen::SetResolution(c.width, c.height);
        // Init picks up the resolution just set and works out endScale; UpdateValue(1) then shows
        // that end without a run.
        zoom->Init();
        ExpectVec(zoom->endScale, {c.expected, c.expected, c.expected});
        zoom->UpdateValue(1);
        ExpectVec(rect->localScale(), {c.expected, c.expected, c.expected});
    }
}

TEST_F(RelativeScale, WhereItRestsAfterEachKindOfEnd) {
    zoom->adjustForAspectRatio = true;
    zoom->minAspectRatio = 1.5f;
    zoom->maxAspectRatio = 2.0f;
    zoom->maxAspectRatioPercentage = 1.1f;
    Engine::Screen::SetResolution(2160, 1080);
    zoom->StartSize({100, 50});
    zoom->EndSize({200, 100});
    struct Case {
        const char* name;
        void (*end)(TweenRelativeScale&);
        Vector3 rest;
    };
    const Vector3 unit{1, 1, 1}, wide{1.1f, 1.1f, 1.1f};
    for (const Case& c :
         {Case{"zoom in runs out", [](TweenRelativeScale& z) { z.StartIn(); }, wide},
          Case{"zoom out runs out", [](TweenRelativeScale& z) { z.StartOut(); }, unit},
          Case{"stop with dispatch",
               [](TweenRelativeScale& z) {
                   z.StartIn();
                   z.Stop(false, true);
               },
               unit}}) {
        int completions = 0;
        // The previous pass left a callback that refers to its own, now dead, counter. A fresh
        // list drops it before the next one is added.
        zoom->onComplete = Engine::CallbackList<>();
        zoom->onComplete += [&] { ++completions; };
        c.end(*zoom);
        // 5 * 0.125 = 0.625 s, enough to pass the end of a 0.5 s part.
        Frames(5, 0.125f);
        EXPECT_EQ(completions, 1) << c.name;
        ExpectVec(rect->localScale(), c.rest, c.name);
        zoom->Stop();
    }
}

TEST_F(RelativeScale, NeedsARect) {
    auto* plain = Engine::SceneObject::Create("Plain")->AddComponent<TweenRelativeScale>();
    // The curve is set so that the exception can be put down to the missing rect; a missing curve
    // throws the same type.
    plain->animationIn = LinearCurve();
    EXPECT_THROW(plain->StartIn(), Engine::NullReferenceException);
}

TEST_F(RelativeScale, ASetRectIsKeptAndItsCloneFollowsTheCopy) {
    auto* target = Engine::SceneObject::Create("Target")->AddComponent<Engine::RectTransform>();
    // Being a child of the tween's own object, the target is copied along with it, which the clone
    // check below relies on.
    target->SetParent(rect, false);
    zoom->_transform = target;
    zoom->StartSize({10, 10});
    zoom->EndSize({20, 40});
    zoom->StartIn();
    // 10 / 20 = 0.5 and 10 / 40 = 0.25: each axis has its own ratio. The rect beside the tween
    // stays at 1, as the assigned one takes its place.
    ExpectVec(target->localScale(), {0.5f, 0.25f, 0});
    ExpectVec(rect->localScale(), {1, 1, 1});

    Engine::SceneObject* copy = Engine::SceneObject::Instantiate(rect->sceneObject());
    auto* z2 = copy->GetComponent<TweenRelativeScale>();
    // The reference must point into the copied hierarchy; had it kept the old target, the clone
    // would scale the original's child.
    EXPECT_EQ(z2->_transform.get(), copy->transform()->GetChild(0));
}

}  // namespace
