/*
 * Turns a saved JSON file into a shared deck list and reports the outcome through the command's
 * notifications.
 */
#include "game/content/deckfiles/load_deck_list_from_disk_command.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/system/application.h"
#include "engine/system/files.h"

namespace Charadix {

LoadDeckListFromDiskCommand::LoadDeckListFromDiskCommand(const std::string& fileName)
    : path(Engine::Path::Combine(Engine::Application::PersistentDataPath(), fileName)) {}

void LoadDeckListFromDiskCommand::Execute() {
    if (!Engine::File::Exists(path)) {
        NotifyFail();
        return;
    }
    std::optional<Charadix::DeckConfigList> list;
    try {
        list = Charadix::DeckConfigList::FromJsonText(Engine::File::ReadAllText(path));
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Can't read " + path + " " + e.what());
    }
    // Still empty after an exception caught above, so a read or parse error ends in one failure
    // and deckConfigList_ keeps its former value.
    if (!list) {
        NotifyFail();
        return;
    }
    // Stored before NotifySuccess, so success callbacks can already take it.
    deckConfigList_ = std::make_shared<Charadix::DeckConfigList>(std::move(*list));
    NotifySuccess();
}

}  // namespace Charadix
