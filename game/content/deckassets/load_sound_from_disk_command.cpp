/*
 * Gives a deck its own sounds by patching MP3 clips into a copy of the sound manager's list. The
 * constructor keeps the deck's id, not the deck; Execute finds the folder from that id, turns each
 * named file into a clip through Mp3Loader and collects the entries in soundListEntries. The
 * manager's list is replaced only after the loop has ended, so it is not touched while files are
 * being opened.
 */
#include "game/content/deckassets/load_sound_from_disk_command.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "framework/sound/sfx_utils.h"
#include "game/content/deckassets/mp3_loader.h"
#include "game/content/deckfiles/deck_paths.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/decks/deck_data.h"

namespace Charadix {

using Engine::Path;

LoadSoundFromDiskCommand::LoadSoundFromDiskCommand(std::shared_ptr<DeckData> deckData,
                                                   Tavrix::SFX::SoundManager* manager,
                                                   SoundDict dict)
    : soundManager(manager), soundDict(std::move(dict)) {
    // A null deck leaves deckId empty, and IsValid then answers false.
    if (deckData) deckId = deckData->deckId();
}

void LoadSoundFromDiskCommand::Execute() {
    auto additions = DeckPaths::InDeckFolder(deckId, {LoadDeckDataFromDiskCommand::DIR_ADDITIONS});
    if (!additions || !Engine::Directory::Exists(*additions) || !soundManager) {
        NotifyFail();
        return;
    }
    const std::string mp3 = Path::Combine(*additions, "mp3");
    // Only one folder is searched: once "mp3" exists, a file lying directly in the additions
    // folder is not found.
    const std::string folder = Engine::Directory::Exists(mp3) ? mp3 : *additions;
    // Without this, a second Execute would patch in the entries of the first one again.
    soundListEntries.clear();
    for (SoundID id : Engine::Enum::GetValues<SoundID>()) {
        auto it = soundDict.find(id);
        if (it == soundDict.end() || it->second.empty()) continue;
        const std::string file = Path::Combine(folder, it->second + ".mp3");
        // Names come from the game's own tables; still, one that is no
        // plain file name is not looked up.
        if (!DeckPaths::IsSingleComponent(it->second + ".mp3") || !Engine::File::Exists(file)) {
            Engine::Debug::Log("no file " + file);
            continue;
        }
        Engine::AudioClipPtr clip = Mp3Loader::LoadMp3(file);
        if (!clip) continue;
        auto entry = std::make_shared<Tavrix::SFX::SoundListEntry>();
        entry->id = Tavrix::SFX::SFXUtils::EnumToString(id);
        entry->sounds.push_back(std::move(clip));
        soundListEntries.push_back(std::move(entry));
    }
    // With no list installed the patch starts from an empty one. Even when no file was found, a
    // copy is installed and the command succeeds.
    auto list = soundManager->soundList ? soundManager->soundList->Copy()
                                        : std::make_shared<Tavrix::SFX::SoundList>();
    list->PatchSoundList(soundListEntries);
    soundManager->soundList = std::move(list);
    NotifySuccess();
}

}  // namespace Charadix
