#pragma once
// The remote commands that fetch one image or one sound. They retry three
// times, one second apart, and never raise "DOWNLOAD_FAILED" (they have no
// event dispatcher): a missing picture is not worth a warning to the player.
//
// A body that does not decode fails the command, so nothing undecodable is
// ever handed on or cached.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/delegate.h"
#include "game/content/remote/remote_command.h"

namespace Tavrix {
class APNGTexture;
class AdvancedTexture;
}  // namespace Tavrix

namespace Charadix {

// Downloads an animated or still PNG and hands over its player with every
// frame composed.
class DownloadTextureAnimationCommand : public RemoteCommad {
  public:
    using Completed = Engine::Delegate<void(std::shared_ptr<Tavrix::APNGTexture>)>;

    DownloadTextureAnimationCommand(std::string url, Completed OnCompleted);

    Completed OnCompleted;

    // A url was given (an empty one too: the request then fails).
    bool IsValid() override { return true; }
    // The "Last-Modified" header of the response.
    std::string GetContentDate() const;

  protected:
    void ProcessData() override;
};

// The same download wrapped as image content; keeps no file.
class DownloadTextureCommand : public RemoteCommad {
  public:
    using Completed = Engine::Delegate<void(std::shared_ptr<Tavrix::AdvancedTexture>)>;

    DownloadTextureCommand(std::string url, Completed OnCompleted);

    Completed OnCompleted;

    bool IsValid() override;

  protected:
    void ProcessData() override;
};

// Fetches an MP3 sound once and keeps a copy in the persistent data folder;
// once the copy and its date are stored, later requests play the copy
// without asking the server again (the copy is never revalidated).
class DownloadAudioCommand : public RemoteCommad {
  public:
    using Completed = Engine::Delegate<void(Engine::AudioClipPtr)>;

    static constexpr const char* LOCAL_PATH_PREFIX = "file://";

    DownloadAudioCommand(std::string url, Completed OnCompleted);

    Completed OnCompleted;
    // Where the copy is kept: the sound cache name of the url.
    std::string localFilePath;

    bool IsValid() override { return true; }
    void Execute() override;

    // The cache name of a sound. It uses the image folders except the
    // welcome offers', so a sound there keeps its whole address in its name.
    static std::string GetAudioCacheName(const std::string& url);

  protected:
    void ProcessData() override;

  private:
    // The stored copy, read from disk and decoded, reported now.
    void LoadLocalCopy();
    void Deliver(Engine::AudioClipPtr clip);
};

// The asset folder addresses, in the order in which a url's folder is
// looked for when naming its cache file.
std::vector<std::string> ImageAssetFolders();
std::vector<std::string> SoundAssetFolders();

}  // namespace Charadix
