/*
 * Maps a deck id to its JSON file and moves the player's record between memory and disk. PathFor
 * is the gate for both directions: an empty path makes Save fail and Read answer Missing. Read
 * fills a record of its own and touches the caller's only after the whole file has been accepted.
 */
#include "game/content/deckfiles/custom_deck_file.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/net/json/json_forms.h"
#include "engine/net/json/json_limits.h"
#include "engine/system/files.h"
#include "game/content/deckfiles/deck_paths.h"
#include "game/content/deckfiles/save_object_to_disk_command.h"

namespace Charadix {

namespace {

// The first of path + ".bad", ".bad.1", ... that does not exist yet.
std::string AsidePath(const std::string& path) {
    std::string aside = path + ".bad";
    // With "a.json.bad" and "a.json.bad.1" taken, the loop ends on "a.json.bad.2", so an earlier
    // set-aside file is not overwritten.
    for (int n = 1; Engine::File::Exists(aside); ++n) aside = path + ".bad." + std::to_string(n);
    return aside;
}

// A failed move is logged and not passed on, so Read still answers Unreadable; the file then stays
// where it was.
void MoveAside(const std::string& path, const std::string& why) {
    try {
        const std::string aside = AsidePath(path);
        Engine::File::Move(path, aside);
        Engine::Debug::LogError("Custom deck file " + path + " cannot be read (" + why +
                                "); moved aside to " + aside);
    } catch (const Engine::Exception& e) {
        Engine::Debug::LogError("Custom deck file " + path + " cannot be read (" + why +
                                ") nor moved aside: " + e.what());
    }
}

}  // namespace

std::string CustomDeckFile::PathFor(const std::string& deckId) {
    // The id becomes part of a path, so it is checked before the name is built. Callers see an
    // empty string whichever step refuses it.
    if (!IsAcceptableDeckId(deckId)) return {};
    return DeckPaths::InDataFolder(deckId + ".json").value_or(std::string());
}

bool CustomDeckFile::Save(const std::string& deckId, CustomDeckSerializedData& data) {
    const std::string path = PathFor(deckId);
    if (path.empty()) {
        Engine::Debug::LogError("Custom deck not saved: its id cannot name a file");
        return false;
    }
    // Prep changes the caller's record, which is why Save takes it non-const. Write does not call
    // Prep, so its direct callers must have done so.
    data.Prep();
    return Write(path, data);
}

bool CustomDeckFile::Write(const std::string& path, const CustomDeckSerializedData& data) {
    // The save command replaces the file atomically and logs a failure.
    auto save = std::make_shared<SaveObjectToDiskCommand>(
        path, CustomDeckSerializedData::JsonMap().Write(data));
    save->Execute();
    // Execute has already run here, outside a queue, so the result is final.
    return save->result == Tavrix::BaseCommand::Result::Success;
}

CustomDeckFile::ReadResult CustomDeckFile::Read(const std::string& deckId,
                                                CustomDeckSerializedData& data) {
    const std::string path = PathFor(deckId);
    if (path.empty() || !Engine::File::Exists(path)) return ReadResult::Missing;
    std::string text;
    try {
        // False means the file is over the limit; other failures arrive as exceptions.
        if (!Engine::File::ReadOwnFile(path, kMaxFileSize, text)) {
            MoveAside(path, "too large");
            return ReadResult::Unreadable;
        }
    } catch (const Engine::FileNotFoundException&) {
        // The file can vanish between the Exists test and the read. That counts as absent, and
        // there is nothing to move aside.
        return ReadResult::Missing;
    } catch (const Engine::Exception& e) {
        MoveAside(path, e.what());
        return ReadResult::Unreadable;
    }
    // A separate record, so a file refused halfway through leaves data as it was.
    CustomDeckSerializedData saved;
    std::string why;
    const Engine::OrderedJson parsed = Engine::OutsideJson::Parse(text, &why);
    std::vector<std::string> bad;
    if (parsed.is_discarded() || !parsed.is_object()) {
        MoveAside(path, parsed.is_discarded() ? why : "not a JSON object");
        return ReadResult::Unreadable;
    }
    // One bad field refuses the whole file; the names collected in bad go into the log.
    if (!CustomDeckSerializedData::JsonMap().Read(parsed, saved, &bad)) {
        std::string fields;
        for (const auto& f : bad) fields += (fields.empty() ? "" : ", ") + f;
        MoveAside(path, "bad fields: " + fields);
        return ReadResult::Unreadable;
    }
    // The file is the whole record: its cards are the deck's cards.
    data.cards = saved.cards;
    // Validate comes after Merge so that it checks the combined record, not only what the file
    // held.
    data.Merge(saved);
    data.Validate();
    return ReadResult::Read;
}

}  // namespace Charadix
