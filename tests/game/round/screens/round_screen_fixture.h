#pragma once
// The round screen under a landscape canvas with the services its
// presenter takes from the registry (the "app" dispatcher, a sound manager
// whose list knows the round's sounds), the round screen's texts in English
// and Arabic, decks (plain, with colours, photo-print), a card screen that
// records what the presenter asks of it, and a recorder of dispatched
// events. The presenter's events are dispatched by the tests themselves.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/sound/sfx_utils.h"
#include "game/common/components_provider.h"
#include "game/content/config/event_config.h"
#include "game/content/decks/deck_data.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/content/sound/sound_id.h"
#include "game/round/cards/gameplay_session_result.h"
#include "game/round/container/round_texts.h"
#include "game/round/screens/round_screen.h"
#include "game/round/screens/round_strings.h"
#include "game/round/settings/gameplay_manager.h"
#include "game/ui/look/build.h"
#include "tests/framework/sound/sound_fixture.h"

namespace Charadix::RoundScreenTests {

// The round screen's texts, as the game gives them, in English and Arabic.
inline const std::map<std::string, std::map<std::string, std::string>>& Strings() {
    static const std::map<std::string, std::map<std::string, std::string>> strings = [] {
        std::map<std::string, std::map<std::string, std::string>> out;
        for (const char* language : {"en", "ar"})
            for (const auto& [key, text] : RoundTexts::For(language)) out[language][key] = text;
        return out;
    }();
    return strings;
}

inline void InstallStrings(const std::string& selected) {
    using Engine::Localization::LocalizationSettings;
    for (const auto& [code, entries] : Strings()) {
        Engine::Localization::LocalePtr locale = LocalizationSettings::GetLocale(code);
        if (!locale) locale = std::make_shared<Engine::Localization::Locale>(code);
        Engine::Localization::StringTable& table =
            LocalizationSettings::AddTable(LanguageUtil::STRING_TABLE, locale);
        for (const auto& [key, value] : entries) table.AddEntry(key, value);
    }
    LocalizationSettings::SetSelectedLocale(LocalizationSettings::GetLocale(selected));
}

inline std::string Text(const std::string& language, const std::string& key) {
    return Strings().at(language).at(key);
}

inline std::shared_ptr<DeckData> Deck(const std::string& shortId = "Animals") {
    auto config = std::make_shared<DeckConfig>();
    config->deckId = "net.charadix.Deck." + shortId;
    return std::make_shared<DeckData>(config);
}

// A deck whose special event plays the photo-print mode.
inline std::shared_ptr<DeckData> PhotoPrintDeck() {
    auto deck = Deck("Winter");
    auto item = std::make_shared<EventConfigItem>(
        "event", std::make_shared<Engine::OrderedJson>(
                     Engine::OrderedJson::parse(R"({"gameplay-mode": "lumigram"})")));
    item->GenerateGameplayModeSettings();
    deck->eventDetails = item;
    return deck;
}

// A card screen that records the presenter's requests; its appear tween
// "completes" when the test calls Appear, its half-hide is a flag.
class RecordingCardScreen : public PermissionCardScreen {
  public:
    int shown = 0, hidden = 0, halfHides = 0, halfShows = 0, aborted = 0, inits = 0;
    CardScreenContext lastContext;

    void SetActive(bool value) override { sceneObject()->SetActive(value); }
    bool isHalfHidden() const override { return halfHidden_; }
    void setIsHalfHidden(bool value) override { halfHidden_ = value; }
    void StartHalfHideAnimation() override {
        if (halfHidden_) return;
        halfHidden_ = true;
        ++halfHides;
    }
    void StartHalfShowAnimation() override {
        if (!halfHidden_) return;
        halfHidden_ = false;
        ++halfShows;
    }
    void Hide() override { ++hidden; }
    void Init(const CardScreenContext& context) override {
        ++inits;
        lastContext = context;
    }
    void Show() override {
        ++shown;
        halfHidden_ = false;
    }
    void AbortAnimation() override { ++aborted; }
    void Appear() { onAnimationComplete.Raise(); }

  private:
    bool halfHidden_ = false;
};

class RoundScreenFixture : public SoundTests::SoundFixture {
  protected:
    // Pixels are units: 1280 pixels high at scale 1, the window's landscape aspect.
    static constexpr int kWidth = 2276, kHeight = 1280;
    // The window; the canvas is 1280 units high whatever its pixels.
    int screenWidth = kWidth, screenHeight = kHeight;

