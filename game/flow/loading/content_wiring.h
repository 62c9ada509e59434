#pragma once
// What the content's records and requests read from process-wide places,
// set for this run before loading begins: the local data the configuration
// items and their end dates consult (the first-launch rule, the welcome
// offers' seen dates), the engagement source of the A/B tests, the allowed
// locales that narrow a deck's languages, the built-in initial deck list,
// the special events' gameplay-mode settings once their file is read, and
// the decoders that turn image and sound bodies into textures and clips.
// Each step may run again: it replaces what it set or keeps what is there.

#include <string>
#include <vector>

namespace Charadix {

class AvailableLocales;
class CharadixLocalData;
class EventConfig;
class GameData;

class ContentWiring {
  public:
    ContentWiring() = delete;

    // The locales the game offers, in the language switcher's order; the
    // first is the fallback.
    static const std::vector<std::string>& GameLocaleCodes();

    // The configuration items' and end dates' local data, and the A/B
    // tests' engagement source.
    static void WireConfigRecords(CharadixLocalData* localData);
    // The allowed-locales instance: the one in use, else a new one of the
    // game's locales (the localisation package's own locale objects, made
    // available when missing).
    static AvailableLocales& EnsureAvailableLocales();
    // The initial deck list, when the game data holds none yet.
    static void EnsureInitialDecks(GameData& gameData);
    // The gameplay-mode settings of every special event of the file, its
    // alternates and generated copies included.
    static void GenerateGameplayModeSettings(EventConfig& eventConfig);
    // Image bodies (PNG, JPEG) become textures and MP3 bodies clips; a body
    // that does not decode ends its request as a data-processing error.
    static void InstallHttpDecoders();
};

}  // namespace Charadix
