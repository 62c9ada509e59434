#pragma once
// The texts the game's popup templates come with, in each language the game
// offers. A popup shows these wherever its caller set no text of its own.

#include <string>
#include <string_view>
#include <vector>

namespace Charadix {

struct PopupTextSet {
    std::string header;
    std::string message;
    // In the popup's own order: the OK button; or yes, then no.
    std::vector<std::string> buttons;
};

class PopupTexts {
  public:
    PopupTexts() = delete;

    // The privacy popup's second question, after the policy was declined:
    // back to the policy (yes) or quit (no).
    static constexpr const char* GDPRDeclined = "GDPRDeclined";

    // The set of a template (its popup name, or GDPRDeclined) in a language:
    // the language's own, else that of its first part ("es-ES" reads "es"),
    // else English. Null for a key without texts.
    static const PopupTextSet* For(std::string_view key, std::string_view language);

    // The line under a popup that names its keys.
    static std::string KeysHint(std::string_view language, bool oneButton);
};

}  // namespace Charadix
