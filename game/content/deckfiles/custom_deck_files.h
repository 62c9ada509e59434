#pragma once
// The commands over a user-built deck's file ("<data folder>/<deck id>.json",
// read and written by CustomDeckFile): read once per loading run into the
// deck's saved form, rewritten whole after every change.

#include <memory>
#include <string>

#include "framework/services/commands/command_queue.h"
#include "game/content/decks/custom_deck_data.h"

namespace Charadix {

class LoadCustomDeckDataFromDiskCommand : public Tavrix::BaseCommand {
  public:
    LoadCustomDeckDataFromDiskCommand(DeckConfigPtr deck, CustomDeckDataPtr deckData)
        : deck(std::move(deck)), deckData(std::move(deckData)) {}

    bool IsValid() override { return deck != nullptr && deckData != nullptr; }
    // Reads the deck's file into its saved form (a missing or unreadable
    // file changes nothing; the unreadable one is kept aside), then decodes
    // the cover photo it names into cover: none when the photo is gone.
    // Succeeds.
    void Execute() override;

    DeckConfigPtr deck;
    CustomDeckDataPtr deckData;

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}
};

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
