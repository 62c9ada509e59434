/*
 * Saves a snapshot of a custom deck's record. The constructor prepares and copies the record and
 * settles the path; Execute only writes, so later changes to the deck need a new command.
 */
#include "game/content/deckfiles/custom_deck_files.h"

#include "engine/core/log.h"
#include "game/content/deckfiles/custom_deck_file.h"

namespace Charadix {

SaveCustomDeckDataToDiskCommand::SaveCustomDeckDataToDiskCommand(
    CustomDeckSerializedData& record, const std::string& contentFileName) {
    // Must come before the copy, because CustomDeckFile::Write does not prepare the record.
    record.Prep();
    data = record;
    // Already resolved and checked to lie inside the data folder.
    contentPath = CustomDeckFile::PathFor(contentFileName);
}

void SaveCustomDeckDataToDiskCommand::Execute() {
    if (contentPath.empty()) {
        Engine::Debug::LogError("Custom deck not saved: its id cannot name a file");
        NotifyFail();
        return;
    }
    if (!CustomDeckFile::Write(contentPath, data)) {
        NotifyFail();
        return;
    }
    NotifySuccess();
}

}  // namespace Charadix
