/*
 * Serves assets out of pack files, with one opening shared by the requests that arrive during it.
 * Load first looks among the packs already loaded, then either parks the request under the pack's
 * name or opens the file, and finally answers its own caller and the parked ones. running_ keeps
 * the failure handlers of unfinished routines so that OnDestroy can call them. Shared tables are
 * updated before any handler runs, because a handler may start a new request.
 */
#include "game/content/deckassets/asset_pack_manager.h"

#include <algorithm>
#include <memory>

#include "engine/core/type_registry.h"
#include "engine/resources/asset_pack.h"

namespace Charadix {

namespace {

std::string Lower(std::string text) {
    // Only A to Z change, so "MyFont" becomes "myfont", and other bytes pass through whatever the
    // locale.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

Engine::AssetPack* FindOpenPack(const std::string& packName) {
    // Only the wanted name is lowered, so a match relies on name() being in lower case.
    const std::string wanted = Lower(packName);
    for (Engine::AssetPack* pack : Engine::AssetPack::GetAllLoadedAssetPacks())
        if (pack->name() == wanted) return pack;
    return nullptr;
}

}  // namespace

void AssetPackManager::LoadAsset(std::string packName, std::string assetName, std::string filePath,
                                 OnSuccess onSuccess, OnFail onFail) {
    StartCoroutine(Load(std::move(packName), std::move(assetName), std::move(filePath),
                        std::move(onSuccess), std::move(onFail)));
}

Engine::Routine AssetPackManager::Load(std::string packName, std::string assetName,
                                       std::string filePath, OnSuccess onSuccess, OnFail onFail) {
    Engine::AssetPack* pack = FindOpenPack(packName);
    // Once the file is open, a new request loads for itself, even though the name stays in
    // packsLoading until an asset load finishes. A parked request gets no ticket; OnDestroy
    // reaches it through postponedCallbacks.
    if (!pack && IsLoading(packName)) {
        postponedCallbacks[packName].push_back({onSuccess, onFail, assetName});
        co_return;
    }
    const int ticket = ++nextTicket_;
    running_[ticket] = onFail;
    if (!pack) {
        // Must come before the first co_await, or a request arriving during the opening would open
        // the file again.
        packsLoading.push_back(packName);
        auto open = Engine::AssetPack::LoadFromFileAsync(filePath);
        co_await *open;
        pack = open->assetPack();
        if (!pack) {
            running_.erase(ticket);
            StopLoading(packName);
            // Taken off the table before the handlers run, so a handler that retries starts a new
            // opening and its waiters are not failed by this loop.
            const std::vector<Callbacks> waiting = TakePostponed(packName);
            if (onFail) onFail();
            for (const Callbacks& c : waiting)
                if (c.onFail) c.onFail();
            co_return;
        }
    }
    auto load = pack->LoadAssetAsync(assetName);
    co_await *load;
    running_.erase(ticket);
    // A routine that found the pack open also passes here and may finish before the opener. The
    // first one through takes all parked requests, the later one finds none, so nobody is answered
    // twice.
    StopLoading(packName);
    const std::vector<Callbacks> waiting = TakePostponed(packName);
    Engine::Object* asset = load->asset();
    if (asset) {
        if (onSuccess) onSuccess(asset);
    } else if (onFail) {
        onFail();
    }
    Answer(pack, asset, assetName, waiting);
}

void AssetPackManager::Answer(Engine::AssetPack* pack, Engine::Object* asset,
                              const std::string& assetName, const std::vector<Callbacks>& waiting) {
    for (const Callbacks& c : waiting) {
        // If "A" was loaded and the waiters want "A" and "B", the first shares the result, even a
        // null one, and only "B" is looked up in the pack.
        Engine::Object* own = c.assetName == assetName ? asset : pack->LoadAsset(c.assetName);
        if (own) {
            if (c.onSuccess) c.onSuccess(own);
        } else if (c.onFail) {
            c.onFail();
        }
    }
}

void AssetPackManager::OnDestroy() {
    // Both tables are moved out first, so a handler that calls back into the manager cannot
    // disturb the loops below.
    auto running = std::move(running_);
    running_.clear();
    auto all = std::move(postponedCallbacks);
    postponedCallbacks.clear();
    packsLoading.clear();
    for (auto& [ticket, onFail] : running)
        if (onFail) onFail();
    for (auto& [name, waiting] : all)
        for (const Callbacks& c : waiting)
            if (c.onFail) c.onFail();
}

bool AssetPackManager::IsLoading(const std::string& packName) const {
    return std::find(packsLoading.begin(), packsLoading.end(), packName) != packsLoading.end();
}

void AssetPackManager::StopLoading(const std::string& packName) {
    auto it = std::find(packsLoading.begin(), packsLoading.end(), packName);
    if (it != packsLoading.end()) packsLoading.erase(it);
}

std::vector<AssetPackManager::Callbacks> AssetPackManager::TakePostponed(
    const std::string& packName) {
    auto it = postponedCallbacks.find(packName);
    if (it == postponedCallbacks.end()) return {};
    std::vector<Callbacks> waiting = std::move(it->second);
    postponedCallbacks.erase(it);
    return waiting;
}

}  // namespace Charadix
