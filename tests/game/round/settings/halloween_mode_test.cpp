// The Halloween mode's card decorators on the round screen's real cards:
// the word shrinking card after card, the single jump-scare once the time
// left falls below fifteen seconds, the music and the clean-ups that take
// the listener and the sound away again.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/system/texture2d.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/round/screens/ui_card.h"
#include "game/round/screens/ui_card_manager.h"
#include "tests/game/round/screens/round_screen_fixture.h"

namespace Charadix::RoundScreenTests {
namespace {

std::shared_ptr<Tavrix::AdvancedTexture> Picture(int w, int h) {
    return std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(w, h));
}

class HalloweenModeTest : public RoundScreenFixture {
  protected:
    void SetUp() override {
        RoundScreenFixture::SetUp();
        BuildScreen();
    }

    // A deck whose event plays the Halloween mode with its pictures and
    // sounds; the event's "gameplay-mode-settings" when given.
    std::shared_ptr<DeckData> HalloweenDeck(std::optional<std::string> settingsJson = std::nullopt) {
        auto d = Deck("Spooky");
        std::string json = R"({"gameplay-mode": "halloween")";
        if (settingsJson) json += R"(, "gameplay-mode-settings": )" + *settingsJson;
        json += "}";
        auto item = std::make_shared<EventConfigItem>(
            "event", std::make_shared<Engine::OrderedJson>(Engine::OrderedJson::parse(json)));
        item->GenerateGameplayModeSettings();
        item->instructionImage = Picture(30, 20);
        item->jumpscareAnimation = Picture(64, 48);
        item->jumpscareSound = SoundTests::Level(0.5f, 0.5f, "scream");
        item->exportVideoMusic = SoundTests::Level(2.0f, 0.3f, "organ");
        d->eventDetails = item;
        return d;
    }
    // The settings of the deck's round with the Halloween mode switched on.
    void HalloweenRound(const std::shared_ptr<DeckData>& d) {
        settings->Init(*d, registry);
        settings->InitHaloweenGameplay();
        StartRound(d);
        Send(GameplayEvent::SHOW_INITIAL_CARD);
        Frames(30);
    }
    void Time(float left) { Send(GameplayEvent(GameplayEvent::UPDATE_TIME, left)); }
    void Show(const std::string& word) {
        NewCard(word);
        SettleSlide();
    }
    // A card of its own beside the round screen's, woken and started.
    UICard* LoneCard() {
        UICard* card = BuildCard(canvasRect, "Lone");
        card->sceneObject()->SetActive(true);
        Frame();
        return card;
    }
    static float WordScale(const UICard* card) { return card->cardText->transform()->localScale().x; }
    static bool Scared(const UICard* card) {
        return card->animationImage->sceneObject()->activeSelf() && card->animationImage->sprite();
    }
    static Engine::AudioSource* Source(const UICard* card) {
        return card->sceneObject()->GetComponent<Engine::AudioSource>();
    }
};

TEST_F(HalloweenModeTest, TheWordShrinksOnEveryCardAndOneScareComesBelowFifteenSeconds) {
    auto d = HalloweenDeck(R"({"word-shrink-factor": 0.5})");
    HalloweenRound(d);
    EXPECT_EQ(settings->instructionDelay, 5.0f);
    EXPECT_EQ(settings->instructionImage, d->eventDetails->instructionImage);
    ASSERT_EQ(settings->decoratorList.size(), 1u);
    EXPECT_FALSE(settings->decoratorList[0].oneTime);

    // Fifteen seconds left is not yet below fifteen.
    Time(20);
    Time(15);
    EXPECT_EQ(settings->decoratorList.size(), 1u);
    Show("Owl");
    EXPECT_FLOAT_EQ(WordScale(current()), 1.0f);
    EXPECT_FALSE(Scared(current()));

    Time(14.9f);
    ASSERT_EQ(settings->decoratorList.size(), 2u);
    EXPECT_TRUE(settings->decoratorList[1].oneTime);
    // The listener is gone after the first time below: no second scare joins.
    Time(12);
    Time(3);
    EXPECT_EQ(settings->decoratorList.size(), 2u);

    Show("Bat");
    EXPECT_FLOAT_EQ(WordScale(current()), 0.5f);
    EXPECT_TRUE(Scared(current()));
    Engine::AudioSource* scream = Source(current());
    ASSERT_NE(scream, nullptr);
    EXPECT_EQ(scream->clip(), d->eventDetails->jumpscareSound);
    EXPECT_TRUE(scream->isPlaying());
    EXPECT_FALSE(scream->loop());
    EXPECT_EQ(scream->outputAudioMixerGroup(), manager->soundGroup) << "the player's sound volume holds";
    EXPECT_EQ(settings->jumpscareSource(), scream);
    EXPECT_EQ(settings->decoratorList.size(), 1u) << "the scare was for one card";

    // The other card comes back clear, the word smaller again.
    Show("Cat");
    EXPECT_FLOAT_EQ(WordScale(current()), 0.25f);
    EXPECT_FALSE(Scared(current()));
}

TEST_F(HalloweenModeTest, TheScareForgetsItsSourceOnceTheSoundIsOver) {
    UICard* card = LoneCard();
    settings->Init(*HalloweenDeck(), registry);
    settings->JumpscareDecorator(*card);
    ASSERT_NE(settings->jumpscareSource(), nullptr);
    EXPECT_EQ(settings->jumpscareSource(), Source(card));
    Frames(20);  // a third of the half-second sound
    EXPECT_NE(settings->jumpscareSource(), nullptr);
    Frames(30);
    EXPECT_EQ(settings->jumpscareSource(), nullptr);
    // The card's own source is used again, not a second one.
    settings->JumpscareDecorator(*card);
    EXPECT_EQ(settings->jumpscareSource(), Source(card));
    EXPECT_EQ(card->sceneObject()->GetComponents<Engine::AudioSource>().size(), 1u);
}

TEST_F(HalloweenModeTest, CleaningTakesTheScareAwayAndADeadManagerIsNotCalled) {
    HalloweenRound(HalloweenDeck());
    settings->Clean();
    Time(10);
    EXPECT_EQ(settings->decoratorList.size(), 1u) << "only the word shrink";
    // A second clean finds nothing left to take away.
    settings->Clean();
    Time(8);
    EXPECT_EQ(settings->decoratorList.size(), 1u);

    // A round set up again without cleaning first, then the manager gone:
    // its listener is skipped, not called on a dead object.
    settings->Init(*HalloweenDeck(), registry);
    settings->InitHaloweenGameplay();
    settings.reset();
    Time(5);
}

TEST_F(HalloweenModeTest, TheWordShrinksByTheEventsFactorAndCopiesShareTheScale) {
    const struct {
        const char* what;
        std::optional<std::string> settingsJson;
        float second, third;
    } cases[] = {
        {"factor 0.8", R"({"word-shrink-factor": 0.8})", 0.8f, 0.64f},
        {"factor that is not a number", R"({"word-shrink-factor": "0.5"})", 1.0f, 1.0f},
        {"factor of 0", R"({"word-shrink-factor": 0})", 1.0f, 1.0f},
        {"negative factor", R"({"word-shrink-factor": -2})", 1.0f, 1.0f},
        {"no factor", "{}", 1.0f, 1.0f},
        {"no settings", std::nullopt, 1.0f, 1.0f},
    };
    UICard* card = LoneCard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings->Init(*HalloweenDeck(c.settingsJson), registry);
        const GameplayManager::CardDecorator::Action shrink = settings->WordShrinkDecorator();
        // The screens run a copy of the list: the scale must go on from copy to copy.
        GameplayManager::CardDecorator::Action first = shrink, second = shrink;
        first(*card);
        EXPECT_FLOAT_EQ(WordScale(card), 1.0f);
        second(*card);
        EXPECT_FLOAT_EQ(WordScale(card), c.second);
        shrink(*card);
        EXPECT_FLOAT_EQ(WordScale(card), c.third);
        // The timer keeps its size on a smaller word.
        EXPECT_FLOAT_EQ(card->timeContainer->transform()->localScale().x, 1.0f / c.third);
    }
}

