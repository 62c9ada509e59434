/*
 * Builds and takes down the world the deck box tests run in, and notes the events that pass
 * through it. SetUp clears shared state first, fills the registry next, then builds the canvas,
 * row and hub layer that get the registry's provider, and starts the event log last. Deck and
 * CustomDeck make the data, Box binds it to a slot and a box in the row, and the remaining helpers
 * drive that box by clicks, events and frames or read where it is and what it played. TearDown
 * resets the static state as well, so a test can call TearDown and SetUp in its own body to get a
 * fresh world.
 */
#include "tests/game/menu/deckbox/deck_box_fixture.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/resources/resources.h"
#include "engine/system/screen.h"
#include "engine/system/texture2d.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/sound/played_sound.h"
#include "framework/sound/sound_manager.h"
#include "game/content/settings/content_settings.h"
#include "game/menu/deckbox/deck_box_prefab.h"

namespace DeckBoxTests {

using namespace Charadix;
using Engine::Localization::LocalizationSettings;

// Keeps the dispatcher's address and a copy of the names, because Stop has to take back exactly
// these registrations. Call Stop before listening again: names_ is overwritten here, and the
// earlier names would be lost.
void EventLog::Listen(Tavrix::EventDispatcher& dispatcher, const std::vector<std::string>& names) {
    dispatcher_ = &dispatcher;
    names_ = names;
    entries.clear();
    // Ahead of every other listener: an event is noted before what it sets off.
    for (const auto& name : names_)
        dispatcher.Register(name, Tavrix::EventListener(this, &EventLog::Note), -1000);
}

// Does nothing when the log isn't listening, so a second Stop is harmless. The entries stay, and
// can still be read afterwards.
void EventLog::Stop() {
    if (!dispatcher_) return;
    for (const auto& name : names_) dispatcher_->Unregister(name, Tavrix::EventListener(this, &EventLog::Note));
    dispatcher_ = nullptr;
}

void EventLog::Note(Tavrix::Event& event) {
    // An event that is no DeckEvent is noted with a null box. The pointer noted doesn't keep the
    // box alive, so once the box is destroyed it is good for comparing only.
    auto* deck = dynamic_cast<DeckEvent*>(&event);
    entries.push_back({event.name(), deck ? deck->deckIcon().get() : nullptr});
}

int EventLog::Count(const std::string& name) const {
    return int(std::count_if(entries.begin(), entries.end(),
                             [&](const Entry& e) { return e.name == name; }));
}

std::vector<std::string> EventLog::Names() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
}

namespace {

// One flat colour over the whole picture. The sizes are widened before they are multiplied, and
// SetPixels gets one colour for each pixel: 30 x 40 gives 1200.
std::shared_ptr<Tavrix::AdvancedTexture> Picture(int w, int h, Engine::Color c) {
    auto texture = std::make_shared<Engine::Texture2D>(w, h);
    std::vector<Engine::Color> pixels(std::size_t(w) * std::size_t(h), c);
    texture->SetPixels(pixels);
    texture->Apply();
    return std::make_shared<Tavrix::AdvancedTexture>(texture);
}

}  // namespace

