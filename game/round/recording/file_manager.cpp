/*
 * Deletes old recordings from the data folder and copies the round's recording to the movies
 * folder. A save is a coroutine guarded by saveInProgress_: it checks the space, copies between
 * two end-of-frame waits, and reports through EndSave. Each way a started save can finish clears
 * the flag first and raises onSaveEnded_ last.
 */
#include "game/round/recording/file_manager.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/os/storage_paths.h"
#include "engine/system/files.h"

namespace Charadix {

bool FileManager::IsRecordingFileName(std::string_view fileName) {
    return Engine::MatchesFilePattern(fileName, kRecordingPattern);
}

void FileManager::CleanVideoFiles() {
    // Forgotten before the folder is listed, so a later save cannot pick up the old path even if
    // the listing fails.
    roundRecording_.value().clear();
    const std::string folder = Engine::StoragePaths::PersistentDataFolder();
    std::vector<std::string> files;
    try {
        if (!Engine::Directory::Exists(folder)) return;
        files = Engine::Directory::GetFiles(folder, kRecordingPattern);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("The recorded videos cannot be listed: ") + e.what());
        return;
    }
    for (const std::string& path : files) {
        // Tests the bare name once more before deleting, with the same check a save applies to its
        // source.
        if (!IsRecordingFileName(Engine::Path::GetFileName(path))) continue;
        // One try for each file, so a failed deletion does not stop the rest.
        try {
            Engine::File::Delete(path);
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning(std::string("A recorded video cannot be deleted: ") + e.what());
        }
    }
}

bool FileManager::EnoughDiskSpace() const {
    // Asks about the movies folder, where the copy is written. With the default limit, exactly
    // 52428800 free bytes are enough and one fewer is not.
    return Engine::DeviceInfo::freeSpaceBytes(Engine::StoragePaths::MoviesFolder()) >=
           minDiskSpaceInBytes;
}

void FileManager::SaveVideoFilesToMoviesDirectory() {
    if (saveInProgress_) return;
    // Set before the coroutine starts, so a second call is turned away at once.
    saveInProgress_ = true;
    if (!isActiveAndEnabled()) {
        Engine::Debug::LogError("The videos cannot be saved: the file manager is not active.");
        EndSave(Copy::Failed);
        return;
    }
    StartCoroutine(SaveRoutine(this));
}

Engine::Routine FileManager::SaveRoutine(FileManager* self) {
    if (!self->EnoughDiskSpace()) {
        self->saveInProgress_ = false;
        self->onSaveVideoFailed.Raise();
        self->onNotEnoughDiskSpace.Raise();
        self->onSaveEnded_.Raise();
        co_return;
    }
    co_await Engine::WaitForEndOfFrame();
    Copy copy = Copy::Failed;
    // Read after the wait, so a path set in the meantime is the one used.
    const std::string source = self->roundRecording_;
    if (!source.empty() && IsRecordingFileName(Engine::Path::GetFileName(source)))
        copy = CopyWithoutReplacing(source, Engine::StoragePaths::MoviesFolder());
    else
        Engine::Debug::Log("Copy Video issue: this round has no recording.");
    co_await Engine::WaitForEndOfFrame();
    self->EndSave(copy);
}

FileManager::Copy FileManager::CopyWithoutReplacing(const std::string& source,
                                                    const std::string& folder) {
    const std::string target = Engine::Path::Combine(folder, Engine::Path::GetFileName(source));
    const std::string partial = target + ".part";
    try {
        if (!Engine::Directory::Exists(folder)) Engine::Directory::CreateDirectory(folder);
        // An existing target ends in the catch below as Failed, so saving the same recording twice
        // fails the second time.
        if (Engine::File::Exists(target) || Engine::Directory::Exists(target))
            throw Engine::IOException("The file '" + target + "' already exists.");
        // Copies to a name such as "recording_5.mp4.part", overwriting a leftover from an
        // interrupted save. The move then gives the finished file its real name.
        Engine::File::Copy(source, partial, true);
        Engine::File::Move(partial, target);
        return Copy::Done;
    } catch (const std::exception& e) {
        Engine::Debug::Log(std::string("Copy Video issue: ") + e.what());
        try {
            Engine::File::Delete(partial);
        } catch (const std::exception&) {
            // Nothing was left, or nothing can be done.
        }
        return dynamic_cast<const Engine::DiskFullException*>(&e) ? Copy::DiskFull : Copy::Failed;
    }
}

void FileManager::EndSave(Copy copy) {
    // Cleared before the callbacks, so a listener can start a new save.
    saveInProgress_ = false;
    if (copy == Copy::Done)
        onSaveVideoComplete.Raise();
    else
        onSaveVideoFailed.Raise();
    // The space ran out during the copy itself: the players hear it as they
    // do when the check finds too little.
    if (copy == Copy::DiskFull) onNotEnoughDiskSpace.Raise();
    onSaveEnded_.Raise();
}

}  // namespace Charadix
