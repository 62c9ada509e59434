// The catalogue a run ends with: what the menus would offer, as text.

#include <map>
#include <set>
#include <sstream>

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

// Catalogue casts its int map keys back to SectionIds to call this, so a value that matches no
// case ends at the last return just as None does, and the result is never null.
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

// The names of a configuration's items valid at `now`, in index order.
template <class Config>
std::string ValidNow(const std::shared_ptr<Config>& config, Engine::DateTime now) {
    // A null configuration gets its own text, so a reader can tell it from one that loaded but has
    // nothing valid, which gives "none".
    if (!config) return "(not loaded)";
    std::string names;
    std::set<std::string> seen;
    for (const auto& item : config->GetAllDetailsWithAlternates()) {
        if (!item || !item->IsActive(false) || !item->IsTimeValid(now)) continue;
        // Alternates can share a name, and each name is listed once. The name is recorded only
        // after the checks above, so an expired first alternate does not hide a later one that is
        // valid now.
        if (!seen.insert(item->name()).second) continue;
        names += (names.empty() ? "" : ", ") + item->name();
    }
    return names.empty() ? "none" : names;
}

}  // namespace

// Applies the same tests as Catalogue, so for the same data `listed` and `playable` equal the two
// totals in its first line. Change the tests in both together. A null list gives the default
// DeckCount.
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

// A null deck list replaces only the deck part of the text; the offers and events below are still
// written.
std::string Catalogue(GameData& gameData, const DeckConfigList* deckList, Engine::DateTime now) {
    std::ostringstream out;
    if (!deckList) {
        out << "catalogue: no deck list\n";
    } else {
        // Per section: its decks, and how many of them each language has.
        struct Section {
            int decks = 0, loaded = 0;
            std::map<std::string, int> languages;
        };
        // Ordered by the numeric value of SectionIds, which sets the order of the printed lines. A
        // section with no counted deck has no entry and so no line.
        std::map<int, Section> sections;
        int decks = 0, loaded = 0, slots = 0;
        for (const auto& config : deckList->allDecks()) {
            if (!config) continue;
            // An empty place for a deck the player writes: no cards until then.
            if (config->isCustomDeck() && config->downloadContentsUrl.empty()) {
                ++slots;
                continue;
            }
            // The deck is counted before its data is looked up, so a section whose decks all
            // failed to load still appears, with 0 playable.
            Section& section = sections[static_cast<int>(config->sectionId)];
            ++section.decks;
            ++decks;
            const DeckDataPtr deck = gameData.GetDeckData(config->deckId);
            if (!deck || deck->localizedDeckData.empty()) continue;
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
            out << "  " << SectionName(static_cast<SectionIds>(id)) << ": " << section.decks
                << (section.decks == 1 ? " deck" : " decks");
            // Left out when every deck loaded. With 5 decks, 3 of them loaded, the line reads "new
            // decks: 5 decks, 3 playable (en 3, fr 1)". A deck counts once under each of its
            // languages, so those numbers can add up to more than the playable ones.
            if (section.loaded != section.decks) out << ", " << section.loaded << " playable";
            std::string languages;
            for (const auto& [language, count] : section.languages)
                languages +=
                    (languages.empty() ? "" : ", ") + language + " " + std::to_string(count);
            if (!languages.empty()) out << " (" << languages << ")";
            out << "\n";
        }
        // Slots are in neither the deck total nor a section, so they get a line of their own, and
        // none when there are none.
        if (slots > 0)
            out << "  build your own: " << slots << (slots == 1 ? " slot" : " slots") << "\n";
    }
    out << "  offers valid now: bundles: " << ValidNow(gameData.bundleConfig, now)
        << "; weekly specials: " << ValidNow(gameData.carouselConfig, now)
        << "; welcome offers: " << ValidNow(gameData.welcomeEventConfig, now)
        << "; content items: " << ValidNow(gameData.contentItemsConfig, now) << "\n";
    out << "  events valid now: " << ValidNow(gameData.eventConfig, now) << "\n";
    return out.str();
}

}  // namespace Charadix
