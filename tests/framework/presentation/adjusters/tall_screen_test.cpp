/*
 * Checks UI components that pick a layout from the screen's width / height ratio, and others that
 * size images to a reference shape or a parent. The usual path is to set a resolution, build an
 * inactive object, fill in the component's fields, then activate it so that the component wakes
 * with everything in place. Later changes reach the component through a direct call or through a
 * frame run by the fixture. Expected sizes are worked out by hand from the inputs, so a change to
 * a fitting formula shows up here as different numbers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_fitter.h"
#include "framework/presentation/adjusters/image_aspect_fitters.h"
#include "framework/presentation/adjusters/tall_screen_adjusters.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace {

using namespace Tavrix;
using Engine::Vector2;
using Engine::Vector3;

// Shared helpers for the tests below. Objects made here start inactive, because the adjusters read
// their fields and the rect's starting values on waking; activating an object before its fields
// are filled in would test the defaults instead.
class TallScreen : public PresentationTest::PresentationFixture {
  protected:
    // An inactive rect object: components added to it wake when it is activated.
    Engine::SceneObject* Prepare(const char* name) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->SetActive(false);
        // The 100 x 100 size is a known starting point: tests that expect a component to leave the
        // rect alone compare against exactly this pair.
        o->AddComponent<Engine::RectTransform>()->setSizeDelta({100, 100});
        return o;
    }
    // The sprite covers the whole texture and has its pivot in the centre. No pixels are written,
    // since the fitters under test are checked by size alone.
    static Engine::Sprite* MakeSprite(int w, int h) {
        return Engine::Sprite::Create(
            std::make_shared<Engine::Texture2D>(w, h),
            Engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f});
    }
};

// One resolution and whether the adjusters should treat it as tall. 1080 / 2160 is exactly 0.5 and
// counts as tall, so the limit belongs to the tall side.
struct ScreenCase {
    int width, height;
    bool tall;
};
// Ratios 0.4615, 0.5 (equal counts) and 0.5625.
const ScreenCase kScreens[] = {{1080, 2340, true}, {1080, 2160, true}, {1080, 1920, false}};

TEST_F(TallScreen, EveryMemberSwitchesOnTheScreenRatio) {
    for (const ScreenCase& s : kScreens) {
        // Each resolution starts from a reset scene, so the objects built for the round before
        // play no part in this one.
        Engine::Scene::ResetForTests();
        Engine::Screen::SetResolution(s.width, s.height);

        Engine::SceneObject* fitterObject = Prepare("fitter");
        auto* fitter = fitterObject->AddComponent<Engine::AspectRatioFitter>();
        // 0.75 has to be on the fitter before activation: the adjuster is expected to record it as
        // originalValue on tall and ordinary screens alike, and to replace it with 0.4 on tall
        // ones.
        fitter->setAspectRatio(0.75f);
        auto* aspect = fitterObject->AddComponent<AdjustAspectRatioFitter>();
        aspect->targetRatio = 0.4f;

        Engine::SceneObject* rectObject = Prepare("rect");
        auto* rect = Engine::ComponentCast<Engine::RectTransform>(rectObject->transform());
        rectObject->AddComponent<IPhoneAdjustRectSize>();

        Engine::SceneObject* switcherObject = Prepare("switcher");
        auto* switcher = switcherObject->AddComponent<IPhoneObjectSwitcher>();
        // Both objects come straight from Create and so begin in the same state. They must end in
        // opposite states, which means that the switcher has to act whichever screen is set.
        Engine::SceneObject* regular = Engine::SceneObject::Create("regular");
        Engine::SceneObject* tall = Engine::SceneObject::Create("tall");
        switcher->defaultObject = regular;
        switcher->iPhoneObject = tall;

        Engine::SceneObject* positionObject = Prepare("position");
        auto* positioned =
            Engine::ComponentCast<Engine::RectTransform>(positionObject->transform());
        positioned->setAnchoredPosition({5, 6});
        positionObject->AddComponent<IPhonePositionAdjust>()->anchoredPosition = {50, 60};

        Engine::SceneObject* scaleObject = Prepare("scale");
        // A scale of 2 matches neither expected result. The component therefore has to write the
        // scale on both kinds of screen: 0.85 when tall and 1 otherwise, not the value it found.
        scaleObject->transform()->setLocalScale(Vector3(2, 2, 2));
        scaleObject->AddComponent<IPhoneScaleAdjust>();

        // Activation is the trigger for all five adjusters. No frame is run before the checks, so
        // their work must be finished by the time SetActive returns.
        for (auto* o : {fitterObject, rectObject, switcherObject, positionObject, scaleObject})
            o->SetActive(true);

        SCOPED_TRACE(s.height);
        EXPECT_FLOAT_EQ(aspect->originalValue, 0.75f);
        EXPECT_FLOAT_EQ(fitter->aspectRatio(), s.tall ? 0.4f : 0.75f);
        // The adjuster's anchor fields were not set, so (0, 1), the parent's top-left corner, is
        // what it applies by default. On the ordinary screen the rect keeps its centred anchors.
        EXPECT_EQ(rect->anchorMin(), s.tall ? Vector2(0, 1) : Vector2(0.5f, 0.5f));
        EXPECT_EQ(rect->anchorMax(), s.tall ? Vector2(0, 1) : Vector2(0.5f, 0.5f));
        EXPECT_EQ(regular->activeSelf(), !s.tall);
        EXPECT_EQ(tall->activeSelf(), s.tall);
        EXPECT_EQ(positioned->anchoredPosition(), s.tall ? Vector2(50, 60) : Vector2(5, 6));
        EXPECT_FLOAT_EQ(scaleObject->transform()->localScale().x, s.tall ? 0.85f : 1.0f);
    }
}

// With ratioRange off, a cleared isLess turns the test round, so 0.5625 matches and 0.4615 does
// not. With ratioRange on, the ratio must lie from 0.5 to 0.6, both ends included, and the fifth
// case shows that isLess no longer matters.
TEST_F(TallScreen, IsLessClearedMatchesWideScreensAndARangeIgnoresIt) {
    struct Case {
        int width, height;
        bool isLess, ratioRange, matched;
    };
    const Case cases[] = {
        {1080, 1920, false, false, true},   // 0.5625 >= 0.5
        {1080, 2340, false, false, false},  // 0.4615
        {1080, 2160, true, true, true},     // 0.5, the range's bottom
        {1080, 1800, true, true, true},     // 0.6, its top
        {1080, 1920, false, true, true},    // inside, isLess ignored
        {1080, 2340, true, true, false},    // below the range
        {1080, 1620, true, true, false},    // 0.667, above it
    };
    for (const Case& c : cases) {
        Engine::Screen::SetResolution(c.width, c.height);
        Engine::SceneObject* o = Prepare("rect");
        auto* adjust = o->AddComponent<IPhoneAdjustRectSize>();
        adjust->isLess = c.isLess;
        adjust->ratioRange = c.ratioRange;
        // These anchors differ from the centred (0.5, 0.5) of an untouched rect and from the (0,
        // 1) default, so the check below can tell a match from a rect that was left alone.
        adjust->minAnchor = {0.1f, 0.2f};
        adjust->maxAnchor = {0.9f, 0.8f};
        o->SetActive(true);
        auto* rect = Engine::ComponentCast<Engine::RectTransform>(o->transform());
        EXPECT_EQ(adjust->IsMatched(), c.matched) << c.height;
        EXPECT_EQ(rect->anchorMin(), c.matched ? Vector2(0.1f, 0.2f) : Vector2(0.5f, 0.5f))
            << c.height;
    }
}

// Follows one object across a change of screen. On waking, the adjuster must store (7, 8) before
// it writes (70, 80); if the two steps were swapped, the cached value would be (70, 80) and the
// way back would be lost.
TEST_F(TallScreen, ThePositionAdjusterRestoresTheCachedPositionWhenTheScreenChanges) {
    Engine::Screen::SetResolution(1080, 2340);
    Engine::SceneObject* o = Prepare("position");
    auto* rect = Engine::ComponentCast<Engine::RectTransform>(o->transform());
    rect->setAnchoredPosition({7, 8});
    auto* adjust = o->AddComponent<IPhonePositionAdjust>();
    adjust->anchoredPosition = {70, 80};
    o->SetActive(true);
    EXPECT_EQ(adjust->cachedPosition, Vector2(7, 8));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(70, 80));
    Engine::Screen::SetResolution(1080, 1920);
    // No frame runs after the resolution changes, so this direct call is what makes the adjuster
    // look at the screen again and put the cached position back.
    adjust->UpdateObjects();
    EXPECT_EQ(rect->anchoredPosition(), Vector2(7, 8));
}

TEST_F(TallScreen, TheImageSwapperShowsTheOverrideOnTallScreensEveryFrame) {
    Engine::Screen::SetResolution(1080, 2340);
    // The two sprites have different shapes, so the rect's size reveals which one was fitted. At a
    // height of 300 the square art gives 300 x 300 and the 2 : 1 art gives 600 x 300, both within
    // the parent's 1000.
    Engine::Sprite* regular = MakeSprite(200, 100);
    Engine::Sprite* tallArt = MakeSprite(100, 100);
    Engine::RectTransform* parent = MakeRect("parent", nullptr, {1000, 1000});
    Engine::SceneObject* o = Prepare("image");
    o->transform()->SetParent(parent, false);
    auto* image = o->AddComponent<Engine::Image>();
    image->setSprite(regular);
    auto* keep = o->AddComponent<KeepSpriteAspectRatio>();
    keep->maxHeight = 300;
    auto* swapper = o->AddComponent<IPhoneRatioImageSwapper>();
    swapper->overrideSprite = tallArt;
    o->SetActive(true);
    auto* rect = Engine::ComponentCast<Engine::RectTransform>(o->transform());

    // The test assigned neither reference, so the swapper must have found the image and the aspect
    // keeper on its own object.
    EXPECT_EQ(swapper->image.get(), image);
    EXPECT_EQ(swapper->keepSpriteAspectRatio.get(), keep);
    EXPECT_EQ(image->overrideSprite(), tallArt);
    EXPECT_EQ(keep->targetSprite.get(), tallArt);
    EXPECT_EQ(rect->sizeDelta(), Vector2(300, 300));

    Engine::Screen::SetResolution(1080, 1920);
    // Nothing calls the swapper here: a single frame must be enough for it to notice the wide
    // screen, show the regular sprite again and have the keeper refit the rect.
    Frame();
    EXPECT_EQ(image->overrideSprite(), regular);
    EXPECT_EQ(keep->targetSprite.get(), regular);
    EXPECT_EQ(rect->sizeDelta(), Vector2(600, 300));
}

// Image fitters.

TEST_F(TallScreen, ARawImageKeepsTheReferenceAspectOnTheScreen) {
    struct Case {
        int screenW, screenH, spriteW, spriteH, textureW, textureH;
        bool overflow, invert;
        Vector2 expected;
    };
    // The expected size follows (h / A, h), where A is the texture's width / height, and invert
    // swaps the pair. In the overflow case the screen gives 1200 / 1600 x 1280 = 960 as the width,
    // so h = 960 x 1280 / 720 = 1706.67 and h / A = 960.
    const Case cases[] = {
        // c = 720, d = 720: w = 720, h = 1280; A = 1.7777778 and h / A = 720 is not below w.
        {1080, 1920, 720, 1280, 1280, 720, false, false, {720, 1280}},
        {1080, 1920, 720, 1280, 1280, 720, false, true, {1280, 720}},
        // A wider screen (c = 960 > d = 720) with overflow takes the screen's width.
        {1200, 1600, 720, 1280, 1280, 720, true, false, {960, 1706.6666f}},
        {1200, 1600, 720, 1280, 100, 100, false, false, {1280, 1280}},
        // A square texture: h / A = 1280 is not below w = 720.
        {1080, 1920, 720, 1280, 100, 100, false, false, {1280, 1280}},
    };
    for (const Case& c : cases) {
        Engine::Screen::SetResolution(c.screenW, c.screenH);
        Engine::SceneObject* o = Prepare("raw");
        auto* raw = o->AddComponent<Engine::RawImage>();
        raw->setTexture(std::make_shared<Engine::Texture2D>(c.textureW, c.textureH));
        auto* adjust = o->AddComponent<AdjustRawImageWithRatio>();
        adjust->ratioSprite = MakeSprite(c.spriteW, c.spriteH);
        adjust->overflow = c.overflow;
        adjust->invertAxis = c.invert;
        o->SetActive(true);
        Frame();
        EXPECT_EQ(adjust->image.get(), raw);
        EXPECT_NEAR(raw->rectTransform()->sizeDelta().x, c.expected.x, 0.01f) << c.screenW;
        EXPECT_NEAR(raw->rectTransform()->sizeDelta().y, c.expected.y, 0.01f) << c.screenW;
    }
}

// The fit needs a texture and a reference sprite together. First the texture is missing, then the
// reference, and the rect must keep its 100 x 100 both times instead of being sized from half the
// data.
TEST_F(TallScreen, ARawImageWithoutTextureOrReferenceIsLeftAsItIs) {
    Engine::SceneObject* o = Prepare("raw");
    auto* raw = o->AddComponent<Engine::RawImage>();
    auto* adjust = o->AddComponent<AdjustRawImageWithRatio>();
    adjust->ratioSprite = MakeSprite(720, 1280);
    o->SetActive(true);
    Frame();
    EXPECT_EQ(raw->rectTransform()->sizeDelta(), Vector2(100, 100));
    raw->setTexture(std::make_shared<Engine::Texture2D>(100, 100));
    adjust->SetTargetSprite(nullptr);
    EXPECT_EQ(raw->rectTransform()->sizeDelta(), Vector2(100, 100));
    // With both inputs present the setter refits at once, without a frame. The check asks just for
    // a change, because this test sets no resolution and the exact size depends on the screen.
    adjust->SetTargetSprite(MakeSprite(720, 1280));
    EXPECT_NE(raw->rectTransform()->sizeDelta(), Vector2(100, 100));
}

TEST_F(TallScreen, ATiledImageRepeatsAtTheSpritesShapeAfterTheFrame) {
    Engine::SceneObject* o = Prepare("tiles");
    // The sprite is 100 wide, so filling 1000 enlarges it ten times and makes one tile 50 x 10 =
    // 500 high. That is the rect's full height, hence one vertical repeat in place of the 9 set
    // below.
    Engine::ComponentCast<Engine::RectTransform>(o->transform())->setSizeDelta({1000, 500});
    auto* raw = o->AddComponent<Engine::RawImage>();
    raw->setUvRect(Engine::Rect(0.25f, 0.5f, 3, 9));
    auto* tiled = o->AddComponent<TiledAspectRatioFitter>();
    tiled->tiledImage = raw;
    tiled->originalImage = MakeSprite(100, 50);
    o->SetActive(true);
    EXPECT_FLOAT_EQ(raw->uvRect().height, 9);  // not before the end of the frame
    Frame();
    // 500 / (1000 / 100 * 50) = 1; x, y and width stay.
    EXPECT_FLOAT_EQ(raw->uvRect().height, 1);
    EXPECT_FLOAT_EQ(raw->uvRect().x, 0.25f);
    EXPECT_FLOAT_EQ(raw->uvRect().y, 0.5f);
    EXPECT_FLOAT_EQ(raw->uvRect().width, 3);
}

TEST_F(TallScreen, AspectKeepersFitThePictureUnderTheHeightAndInsideTheParent) {
    struct Case {
        float parentWidth, widthDelta;
        bool replaceAxis;
        Vector2 expected;
    };
    // The width limit is the parent's width less widthDelta, so 700 - 200 = 500 gives 500 x 250.
    // replaceAxis exchanges the fitted pair: 600 x 300 becomes 300 x 600, and the height may then
    // exceed maxHeight.
    const Case cases[] = {
        {1000, 0, false, {600, 300}},  // 2 x 300 = 600 < 1000
        {500, 0, false, {500, 250}},   // 500 / 2 = 250
        {700, 200, false, {500, 250}}, {1000, 0, true, {300, 600}}, {500, 0, true, {250, 500}},
    };
    for (const Case& c : cases) {
        Engine::RectTransform* parent = MakeRect("parent", nullptr, {c.parentWidth, 1000});
        Engine::SceneObject* spriteObject = Prepare("sprite");
        spriteObject->transform()->SetParent(parent, false);
        spriteObject->AddComponent<Engine::Image>();
        auto* keepSprite = spriteObject->AddComponent<KeepSpriteAspectRatio>();
        keepSprite->maxHeight = 300;
        keepSprite->widthDelta = c.widthDelta;
        keepSprite->replaceAxis = c.replaceAxis;
        spriteObject->SetActive(true);
        // The setter fits immediately and no frame is needed. The parent's width must be known by
        // then, which is why the object is parented before it is activated.
        keepSprite->SetTargetSprite(MakeSprite(200, 100));
        EXPECT_EQ(keepSprite->parentRectTarnsform(), parent);
        EXPECT_EQ(keepSprite->rectTransform()->sizeDelta(), c.expected) << c.parentWidth;

        if (c.replaceAxis) continue;  // the texture keeper reads its ratio as x / y only
        Engine::SceneObject* textureObject = Prepare("texture");
        textureObject->transform()->SetParent(parent, false);
        auto* keepTexture = textureObject->AddComponent<KeepTextureAspectRatio>();
        keepTexture->maxHeight = 300;
        keepTexture->widthDelta = c.widthDelta;
        textureObject->SetActive(true);
        keepTexture->SetTargetTexture(std::make_shared<Engine::Texture2D>(200, 100));
        EXPECT_EQ(keepTexture->rectTransform()->sizeDelta(), c.expected) << c.parentWidth;
    }
}

TEST_F(TallScreen, AnAspectKeeperAlreadyInShapeIsLeftAlone) {
    Engine::RectTransform* parent = MakeRect("parent", nullptr, {1000, 1000});
    Engine::SceneObject* o = Prepare("sprite");
    o->transform()->SetParent(parent, false);
    o->AddComponent<Engine::Image>();
    auto* keep = o->AddComponent<KeepSpriteAspectRatio>();
    keep->maxHeight = 300;
    o->SetActive(true);
    auto* rect = keep->rectTransform();
    rect->setSizeDelta({1000, 500});
    keep->SetTargetSprite(MakeSprite(200, 100));
    EXPECT_EQ(rect->sizeDelta(), Vector2(600, 300));  // taller than maxHeight: refitted
    // The shape is already right here, as 400 / 200 = 2, but the picture could still grow to the
    // 300 limit. A correct ratio alone is therefore no reason to skip the fit.
    rect->setSizeDelta({400, 200});
    keep->SetTargetSprite(MakeSprite(200, 100));
    EXPECT_EQ(rect->sizeDelta(), Vector2(600, 300));  // smaller on both axes: grown
    rect->setSizeDelta({1000, 300});
    keep->SetTargetSprite(MakeSprite(200, 100));
    EXPECT_EQ(rect->sizeDelta(), Vector2(600, 300));  // wrong shape
    rect->setSizeDelta({1000, 500});
    keep->maxHeight = 500;
    // Sets the field directly and then asks for the fit by name, so the public method is exercised
    // apart from the setter used above.
    keep->targetSprite = MakeSprite(200, 100);
    keep->PreserveSpriteAspectRatio();
    // Ratio 2 and exactly at both limits: nothing to do.
    EXPECT_EQ(rect->sizeDelta(), Vector2(1000, 500));
}

}  // namespace
