#pragma once
// The process-wide table of downloaded images, one entry per address. An
// entry downloads its image once, keeps the file in the persistent data
// folder with the response's "Last-Modified" date in the preferences, and
// on later runs asks the server only for the date (a HEAD request): an
// unchanged date, or no answer, shows the stored file.
//
// Every file is written to a temporary and renamed into place, and its date
// stored only once the file is there, so a stored date always describes the
// whole file beside it.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/delegate.h"
#include "engine/core/system_object.h"

namespace Engine {
class HttpRequest;
}
namespace Tavrix {
class APNGTexture;
class AdvancedTexture;
}  // namespace Tavrix

namespace Charadix {

class DownloadTextureAnimationCommand;

class DownloadedAssetData : public std::enable_shared_from_this<DownloadedAssetData> {
  public:
    using TexturePtr = std::shared_ptr<Tavrix::AdvancedTexture>;

    explicit DownloadedAssetData(std::string url);
    DownloadedAssetData(const DownloadedAssetData&) = delete;
    DownloadedAssetData& operator=(const DownloadedAssetData&) = delete;

    std::string url;
    // Full path of the cache file.
    std::string localFileName;
    // The image once loaded; null when loading failed.
    TexturePtr data;
    // Run once, with the entry, when loading ends; then cleared.
    Engine::CallbackList<DownloadedAssetData&> onDataLoaded;

    bool isLoading() const noexcept { return isLoading_; }
    bool isLoaded() const noexcept { return isLoaded_; }

    // Starts the load unless it is under way or over. The entry must be
    // held by a shared pointer: it keeps itself alive until the load ends.
    void StartLoading();
    const TexturePtr& GetAdvancedTexture() const noexcept { return data; }

    // The cache file of an image: the six asset folders are cut from the
    // front of the address (see AssetCacheName).
    static std::string GetAssetCacheName(const std::string& url);

  private:
    void OnHeadReceived(Engine::HttpRequest& request);
    void LoadFromFile();
    void DownloadTexture();
    void OnTextureDownloaded(const std::shared_ptr<Tavrix::APNGTexture>& texture);
    void SetData(TexturePtr texture);

    bool isLoading_ = false;
    bool isLoaded_ = false;
    std::shared_ptr<Engine::HttpRequest> headRequest_;
    std::shared_ptr<DownloadTextureAnimationCommand> download_;
};

class AssetDownloadingManager : public Engine::SystemObject {
  public:
    using EntryPtr = std::shared_ptr<DownloadedAssetData>;

    AssetDownloadingManager() = default;
    AssetDownloadingManager(const AssetDownloadingManager&) = delete;
    AssetDownloadingManager& operator=(const AssetDownloadingManager&) = delete;

    // Made on first use; start-up also registers it in the service registry.
    static AssetDownloadingManager& instance();
    // A fresh table, as at the start of a new run (tests).
    static void ResetForTests();

    // The entry for the url, its load started when needed. A loaded entry
    // without an image, or whose texture is gone, is replaced by a fresh
    // one, so a failed image is tried again the next time it is asked for.
    EntryPtr GetAsset(const std::string& url);
    // Forgets the entry; its file and stored date stay.
    void RemoveFromCache(const std::string& url);

    const std::unordered_map<std::string, EntryPtr>& textureCache() const noexcept {
        return textureCache_;
    }

  private:
    std::unordered_map<std::string, EntryPtr> textureCache_;
};

}  // namespace Charadix
