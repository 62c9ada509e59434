#include "game/content/assets/asset_download_commands.h"

#include <exception>
#include <utility>

#include "engine/audio/mp3_clip.h"
#include "engine/core/log.h"
#include "engine/system/files.h"
#include "engine/system/player_prefs.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/images/apng_texture.h"
#include "game/content/assets/asset_cache_name.h"
#include "game/content/remote/game_statics.h"

namespace Charadix {

namespace {

constexpr int kRetryCount = 3;
constexpr int kRetryDelay = 1;

// The downloaded body as a player with every frame composed, or null when
// it is no PNG the player takes (the reason is logged).
std::shared_ptr<Tavrix::APNGTexture> DecodePng(const Engine::Bytes& body, const std::string& url) {
    try {
        return std::make_shared<Tavrix::APNGTexture>(body, true);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("The image at " + url + " could not be decoded: " + e.what());
        return nullptr;
    }
}

}  // namespace

std::vector<std::string> ImageAssetFolders() {
    return {GameStatics::BUNDLE_ASSETS_URL(),        GameStatics::EVENT_ASSETS_URL(),
            GameStatics::PROMO_POPUP_ASSETS_URL(),   GameStatics::CONTENT_ITEMS_ASSETS_URL(),
            GameStatics::WELCOME_EVENT_ASSETS_URL(), GameStatics::CAROUSEL_ASSETS_URL()};
}

std::vector<std::string> SoundAssetFolders() {
    return {GameStatics::BUNDLE_ASSETS_URL(), GameStatics::EVENT_ASSETS_URL(),
            GameStatics::PROMO_POPUP_ASSETS_URL(), GameStatics::CONTENT_ITEMS_ASSETS_URL(),
            GameStatics::CAROUSEL_ASSETS_URL()};
}

// ------------------------------------------------- DownloadTextureAnimationCommand

DownloadTextureAnimationCommand::DownloadTextureAnimationCommand(std::string url,
                                                                 Completed OnCompleted)
    : RemoteCommad(nullptr, kRetryCount, kRetryDelay), OnCompleted(std::move(OnCompleted)) {
    this->url = std::move(url);
}

std::string DownloadTextureAnimationCommand::GetContentDate() const {
    return downloadRequest ? downloadRequest->GetResponseHeader("Last-Modified") : std::string();
}

void DownloadTextureAnimationCommand::ProcessData() {
    auto texture = DecodePng(downloadRequest->data(), url);
    if (!texture) {
        FailWith(ErrorReason::DataParsingError);
        return;
    }
    if (OnCompleted) OnCompleted(texture);
    NotifySuccess();
}

// ------------------------------------------------------- DownloadTextureCommand

DownloadTextureCommand::DownloadTextureCommand(std::string url, Completed OnCompleted)
    : RemoteCommad(nullptr, kRetryCount, kRetryDelay), OnCompleted(std::move(OnCompleted)) {
    this->url = std::move(url);
}

bool DownloadTextureCommand::IsValid() {
    return !url.empty();
}

void DownloadTextureCommand::ProcessData() {
    auto texture = DecodePng(downloadRequest->data(), url);
    if (!texture) {
        FailWith(ErrorReason::DataParsingError);
        return;
    }
    if (OnCompleted) OnCompleted(std::make_shared<Tavrix::AdvancedTexture>(std::move(texture)));
    NotifySuccess();
}

// --------------------------------------------------------- DownloadAudioCommand

DownloadAudioCommand::DownloadAudioCommand(std::string url, Completed OnCompleted)
    : RemoteCommad(nullptr, kRetryCount, kRetryDelay),
      OnCompleted(std::move(OnCompleted)),
      localFilePath(GetAudioCacheName(url)) {
    this->url = std::move(url);
}

std::string DownloadAudioCommand::GetAudioCacheName(const std::string& url) {
    return AssetCacheName::FullPath(url, SoundAssetFolders());
}

void DownloadAudioCommand::Execute() {
    if (Engine::File::Exists(localFilePath) && Engine::PlayerPrefs::HasKey(url)) {
        LoadLocalCopy();
        return;
    }
    RemoteCommad::Execute();
}

void DownloadAudioCommand::LoadLocalCopy() {
    std::string why;
    Engine::AudioClipPtr clip;
    try {
        clip = Engine::DecodeMp3Clip(Engine::Path::GetFileNameWithoutExtension(localFilePath),
                                     Engine::File::ReadAllBytes(localFilePath), &why);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!clip) {
        // Reading the same file again would give the same answer; the sound
        // is not fetched again either, as its stored copy stands for it.
        Engine::Debug::LogWarning("The stored sound " + localFilePath +
                                  " could not be read: " + why);
        FailWith(ErrorReason::DataParsingError);
        return;
    }
    Deliver(std::move(clip));
}

void DownloadAudioCommand::ProcessData() {
    const Engine::Bytes& body = downloadRequest->data();
    Engine::AudioClipPtr clip = downloadRequest->audioClip();
    if (!clip) {
        std::string why;
        clip = Engine::DecodeMp3Clip(Engine::Path::GetFileNameWithoutExtension(localFilePath), body,
                                     &why);
    }
    if (!clip) {
        // Not kept: a stored copy is played without asking the server, so a
        // bad one would stay for good.
        FailWith(ErrorReason::DataParsingError);
        return;
    }
    try {
        Engine::File::WriteAtomically(
            localFilePath,
            std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
        Engine::PlayerPrefs::SetString(url, downloadRequest->GetResponseHeader("Last-Modified"));
        Engine::PlayerPrefs::Save();
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("Failed to save sound. ") + e.what());
    }
    Deliver(std::move(clip));
}

void DownloadAudioCommand::Deliver(Engine::AudioClipPtr clip) {
    if (OnCompleted) OnCompleted(std::move(clip));
    NotifySuccess();
}

}  // namespace Charadix
