#include "game/content/settings/content_settings.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "framework/services/storage/app_settings.h"

namespace Charadix {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsCacheKey(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

// Reads one setting into `field` when it is set and passes `valid`; the
// message names the setting and the rule, never the value (one of them is a
// secret, and the rest are not worth the difference).
template <class Check>
void Take(const Tavrix::AppSettings& settings, std::string_view name, std::string& field,
          Check valid, const std::string& rule) {
    std::optional<std::string> value = settings.GetString(name);
    if (!value) return;
    if (!valid(*value)) {
        Engine::Debug::LogWarning("ContentSettings: \"" + std::string(name) + "\" " +
                                  std::string(rule) + "; the default is kept.");
        return;
    }
    field = std::move(*value);
}

// A limit: decimal digits for a whole number from 1 to max.
template <class N>
void TakeLimit(const Tavrix::AppSettings& settings, std::string_view name, N& field,
               std::uint64_t max) {
    std::string text;
    Take(settings, name, text,
         [max](const std::string& v) {
             if (v.empty() || v.size() > 19 ||
                 !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
                 return false;
             const std::uint64_t n = std::stoull(v);
             return n >= 1 && n <= max;
         },
         "must be a whole number from 1 to " + std::to_string(max));
    if (!text.empty()) field = static_cast<N>(std::stoull(text));
}

ContentSettings& Held() {
    static ContentSettings current;
    return current;
}

}  // namespace

ContentSettings ContentSettings::FromSettings(const Tavrix::AppSettings& settings) {
    ContentSettings s;
    auto anyText = [](const std::string&) { return true; };
    auto nonEmpty = [](const std::string& v) { return !v.empty(); };
    Take(settings, BaseUrlName, s.baseUrl,
         [](const std::string& v) { return v.empty() || EndsWith(v, "/"); },
         "must end in \"/\"");
    Take(settings, DeckDomainName, s.deckDomain,
         [](const std::string& v) { return v.size() > 12 && EndsWith(v, ".Decks.plist"); },
         "must end in \".Decks.plist\"");
    Take(settings, TimeServerName, s.timeServer, anyText, "");
    Take(settings, ProbeUrlName, s.probeUrl, anyText, "");
    Take(settings, CacheKeyName, s.cacheKey, [](const std::string& v) { return IsCacheKey(v); },
         "must be 32 letters and digits");
    Take(settings, DeckIdPrefixName, s.deckIdPrefix, nonEmpty, "must not be empty");
    Take(settings, SponsorBuildYourOwnName, s.sponsorBuildYourOwn,
         [](const std::string& v) { return v.rfind("BuildYourOwn", 0) == 0; },
         "must begin with \"BuildYourOwn\"");
    Take(settings, InitialDeckIdsName, s.initialDeckIds, anyText, "");
    Take(settings, FranchiseOneSectionName, s.franchiseOneSection, nonEmpty, "must not be empty");
    Take(settings, FranchiseTwoSectionName, s.franchiseTwoSection, nonEmpty, "must not be empty");
    TakeLimit(settings, MaxDecksName, s.maxDecks, 100'000);
    TakeLimit(settings, MaxImageSideName, s.maxImageSide, 16'384);
    TakeLimit(settings, MaxDeckBytesName, s.maxDeckBytes, std::uint64_t{1} << 40);
    TakeLimit(settings, MaxDataBytesName, s.maxDataBytes, std::uint64_t{1} << 50);
    return s;
}

const ContentSettings& ContentSettings::Current() { return Held(); }

void ContentSettings::SetCurrent(ContentSettings settings) { Held() = std::move(settings); }

void ContentSettings::Reset() { Held() = ContentSettings{}; }

}  // namespace Charadix
