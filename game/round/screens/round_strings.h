#pragma once
// The interface texts of the round screen: entries of the game's string
// table ("StringTable"), looked up in the selected locale each time they
// are shown, so a language chosen between rounds shows at once.

#include <string>

#include "game/content/locale/language_util.h"

namespace Charadix {

struct LocalizedString {
    std::string key;
    // The entry in the selected locale (a text naming the missing key when
    // the table has none, so a gap in a translation shows).
    std::string GetLocalizedString() const { return LanguageUtil::GetLocalizedString(key); }
};

// The keys of the round screen's texts.
struct RoundStrings {
    RoundStrings() = delete;
    // The first card and the restart card, and the keys that tilt the device.
    static constexpr const char* PLACE_ON_FOREHEAD = "PlaceOnForehead";
    static constexpr const char* TILT_KEYS = "TiltKeysHint";
    // The restart card's prompt in front of the name screen, the permission
    // screen and the results.
    static constexpr const char* SWIPE_UP = "SwipeUpToStart";
    static constexpr const char* SWIPE_UP_NO_REPLAYS = "SwipeUpNoReplays";
    static constexpr const char* SWIPE_UP_RESTART = "SwipeUpToPlayAgain";
};

}  // namespace Charadix
