/*
 * Checks the look library's builders against a real canvas, from single shapes and labels up to
 * buttons, word cards and popups. A test builds a piece under the fixture's canvas, forces a
 * canvas update or runs a frame where the piece needs one, and reads back sprites, sizes, colours
 * or positions. Expected font sizes are worked out by hand from the fixed-advance text metrics, so
 * they do not depend on real font files.
 */
#include "game/ui/look/look.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/system/screen.h"
#include "game/ui/look/fonts.h"
#include "tests/support/scene_fixture.h"

namespace Charadix::Look {
namespace {

using Engine::Vector2;

// A screen-space canvas over a 1280 x 720 screen at a chosen scale; the
// fixed-advance text metrics (half the size per character).
class LookBuild : public TestSupport::SceneFixture {
  protected:
    // The resolution is set before the canvas is created, so the canvas never sees another screen
    // size.
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::TextMetrics::ResetForTests();
        Engine::Screen::SetResolution(1280, 720);
        auto* root = Engine::SceneObject::Create("Canvas");
        canvasRect = root->AddComponent<Engine::RectTransform>();
        canvas = root->AddComponent<Engine::Canvas>();
    }
    // The scene fixture is torn down first, so the test's objects do not see the screen change
    // size on their way out.
    void TearDown() override {
        SceneFixture::TearDown();
        Engine::Screen::ResetForTests();
    }
    Engine::RectTransform* canvasRect = nullptr;
    Engine::Canvas* canvas = nullptr;
};

TEST_F(LookBuild, ShapesAreDrawnAgainWhenTheCanvasScaleChanges) {
    Engine::Image* image = ShapeGraphic(canvasRect, "Dot", Shape::RoundedRect(20), Palette::sun,
                                        Vector2(200, 100));
    auto* shape = image->sceneObject()->GetComponent<ShapeImage>();
    Engine::Canvas::ForceUpdateCanvases();
    ASSERT_NE(image->sprite(), nullptr);
    int width = image->sprite()->texture()->width();
    float minWidth = image->minWidth();
    EXPECT_EQ(image->type(), Engine::Image::Type::Sliced);

    canvas->setScaleFactor(2);
    Engine::Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(shape->drawnPixelsPerUnit(), 2);
    // Doubling the scale doubles all but a fixed 2 pixels of the width. A texture of 42, for
    // instance, is 40 + 2 and becomes 80 + 2 = 82, which is 2 x 42 - 2.
    EXPECT_EQ(image->sprite()->texture()->width(), 2 * width - 2);
    // The corners are the same size in units: the layout does not move.
    EXPECT_NEAR(image->minWidth(), minWidth, 0.5f);

    // A frame at the same scale keeps the sprite.
    Engine::Sprite* sprite = image->sprite();
    Frame();
    EXPECT_EQ(image->sprite(), sprite);
}

TEST_F(LookBuild, AShapeBuiltUnderAHiddenCanvasIsDrawnOnceAtTheScaleItShowsAt) {
    auto* hidden = Engine::SceneObject::Create("Hidden canvas");
    // Hidden before the canvas and scaler are added, so that the shape is not shown at a scale the
    // scaler has yet to set.
    hidden->SetActive(false);
    auto* rect = hidden->AddComponent<Engine::RectTransform>();
    hidden->AddComponent<Engine::Canvas>();
    auto* scaler = hidden->AddComponent<Engine::CanvasScaler>();
    scaler->setUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(Vector2(720, 1280));
    // A match of 1 scales by height alone. By width the factor would be 1280 / 720, about 1.78, so
    // the value checked below also shows which side was used.
    scaler->setMatchWidthOrHeight(1);
    // The counter is a running total, so the test compares differences. Radius 21 is used by no
    // other test in this file, which keeps the count free of shapes drawn there.
    const std::uint64_t before = ShapeTextures::drawCount();
    Engine::Image* image = ShapeGraphic(rect, "Dot", Shape::RoundedRect(21), Palette::sun,
                                        Vector2(200, 100));
    auto* shape = image->sceneObject()->GetComponent<ShapeImage>();
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_EQ(ShapeTextures::drawCount(), before);

    // 720 of the screen's pixels for the 1280 units of the reference height.
    hidden->SetActive(true);
    // The sprite must be there as soon as the canvas is active, without a forced update. The
    // update that follows must not draw again: a first draw at the wrong scale would make the
    // count 2.
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_NEAR(shape->drawnPixelsPerUnit(), 0.5625f, 0.001f);
    Engine::Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(shape->drawnPixelsPerUnit(), 0.5625f, 0.001f);
    EXPECT_EQ(ShapeTextures::drawCount() - before, 1u);
}

// Both labels get the same box, text and fitting. The one on show is the reference, and the hidden
// one must reach the same size merely by being activated. At size 50 a character is 25 wide, and
// 16 x 25 fills the 400 units exactly.
TEST_F(LookBuild, AFittedTextChangedWhileHiddenFitsWhenItShows) {
    Engine::RectTransform* hidden = Node(canvasRect, "Hidden", Vector2(400, 100));
    hidden->sceneObject()->SetActive(false);
    LookText* shown = Label(canvasRect, "Shown", "", TypeRole::Heading, Palette::ink, "en",
                            Vector2(400, 100), Align::Center);
    LookText* later = Label(hidden, "Later", "", TypeRole::Heading, Palette::ink, "en",
                            Vector2(400, 100), Align::Center);
    for (LookText* t : {shown, later}) {
        t->SetFitted(true, 10);
        t->setText("Hippopotamuses!!");
    }
    // 16 characters at half the size each in 400 units.
    EXPECT_EQ(shown->fontSize(), 50);
    hidden->sceneObject()->SetActive(true);
    EXPECT_EQ(later->fontSize(), 50);
}

TEST_F(LookBuild, AShapeImageOwnsItsSprite) {
    Engine::Image* image = ShapeGraphic(canvasRect, "Dot", Shape::Disc(40), Palette::sun, {40, 40});
    // The Ref turns false once its sprite is destroyed, which a plain pointer could not tell. The
    // frame after Destroy lets the removal take effect before the check.
    Engine::Ref<Engine::Sprite> sprite = image->sprite();
    ASSERT_TRUE(sprite);
    Engine::Object::Destroy(image->sceneObject());
    Frame();
    EXPECT_FALSE(sprite);
}

// Since a shape image takes its sprite with it when destroyed, a clone that merely kept the
// original's sprite would be left without one. The clone therefore needs its own sprite, while the
// texture behind it may be shared. Destroying the original at the end proves that the clone's
// sprite survives.
TEST_F(LookBuild, AClonedShapeImageDrawsItsOwnSprite) {
    Engine::Image* image = ShapeGraphic(canvasRect, "Dot", Shape::Disc(40), Palette::sun, {40, 40});
    Engine::SceneObject* copy = Engine::SceneObject::Instantiate(image->sceneObject(), canvasRect);
    auto* copied = copy->GetComponent<Engine::Image>();
    Engine::Canvas::ForceUpdateCanvases();
    ASSERT_NE(copied->sprite(), nullptr);
    EXPECT_NE(copied->sprite(), image->sprite());
    EXPECT_EQ(copied->sprite()->texture(), image->sprite()->texture());  // one texture shared
    Engine::Object::Destroy(image->sceneObject());
    Frame();
    EXPECT_NE(copied->sprite(), nullptr);
}

TEST_F(LookBuild, ButtonsFitTheirLabelAndMirrorTheirIconInRightToLeft) {
    struct Case {
        const char* language;
        const char* label;
        bool iconAtStartOnTheRight;
    };
    for (Case c : {Case{"en", "Play now", false}, Case{"ar", "العب الآن", true},
                   Case{"he", "שחקו עכשיו", true}}) {
        StyledButton b = MakeButton(canvasRect, "Button", c.label, ButtonKind::Primary, c.language,
                                    Icon::Play);
        // The update lays the button out; widths and positions are read only after it.
        Engine::Canvas::ForceUpdateCanvases();
        float labelWidth = TextWidth(c.label, TypeRole::Button, c.language);
        // The width must hold the label, the icon and padding on both sides. It is a lower bound,
        // so a wider button passes too.
        EXPECT_GE(b.rect->rect().width, labelWidth + Size::icon + 2 * Space::l) << c.language;
        float iconX = b.icon->rectTransform()->anchoredPosition().x;
        float labelX = b.label->rectTransform()->anchoredPosition().x;
        // The icon comes before the label in reading order: left of it in English, right of it in
        // Arabic and Hebrew.
        EXPECT_EQ(iconX > labelX, c.iconAtStartOnTheRight) << c.language;
        EXPECT_EQ(b.label->rightToLeft(), Fonts::IsRightToLeft(c.language));
        EXPECT_EQ(b.button->targetGraphic(), b.face);
    }
}

TEST_F(LookBuild, TheButtonLookShowsFocusAndFadesWhenDisabled) {
    auto* events = Engine::SceneObject::Create("Events")->AddComponent<Engine::EventSystem>();
    StyledButton b = MakeButton(canvasRect, "Button", "OK", ButtonKind::Quiet, "en");
    // The look follows the button's state from frame to frame, so each change in this test is
    // followed by a frame before the ring and alpha are read.
    Frame();
    auto* group = b.rect->sceneObject()->GetComponent<Engine::CanvasGroup>();
    EXPECT_FALSE(b.focusRing->enabled());
    EXPECT_FLOAT_EQ(group->alpha(), 1);

    events->SetSelectedGameObject(b.rect->sceneObject());
    Frame();
    EXPECT_TRUE(b.focusRing->enabled());

    // Nothing here moves the selection away, so the ring has to go because the button is disabled,
    // not because another object was selected.
    b.button->setInteractable(false);
    Frame();
    EXPECT_FALSE(b.focusRing->enabled());
    EXPECT_FLOAT_EQ(group->alpha(), ButtonLook::disabledAlpha);
}

TEST_F(LookBuild, TheWordTakesTheLargestSizeThatFitsItsCard) {
    WordCard card = MakeWordCard(canvasRect, "Card", Vector2(2000, 1000), "Cat", "en");
    Engine::Canvas::ForceUpdateCanvases();
    card.word->Refit();
    // A short word has room to spare and stops at the role's own size, the upper limit.
    EXPECT_EQ(card.word->fontSize(), int(Type::Style(TypeRole::Word).size));
    // Setting the text refits by itself; only the first word was refitted by hand. The card leaves
    // 2000 - 128 = 1872 units, and 16 half-size characters take 8 times the font size, so the size
    // is 1872 / 8 = 234.
    card.word->setText("Hippopotamuses!!");
    // 16 characters at half the size each in 2000 - 2 x 64 units.
    EXPECT_EQ(card.word->fontSize(), int((2000 - 2 * Space::xl) / 8));
    card.word->setText("A very long title that goes on and on and on and on");
    // Only bounds are checked for the long title: smaller than the 16-character word, but never
    // under the minimum.
    EXPECT_GE(card.word->fontSize(), int(Type::wordMinimum));
    EXPECT_LT(card.word->fontSize(), int((2000 - 2 * Space::xl) / 8));
}

TEST_F(LookBuild, ACardShowsEachStateInTheDecksColours) {
    WordCard card = MakeWordCard(canvasRect, "Card", Vector2(1200, 700), "Cat", "en");
    // Only the second colour is overridden, and it is the one the Correct state shows. Pass has no
    // override and must fall back to the palette, even right after a state that used one.
    CardColors colors = CardColors::WithOverrides(std::nullopt, ColorWrapper(Hex("#FFFFFF")),
                                                  std::nullopt, std::nullopt);
    SetCardState(card, colors, CardState::Correct);
    EXPECT_EQ(card.surface.fill->color(), Hex("#FFFFFF"));
    EXPECT_EQ(card.word->color(), Palette::ink);
    SetCardState(card, colors, CardState::Pass);
    EXPECT_EQ(card.surface.fill->color(), Palette::cardPass);
}

TEST_F(LookBuild, ATextChangesItsFaceWithWhatItHolds) {
    LookText* t = Label(canvasRect, "Text", "שלום", TypeRole::Body, Palette::snow, "he", {400, 60});
    EXPECT_EQ(t->font()->name(), "Noto Sans Hebrew");
    // The new text adds a comma and a space to the Hebrew letters, and the label moves to the
    // fallback face. Its direction stays as it was, since the language has not changed.
    t->setText("שלום, עולם");
    EXPECT_EQ(t->font()->name(), Fonts::fallback);
    EXPECT_TRUE(t->rightToLeft());
    EXPECT_EQ(t->alignment(), Engine::TextAnchor::MiddleRight);  // start is on the right
    // Direction and alignment follow the language, not the characters: the text is still Hebrew,
    // yet it now starts on the left.
    t->SetLanguage("en");
    EXPECT_FALSE(t->rightToLeft());
    EXPECT_EQ(t->alignment(), Engine::TextAnchor::MiddleLeft);
}

// Short labels sit side by side with the primary button at the reading end: right in English, left
// in Arabic. Labels too long for one row are stacked with the primary on top. The results keep the
// order the choices were given in, so index 0 is the quiet button and index 1 the primary in every
// case.
TEST_F(LookBuild, APopupPutsItsPrimaryButtonAtTheEndOrOnTop) {
    struct Case {
        const char* language;
        std::vector<PopupChoice> buttons;
        bool stacked;
    };
    const Case cases[] = {
        {"en", {{"No", ButtonKind::Quiet}, {"Yes", ButtonKind::Primary}}, false},
        {"ar", {{"لا", ButtonKind::Quiet}, {"نعم", ButtonKind::Primary}}, false},
        {"en",
         {{"Not now, maybe some other time", ButtonKind::Quiet},
          {"Yes, take me to the store page", ButtonKind::Primary}},
         true},
    };
    for (const Case& c : cases) {
        StyledPopup p = MakePopup(canvasRect, "Popup", "Title", "A message that wraps onto lines.",
                                  c.buttons, c.language);
        ASSERT_EQ(p.buttons.size(), 2u);
        Vector2 secondary = p.buttons[0].rect->anchoredPosition();
        Vector2 primary = p.buttons[1].rect->anchoredPosition();
        if (c.stacked) {
            EXPECT_GT(primary.y, secondary.y);
            EXPECT_FLOAT_EQ(primary.x, secondary.x);
        } else {
            EXPECT_FLOAT_EQ(primary.y, secondary.y);
            EXPECT_EQ(primary.x > secondary.x, !Fonts::IsRightToLeft(c.language)) << c.language;
        }
        // Everything sits inside the panel.
        float half = p.panel.rect->sizeDelta().y / 2;
        // Positions are measured from the panel's middle, so a button's distance from it plus half
        // its height must stay within half the panel less the padding. The 0.01 allows for float
        // rounding.
        for (const StyledButton& b : p.buttons)
            EXPECT_LE(std::abs(b.rect->anchoredPosition().y) + Size::button / 2,
                      half - Size::popupPadding + 0.01f);
        EXPECT_GT(p.message->rectTransform()->anchoredPosition().y,
                  p.buttons[1].rect->anchoredPosition().y);
        // Removed at once rather than with the next frame, because the loop runs no frames and the
        // next case builds on the same canvas.
        Engine::Object::DestroyImmediate(p.dim->sceneObject());
    }
}

}  // namespace
}  // namespace Charadix::Look
