#pragma once
// Process-wide facts about how the game runs: the content server's
// addresses (built from the content settings), the cache file names, and
// flags set once at start-up.

#include <string>

namespace Charadix {

class GameStatics {
  public:
    GameStatics() = delete;

    // The content server's base address, ending in "/", and the deck list's
    // file name on it (both settings).
    static std::string BASE_URL();
    static std::string DECK_DOMAIN();

    static std::string MIN_VERSION_URL();
    static std::string DECK_LIST_URL();
    static std::string DECK_CATEGORY_URL();
    static std::string BUNDLE_CONFIG_URL();
    static std::string BUNDLE_ASSETS_URL();
    static std::string CONTENT_ITEMS_CONFIG_URL();
    static std::string CONTENT_ITEMS_ASSETS_URL();
    static std::string EVENT_CONFIG_URL();
    static std::string EVENT_ASSETS_URL();
    static std::string CAROUSEL_CONFIG_URL();
    static std::string CAROUSEL_ASSETS_URL();
    static std::string WELCOME_EVENT_CONFIG_URL();
    static std::string WELCOME_EVENT_ASSETS_URL();
    static std::string PROMO_POPUP_ASSETS_URL();
    // Where the start-up clock is read from (a setting; the content server
    // unless set).
    static std::string TIME_SERVER();

    // Cache files in the persistent data folder.
    static constexpr const char* MIN_VERSION_FILE_NAME = "version.txt";
    static constexpr const char* DECK_LIST_FILE_NAME = "deckList.json";
    static constexpr const char* CATEGORY_LIST_FILE_NAME = "categoryOrderList.json";
    static constexpr const char* BUNDLES_LIST_FILE_NAME = "bundleList.json";
    static constexpr const char* CONTENT_ITEMS_LIST_FILE_NAME = "contentItemsList.json";
    static constexpr const char* EVENT_CONFIG_LIST_FILE_NAME = "eventsList.json";
    static constexpr const char* CAROUSEL_CONFIG_LIST_FILE_NAME = "carouselList.json";
    static constexpr const char* WELCOME_EVENT_CONFIG_LIST_FILE_NAME = "welcomeEventList.json";
    // Before a url in the preferences: its cache file is enciphered.
    static constexpr const char* ENCRYPTION_PREFIX = "encrypted_";

    // Set by the start-up's device-settings step when the device's memory
    // is below 2500 MB and below 3500 MB respectively.
    static inline bool lowMemoryMode = false;
    static inline bool clearMemoryOnGameplay = false;
};

}  // namespace Charadix
