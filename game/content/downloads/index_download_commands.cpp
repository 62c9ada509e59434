/*
 * Gives each index download its address, cache file and start delay, and stores the configuration
 * it reads in GameData. ConfigDownloadCommand does the waiting and caching and has ReadConfig
 * judge the parsed document, downloaded or cached; each ReadConfig here hands it to its reader and
 * reports whether a configuration came out. A slot in GameData is replaced only on success, as a
 * whole, so a refused document leaves the former configuration in place.
 */
#include "game/content/downloads/index_download_commands.h"

#include "game/content/config/bundle_config.h"
#include "game/content/config/carousel_config.h"
#include "game/content/config/category_config.h"
#include "game/content/config/content_items_config.h"
#include "game/content/config/event_config.h"
#include "game/content/config/json_config_deserializer.h"
#include "game/content/config/welcome_event_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/downloads/remote_document.h"
#include "game/content/remote/game_statics.h"

namespace Charadix {

namespace {
// Stores a read configuration; false (nothing stored) when it was refused.
template <class T>
bool Keep(const std::shared_ptr<T>& config, std::shared_ptr<T>& slot) {
    // Null is the reader's refusal, and the false travels up as ReadConfig's result.
    if (!config) return false;
    slot = config;
    return true;
}
}  // namespace

// Takes no address from its caller, unlike the other index downloads; address and file name both
// come from GameStatics.
DownloadCategoryDataCommand::DownloadCategoryDataCommand(GameData* data,
                                                         Tavrix::EventDispatcher* dispatcher)
    : GameDataDownloadCommand(GameStatics::DECK_CATEGORY_URL(),
                              GameStatics::CATEGORY_LIST_FILE_NAME, START_DELAY, data, dispatcher) {
}

// Replaces the default parse with RemoteDocument::Parse, which the version document's cached copy
// also goes through. An empty result becomes null, the sign for a text that does not read;
// otherwise the document is moved, not copied, into shared ownership.
std::shared_ptr<Engine::OrderedJson> DownloadCategoryDataCommand::ParseText(std::string_view text) {
    std::optional<Engine::OrderedJson> json = RemoteDocument::Parse(text);
    if (!json) return nullptr;
    return std::make_shared<Engine::OrderedJson>(std::move(*json));
}

bool DownloadCategoryDataCommand::ReadConfig(const std::shared_ptr<Engine::OrderedJson>& document) {
    // Filled on the side and handed over only once ReadDocument accepts it, so GameData never
    // holds a half-read container. The document must not be null, as it is dereferenced here.
    auto container = std::make_shared<CategoryConfigContainer>();
    if (!CategoryConfigContainer::ReadDocument(*document, *container)) return false;
    gameData->categoryConfigContainer = container;
    return true;
}

// START_DELAY is this class's own constant, 0.1, the same as for the categories and content items,
// so these three wait equally long.
DownloadBundlesConfigCommand::DownloadBundlesConfigCommand(std::string address, GameData* data,
                                                           Tavrix::EventDispatcher* dispatcher)
    : GameDataDownloadCommand(std::move(address), GameStatics::BUNDLES_LIST_FILE_NAME, START_DELAY,
                              data, dispatcher) {}

bool DownloadBundlesConfigCommand::ReadConfig(
    const std::shared_ptr<Engine::OrderedJson>& document) {
    // gameData is first dereferenced when a document is read, not at construction, so it has to be
    // alive until then.
    return Keep(JSONConfigDeserializer::DeserializeBundleConfig(document), gameData->bundleConfig);
}

DownloadContentItemsConfigCommand::DownloadContentItemsConfigCommand(
    std::string address, GameData* data, Tavrix::EventDispatcher* dispatcher)
    : GameDataDownloadCommand(std::move(address), GameStatics::CONTENT_ITEMS_LIST_FILE_NAME,
                              START_DELAY, data, dispatcher) {}

bool DownloadContentItemsConfigCommand::ReadConfig(
    const std::shared_ptr<Engine::OrderedJson>& document) {
    return Keep(JSONConfigDeserializer::DeserializeContentItemsConfig(document),
                gameData->contentItemsConfig);
}

// Waits 0.2, twice as long as the bundles, so the two requests are staggered when the queue starts
// both together.
DownloadEventsConfigCommand::DownloadEventsConfigCommand(std::string address, GameData* data,
                                                         Tavrix::EventDispatcher* dispatcher)
    : GameDataDownloadCommand(std::move(address), GameStatics::EVENT_CONFIG_LIST_FILE_NAME,
                              START_DELAY, data, dispatcher) {}

bool DownloadEventsConfigCommand::ReadConfig(const std::shared_ptr<Engine::OrderedJson>& document) {
    return Keep(JSONConfigDeserializer::DeserializeEventConfig(document), gameData->eventConfig);
}

DownloadCarouselConfigCommand::DownloadCarouselConfigCommand(std::string address, GameData* data,
                                                             Tavrix::EventDispatcher* dispatcher)
    : GameDataDownloadCommand(std::move(address), GameStatics::CAROUSEL_CONFIG_LIST_FILE_NAME,
                              START_DELAY, data, dispatcher) {}

bool DownloadCarouselConfigCommand::ReadConfig(
    const std::shared_ptr<Engine::OrderedJson>& document) {
    return Keep(JSONConfigDeserializer::DeserializeCarouselConfig(document),
                gameData->carouselConfig);
}

// Shares the longest delay, 0.3, with the carousel.
DownloadWelcomeEventConfigCommand::DownloadWelcomeEventConfigCommand(
    std::string address, GameData* data, Tavrix::EventDispatcher* dispatcher)
    : GameDataDownloadCommand(std::move(address), GameStatics::WELCOME_EVENT_CONFIG_LIST_FILE_NAME,
                              START_DELAY, data, dispatcher) {}

bool DownloadWelcomeEventConfigCommand::ReadConfig(
    const std::shared_ptr<Engine::OrderedJson>& document) {
    return Keep(JSONConfigDeserializer::DeserializeWelcomeEventConfig(document),
                gameData->welcomeEventConfig);
}

}  // namespace Charadix
