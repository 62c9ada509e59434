#include "game/content/assets/asset_downloading_manager.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/net/http/http_request.h"
#include "engine/net/http/web_requests.h"
#include "engine/system/files.h"
#include "engine/system/player_prefs.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/images/apng_texture.h"
#include "game/content/assets/asset_cache_name.h"
#include "game/content/assets/asset_download_commands.h"

namespace Charadix {

namespace {

std::unique_ptr<AssetDownloadingManager>& Instance() {
    static std::unique_ptr<AssetDownloadingManager> instance;
    return instance;
}

}  // namespace

// ------------------------------------------------------------ DownloadedAssetData

DownloadedAssetData::DownloadedAssetData(std::string url)
    : url(std::move(url)), localFileName(GetAssetCacheName(this->url)) {}

std::string DownloadedAssetData::GetAssetCacheName(const std::string& url) {
    return AssetCacheName::FullPath(url, ImageAssetFolders());
}

void DownloadedAssetData::StartLoading() {
    if (isLoading_ || isLoaded_) return;
    isLoading_ = true;
    if (!Engine::File::Exists(localFileName) || !Engine::PlayerPrefs::HasKey(url)) {
        DownloadTexture();
        return;
    }
    headRequest_ = std::make_shared<Engine::HttpRequest>(Engine::HttpMethod::Head, url);
    // The client holds the request and its completion until it ends, and
    // the completion holds the entry: a load runs to its end even when the
    // table forgot the entry meanwhile.
    Engine::WebRequests::Client().Send(
        headRequest_,
        [self = shared_from_this()](Engine::HttpRequest& r) { self->OnHeadReceived(r); });
}

void DownloadedAssetData::OnHeadReceived(Engine::HttpRequest& request) {
    const bool answered = request.result() == Engine::HttpResult::Success;
    const std::string date = request.GetResponseHeader("Last-Modified");
    headRequest_.reset();
    // No answer, or an error status, shows the stored file: a server that is
    // down must not take the pictures away.
    if (answered && date != Engine::PlayerPrefs::GetString(url)) {
        DownloadTexture();
        return;
    }
    LoadFromFile();
}

void DownloadedAssetData::LoadFromFile() {
    TexturePtr texture;
    std::string why;
    try {
        const auto bytes = Engine::File::ReadAllBytes(localFileName);
        texture = std::make_shared<Tavrix::AdvancedTexture>(bytes, false);
        // Image content shows bytes it cannot decode as an empty still
        // image; a stored file must really be one.
        if (!texture->decoded()) {
            texture.reset();
            why = "not an image";
        }
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!texture) {
        Engine::Debug::LogWarning("The stored image " + localFileName +
                                  " could not be read: " + why);
        // Forgotten, so that the next request downloads it afresh instead
        // of reading the same bad file for as long as the server's date
        // stays the same.
        Engine::PlayerPrefs::DeleteKey(url);
        Engine::PlayerPrefs::Save();
        try {
            Engine::File::Delete(localFileName);
        } catch (const std::exception&) {
        }
    }
    SetData(std::move(texture));
}

void DownloadedAssetData::DownloadTexture() {
    auto self = shared_from_this();
    download_ = std::make_shared<DownloadTextureAnimationCommand>(
        url, DownloadTextureAnimationCommand::Completed(
                 [self](std::shared_ptr<Tavrix::APNGTexture> t) { self->OnTextureDownloaded(t); }));
    if (!download_->IsValid()) {
        SetData(nullptr);
        return;
    }
    // The command holds itself alive while it reports, so it is let go only
    // from its report, never from inside its own work.
    download_->onSuccess.Add([self](Tavrix::BaseCommand&) { self->download_.reset(); });
    download_->onFail.Add([self](Tavrix::BaseCommand&) {
        self->SetData(nullptr);
        self->download_.reset();
    });
    download_->Execute();
}

void DownloadedAssetData::OnTextureDownloaded(const std::shared_ptr<Tavrix::APNGTexture>& texture) {
    const auto& bytes = texture->data();
    try {
        Engine::File::WriteAtomically(
            localFileName,
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        Engine::PlayerPrefs::SetString(url, download_->GetContentDate());
        Engine::PlayerPrefs::Save();
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("Failed to save texture. ") + e.what());
    }
    SetData(std::make_shared<Tavrix::AdvancedTexture>(texture));
}

void DownloadedAssetData::SetData(TexturePtr texture) {
    // A waiting command may make the table forget this entry.
    const auto keep = shared_from_this();
    data = std::move(texture);
    isLoading_ = false;
    isLoaded_ = true;
    const auto waiting = onDataLoaded;
    onDataLoaded.Clear();
    waiting.Raise(*this);
}

// -------------------------------------------------------- AssetDownloadingManager

AssetDownloadingManager& AssetDownloadingManager::instance() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<AssetDownloadingManager>();
    return *instance;
}

void AssetDownloadingManager::ResetForTests() {
    Instance().reset();
}

AssetDownloadingManager::EntryPtr AssetDownloadingManager::GetAsset(const std::string& url) {
    auto& entry = textureCache_[url];
    if (!entry || (entry->isLoaded() && (!entry->data || !entry->data->activeTexture2D())))
        entry = std::make_shared<DownloadedAssetData>(url);
    if (!entry->isLoaded() && !entry->isLoading()) entry->StartLoading();
    return entry;
}

void AssetDownloadingManager::RemoveFromCache(const std::string& url) {
    textureCache_.erase(url);
}

}  // namespace Charadix