void DeckBoxFixture::SetUp() {
    PlatformFixture::SetUp();
    sdk = PlatformTests::UseFakeSdk();
    Engine::Screen::SetResolution(720, 1280);
    Engine::Resources::ResetForTests();
    ContentSettings::Reset();
    // Runs the delays some deck commands take.
    Engine::SceneObject::Create("Actions")->AddComponent<Tavrix::ActionManager>();
    en = std::make_shared<Engine::Localization::Locale>("en");
    fr = std::make_shared<Engine::Localization::Locale>("fr-FR");
    ar = std::make_shared<Engine::Localization::Locale>("ar");
    for (const auto& l : {en, fr, ar}) LocalizationSettings::AddLocale(l);
    LocalizationSettings::SetSelectedLocale(en);

    store = std::make_shared<Tavrix::RAMDataStore>();
    localData = std::make_unique<CharadixLocalData>(store);
    soundObject = Engine::SceneObject::Create("Sound");
    auto* sound = soundObject->AddComponent<Tavrix::SFX::SoundManager>();
    sound->soundList = std::make_shared<Tavrix::SFX::SoundList>();
    for (SoundID id : {SoundID::DeckFlip, SoundID::DeckFlipReverse, SoundID::DeckSelect,
                       SoundID::DeckSlideIntoBox, SoundID::DeckZoom}) {
        auto entry = std::make_shared<Tavrix::SFX::SoundListEntry>();
        // Played builds its key with the same EnumToString, so the id here and the key looked up
        // there agree.
        entry->id = Tavrix::SFX::SFXUtils::EnumToString(id);
        // The samples are all zero, so the clip is silent.
        entry->sounds.push_back(Engine::AudioClip::FromSamples("tick", std::vector<float>(64, 0), 1, 22050));
        sound->soundList->sounds.push_back(entry);
    }
    // Called after the loop, when all five entries are in the list.
    sound->soundList->Init();
    components.Register(&dispatcher);
    components.Register(localData.get());
    components.Register(sound);
    provider = Engine::ScriptableObject::CreateInstance<ComponentsProvider>();
    provider->setComponents(&components);
    // The sound records are static, so a sound from an earlier test would otherwise count as
    // played in this one.
    ForgetSounds();

    canvasRect = BuildCanvas();
    Engine::SceneObject::Create("Events")->AddComponent<Engine::EventSystem>();
    Engine::Canvas::ForceUpdateCanvases();
    rowRect = Engine::SceneObject::Create("Row")->AddComponent<Engine::RectTransform>();
    rowRect->SetParent(canvasRect, false);
    rowRect->setSizeDelta(Engine::Vector2(720, 340));
    rowRect->setAnchoredPosition(Engine::Vector2(0, -420));
    row = rowRect->sceneObject()->AddComponent<FakeRow>();
    // This hub has no cover editor. Tests that need one destroy this layer and build another with
    // a FakeCoverEditor.
    hub = DeckBoxPrefab::BuildDeckDetailsLayer(canvasRect, provider, nullptr);
    // Box instantiates its slot and box by path, so the prefabs have to be registered before the
    // first call to it.
    DeckBoxPrefab::RegisterPrefabs(provider);
    // Listening starts when everything is built, so the log begins empty for the test. A name that
    // isn't listed here is not noted: Count(LOCK_SELECTION) stays 0 however often it is
    // dispatched.
    events.Listen(dispatcher,
                  {DeckEvent::DECK_SELECTED, DeckEvent::DECK_DESELECTED, DeckEvent::PLAY_DECK,
                   MainMenuOverlayEvent::SHOW_DECK_OVERLAY, MainMenuOverlayEvent::HIDE_DECK_OVERLAY,
                   MainMenuOverlayEvent::HIDE_OVERLAY, DeckEvent::RETURN_DECK_IMMEDIATLY,
                   DeckEvent::START_CUSTOM_DECK_CUSTOMIZATION, DeckEvent::END_CUSTOM_DECK_CUSTOMIZATION,
                   DeckEvent::START_CUSTOM_DECK_BUILD_CARDS, DeckEvent::START_COVER_CUSTOMIZATION,
                   DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE});
}

// SetUp calls this on the finished object, so a subclass's override is the one that runs. This
// version leaves camera null, and Box hands that null on to the box.
Engine::RectTransform* DeckBoxFixture::BuildCanvas() {
    Engine::SceneObject* root = Engine::SceneObject::Create("Menu");
    auto* rect = root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::GraphicRaycaster>();
    return rect;
}

void DeckBoxFixture::TearDown() {
    // Stopped first, so events sent while the world comes down are not logged.
    events.Stop();
    components.Unregister(&dispatcher);
    components.Unregister(localData.get());
    // The manager is fetched from its scene object, so this has to happen while that object still
    // exists, before the base class takes the scene down.
    if (soundObject) components.Unregister(soundObject->GetComponent<Tavrix::SFX::SoundManager>());
    Engine::Resources::ResetForTests();
    PlatformFixture::TearDown();
    Engine::Screen::ResetForTests();
    ContentSettings::Reset();
    // A static switch: a test that turned it on would change the tests after it.
    UIDeckIcon::doNotCacheTextures = false;
    Tavrix::AdvancedTexture::ResetForTests();
    ForgetSounds();
}

DeckDataPtr DeckBoxFixture::Deck(const std::string& shortId) {
    auto config = std::make_shared<DeckConfig>();
    // "First" becomes "net.charadix.Deck.First". The local data is asked by this id, so decks that
    // must be told apart need different short ids.
    config->deckId = "net.charadix.Deck." + shortId;
    auto deck = std::make_shared<DeckData>(config);
    // Box reads parentConfig to initialise the box, so it is set here by hand, as it is in
    // CustomDeck.
    deck->parentConfig = config;
    deck->cover = Picture(30, 40, Engine::Color(0.2f, 0.5f, 0.3f, 1));
    deck->back = Picture(30, 40, Engine::Color(0.9f, 0.7f, 0.2f, 1));
    struct Language {
        const char* code;
        const char* title;
        std::vector<std::string> words;
    };
    const Language languages[] = {
        {"en", "Animals", {"Giraffe", "Penguin", "Otter"}},
        {"fr-FR", "Animaux", {"Girafe", "Manchot", "Loutre"}},
        {"ar", "حيوانات", {"زرافة", "بطريق", "ثعلب الماء"}},
    };
    for (const Language& l : languages) {
        auto data = std::make_shared<LocalizedDeckData>();
        data->language = l.code;
        data->title = l.title;
        data->titleBack = std::string(l.title) + " (back)";
        data->deckDescription = std::string("About ") + l.title;
        data->useCoverText = true;
        data->sampleWords = l.words;
        // The card keys are the same in every language and only the words differ: "Animals.0" goes
        // with Giraffe in English and Girafe in French.
        for (std::size_t i = 0; i < l.words.size(); ++i)
            data->cards.emplace_back(shortId + "." + std::to_string(i), l.words[i]);
        data->coverOverlay = Picture(30, 40, Engine::Color(1, 1, 1, 0.5f));
        // The key is the language code, spelled as in the locales SetUp adds: "fr-FR", not "fr".
        deck->localizedDeckData[l.code] = data;
    }
    return deck;
}