    void SetUp() override {
        SoundFixture::SetUp();
        Engine::Debug::SetConsoleEcho(false);
        Engine::Localization::LocalizationSettings::ResetForTests();
        InstallStrings("en");
        Engine::Screen::SetResolution(screenWidth, screenHeight);
        Engine::ShapingTextMetrics::Install();
        for (SoundID id : {SoundID::CardNew, SoundID::RoundEndBuzzer, SoundID::InstructionCard,
                           SoundID::GetReady})
            list->sounds.push_back(
                SoundTests::Entry(Tavrix::SFX::SFXUtils::EnumToString(id), {SoundTests::Level(0.05f)}));
        list->Init();
        registry.Register(&dispatcher);
        registry.Register(StartManager());
        provider = Engine::ScriptableObject::CreateInstance<ComponentsProvider>();
        settings = std::make_unique<GameplayManager>();
        provider->setComponents(&registry);

        auto* root = Engine::SceneObject::Create("Canvas");
        canvasRect = root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::Canvas>()->setScaleFactor(float(screenHeight) / Engine::kReferenceHeight);
        Engine::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        settings.reset();
        SoundFixture::TearDown();
        Engine::Localization::LocalizationSettings::ResetForTests();
        Engine::TextMetrics::ResetForTests();
        Engine::Screen::ResetForTests();
    }

    // The round screen with recording screens, switched on.
    void BuildScreen() {
        screen = BuildRoundScreen(canvasRect, provider);
        results = AddScreen("Results");
        permission = AddScreen("Permission");
        name = AddScreen("Name");
        screen.manager->resultScreen = results;
        screen.manager->permissionsScreen = permission;
        screen.manager->lumigramScreen = name;
        screen.rect->sceneObject()->SetActive(true);
        Frame();
    }
    RecordingCardScreen* AddScreen(const std::string& label) {
        Engine::RectTransform* r = Look::Node(screen.rect, label, {0, 0});
        Look::Stretch(r);
        return r->sceneObject()->AddComponent<RecordingCardScreen>();
    }

    // Every event of these names that reaches the dispatcher, in order.
    void Record(std::initializer_list<const char*> names) {
        for (const char* n : names)
            dispatcher.Register(n, Tavrix::EventListener::Keyed(this, 1, [this](Tavrix::Event& e) {
                                    heard.push_back(e.name());
                                }),
                                1000);
    }
    int Heard(const std::string& name) const {
        return int(std::count(heard.begin(), heard.end(), name));
    }

    void Send(const std::string& name) {
        Tavrix::Event e(name);
        dispatcher.Dispatch(e);
    }
    void Send(Tavrix::Event&& e) { dispatcher.Dispatch(e); }
    void StartRound(std::shared_ptr<DeckData> deck) {
        this->deck = std::move(deck);
        Send(GameplayEvent(GameplayEvent::INIT_GAMEPLAY, this->deck,
                           Engine::Ref<GameplayManager>(settings.get())));
    }
    void NewCard(const std::string& text) {
        Send(GameplayEvent(GameplayEvent::SHOW_NEW_CARD, text));
    }
    // Frames until the new-card slide of the current card has ended.
    void SettleSlide() {
        for (int i = 0; i < 120 && current() && current()->IsAnimating(); ++i) Frame();
        Frame();
    }

    UICard* current() const { return screen.manager->currentCard(); }
    static int Played(SoundID id) {
        return Tavrix::SFX::PlayedSound::soundStartTimes.count(Tavrix::SFX::SFXUtils::EnumToString(id))
                   ? 1
                   : 0;
    }

    Tavrix::EventDispatcher dispatcher{"app"};
    Tavrix::GameComponents registry;
    ComponentsProvider* provider = nullptr;
    Engine::RectTransform* canvasRect = nullptr;
    RoundScreen screen;
    RecordingCardScreen* results = nullptr;
    RecordingCardScreen* permission = nullptr;
    RecordingCardScreen* name = nullptr;
    std::unique_ptr<GameplayManager> settings;
    std::shared_ptr<DeckData> deck;
    std::vector<std::string> heard;
};

}  // namespace Charadix::RoundScreenTests
