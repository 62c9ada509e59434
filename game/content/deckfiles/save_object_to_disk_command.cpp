/*
 * Dumps JSON to a file within Execute, then reports the outcome; only success can be delayed.
 */
#include "game/content/deckfiles/save_object_to_disk_command.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/system/files.h"
#include "framework/presentation/actions/action_manager.h"

namespace Charadix {

void SaveObjectToDiskCommand::Execute() {
    try {
        Engine::File::WriteAtomically(path, data.dump());
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Can't save data. ") + e.what());
        NotifyFail();
        return;
    }
    if (delayNotify > 0) {
        // The callback's shared pointer keeps the command alive until the delay ends;
        // shared_from_this needs a shared_ptr to own it already.
        auto self = std::static_pointer_cast<SaveObjectToDiskCommand>(shared_from_this());
        Tavrix::Delayed::Call(delayNotify, [self] { self->NotifySuccess(); });
    } else {
        NotifySuccess();
    }
}

}  // namespace Charadix