// Sets no pictures and no localized data, unlike Deck. The words are taken by value, so they can
// be moved into the cards without touching the caller's list.
CustomDeckDataPtr DeckBoxFixture::CustomDeck(std::vector<std::string> words,
                                             const std::string& shortId) {
    auto config = std::make_shared<DeckConfig>();
    config->deckId = "net.charadix.Deck." + shortId;
    auto deck = std::make_shared<CustomDeckData>(config);
    deck->parentConfig = config;
    deck->isCustomDeck = true;
    for (auto& w : words) deck->customDeckSerializedData.cards.emplace_back(std::move(w), true);
    return deck;
}

UIDeckIcon* DeckBoxFixture::Box(const DeckDataPtr& deck, bool featured) {
    Engine::SceneObject* slotObject =
        Engine::Resources::Instantiate(DeckBoxPrefab::DeckContainerPath, rowRect);
    auto* slot = slotObject->GetComponent<UIDeckContainer>();
    auto* slotRect = slotObject->GetComponent<Engine::RectTransform>();
    slotRect->setSizeDelta(slotSize);
    // With the default start and step the slots go to -200, 60, 320 and so on: 240 wide, with a
    // gap of 20. The count is not set back by SetUp, so it runs on when a test rebuilds its world.
    slotRect->setAnchoredPosition(Engine::Vector2(slotStart + slotStep * float(slotCount++), 0));
    Engine::SceneObject* boxObject = Engine::Resources::Instantiate(
        featured ? DeckBoxPrefab::FeaturedDeckIconPath : DeckBoxPrefab::DeckIconPath, slotRect);
    auto* box = boxObject->GetComponent<UIDeckIcon>();
    // Init gets the locale selected at this moment, so select another language before calling Box.
    box->Init(deck, deck->parentConfig, LocalizationSettings::SelectedLocale(), camera, row);
    slot->AssignDeck(box, true);
    // The layout is brought up to date and one frame runs, so the caller gets a box that is
    // already placed.
    Engine::Canvas::ForceUpdateCanvases();
    Frame();
    return box;
}

void DeckBoxFixture::Run(float seconds) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number doesn't
    // lose one. Run(2.0f) gives 120 frames, and anything under 1/120 s gives none.
    const int frames = int(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
}

void DeckBoxFixture::Open(UIDeckIcon* box) {
    Tap(box);
    Settle();
    // A failed ASSERT leaves only this helper. The test is marked as failed, but goes on after the
    // call to Open.
    ASSERT_EQ(box->currentState(), State::DETAILS);
}

// Calls the box's click handler directly, without a raycast, so the click blocker can't hold back
// a Tap.
void DeckBoxFixture::Tap(UIDeckIcon* box) {
    Engine::PointerEventData e;
    box->OnPointerClick(e);
}

void DeckBoxFixture::Dispatch(const char* name) {
    Tavrix::EventDispatcherExtensions::Dispatch(dispatcher, name);
}

void DeckBoxFixture::DispatchDeck(const char* name, UIDeckIcon* box) {
    // Sends the event as if the box had raised it, without going through the box. Dispatch above
    // sends a name with no box attached.
    dispatcher.Dispatch(std::make_shared<DeckEvent>(name, Engine::Ref<UIDeckIcon>(box)));
}

bool DeckBoxFixture::Played(SoundID id) const {
    // Tells whether the sound started at all since the last ForgetSounds, not how often.
    return Tavrix::SFX::PlayedSound::soundStartTimes.count(Tavrix::SFX::SFXUtils::EnumToString(id)) > 0;
}

void DeckBoxFixture::ForgetSounds() {
    Tavrix::SFX::PlayedSound::soundStartTimes.clear();
    Tavrix::SFX::PlayedSound::soundCounter.clear();
}

Engine::Vector2 DeckBoxFixture::SlotScreenPosition(UIDeckIcon* box) const {
    // The box must sit in a slot, because its container is followed here. World x and y are taken
    // as pixels, which fits the overlay canvas that BuildCanvas makes.
    Engine::Vector3 p = box->deckContainer()->transform()->position();
    return Engine::Vector2(p.x, p.y);
}

Engine::Vector2 DeckBoxFixture::BoxScreenPosition(UIDeckIcon* box) const {
    Engine::Vector3 p = box->transform()->position();
    return Engine::Vector2(p.x, p.y);
}

}  // namespace DeckBoxTests
