#pragma once
// A deck's cards in the selected language, read from the deck's folder
// when a deck is opened or played.

#include <memory>
#include <string>

#include "framework/services/commands/command_queue.h"

namespace Charadix {

class DeckData;

class LoadCardsFromDiskCommand : public Tavrix::BaseCommand {
  public:
    explicit LoadCardsFromDiskCommand(std::shared_ptr<DeckData> deckData);

    // The deck has an id and data for the selected language.
    bool IsValid() override;
    // Appends the cards of "<code>.lproj/Cards.strings" to that language.
    // A missing file logs "Can't find cards file <path>" and fails; one
    // that cannot be read logs "Error when parsing <path> [<reason>]" and
    // fails.
    void Execute() override;

    std::string deckId;
    std::shared_ptr<DeckData> deckData;

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}
};

}  // namespace Charadix
