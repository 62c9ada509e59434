#pragma once
// Reads a user-built deck's file ("<data folder>/<deck id>.json", through
// CustomDeckFile) once per loading run into the deck's saved form, with the
// cover photo it names. Written back by deckfiles/custom_deck_files.h.

#include <memory>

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

}  // namespace Charadix
