/*
 * Fills the game's string table with translated names for the menu's sections and sample
 * categories. A constant map from language code to key and text pairs is the source, and Add walks
 * the available locales, picks the matching pairs and writes those whose key is still free. Since
 * Add skips keys already present, it belongs after the content has put in its own entries, and a
 * second run changes nothing.
 */
#include "game/menu/sections/section_names.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/localization/localization.h"
#include "game/content/locale/language_util.h"

namespace Charadix {

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

const std::map<std::string, Entries>& Tables() {
    // Built on the first call and kept for the program's life, so the iterators Add takes from it
    // stay valid.
    static const std::map<std::string, Entries> tables = {
        {"fr",
         {{"Featured", "À la une"},
          {"MyDecks", "Mes paquets"},
          {"RecentlyPlayed", "Joués récemment"},
          {"animals-and-nature", "Animaux et nature"},
          {"everyday", "Au quotidien"},
          {"screen-and-stage", "Écran et scène"},
          {"games-and-sports", "Jeux et sports"}}},
        {"es",
         {{"Featured", "Destacados"},
          {"MyDecks", "Mis mazos"},
          {"RecentlyPlayed", "Jugados recientemente"},
          {"animals-and-nature", "Animales y naturaleza"},
          {"everyday", "Día a día"},
          {"screen-and-stage", "Pantalla y escenario"},
          {"games-and-sports", "Juegos y deportes"}}},
        {"ar",
         {{"Featured", "مختارات"},
          {"MyDecks", "مجموعاتي"},
          {"RecentlyPlayed", "لُعبت مؤخرًا"},
          {"animals-and-nature", "حيوانات وطبيعة"},
          {"everyday", "كل يوم"},
          {"screen-and-stage", "شاشة ومسرح"},
          {"games-and-sports", "ألعاب ورياضة"}}},
    };
    return tables;
}

}  // namespace

void SectionNames::Add() {
    using Localization = Engine::Localization::LocalizationSettings;
    // Each language's table under the locales the game offers for it
    // ("fr" also serves "fr-FR").
    for (const Engine::Localization::LocalePtr& locale : Localization::AvailableLocales()) {
        if (!locale) continue;
        std::string code = locale->code();
        auto it = Tables().find(code);
        // The full code is tried first, so a regional table would win over its language. "es-MX"
        // is not a key here; the dash is at index 2, and the lookup is repeated with "es".
        if (it == Tables().end())
            if (auto dash = code.find('-'); dash != std::string::npos) it = Tables().find(code.substr(0, dash));
        // A language without names, such as "en", leaves before AddTable is called for it.
        if (it == Tables().end()) continue;
        Engine::Localization::StringTable& table = Localization::AddTable(LanguageUtil::STRING_TABLE, locale);
        for (const auto& [key, text] : it->second)
            if (!table.GetEntry(key)) table.AddEntry(key, text);
    }
}

}  // namespace Charadix
