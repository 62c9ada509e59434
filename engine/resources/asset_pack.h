#pragma once
// Asset packs: a zip file or a folder holding asset files (the fonts that
// decks bring), opened by path and kept open for the rest of the run.
// Opening and loading are asynchronous in the engine's sense: a request
// completes in a later frame, and a routine waits for it with co_await.
//
// A pack's name is its file or folder name in lower case. An asset is found
// by its file name, compared without regard to case, with or without its
// extension. Font files (TrueType, OpenType, collections; told by their
// first bytes) load as Font handles that the text renderer reads from a
// file; anything else loads as a TextAsset. Zip entries are outside input:
// only their last name part is used, and a font taken out of a zip is
// written under the application's cache folder, never elsewhere.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/ui/text.h"

namespace Engine {

// The bytes of an asset file that is no font.
class TextAsset : public Object {
  public:
    static TextAsset* Create(std::string name, std::vector<std::uint8_t> bytes);
    const std::vector<std::uint8_t>& bytes() const noexcept { return bytes_; }
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

  private:
    std::vector<std::uint8_t> bytes_;
};

class AssetPack;

// Completes in the frame after it was made (or later), never in the same one.
class AsyncRequest : public CustomYieldInstruction {
  public:
    bool isDone();
    bool keepWaiting() override { return !isDone(); }

  protected:
    AsyncRequest();
    virtual void Complete() = 0;

  private:
    int startFrame_;
    bool done_ = false;
};

class AssetPackCreateRequest : public AsyncRequest {
  public:
    explicit AssetPackCreateRequest(std::string path) : path_(std::move(path)) {}
    // The pack once done; null when it could not be opened.
    AssetPack* assetPack() const noexcept { return pack_; }

  protected:
    void Complete() override;

  private:
    std::string path_;
    AssetPack* pack_ = nullptr;
};

class AssetPackRequest : public AsyncRequest {
  public:
    AssetPackRequest(AssetPack* pack, std::string assetName)
        : pack_(pack), assetName_(std::move(assetName)) {}
    // The asset once done; null when the pack has no such asset.
    Object* asset() const noexcept { return asset_.get(); }

  protected:
    void Complete() override;

  private:
    AssetPack* pack_;
    std::string assetName_;
    Ref<Object> asset_;
};

class AssetPack {
    struct Impl;

  public:
    // Packs are made by LoadFromFile only.
    explicit AssetPack(std::unique_ptr<Impl> impl);
    ~AssetPack();
    AssetPack(const AssetPack&) = delete;
    AssetPack& operator=(const AssetPack&) = delete;

    // Opens the zip file or folder at the path. The same path opened again
    // gives the pack already open. Null, with a warning in the log, when
    // there is nothing to open there or the zip is damaged.
    static AssetPack* LoadFromFile(const std::string& path);
    static std::shared_ptr<AssetPackCreateRequest> LoadFromFileAsync(const std::string& path);
    // Every open pack, in the order they were opened.
    static std::vector<AssetPack*> GetAllLoadedAssetPacks();

    const std::string& name() const noexcept { return name_; }
    const std::string& path() const noexcept { return path_; }
    // The asset file names, in the pack's order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& assetName) const;

    // The asset, loaded once and kept while it lives; null (with a warning)
    // when the pack has no such asset or it cannot be read.
    Object* LoadAsset(const std::string& assetName);
    std::shared_ptr<AssetPackRequest> LoadAssetAsync(const std::string& assetName);

    // The largest asset file a pack hands out; a zip entry claiming more
    // is refused.
    static constexpr std::uint64_t kMaxAssetBytes = 64ull * 1024 * 1024;

    // Closes every pack and destroys what they loaded.
    static void UnloadAllForTests();

  private:
    std::unique_ptr<Impl> impl_;
    std::string name_, path_;
};

}  // namespace Engine
