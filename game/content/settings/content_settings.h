#pragma once
// The content's own settings: the names and addresses that tie this build
// to its content server and its decks. They are read from the installation's
// "settings.json" (Tavrix::AppSettings) under the names below; a name the
// file does not set keeps its default. docs/content-settings.md lists them.
//
// The cache key is a secret: no message ever shows it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrix {
class AppSettings;
}

namespace Charadix {

class ContentSettings {
  public:
    // Setting names in settings.json.
    static constexpr std::string_view BaseUrlName = "content-base-url";
    static constexpr std::string_view DeckDomainName = "content-deck-domain";
    static constexpr std::string_view TimeServerName = "content-time-server";
    static constexpr std::string_view ProbeUrlName = "content-probe-url";
    static constexpr std::string_view CacheKeyName = "content-cache-key";
    static constexpr std::string_view DeckIdPrefixName = "content-deck-id-prefix";
    static constexpr std::string_view SponsorBuildYourOwnName = "content-sponsor-build-your-own";
    static constexpr std::string_view InitialDeckIdsName = "content-initial-deck-ids";
    static constexpr std::string_view FranchiseOneSectionName = "content-franchise-one-section";
    static constexpr std::string_view FranchiseTwoSectionName = "content-franchise-two-section";
    static constexpr std::string_view MaxDecksName = "content-max-decks";
    static constexpr std::string_view MaxImageSideName = "content-max-image-side";
    static constexpr std::string_view MaxDeckBytesName = "content-max-deck-bytes";
    static constexpr std::string_view MaxDataBytesName = "content-max-data-bytes";

    // Defaults.
    static constexpr std::string_view DefaultDeckDomain = "net.charadix.Charadix.Decks.plist";
    static constexpr std::string_view DefaultCacheKey = "Q7mZ2xK9pL4vN8rT1wY6cB3hF5jD0sGa";
    static constexpr std::string_view DefaultDeckIdPrefix = "net.charadix.";
    static constexpr std::string_view DefaultSponsorBuildYourOwn = "BuildYourOwnSponsor";
    static constexpr std::string_view DefaultInitialDeckIds =
        "net.charadix.Deck.Animals,net.charadix.Deck.Movies,net.charadix.Deck.Food";
    static constexpr std::string_view DefaultFranchiseOneSection = "franchise-one-decks";
    static constexpr std::string_view DefaultFranchiseTwoSection = "franchise-two-decks";
    static constexpr int DefaultMaxDecks = 1000;
    static constexpr int DefaultMaxImageSide = 4096;
    static constexpr std::uint64_t DefaultMaxDeckBytes = 64ull << 20;
    static constexpr std::uint64_t DefaultMaxDataBytes = 2ull << 30;

    // The content server's base address, ending in "/". Empty until the
    // settings or the start-up (which serves the bundled content on loopback
    // when no address is set) give one.
    std::string baseUrl;
    // File name of the deck list on the server; ends in ".Decks.plist".
    std::string deckDomain{DefaultDeckDomain};
    // Where the start-up clock asks for a "Date" header; empty means the
    // content server's base address.
    std::string timeServer;
    // What the network monitor probes; empty means the content server's base
    // address.
    std::string probeUrl;
    // The cache cipher key: 32 ASCII letters and digits.
    std::string cacheKey{DefaultCacheKey};
    // The reverse-domain prefix every deck id of the content begins with,
    // ending in ".".
    std::string deckIdPrefix{DefaultDeckIdPrefix};
    // Short id of the sponsor's build-your-own deck; begins with "BuildYourOwn".
    std::string sponsorBuildYourOwn{DefaultSponsorBuildYourOwn};
    // Full deck ids, separated by ",".
    std::string initialDeckIds{DefaultInitialDeckIds};
    // The deck-list texts of the two franchise sections.
    std::string franchiseOneSection{DefaultFranchiseOneSection};
    std::string franchiseTwoSection{DefaultFranchiseTwoSection};
    // What the server can make the game hold: deck-list records taken (the
    // rest dropped), the width and height of a deck image decoded, the
    // bytes one deck's zip may unpack to, and the bytes the data folder may
    // hold in all before a new deck is refused. Each is refused with a
    // logged line.
    int maxDecks = DefaultMaxDecks;
    int maxImageSide = DefaultMaxImageSide;
    std::uint64_t maxDeckBytes = DefaultMaxDeckBytes;
    std::uint64_t maxDataBytes = DefaultMaxDataBytes;

    // The defaults overlaid with what the settings set. A value that breaks
    // its rule (a base address without the trailing "/", a deck domain not
    // ending in ".Decks.plist", a cache key that is not 32 letters and digits,
    // a sponsor id not beginning with "BuildYourOwn", an empty prefix or
    // section text, a limit that is not a whole number above 0) is logged
    // by name and the default kept.
    static ContentSettings FromSettings(const Tavrix::AppSettings& settings);

    // The time server and probe addresses with their empty defaults resolved
    // to the base address.
    std::string EffectiveTimeServer() const { return timeServer.empty() ? baseUrl : timeServer; }
    std::string EffectiveProbeUrl() const { return probeUrl.empty() ? baseUrl : probeUrl; }

    // The settings the process runs with. Start-up sets them once (after
    // reading settings.json and choosing the content address); tests set
    // their own and put the defaults back with Reset().
    static const ContentSettings& Current();
    static void SetCurrent(ContentSettings settings);
    static void Reset();
};

}  // namespace Charadix
