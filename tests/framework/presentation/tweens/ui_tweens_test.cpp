/*
 * Attaches tweens for rects, canvas groups, images, outlines and text to scene objects and reads
 * the animated target back. Values arrive by two routes: StartIn followed by Frame runs elapsed
 * time through the curve, while UpdateValue is handed the percent directly, which makes
 * out-of-range input easy to try. Several tests end with a round trip that caches the current
 * state, changes it and restores it. The shared fixture class builds the rect and gives tweens
 * linear curves, so an expected value can be worked out by plain interpolation.
 */
#include "framework/presentation/tweens/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "tests/framework/presentation/tweens/tween_fixture.h"

namespace {

using namespace TweenTests;
using namespace Tavrix;
using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

// The tolerance is absolute and ten times wider than the one for colours, as these values reach
// 110 where colour channels stay near 0..1.
void ExpectVec(Vector2 actual, Vector2 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}
void ExpectColor(Color actual, Color expected, const char* what = "") {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

class UiTweens : public TweenFixture {
  protected:
    // A rect inside a 200 x 100 parent rect, off-centre in every way.
    RectTransform* MakeRect(const char* name = "Rect") {
        // No two edges or axes share a value here: anchors, pivot, size and position all differ
        // between x and y. A tween that swaps left with bottom, or mixes up the two corners,
        // therefore gives a visibly wrong result, which a centred rect would hide.
        auto* parent = Engine::SceneObject::Create("Parent")->AddComponent<RectTransform>();
        parent->setSizeDelta({200, 100});
        auto* o = Engine::SceneObject::Create(name);
        auto* r = o->AddComponent<RectTransform>();
        r->SetParent(parent, false);
        r->setAnchorMin({0.2f, 0.3f});
        r->setAnchorMax({0.8f, 0.9f});
        r->setPivot({0.3f, 0.7f});
        r->setSizeDelta({10, 20});
        r->setAnchoredPosition({5, -7});
        return r;
    }
    // Puts the tween on the object that already holds the target component. Both curves are
    // linear, so progress equals value: halfway through a part gives 0.5. Duration and type are
    // left at the tween's defaults, and a test that needs another curve must assign it afterwards.
    template <class T>
    static T* On(Engine::Component* c) {
        T* t = c->sceneObject()->AddComponent<T>();
        t->animationIn = LinearCurve();
        t->animationOut = LinearCurve();
        return t;
    }
};

// Open tweens extrapolate with the curve, so at 1.1 the x scale is 1 + 1.1 * 1 = 2.1 and the y
// scale 1 + 1.1 * 2 = 3.2. Alpha would come to 0.2 + 1.1 * 0.6 = 0.86 but stops at its end value.
TEST_F(UiTweens, AnOvershootingCurveOvershootsOpenTweensButNotClampedOnes) {
    RectTransform* rect = MakeRect();
    auto* position = On<TweenAnchoredPosition>(rect);
    position->startPosition = {0, 0, 5};
    position->endPosition = {100, -50, 9};
    auto* scale = On<TweenScale>(rect);
    scale->startScale = {1, 1, 1};
    scale->endScale = {2, 3, 1};
    auto* group = rect->sceneObject()->AddComponent<Engine::CanvasGroup>();
    auto* alpha = On<TweenCanvasGroupAlpha>(rect);
    alpha->startAlpha = 0.2f;
    alpha->endAlpha = 0.8f;
    // A second alpha tween covers the full 0..1 range on its own object, where the end alpha is
    // also the largest one expected.
    auto* fullAlpha = Engine::SceneObject::Create("Full")->AddComponent<TweenCanvasGroupAlpha>();
    auto* fullGroup = fullAlpha->sceneObject()->AddComponent<Engine::CanvasGroup>();
    fullAlpha->startAlpha = 0;
    fullAlpha->endAlpha = 1;
    fullAlpha->animationIn = Overshoot();

    // All four are started before the single frame below, so that one step of 0.25 s brings them
    // to the same point of the curve.
    for (TweenBase* t : std::initializer_list<TweenBase*>{position, scale, alpha, fullAlpha}) {
        t->animationIn = Overshoot();
        t->StartIn();
    }
    Frame(0.25f);  // the curve's peak, 1.1
    ExpectVec(rect->anchoredPosition(), {110, -55}, "a tenth past the end");
    EXPECT_NEAR(rect->localScale().x, 2.1f, 1e-4f);
    EXPECT_NEAR(rect->localScale().y, 3.2f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.8f, 1e-6f) << "the end alpha, not 0.86";
    EXPECT_NEAR(fullGroup->alpha(), 1.f, 1e-6f);
}

// No frame runs in this test: StartIn and StartOut themselves must apply the anchors and, for the
// IN part, the start position.
TEST_F(UiTweens, AnchoredPositionSetsAnchorsBeforeEachStartAndCachesWithoutZ) {
    RectTransform* rect = MakeRect();
    auto* t = On<TweenAnchoredPosition>(rect);
    t->changeAnchors = true;
    t->inAnchor = {{0, 0}, {0.5f, 0.5f}};
    t->outAnchor = {{0.5f, 0.5f}, {1, 1}};
    t->startPosition = {1, 2, 3};
    t->endPosition = {11, 12, 13};
    t->StartIn();
    ExpectVec(rect->anchorMin(), {0, 0});
    ExpectVec(rect->anchorMax(), {0.5f, 0.5f});
    ExpectVec(rect->anchoredPosition(), {1, 2});
    t->Stop();
    // The OUT part brings its own anchor pair, so the anchors left by the IN part must be replaced
    // here.
    t->StartOut();
    ExpectVec(rect->anchorMin(), {0.5f, 0.5f});
    ExpectVec(rect->anchorMax(), {1, 1});

    // An anchored position has only x and y, so caching overwrites the earlier z of 13 with 0
    // instead of keeping it.
    rect->setAnchoredPosition({7, 8});
    t->CacheCurrentAsFinishValue();
    EXPECT_EQ(t->endPosition, (Vector3{7, 8, 0}));
    t->CacheForPreview();
    rect->setAnchoredPosition({0, 0});
    t->RestoreAfterPreview();
    ExpectVec(rect->anchoredPosition(), {7, 8});
}

// This tween stores right and top with the opposite sign of the rect's offsetMax. Caching negates
// them and UpdateValue negates them back, so the two must stay in step or a cached rect would jump
// at percent 0.
TEST_F(UiTweens, RectSizeAfterCachingTheStartLeavesTheRectWhereItWas) {
    RectTransform* rect = MakeRect();
    const Vector2 offMin = rect->offsetMin(), offMax = rect->offsetMax();
    auto* t = On<TweenRectTransformSize>(rect);
    t->CacheCurrentAsStartValue();
    EXPECT_FLOAT_EQ(t->startLeft, offMin.x);
    EXPECT_FLOAT_EQ(t->startBottom, offMin.y);
    EXPECT_FLOAT_EQ(t->startRight, -offMax.x);
    EXPECT_FLOAT_EQ(t->startTop, -offMax.y);
    t->UpdateValue(0);
    ExpectVec(rect->offsetMin(), offMin, "left and bottom");
    ExpectVec(rect->offsetMax(), offMax, "right and top");

    // Insets count inwards: a positive right and top pull those edges in.
    t->endLeft = 10, t->endBottom = 20, t->endRight = 30, t->endTop = 40;
    t->UpdateValue(2);  // clamped to the end
    ExpectVec(rect->offsetMin(), {10, 20});
    ExpectVec(rect->offsetMax(), {-30, -40});

    // The rect now sits at the end insets, with a left of 10, while startLeft still holds the
    // first offset. Getting that first offset back shows that the pair saves the tween's field and
    // not the rect's current edge.
    t->CacheForPreview();
    t->startLeft = 99;
    t->RestoreAfterPreview();
    EXPECT_FLOAT_EQ(t->startLeft, offMin.x) << "the preview pair keeps the start insets";
}

// Here right and top are plain offsetMax values with no change of sign. The same end numbers as in
// the test above therefore lead to an offsetMax of (30, 40), not (-30, -40).
TEST_F(UiTweens, RectSizeUpdatedKeepsTheOffsetsAsTheyAre) {
    RectTransform* rect = MakeRect();
    const Vector2 offMin = rect->offsetMin(), offMax = rect->offsetMax();
    auto* t = On<TweenRectTransformSizeUpdated>(rect);
    t->CacheCurrentAsStartValue();
    EXPECT_FLOAT_EQ(t->startRight, offMax.x);
    EXPECT_FLOAT_EQ(t->startTop, offMax.y);
    t->endLeft = 10, t->endBottom = 20, t->endRight = 30, t->endTop = 40;
    // Taken before the first UpdateValue, while the rect still has its original offsets; those are
    // what the restore at the end must write back.
    t->CacheForPreview();
    t->UpdateValue(0.5f);
    ExpectVec(rect->offsetMin(), {(offMin.x + 10) / 2, (offMin.y + 20) / 2});
    ExpectVec(rect->offsetMax(), {(offMax.x + 30) / 2, (offMax.y + 40) / 2});
    t->UpdateValue(-1);
    ExpectVec(rect->offsetMin(), offMin, "clamped at the start");
    // Moves the rect to its end, so that the restore has a change to undo.
    t->UpdateValue(1);
    t->RestoreAfterPreview();
    ExpectVec(rect->offsetMin(), offMin);
    ExpectVec(rect->offsetMax(), offMax);
}

// One tween serves an Image and a RawImage on the same object. Writing reaches both, but there is
// a single colour field to cache into, so the image read last decides it.
TEST_F(UiTweens, ImageColorColoursBothImagesAndReadsTheRawImageLast) {
    auto* o = Engine::SceneObject::Create("Pic");
    auto* image = o->AddComponent<Engine::Image>();
    auto* raw = o->AddComponent<Engine::RawImage>();
    auto* t = On<TweenImageColor>(image);
    t->startColor = Color::black();
    t->endColor = Color::white();
    t->UpdateValue(0.5f);
    ExpectColor(image->color(), {0.5f, 0.5f, 0.5f, 1});
    ExpectColor(raw->color(), {0.5f, 0.5f, 0.5f, 1});
    t->UpdateValue(1.5f);
    ExpectColor(raw->color(), Color::white(), "clamped");

    // Two different colours make it visible which image was read last.
    image->setColor(Color::red());
    raw->setColor(Color::blue());
    t->CacheCurrentAsStartValue();
    ExpectColor(t->startColor, Color::blue(), "the raw image wins");
    // One colour is kept for both images, so the restore gives the Image blue as well, although it
    // was red before.
    t->CacheForPreview();
    t->UpdateValue(1);
    t->RestoreAfterPreview();
    ExpectColor(image->color(), Color::blue(), "restore writes both");
    ExpectColor(raw->color(), Color::blue());
}

// The first step finds no image; the second must find the one added in between. A lookup kept from
// the first step would leave the new image uncoloured.
TEST_F(UiTweens, ImageColorLooksItsTargetsUpAtEveryStep) {
    auto* t = Engine::SceneObject::Create("Late")->AddComponent<TweenImageColor>();
    t->endColor = Color::green();
    EXPECT_NO_THROW(t->UpdateValue(1)) << "no image: skipped";
    auto* image = t->sceneObject()->AddComponent<Engine::Image>();
    t->UpdateValue(1);
    ExpectColor(image->color(), Color::green());
}

// At 0.25 s the linear curve is halfway, so all four colour channels, alpha included, are 0.5 and
// the distance is (2, -1).
TEST_F(UiTweens, OutlineTweensColourAndDistance) {
    auto* o = Engine::SceneObject::Create("Label");
    auto* outline = o->AddComponent<Engine::Outline>();
    auto* t = On<TweenOutline>(outline);
    t->startColor = {0, 0, 0, 0};
    t->endColor = {1, 1, 1, 1};
    t->startDistance = {0, 0};
    t->endDistance = {4, -2};
    t->StartIn();
    Frame(0.25f);
    ExpectColor(outline->effectColor(), {0.5f, 0.5f, 0.5f, 0.5f});
    ExpectVec(outline->effectDistance(), {2, -1});
    // Without the clamp, a percent of 3 would give a distance of (12, -6).
    t->UpdateValue(3);
    ExpectVec(outline->effectDistance(), {4, -2}, "clamped");
    t->CacheCurrentAsStartValue();
    ExpectVec(t->startDistance, {4, -2});
    t->CacheForPreview();
    t->UpdateValue(0.5f);
    t->RestoreAfterPreview();
    ExpectVec(outline->effectDistance(), {4, -2});
    ExpectColor(outline->effectColor(), {1, 1, 1, 1});

    // A second tween on the same outline that drives the colour alone; the distance left by the
    // first one must survive its step.
    auto* onlyColor = On<TweenOutlineColor>(outline);
    onlyColor->endColor = Color::red();
    onlyColor->UpdateValue(1);
    ExpectColor(outline->effectColor(), Color::red());
    ExpectVec(outline->effectDistance(), {4, -2}, "distance untouched");
}

// Extrapolating from black to red at 1.1 would push the red channel to 1.1; the clamp keeps it at
// 1.
TEST_F(UiTweens, TextColorIsClamped) {
    auto* text = Engine::SceneObject::Create("Text")->AddComponent<Engine::Text>();
    auto* t = On<TweenTextColor>(text);
    t->startColor = Color::black();
    t->endColor = Color::red();
    t->StartIn();
    t->UpdateValue(1.1f);
    ExpectColor(text->color(), Color::red());
    text->setColor(Color::green());
    t->CacheCurrentAsFinishValue();
    ExpectColor(t->endColor, Color::green());
}

// Optional targets are skipped without a word; required ones fail at the first step.
TEST_F(UiTweens, MissingTargets) {
    // The factory is a plain function pointer, which a lambda without captures converts to.
    // Returning the base type lets one loop run tweens of unrelated classes.
    struct Case {
        const char* name;
        TweenBase* (*make)(Engine::SceneObject*);
        // True where the target is required and StartIn must throw; false where the whole life
        // cycle must pass quietly.
        bool throws;
    };
    const Case cases[] = {
        {"canvas group",
         [](Engine::SceneObject* o) -> TweenBase* {
             return o->AddComponent<TweenCanvasGroupAlpha>();
         },
         false},
        {"image",
         [](Engine::SceneObject* o) -> TweenBase* { return o->AddComponent<TweenImageColor>(); },
         false},
        {"outline",
         [](Engine::SceneObject* o) -> TweenBase* { return o->AddComponent<TweenOutline>(); },
         false},
        {"outline colour",
         [](Engine::SceneObject* o) -> TweenBase* { return o->AddComponent<TweenOutlineColor>(); },
         false},
        {"text",
         [](Engine::SceneObject* o) -> TweenBase* { return o->AddComponent<TweenTextColor>(); },
         true},
        {"anchored position",
         [](Engine::SceneObject* o) -> TweenBase* {
             return o->AddComponent<TweenAnchoredPosition>();
         },
         true},
        {"rect size",
         [](Engine::SceneObject* o) -> TweenBase* {
             return o->AddComponent<TweenRectTransformSize>();
         },
         true},
        {"rect size updated",
         [](Engine::SceneObject* o) -> TweenBase* {
             return o->AddComponent<TweenRectTransformSizeUpdated>();
         },
         true},
    };
    // A new object for each case keeps components added by one case from serving as targets for
    // the next.
    for (const Case& c : cases) {
        // A plain transform: no rect, no UI components.
        TweenBase* t = c.make(Engine::SceneObject::Create(c.name));
        t->animationIn = LinearCurve();
        if (c.throws) {
            EXPECT_THROW(t->StartIn(), Engine::NullReferenceException) << c.name;
        } else {
            // Beyond starting, a tween without its optional target must also get through frame
            // steps, caching and restoring, since these reach for the target too.
            EXPECT_NO_THROW(t->StartIn()) << c.name;
            EXPECT_NO_THROW(Frames(2, 0.125f)) << c.name;
            EXPECT_NO_THROW(t->CacheCurrentAsStartValue()) << c.name;
            EXPECT_NO_THROW(t->CacheForPreview()) << c.name;
            EXPECT_NO_THROW(t->RestoreAfterPreview()) << c.name;
        }
    }
}

}  // namespace
