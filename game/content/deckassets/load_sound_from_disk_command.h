#pragma once
// A deck's replacement sounds, read from the deck's folder when a deck is
// selected or played.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/commands/command_queue.h"
#include "framework/sound/sound_list.h"
#include "framework/sound/sound_manager.h"
#include "game/content/sound/sound_id.h"

namespace Charadix {

class DeckData;

class LoadSoundFromDiskCommand : public Tavrix::BaseCommand {
  public:
    using SoundDict = std::map<SoundID, std::string>;

    LoadSoundFromDiskCommand(std::shared_ptr<DeckData> deckData,
                             Tavrix::SFX::SoundManager* soundManager, SoundDict soundDict);

    bool IsValid() override { return !deckId.empty(); }
    // Installs a copy of the sound manager's list patched with the deck's
    // MP3 files ("Additions/mp3/<name>.mp3", or "Additions/<name>.mp3"
    // when there is no "mp3" folder). Fails when the deck has no
    // "Additions" folder. A missing file logs "no file <path>", a file
    // that is no readable MP3 is skipped with a warning: that sound keeps
    // the clips of the current list.
    void Execute() override;

    std::string deckId;
    Engine::Ref<Tavrix::SFX::SoundManager> soundManager;
    SoundDict soundDict;
    std::vector<Tavrix::SFX::SoundListEntryPtr> soundListEntries;

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}
};

}  // namespace Charadix
