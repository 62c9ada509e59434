// The local "versions" file as a damaged disk may leave it: reading it
// always succeeds, and the list it gives writes and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/system/application.h"
#include "engine/system/files.h"
#include "game/content/deckloading/version_list_commands.h"
#include "tests/fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzSupport::ScratchFolder folder("version-list");
    // The lambda runs once, on the first input, so the data path is set a single time for the
    // whole process. It uses the static folder above, which must therefore be made first.
    static const bool pointed = [] {
        Engine::Application::SetPersistentDataPath(folder.path().string());
        return true;
    }();
    (void)pointed;
    // The stream is a temporary: it closes at the end of this statement, so the bytes are on disk
    // before the load opens the file.
    std::ofstream(folder.path() / "versions", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Charadix::LoadVersionListFromDiskCommand load("versions");
    load.Execute();
    if (load.result != Tavrix::BaseCommand::Result::Success || !load.contentList()) std::abort();
    Charadix::ContentVersionList list = *load.contentList();
    list.Init();
    // The command is given the address of the list, so the list must live until Execute has run.
    Charadix::SaveVersionListToDiskCommand save(&list, "versions");
    save.Execute();
    if (save.result != Tavrix::BaseCommand::Result::Success) std::abort();
    // The comparison uses the bytes on disk, so saving and loading are both covered.
    const std::string written = Engine::File::ReadAllText((folder.path() / "versions").string());
    Charadix::LoadVersionListFromDiskCommand again("versions");
    again.Execute();
    if (again.contentList()->ToJsonText() != written) std::abort();
    return 0;
}
