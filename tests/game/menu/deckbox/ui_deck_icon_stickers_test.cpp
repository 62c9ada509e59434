// The new banner and the new-cards sticker on a box's cover: their words
// follow the box's language through a language change, and each pill is
// refitted to its word (measured with the real fonts) without leaving the
// cover or running into the other pill.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "game/menu/deckbox/deck_box_texts.h"
#include "tests/game/menu/deckbox/deck_box_fixture.h"

namespace DeckBoxTests {
namespace {

using namespace Charadix;
using Engine::Localization::LocalizationSettings;
using Engine::Localization::LocalePtr;

struct Box2 {
    float left, bottom, right, top;
};

// A rect's place on the screen (the box at rest stands flat, facing the viewer).
Box2 Bounds(const Engine::RectTransform* r) {
    const auto c = r->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

constexpr float kSlack = 0.01f;

::testing::AssertionResult Inside(const Box2& inner, const Box2& outer, const char* what) {
    if (inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
        inner.bottom >= outer.bottom - kSlack && inner.top <= outer.top + kSlack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << " [" << inner.left << ", " << inner.right << "] x [" << inner.bottom << ", "
           << inner.top << "] leaves [" << outer.left << ", " << outer.right << "] x ["
           << outer.bottom << ", " << outer.top << "]";
}

bool Overlap(const Box2& a, const Box2& b) {
    return a.left < b.right - kSlack && b.left < a.right - kSlack && a.bottom < b.top - kSlack &&
           b.bottom < a.top - kSlack;
}

class DeckBoxStickers : public DeckBoxFixture {
  public:
    void SetUp() override {
        DeckBoxFixture::SetUp();
        // Real faces: a longer word or another script is measured as drawn.
        Engine::ShapingTextMetrics::Install();
        for (const char* code : {"es", "he", "pt-BR"})
            LocalizationSettings::AddLocale(std::make_shared<Engine::Localization::Locale>(code));
    }
    void TearDown() override {
        DeckBoxFixture::TearDown();
        Engine::TextMetrics::ResetForTests();
    }

    // The fixture's deck, with its English texts also under the other
    // languages the game ships, so that every one is the box's own.
    DeckDataPtr EveryLanguageDeck() {
        DeckDataPtr deck = Deck();
        for (const char* code : {"es", "he", "pt-BR"}) {
            auto data = std::make_shared<LocalizedDeckData>(*deck->localizedDeckData["en"]);
            data->language = code;
            deck->localizedDeckData[code] = data;
        }
        return deck;
    }

    UIDeckIcon* StickeredBox(const DeckDataPtr& deck, const char* language) {
        LocalizationSettings::SetSelectedLocale(LocalizationSettings::GetLocale(language));
        UIDeckIcon* box = Box(deck);
        deck->isNew = true;
        box->UpdateDeckState();
        box->ShowNewCardsSticker(true);
        return box;
    }

    void ChangeLanguage(UIDeckIcon* box, const char* language) {
        LocalePtr locale = LocalizationSettings::GetLocale(language);
        LocalizationSettings::SetSelectedLocale(locale);
        box->ReInit(locale);
        Engine::Canvas::ForceUpdateCanvases();
    }

    // Both pills read the language's words in its script, fit them and sit
    // on the cover apart from each other.
    void ExpectStickersIn(UIDeckIcon* box, const std::string& language) {
        const DeckBoxTexts& words = DeckBoxTexts::For(language);
        Look::LookText* banner = box->newBannerText.get();
        Look::LookText* cards = box->newCardsStickerText.get();
        ASSERT_TRUE(banner && cards && box->newBanner && box->newCardsSticker);
        EXPECT_EQ(banner->text(), words.newBanner);
        EXPECT_EQ(cards->text(), words.newCards);
        EXPECT_EQ(banner->language(), language);
        EXPECT_EQ(cards->language(), language);
        EXPECT_TRUE(box->newBanner->activeInHierarchy());
        EXPECT_TRUE(box->newCardsSticker->sceneObject()->activeInHierarchy());

        const Box2 cover = Bounds(Engine::ComponentCast<Engine::RectTransform>(
            box->coverElementsContainer->transform()));
        const Box2 bannerPill = Bounds(box->newBanner->GetComponent<Engine::RectTransform>());
        const Box2 cardsPill = Bounds(box->newCardsSticker->rectTransform());
        const Box2 plus = Bounds(box->newCardsStickerIcon->rectTransform());
        for (Look::LookText* label : {banner, cards}) {
            SCOPED_TRACE(label->text());
            EXPECT_LE(label->preferredWidth(), label->rectTransform()->rect().width + kSlack);
        }
        EXPECT_TRUE(Inside(Bounds(banner->rectTransform()), bannerPill, "the banner's word"));
        EXPECT_TRUE(Inside(Bounds(cards->rectTransform()), cardsPill, "the sticker's word"));
        EXPECT_TRUE(Inside(plus, cardsPill, "the sticker's plus"));
        EXPECT_FALSE(Overlap(plus, Bounds(cards->rectTransform()))) << "the plus covers the word";
        EXPECT_TRUE(Inside(bannerPill, cover, "the banner"));
        EXPECT_TRUE(Inside(cardsPill, cover, "the sticker"));
        EXPECT_FALSE(Overlap(bannerPill, cardsPill)) << "the banner and the sticker run into each other";
        // The plus leads the word in the reading direction.
        const bool rightToLeft = language == "ar" || language == "he";
        EXPECT_EQ(rightToLeft, plus.left > Bounds(cards->rectTransform()).left);
    }
};

TEST_F(DeckBoxStickers, AfterALanguageChangeBothPillsReadTheNewLanguageAndFitIt) {
    struct Case {
        const char* from;
        const char* to;
    };
    // Each language reached from another, from a shorter word and from a
    // longer one, and across the reading direction both ways.
    const Case cases[] = {
        {"en", "fr-FR"}, {"fr-FR", "es"}, {"es", "ar"}, {"ar", "he"},
        {"he", "pt-BR"}, {"pt-BR", "en"}, {"fr-FR", "en"}, {"ar", "fr-FR"},
    };
    DeckDataPtr deck = EveryLanguageDeck();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        UIDeckIcon* box = StickeredBox(deck, c.from);
        ExpectStickersIn(box, c.from);
        ChangeLanguage(box, c.to);
        ExpectStickersIn(box, c.to);
        // A box filled in that language from the start looks the same.
        UIDeckIcon* fresh = StickeredBox(deck, c.to);
        EXPECT_EQ(box->newBanner->GetComponent<Engine::RectTransform>()->sizeDelta(),
                  fresh->newBanner->GetComponent<Engine::RectTransform>()->sizeDelta());
        EXPECT_EQ(box->newCardsSticker->rectTransform()->sizeDelta(),
                  fresh->newCardsSticker->rectTransform()->sizeDelta());
    }
}

TEST_F(DeckBoxStickers, EveryShippedLanguageHasItsOwnWordsAndAnyOtherReadsEnglish) {
    const DeckBoxTexts& english = DeckBoxTexts::For("en");
    for (const char* code : {"fr", "fr-FR", "es", "pt-BR", "ar", "he"}) {
        SCOPED_TRACE(code);
        EXPECT_STRNE(DeckBoxTexts::For(code).newBanner, english.newBanner);
        EXPECT_STRNE(DeckBoxTexts::For(code).newCards, english.newCards);
    }
    for (const char* code : {"de-DE", "", "e"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(&DeckBoxTexts::For(code), &english);
    }
}

// A player's deck has no language of its own: its stickers, and the hints
// of its empty title and description fields, speak the menu's.
TEST_F(DeckBoxStickers, APlayersDeckShowsTheMenusWords) {
    UIDeckIcon* box = StickeredBox(CustomDeck({"Kite"}), "en");
    ExpectStickersIn(box, "en");
    const auto expectHints = [box](const std::string& language) {
        const DeckBoxTexts& words = DeckBoxTexts::For(language);
        for (const auto& [field, hint] : {std::pair{box->titleInputField.get(), words.titleHint},
                                          std::pair{box->descriptionInputField.get(), words.descriptionHint}}) {
            ASSERT_TRUE(field);
            auto* shown = dynamic_cast<Look::LookText*>(field->placeholder());
            auto* typed = dynamic_cast<Look::LookText*>(field->textComponent());
            ASSERT_TRUE(shown && typed);
            EXPECT_EQ(shown->text(), hint);
            EXPECT_EQ(shown->language(), language);
            EXPECT_EQ(typed->language(), language) << "what is typed is shaped in the menu's language";
        }
    };
    expectHints("en");
    ChangeLanguage(box, "ar");
    ExpectStickersIn(box, "ar");
    expectHints("ar");
}

}  // namespace
}  // namespace DeckBoxTests
