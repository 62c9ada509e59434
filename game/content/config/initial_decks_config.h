#pragma once
// The built-in list of initial decks (full deck ids), from the content
// settings.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Charadix {

class InitialDecksConfig {
  public:
    InitialDecksConfig() = default;

    // Populates the list from the content settings' initial deck ids.
    InitialDecksConfig& Init();
    // The parts of the text between commas, each without surrounding white
    // space, in order; empty parts stay.
    void Populate(std::string_view decksString);
    bool IsMatch(std::string_view deckId) const;

    // Null until populated.
    std::shared_ptr<std::vector<std::string>> initialDecks;
};

}  // namespace Charadix
