#include "game/content/remote/game_statics.h"

#include "game/content/settings/content_settings.h"

// The content server's addresses, from the content settings.

namespace Charadix {

namespace {
std::string On(const char* path) {
    return ContentSettings::Current().baseUrl + path;
}
}  // namespace

std::string GameStatics::BASE_URL() {
    return ContentSettings::Current().baseUrl;
}
std::string GameStatics::DECK_DOMAIN() {
    return ContentSettings::Current().deckDomain;
}
std::string GameStatics::TIME_SERVER() {
    return ContentSettings::Current().EffectiveTimeServer();
}

std::string GameStatics::MIN_VERSION_URL() {
    return On("charadix-version/version.txt");
}
std::string GameStatics::DECK_LIST_URL() {
    return On("charadix/") + DECK_DOMAIN();
}
std::string GameStatics::DECK_CATEGORY_URL() {
    return On("charadix-categories/index-8.json");
}
std::string GameStatics::BUNDLE_CONFIG_URL() {
    return On("charadix-bundles/index-7.json");
}
std::string GameStatics::BUNDLE_ASSETS_URL() {
    return On("charadix-bundles/");
}
std::string GameStatics::CONTENT_ITEMS_CONFIG_URL() {
    return On("charadix-content-items/index-4.json");
}
std::string GameStatics::CONTENT_ITEMS_ASSETS_URL() {
    return On("charadix-content-items/");
}
std::string GameStatics::EVENT_CONFIG_URL() {
    return On("charadix-special-events/index-2.json");
}
std::string GameStatics::EVENT_ASSETS_URL() {
    return On("charadix-special-events/");
}
std::string GameStatics::CAROUSEL_CONFIG_URL() {
    return On("charadix-weekly-specials/index-4.json");
}
std::string GameStatics::CAROUSEL_ASSETS_URL() {
    return On("charadix-weekly-specials/");
}
std::string GameStatics::WELCOME_EVENT_CONFIG_URL() {
    return On("charadix-welcome-offers/index-3.json");
}
std::string GameStatics::WELCOME_EVENT_ASSETS_URL() {
    return On("charadix-welcome-offers/");
}
std::string GameStatics::PROMO_POPUP_ASSETS_URL() {
    return On("charadix-beckon-assets/");
}

}  // namespace Charadix
