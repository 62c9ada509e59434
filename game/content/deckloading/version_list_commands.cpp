/*
 * Loads and saves the installed content versions by deck id as JSON text in the persistent data
 * folder. Both commands resolve the file name to a path in the constructor and touch the file only
 * in Execute, which ends by reporting success or failure. Parse turns each kind of bad text into
 * an exception, so its two callers can treat it differently: Peek answers with nothing, while the
 * load command logs it and goes on with an empty list.
 */
#include "game/content/deckloading/version_list_commands.h"

#include <exception>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/net/json/json_limits.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/system/application.h"
#include "engine/system/durability.h"
#include "engine/system/files.h"

namespace Charadix {

namespace {

std::string InDataFolder(const std::string& fileName) {
    // With the error_code overload a failing absolute() does not throw; the joined path is used as
    // it is. lexically_normal works on the text alone, so the file need not exist yet.
    std::error_code ec;
    const auto joined = std::filesystem::path(Engine::Application::PersistentDataPath()) / fileName;
    auto absolute = std::filesystem::absolute(joined, ec);
    return (ec ? joined : absolute).lexically_normal().string();
}

// The saved form of text; throws with the reason when it is not one.
ContentVersionList Parse(const std::string& text) {
    std::string why;
    const Engine::OrderedJson parsed = Engine::OutsideJson::Parse(text, &why);
    if (parsed.is_discarded()) throw Engine::FormatException(why);
    // Checked before the mapper runs, so text that is valid JSON but of another form, such as {}
    // or [], is reported as a bad file.
    if (!parsed.is_object() || !parsed.contains("versionList"))
        throw Engine::FormatException("no \"versionList\" in the file");
    ContentVersionList list;
    if (!ContentVersionList::JsonMap().Read(parsed, list))
        throw Engine::FormatException("a field of the version list has the wrong kind");
    return list;
}

}  // namespace

LoadVersionListFromDiskCommand::LoadVersionListFromDiskCommand(const std::string& fileName)
    : path(InDataFolder(fileName)) {}

std::optional<ContentVersionList> LoadVersionListFromDiskCommand::Peek(const std::string& fileName) {
    const std::string path = InDataFolder(fileName);
    try {
        if (!Engine::File::Exists(path)) return std::nullopt;
        ContentVersionList list = Parse(Engine::File::ReadAllText(path));
        list.Init();
        return list;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void LoadVersionListFromDiskCommand::Execute() {
    _contentList = std::make_shared<ContentVersionList>();
    if (Engine::File::Exists(path)) {
        try {
            *_contentList = Parse(Engine::File::ReadAllText(path));
        } catch (const std::exception& e) {
            _contentList = std::make_shared<ContentVersionList>();
            Engine::Debug::LogError(
                std::string("Error parsing content version list. Json corrupted! ") + e.what());
        }
    }
    NotifySuccess();
}

SaveVersionListToDiskCommand::SaveVersionListToDiskCommand(
    const ContentVersionList* contentVersionList, const std::string& contentFileName)
    : _contentVersionList(contentVersionList), _contentPath(InDataFolder(contentFileName)) {}

void SaveVersionListToDiskCommand::Execute() {
    // The file records what is installed: the decks' folders and files
    // written without a flush of their own reach the disk first.
    if (!Engine::Durability::SyncPending()) {
        Engine::Debug::LogError(
            "Error saving content list.The unpacked decks could not be made durable");
        NotifyFail();
        return;
    }
    try {
        // The text is built inside the try as well, so a failure while writing out the list is
        // reported the same way as a failure on disk.
        Engine::File::WriteAtomically(_contentPath, _contentVersionList->ToJsonText());
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error saving content list.") + e.what());
        NotifyFail();
        return;
    }
    NotifySuccess();
}

}  // namespace Charadix
