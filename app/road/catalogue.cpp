// The catalogue a run ends with: what the menus would offer, as text.

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "app/road/content_road.h"
#include "game/content/config/bundle_config.h"
#include "game/content/config/carousel_config.h"
#include "game/content/config/content_items_config.h"
#include "game/content/config/event_config.h"
#include "game/content/config/welcome_event_config.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/game_data.h"

namespace Charadix {
namespace {

const char* SectionName(SectionIds id) {
    switch (id) {
        case SectionIds::NewDecks:
            return "new decks";
        case SectionIds::LimitedDecks:
            return "limited decks";
        case SectionIds::FreeDecks:
            return "free decks";
        case SectionIds::BestSellers:
            return "best sellers";
        case SectionIds::FranchiseOne:
            return "franchise one";
        case SectionIds::BundleBonanza:
            return "bundle bonanza";
        case SectionIds::FranchiseTwo:
            return "franchise two";
        case SectionIds::Hidden:
            return "hidden";
        case SectionIds::None:
            break;
    }
    return "no section";
}

// "starter-bundle" as "Starter bundle": the configurations carry no title
// of their own, so an item is named by its id in words.
std::string InWords(const std::string& id) {
    std::string out;
    for (const char c : id) out += (c == '-' || c == '_') ? ' ' : c;
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// A deck's title in English, else in its first language with a title,
// else its short id.
std::string DeckTitle(const DeckConfig& config, const DeckDataPtr& deck) {
    if (deck) {
        if (auto en = deck->GetLocalizedData("en"); en && !en->title.empty()) return en->title;
        for (const auto& [language, data] : deck->localizedDeckData)
            if (data && !data->title.empty()) return data->title;
    }
    const auto dot = config.deckId.rfind('.');
    return dot == std::string::npos ? config.deckId : config.deckId.substr(dot + 1);
}

template <class Config>
std::string Joined(const std::shared_ptr<Config>& config, Engine::DateTime now,
                   const std::function<std::string(const typename Config::ItemPtr&)>& title) {
    if (!config) return "(not loaded)";
    std::string names;
    std::set<std::string> seen;
    for (const auto& item : config->GetAllDetailsWithAlternates()) {
        if (!item || !item->IsActive(false) || !item->IsTimeValid(now)) continue;
        if (!seen.insert(item->name()).second) continue;
        names += (names.empty() ? "" : ", ") + title(item);
    }
    return names.empty() ? "none" : names;
}

// The titles of a configuration's items valid at `now`, in index order.
template <class Config>
std::string ValidNow(const std::shared_ptr<Config>& config, Engine::DateTime now) {
    return Joined<Config>(config, now, [](const auto& item) { return InWords(item->name()); });
}

}  // namespace

DeckCount CountDecks(GameData& gameData, const DeckConfigList* deckList) {
    DeckCount count;
    if (!deckList) return count;
    for (const auto& config : deckList->allDecks()) {
        if (!config || (config->isCustomDeck() && config->downloadContentsUrl.empty())) continue;
        ++count.listed;
        const DeckDataPtr deck = gameData.GetDeckData(config->deckId);
        if (deck && !deck->localizedDeckData.empty()) ++count.playable;
    }
    return count;
}

std::string Catalogue(GameData& gameData, const DeckConfigList* deckList, Engine::DateTime now) {
    std::ostringstream out;
    if (!deckList) {
        out << "catalogue: no deck list\n";
    } else {
        // Per section: its decks' titles in the list's order, and how many
        // of them each language has. The hidden section is no menu's.
        struct Section {
            std::vector<std::string> titles;
            int loaded = 0;
            std::map<std::string, int> languages;
        };
        std::map<int, Section> sections;
        int decks = 0, loaded = 0, slots = 0;
        for (const auto& config : deckList->allDecks()) {
            if (!config || config->sectionId == SectionIds::Hidden) continue;
            // An empty place for a deck the player writes: no cards until then.
            if (config->isCustomDeck() && config->downloadContentsUrl.empty()) {
                ++slots;
                continue;
            }
            Section& section = sections[static_cast<int>(config->sectionId)];
            const DeckDataPtr deck = gameData.GetDeckData(config->deckId);
            const bool playable = deck && !deck->localizedDeckData.empty();
            section.titles.push_back(DeckTitle(*config, deck) + (playable ? "" : " (not playable)"));
            ++decks;
            if (!playable) continue;
            ++section.loaded;
            ++loaded;
            // The cards of a language are read when the deck is picked; the
            // folder read brings each language's record, which is what a
            // menu offers.
            for (const auto& [language, data] : deck->localizedDeckData)
                if (data) ++section.languages[language];
        }
        out << "catalogue: " << decks << " decks in the deck list, " << loaded << " playable\n";
        for (const auto& [id, section] : sections) {
            out << "  " << SectionName(static_cast<SectionIds>(id)) << ": ";
            for (std::size_t i = 0; i < section.titles.size(); ++i)
                out << (i ? ", " : "") << section.titles[i];
            std::string languages;
            for (const auto& [language, count] : section.languages)
                languages +=
                    (languages.empty() ? "" : ", ") + language + " " + std::to_string(count);
            if (!languages.empty()) out << " (" << languages << ")";
            out << "\n";
        }
        if (slots > 0)
            out << "  build your own: " << slots << (slots == 1 ? " slot" : " slots") << "\n";
    }
    // A weekly special is named by what it features.
    const auto featured = [&](const std::shared_ptr<CarouselConfigItem>& item) {
        const std::string id = item->contentID();
        if (item->contentType() == CarouselContentType::DECK && deckList)
            for (const auto& config : deckList->allDecks())
                if (config && (config->deckId == id || config->deckId.ends_with("." + id)))
                    return DeckTitle(*config, gameData.GetDeckData(config->deckId)) + " (deck)";
        if (item->contentType() == CarouselContentType::BUNDLE) return InWords(id);
        if (item->contentType() == CarouselContentType::SPECIAL_EVENT) return InWords(id);
        return InWords(item->name());
    };
    out << "  offers valid now: bundles: " << ValidNow(gameData.bundleConfig, now)
        << "; weekly specials: " << Joined<CarouselConfig>(gameData.carouselConfig, now, featured)
        << "; welcome offers: " << ValidNow(gameData.welcomeEventConfig, now)
        << "; content items: " << ValidNow(gameData.contentItemsConfig, now) << "\n";
    out << "  events valid now: " << ValidNow(gameData.eventConfig, now) << "\n";
    return out.str();
}

}  // namespace Charadix
