/*
 * Reads the carousel's entries from their JSON, maps the content type text to an enum and collects
 * alternates by entry name. The strings are read from the JSON on each call, while the background
 * texture is held by the item until cleaned. GetItemAlternateList walks the index itself but
 * leaves the validity check to GetValidAlternates.
 */
#include "game/content/config/carousel_config.h"

#include "engine/core/log.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/content/config/config_keys.h"

namespace Charadix {

void LogUnknownContentType(std::string_view text) {
    Engine::Debug::Log("unknown carousel content type: \"" + std::string(text) + "\"");
}

std::string CarouselConfigItem::contentID() const {
    return GetString(configKeys::contentID);
}
std::string CarouselConfigItem::type() const {
    return GetString(configKeys::type);
}
std::string CarouselConfigItem::backgroundImageURL() const {
    return GetString(configKeys::backgroundImage);
}

// The match is exact, so "Deck" is unknown. Nothing is cached, so an unknown text is logged again
// on each call.
CarouselContentType CarouselConfigItem::contentType() const {
    const std::string text = GetString(configKeys::contentType);
    if (text == "deck") return CarouselContentType::DECK;
    if (text == "bundle") return CarouselContentType::BUNDLE;
    if (text == "special-event") return CarouselContentType::SPECIAL_EVENT;
    if (text == "charadix-app-url") return CarouselContentType::APP_URL;
    LogUnknownContentType(text);
    return CarouselContentType::UNKNOWN;
}

void CarouselConfigItem::CleanCachedData() {
    if (cleanCacheLock) return;
    ReleaseShownTexture(backgroundImage_);
}

std::deque<CarouselConfig::ItemPtr> CarouselConfig::GetItemAlternateList(std::string_view text) {
    std::deque<ItemPtr> queue;
    if (!index) return queue;
    for (auto& [sectionName, entries] : *index)
        for (const auto& entry : entries) {
            // Matches a case-sensitive part of the name: "win" finds "winter". An empty text
            // matches every entry that has a name.
            if (!entry || !entry->name || entry->name->find(text) == std::string::npos) continue;
            for (auto& alternate : GetValidAlternates(entry)) queue.push_back(std::move(alternate));
        }
    return queue;
}

}  // namespace Charadix
