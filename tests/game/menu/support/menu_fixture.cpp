/*
 * Gives a test a menu over content it writes itself, with scripted HTTP in place of a server.
 * SetUp points process-wide state (clock, time zone, data path, settings, HTTP client, network
 * status) at test values and TearDown resets it. In between, a test fills gameData and deckList
 * through the JSON helpers and AddDeck, then calls BuildMenu, which works from what they hold at
 * that moment. EventLog records dispatched events, and the order and lookup helpers at the end
 * read the built menu back for comparison.
 */
#include "tests/game/menu/support/menu_fixture.h"

#include "engine/core/log.h"
#include "engine/media/image_io.h"
#include "engine/net/http/web_requests.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scriptable_object.h"
#include "engine/system/application.h"
#include "engine/system/player_prefs.h"
#include "engine/system/screen.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "framework/services/storage/plain_data_stores.h"
#include "framework/services/time/time_utils.h"
#include "game/content/assets/asset_downloading_manager.h"
#include "game/content/config/bundle_config.h"
#include "game/content/config/carousel_config.h"
#include "game/content/config/category_config.h"
#include "game/content/config/content_items_config.h"
#include "game/content/config/json_config_deserializer.h"
#include "game/content/events/game_events.h"
#include "game/content/remote/network_monitor.h"
#include "game/content/settings/content_settings.h"
#include "tests/platform/platform_fixture.h"

namespace MenuTests {

std::string CarouselPicture() {
    Engine::PixelImage image;
    image.width = 8;
    image.height = 4;
    // The pixel count must equal width times height: 8 x 4 = 32.
    image.pixels.assign(32, Engine::Color32{40, 120, 200, 255});
    const auto bytes = Engine::ImageFiles::EncodePng(image);
    // Built from a range because PNG data contains zero bytes, which would cut a C string short.
    return std::string(bytes.begin(), bytes.end());
}

using namespace Charadix;

// The dispatcher is given a raw pointer to this log, so the log must stay at one address and the
// dispatcher must outlive it. The loop reads names, since heard has been moved from by then.
EventLog::EventLog(Tavrix::EventDispatcher& dispatcher, std::vector<std::string> heard)
    : names(std::move(heard)), dispatcher_(dispatcher) {
    for (const auto& name : names) dispatcher_.Register(name, {this, &EventLog::OnEvent}, 1000);
}

EventLog::~EventLog() {
    for (const auto& name : names) dispatcher_.Unregister(name, {this, &EventLog::OnEvent});
}

void EventLog::OnEvent(Tavrix::Event& e) {
    Heard heard{e.name(), nullptr};
    if (auto* deck = dynamic_cast<DeckEvent*>(&e)) {
        heard.deck = deck->deckData();
        // An event may carry just the icon; the deck is then taken from it. Events of other types
        // are logged with a null deck.
        if (!heard.deck && deck->deckIcon()) heard.deck = deck->deckIcon()->deckData();
    }
    events.push_back(std::move(heard));
}

std::vector<std::string> EventLog::Names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
}

std::size_t EventLog::Count(const std::string& name) const {
    std::size_t n = 0;
    // The comparison adds 0 or 1, so a log of a, b, a gives 2 for "a".
    for (const auto& e : events) n += e.name == name;
    return n;
}

void MenuFixture::SetUp() {
    SceneFixture::SetUp();
    // The offline platform: opening a deck asks it to check the player.
    PlatformTests::ResetPlatform();
    Engine::SetLocalTimeZone("UTC");
    // Read once and captured by value, so the clock stands still for the whole test.
    const auto ticks = Now().Ticks();
    Engine::SetUtcClockSource([ticks] { return ticks; });
    // No server time from an earlier test: the fixed clock is the time.
    Tavrix::TimeUtils::ResetForTests();
    // Pictures an earlier test fetched are not in the cache.
    AssetDownloadingManager::ResetForTests();
    // Saved before the next line overwrites it; TearDown puts it back.
    previousData_ = Engine::Application::PersistentDataPath();
    Engine::Application::SetPersistentDataPath(data_.path().string());
    Engine::PlayerPrefs::Reopen();
    Engine::Screen::SetResolution(1280, 720);
    Engine::ShapingTextMetrics::Install();
    ContentSettings settings;
    settings.baseUrl = "https://content.test/";
    ContentSettings::SetCurrent(settings);
    http = std::make_shared<Engine::ScriptedHttpClient>();
    Engine::WebRequests::SetClient(http);
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Connected);
    localData = std::make_unique<CharadixLocalData>(std::make_shared<Tavrix::PreferencesDataStore>());
    components.Register(&gameData);
    components.Register(localData.get());
    components.Register(&dispatcher);
    provider = Engine::ScriptableObject::CreateInstance<ComponentsProvider>();
    provider->setComponents(&components);
    gameData.locale = nullptr;
}

// The scene goes first, while the registry, client and settings its objects may use are still in
// place. The registry then lets go of its entries in reverse order of registration.
void MenuFixture::TearDown() {
    SceneFixture::TearDown();
    PlatformTests::ResetPlatform();
    components.Unregister(&dispatcher);
    components.Unregister(localData.get());
    components.Unregister(&gameData);
    Engine::WebRequests::SetClient(nullptr);
    ContentSettings::Reset();
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Unset);
    Engine::TextMetrics::ResetForTests();
    Engine::Screen::ResetForTests();
    Engine::PlayerPrefs::Reopen();
    Engine::Application::SetPersistentDataPath(previousData_);
    Engine::SetUtcClockSource(nullptr);
    Engine::SetLocalTimeZone("");
}

