#pragma once
// The command that writes a user-built deck's file ("<data folder>/<deck
// id>.json", read and written by CustomDeckFile): rewritten whole after
// every change. Its reading, with the cover photo, is
// deckassets/load_custom_deck_data_command.h.

#include <memory>
#include <string>

#include "framework/services/commands/command_queue.h"
#include "game/content/decks/custom_deck_data.h"

namespace Charadix {

class SaveCustomDeckDataToDiskCommand : public Tavrix::BaseCommand {
  public:
    // Marks what the content sets (Prep, on the record given) and keeps a
    // copy to write under contentFileName + ".json" in the data folder,
    // made absolute. A name that may not name a file leaves contentPath
    // empty: nothing is written and the command fails.
    SaveCustomDeckDataToDiskCommand(CustomDeckSerializedData& data,
                                    const std::string& contentFileName);

    bool IsValid() override { return true; }
    // Replaces the file whole (a reader never sees half of it); a write
    // error is logged and fails.
    void Execute() override;
    std::string ToString() const override { return "SaveCustomDeckDataCommand"; }

    CustomDeckSerializedData data;
    std::string contentPath;

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}
};

}  // namespace Charadix