TEST_F(HalloweenModeTest, TheMusicPlaysOnceAndCleanStopsItOnlyWhilePlaying) {
    UICard* card = LoneCard();
    auto d = HalloweenDeck();
    settings->Init(*d, registry);
    settings->MusicDecorator(*card);
    Engine::AudioSource* organ = Source(card);
    ASSERT_NE(organ, nullptr);
    EXPECT_EQ(organ->clip(), d->eventDetails->exportVideoMusic);
    EXPECT_TRUE(organ->isPlaying());
    EXPECT_FALSE(organ->loop());
    EXPECT_EQ(organ->outputAudioMixerGroup(), manager->musicGroup);
    ASSERT_TRUE(settings->clean);
    settings->Clean();
    EXPECT_FALSE(organ->isPlaying());

    // Played out by itself, the music is not touched by a later clean.
    settings->MusicDecorator(*card);
    Frames(150);
    EXPECT_FALSE(organ->isPlaying());
    organ->setClip(SoundTests::Level(3.0f));
    organ->Play();
    settings->Clean();
    EXPECT_TRUE(organ->isPlaying()) << "another sound of the card's source plays on";
}

TEST_F(HalloweenModeTest, AnEventWithoutItsPicturesOrSoundsDecoratesNothing) {
    UICard* card = LoneCard();
    auto d = HalloweenDeck();
    d->eventDetails->jumpscareAnimation = nullptr;
    d->eventDetails->jumpscareSound = nullptr;
    d->eventDetails->exportVideoMusic = nullptr;
    d->eventDetails->instructionImage = nullptr;
    settings->Init(*d, registry);
    settings->InitHaloweenGameplay();
    EXPECT_FALSE(settings->instructionImage);
    settings->JumpscareDecorator(*card);
    settings->MusicDecorator(*card);
    EXPECT_FALSE(Scared(card));
    EXPECT_EQ(Source(card), nullptr);
    EXPECT_EQ(settings->jumpscareSource(), nullptr);

    // A deck without an event: the mode's decorators find nothing to show.
    settings->Init(*Deck(), registry);
    settings->JumpscareDecorator(*card);
    settings->MusicDecorator(*card);
    EXPECT_FALSE(settings->clean);
    EXPECT_EQ(Source(card), nullptr);
}

}  // namespace
}  // namespace Charadix::RoundScreenTests
