// The bottom cards: the scale an opened card takes by the screen's shape,
// opening into the animation layer and back under the panel, the back key
// closing the first open card, taps during an animation, the language
// switcher (exactly one selected button, the game's locale, texts re-laid
// right to left), the credits' version, and the click beside a card.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/content/decks/game_data.h"
#include "game/menu/panels/menu_panels.h"
#include "game/menu/panels/panel_texts.h"
#include "game/menu/panels/ui_bottom_card.h"
#include "game/menu/panels/ui_bottom_card_panel.h"
#include "game/menu/panels/ui_language_switcher.h"
#include "engine/ui/text.h"
#include "framework/presentation/widgets/version_text.h"
#include "game/ui/look/build.h"
#include "game/ui/look/look_text.h"
#include "tests/game/ui/panel_fixture.h"

namespace PanelTests {
namespace {

using Charadix::UIBottomCard;
using Charadix::UIBottomCardPanel;
using Charadix::UILanguageButton;

// The scale falls in a straight line from the full 3.9 at width 0 to 1 where width equals height,
// and stays at 1 beyond. Only the ratio counts, so 720 x 1280 gives the same as 1080 x 1920.
// Without the lower limit 1920 x 1080 would come out negative, at about -1.26.
TEST(BottomCardScale, FollowsTheScreensShape) {
    struct Case {
        float width, height, scale;
    };
    const Case cases[] = {
        {1080, 1920, 2.26875f},  // 3.9 - 2.9 x 0.5625
        {720, 1280, 2.26875f},
        {1000, 1000, 1},  // square
        {1920, 1080, 1},  // landscape
        {0, 1080, 3.9f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(UIBottomCard::ExpandedScaleFor(1, 3.9f, c.width, c.height), c.scale, 1e-4f)
            << c.width << " x " << c.height;
}

class BottomCards : public PanelFixture {
  protected:
    // The base set-up comes first because it provides the canvas everything hangs on. The portrait
    // resolution is set before the panel exists, since the cards' opened scale of 2.26875 follows
    // from it.
    void SetUp() override {
        PanelFixture::SetUp();
        Engine::Screen::SetResolution(1080, 1920);
        menu = Charadix::Look::Node(canvasRect, "Menu", Engine::Vector2(0, 0));
        Charadix::Look::Stretch(menu);
        blocker = Charadix::MenuPanels::BuildClickBlocker(canvasRect);
        layer = Charadix::MenuPanels::BuildAnimationLayer(canvasRect);
        panel = Charadix::MenuPanels::BuildBottomCardPanel(menu, provider);
        // The panel's holder is pinned to the bottom middle of the screen, 80 units up, so the
        // cards have a known resting place that can be clicked.
        auto* holder = Engine::ComponentCast<Engine::RectTransform>(panel->transform()->parent());
        holder->setAnchorMin({0.5f, 0});
        holder->setAnchorMax({0.5f, 0});
        holder->setPivot({0.5f, 0});
        holder->setAnchoredPosition({0, 80});
        // Set before Init hands the game data to the panel. The credits test looks for this 7.
        gameData.setContentVersion(7);
        panel->Init(layer, blocker, &gameData);
        // The tests click at screen points, which are right only once the layout has been worked
        // out.
        Engine::Canvas::ForceUpdateCanvases();
        Frame();
    }
    // 0 is credits, 1 is language, and any other number gives legal. The names in the first test
    // follow the same order.
    UIBottomCard* Card(int which) const {
        return which == 0 ? panel->creditsCard.get() : which == 1 ? panel->languageCard.get() : panel->legalCard.get();
    }
    // Clicks where the card really is on screen, so the input path is tested too. Other tests call
    // the panel's handlers directly.
    void ClickCard(UIBottomCard* card) {
        Click(ScreenPoint(Engine::ComponentCast<Engine::RectTransform>(card->transform())));
    }
    // Has to outlast an opening or a closing. If those animations grow longer than 0.8 s, the
    // checks after it would look at a card still on its way.
    static void Settle() { Run(0.8f); }

    Engine::RectTransform* menu = nullptr;
    Engine::RectTransform* layer = nullptr;
    Tavrix::TweenBase* blocker = nullptr;
    UIBottomCardPanel* panel = nullptr;
    // The panel is given the address of this object, so it lives in the fixture and not in SetUp.
    Charadix::GameData gameData;
};

TEST_F(BottomCards, EachCardOpensIntoTheLayerAndTheBackKeyClosesIt) {
    const char* names[] = {"credits", "language", "legal"};
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(names[which]);
        UIBottomCard* card = Card(which);
        // Taken before the card leaves the panel, to compare with the place it returns to.
        const Engine::Vector2 rest = Engine::ComponentCast<Engine::RectTransform>(card->transform())->anchoredPosition();
        EXPECT_NEAR(card->expandedScale, 2.26875f, 1e-3f);
        // Every card plays the same two sounds, so those of the card before would otherwise
        // satisfy the checks.
        ForgetSounds();
        ClickCard(card);
        EXPECT_TRUE(card->IsShown());
        // State, parent and blocker change at the click itself, before the animation has run.
        EXPECT_EQ(card->transform()->parent(), layer);
        EXPECT_TRUE(blocker->sceneObject()->activeSelf());
        EXPECT_TRUE(Played(Charadix::SoundID::CreditsOpen));
        Settle();
        ASSERT_TRUE(card->contentInstance);
        EXPECT_NEAR(card->transform()->localScale().x, card->expandedScale, 1e-3f);
        // The content is shrunk by as much as the card grows: at 2.26875 its own scale is about
        // 0.441, and the product is 1.
        EXPECT_NEAR(card->contentInstance->transform()->localScale().x * card->expandedScale, 1, 1e-3f)
            << "the content shows at its own size";
        // At the middle of the screen.
        const Engine::Vector2 at = ScreenPoint(Engine::ComponentCast<Engine::RectTransform>(card->transform()));
        EXPECT_NEAR(at.y, 1920 / 2.0f, 2);

        BackKey();
        // The card counts as closed as soon as the key is pressed, but it returns to the panel and
        // drops its content only when the animation ends, hence the checks after Settle.
        EXPECT_FALSE(card->IsShown());
        EXPECT_TRUE(Played(Charadix::SoundID::CreditsClose));
        Settle();
        EXPECT_FALSE(card->contentInstance);
        EXPECT_EQ(card->transform()->parent(), panel->transform()) << "back under the panel";
        EXPECT_FALSE(blocker->sceneObject()->activeSelf());
        const Engine::Vector2 back = Engine::ComponentCast<Engine::RectTransform>(card->transform())->anchoredPosition();
        EXPECT_NEAR(back.y, rest.y, 0.5f);
        EXPECT_NEAR(card->transform()->localScale().x, 1, 1e-3f);
    }
    BackKey();
    for (int which = 0; which < 3; ++which) EXPECT_FALSE(Card(which)->IsShown()) << "no card open: nothing";
}

TEST_F(BottomCards, ATapWhileACardAnimatesIsIgnoredAndAClickBesideItClosesIt) {
    UIBottomCard* legal = Card(2);
    panel->OnLegalCardClicked();
    Frame();
    // If the opening were already over, the next tap would be an ordinary one and would not test
    // the rule.
    ASSERT_TRUE(legal->IsAnimating());
    panel->OnLegalCardClicked();
    EXPECT_TRUE(legal->IsShown()) << "the second tap during the opening does nothing";
    Settle();
    // The blocker's corner, away from the card.
    Click(Engine::Vector2(10, 10));
    EXPECT_FALSE(legal->IsShown());
    Settle();
    EXPECT_EQ(legal->transform()->parent(), panel->transform());
}

TEST_F(BottomCards, TheCreditsShowTheContentVersion) {
    panel->OnCreditCardClicked();
    Settle();
    UIBottomCard* credits = Card(0);
    ASSERT_TRUE(credits->contentInstance);
    auto* version = credits->contentInstance->GetComponentInChildren<Tavrix::VersionText>();
    ASSERT_NE(version, nullptr);
    const std::string text = version->sceneObject()->GetComponent<Engine::Text>()->text();
    // Only the bracketed content version is checked, as the rest of the text is free to change.
    EXPECT_NE(text.find("(7)"), std::string::npos) << text;
}

TEST_F(BottomCards, PickingALanguageSelectsOneButtonChangesTheLocaleAndClosesTheCard) {
    UIBottomCard* card = Card(1);
    panel->OnLanguageCardClicked();
    Settle();
    ASSERT_TRUE(card->contentInstance);
    // The buttons are looked up afresh on every call, because closing the card destroys its
    // content and opening it makes new ones. Pointers from an earlier opening must not be kept.
    auto buttons = [&] {
        std::vector<UILanguageButton*> out;
        for (const auto& b : card->contentInstance->GetComponentsInChildren<UILanguageButton>()) out.push_back(b);
        return out;
    };
    ASSERT_EQ(buttons().size(), 4u) << "one per locale";
    auto selected = [&] {
        std::vector<std::string> codes;
        for (UILanguageButton* b : buttons())
            if (b->selected()) codes.push_back(b->locale->code());
        return codes;
    };
    EXPECT_EQ(selected(), std::vector<std::string>{"en"});

    for (const auto& pick : {fr, ar}) {
        SCOPED_TRACE(pick->code());
        // The first pass finds the card open. The second has to open it again, since picking a
        // language closed it.
        if (!card->IsShown()) {
            panel->OnLanguageCardClicked();
            Settle();
        }
        UILanguageButton* target = nullptr;
        for (UILanguageButton* b : buttons())
            if (b->locale == pick) target = b;
        ASSERT_NE(target, nullptr);
        Click(ScreenPoint(Engine::ComponentCast<Engine::RectTransform>(target->transform())));
        EXPECT_EQ(Engine::Localization::LocalizationSettings::SelectedLocale(), pick);
        // Read before Settle, while the closing card still has its content. Afterwards there would
        // be no buttons left to ask.
        EXPECT_EQ(selected(), std::vector<std::string>{pick->code()}) << "exactly the new one";
        // The current language cannot be picked again, while every other button stays open to a
        // click.
        EXPECT_FALSE(target->languageButton->interactable());
        for (UILanguageButton* b : buttons())
            if (b != target) {
                EXPECT_TRUE(b->languageButton->interactable()) << b->locale->code();
            }
        EXPECT_FALSE(card->IsShown()) << "the card closes itself";
        Settle();
    }
    // The card faces follow the locale, right to left in Arabic.
    Charadix::Look::LookText* title = nullptr;
    // Several texts sit under the card, so the title is found by its key. Arabic was the last
    // language picked, which is why the checks below expect it.
    for (Charadix::PanelText* t : card->sceneObject()->GetComponentsInChildren<Charadix::PanelText>())
        if (t->key == Charadix::PanelTextKey::LanguageTitle) title = t->sceneObject()->GetComponent<Charadix::Look::LookText>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->language(), "ar");
    EXPECT_EQ(title->text(), Charadix::PanelTexts::Get(Charadix::PanelTextKey::LanguageTitle, "ar"));
    EXPECT_TRUE(title->rightToLeft());
}

}  // namespace
}  // namespace PanelTests