// Clears the scene but keeps gameData, deckList and the registry, so a second BuildMenu shows the
// same content. menu still holds the old view's pointers until then, so call BuildMenu before
// ScreenOrder.
void MenuFixture::NewScene() {
    Engine::Scene::ResetForTests();
    provider = Engine::ScriptableObject::CreateInstance<ComponentsProvider>();
    provider->setComponents(&components);
    layout = nullptr;
}

void MenuFixture::ContentItems(const std::string& json) {
    auto config = JSONConfigDeserializer::DeserializeContentItemsConfig(
        JSONConfigDeserializer::ParseDocument(json));
    // A failed ASSERT returns from this helper and not from the calling test; gameData then keeps
    // its earlier config. The same holds for the three helpers below.
    ASSERT_TRUE(config) << json;
    config->GenerateDetails();
    gameData.contentItemsConfig = config;
}

void MenuFixture::Categories(const std::string& json) {
    // Read into a fresh container, so a failed read leaves the one in gameData untouched.
    auto container = std::make_shared<CategoryConfigContainer>();
    ASSERT_TRUE(CategoryConfigContainer::Read(json, *container)) << json;
    gameData.categoryConfigContainer = container;
}

void MenuFixture::Carousel(const std::string& json) {
    auto config = JSONConfigDeserializer::DeserializeCarouselConfig(
        JSONConfigDeserializer::ParseDocument(json));
    ASSERT_TRUE(config) << json;
    config->GenerateDetails();
    gameData.carouselConfig = config;
}

void MenuFixture::Bundles(const std::string& json) {
    auto config = JSONConfigDeserializer::DeserializeBundleConfig(
        JSONConfigDeserializer::ParseDocument(json));
    ASSERT_TRUE(config) << json;
    config->GenerateDetails();
    gameData.bundleConfig = config;
}

// Adds a loaded deck without any download. With "cats", {"en", "fr"} and prefix "p." the id is
// "p.cats", the titles are "cats en" and "cats fr", and each language has one card.
DeckDataPtr MenuFixture::AddDeck(const std::string& shortId, const std::vector<std::string>& languages,
                                 const std::string& prefix) {
    auto record = std::make_shared<DeckConfig>();
    record->deckId = prefix + shortId;
    auto deck = std::make_shared<DeckData>(record);
    for (const std::string& code : languages) {
        auto language = std::make_shared<LocalizedDeckData>();
        language->language = code;
        language->title = shortId + " " + code;
        language->cards.emplace_back("1", "a card");
        deck->localizedDeckData[code] = language;
    }
    deck->isSuccessfullyLoaded = true;
    deck->parentConfig = record;
    // The deck data goes to gameData and its record to deckList; BuildMenu passes the records to
    // InitDecks, so both are needed for a deck to be known on each side.
    gameData.AddData(deck);
    deckList.AddDecks({record});
    return deck;
}

void MenuFixture::BuildMenu(bool initDecks, const std::string& language) {
    Engine::RectTransform* canvas = MakeMenuCanvas();
    Engine::Canvas::ForceUpdateCanvases();
    menu = BuildMainMenuView(canvas, provider, language);
    layout = menu.layout;
    layout->Init(provider, nullptr);
    // With initDecks false the layout is initialised but has no decks yet, which leaves the test
    // to make the two calls below itself.
    if (initDecks) {
        layout->InitDecks(deckList.allDecks());
        layout->RefreshActiveCategories();
    }
    Engine::Canvas::ForceUpdateCanvases();
}

namespace {
// The order of the checks matters: a carousel or footer gets its fixed label even if it has a
// category key, the key wins over a row's config item, and the object's own name is the last
// resort.
std::string Label(Engine::Transform* child) {
    auto* section = child->sceneObject()->GetComponent<UISection>();
    if (!section) return child->name();
    if (dynamic_cast<UICarouselManager*>(section)) return "carousel";
    if (dynamic_cast<FooterSection*>(section)) return "footer";
    if (!section->categoryKey().empty()) return section->categoryKey();
    if (auto* row = dynamic_cast<DeckRowSection*>(section))
        if (row->configItem) return row->configItem->name();
    return child->name();
}
}  // namespace

// Follows the child order in the scene, while ListOrder follows the layout's own list; both use
// Label, so the two results can be compared directly.
std::vector<std::string> MenuFixture::ScreenOrder() const {
    std::vector<std::string> order;
    for (Engine::Transform* child : menu.content->children()) order.push_back(Label(child));
    return order;
}

std::vector<std::string> MenuFixture::ListOrder() const {
    std::vector<std::string> order;
    for (const auto& ref : layout->sections)
        if (UISection* s = ref.get()) order.push_back(Label(s->transform()));
    return order;
}

// Gives the first match, or null when no section has the key or the one that has it is of another
// type.
MyDecksSection* MenuFixture::Category(const std::string& key) const {
    for (const auto& ref : layout->sections)
        if (auto* mine = dynamic_cast<MyDecksSection*>(ref.get()); mine && mine->categoryKey() == key)
            return mine;
    return nullptr;
}

std::vector<std::string> MenuFixture::BoxIds(const std::vector<Engine::Ref<UIDeckIcon>>& boxes) {
    std::vector<std::string> ids;
    for (const auto& ref : boxes)
        if (UIDeckIcon* box = ref.get(); box && box->deckData()) ids.push_back(box->deckData()->shortDeckId());
    return ids;
}

}  // namespace MenuTests
