#pragma once
// Reads a saved deck list ("deckList.json" form) from the data folder.
// Nothing in the game makes one; it belongs to the family of the deck file
// commands.

#include <memory>
#include <string>

#include "framework/services/commands/command_queue.h"
#include "game/content/decks/deck_config.h"

namespace Charadix {

class LoadDeckListFromDiskCommand : public Tavrix::BaseCommand {
  public:
    // path = the data folder joined with fileName.
    explicit LoadDeckListFromDiskCommand(const std::string& fileName);

    bool IsValid() override { return !path.empty(); }
    // Success with the list read and rebuilt; failure when the file is
    // missing or holds no saved deck list.
    void Execute() override;

    // The list read by Execute; null before.
    const std::shared_ptr<Charadix::DeckConfigList>& DeckConfigList() const noexcept {
        return deckConfigList_;
    }

    std::string path;

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}

  private:
    std::shared_ptr<Charadix::DeckConfigList> deckConfigList_;
};

}  // namespace Charadix
