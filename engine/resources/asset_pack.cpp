/*
 * Keeps a process-wide list of open packs and turns their entries into engine objects on demand.
 * LoadFromFile lists the files of a folder or zip without reading their contents; LoadAsset then
 * finds an entry, reads its bytes, and makes a Font or a TextAsset that is remembered under the
 * entry's file name. The asynchronous requests use no thread: they run these same calls when
 * polled in a later frame. Packs stay in the list until UnloadAllForTests, so the pointers handed
 * out hold until then.
 */
#include "engine/resources/asset_pack.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/log.h"
#include "engine/net/archive/zip_archive.h"
#include "engine/scene/scriptable_object.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "engine/system/time.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The last part of a zip entry name when it can stand alone as a file name
// in our own folder; empty for folders and for names that cannot.
std::string SafeFileName(const std::string& entryName) {
    if (entryName.empty() || entryName.back() == '/') return {};
    // Folder parts are dropped, so "a/title.ttf" and "b/title.ttf" both become "title.ttf"; both
    // are listed, and Find returns the first.
    std::string name = entryName.substr(entryName.find_last_of('/') + 1);
    // The dot names mean folders, a backslash separates folders on Windows, and a zero byte would
    // end the name early in C file calls.
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return {};
    return name;
}

bool LooksLikeFont(const std::vector<std::uint8_t>& b) {
    if (b.size() < 4) return false;
    // The tag may hold zero bytes, so the literal compared below needs its explicit length;
    // without it the string would end at its first byte.
    const std::string tag(b.begin(), b.begin() + 4);
    return tag == std::string("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf";
}

// Held through unique_ptr so that an AssetPack pointer stays valid when the vector grows.
std::vector<std::unique_ptr<AssetPack>>& Packs() {
    static std::vector<std::unique_ptr<AssetPack>> packs;
    return packs;
}

// Numbers the cache folders of zip packs, so fonts of the same file name from two packs do not
// overwrite each other within a run.
int gPackSerial = 0;

}  // namespace

TextAsset* TextAsset::Create(std::string name, std::vector<std::uint8_t> bytes) {
    TextAsset* asset = CreateAsset<TextAsset>();
    asset->setName(std::move(name));
    asset->bytes_ = std::move(bytes);
    return asset;
}

AsyncRequest::AsyncRequest() : startFrame_(Time::frameCount()) {}

// The poll itself does the work: a request made in frame 10 answers false throughout frame 10, and
// the first poll in frame 11 or later runs Complete before it returns true. The flag is set first,
// so a poll from inside Complete does not start it again.
bool AsyncRequest::isDone() {
    if (!done_ && Time::frameCount() > startFrame_) {
        done_ = true;
        Complete();
    }
    return done_;
}

void AssetPackCreateRequest::Complete() {
    pack_ = AssetPack::LoadFromFile(path_);
}

// A null pack simply leaves the asset null. The pack is held by plain pointer and must still be
// open when the request completes.
void AssetPackRequest::Complete() {
    if (pack_) asset_ = pack_->LoadAsset(assetName_);
}

struct AssetPack::Impl {
    struct Entry {
        std::string fileName;
        const ZipEntry* zipEntry = nullptr;  // in a zip pack
        std::string filePath;                // in a folder pack, or once taken out of the zip
    };
    // Null marks a folder pack; Read chooses its source by this.
    std::unique_ptr<ZipArchive> zip;
    std::vector<Entry> entries;
    std::map<std::string, Ref<Object>> loaded;  // by file name
    // Empty for folder packs, whose fonts are used where they lie.
    std::string extractFolder;

    // Three passes, so a closer match wins over an earlier entry: exact name, then without regard
    // to case, then without extension. With "Title.ttf" before "title.txt", "TITLE.TXT" finds the
    // second and "title" the first.
    const Entry* Find(const std::string& assetName) const {
        for (const auto& e : entries)
            if (e.fileName == assetName) return &e;
        const std::string wanted = Lower(assetName);
        for (const auto& e : entries)
            if (Lower(e.fileName) == wanted) return &e;
        for (const auto& e : entries)
            if (Lower(Path::GetFileNameWithoutExtension(e.fileName)) == wanted) return &e;
        return nullptr;
    }

    // The entry's bytes; false with the reason logged.
    bool Read(const Entry& e, std::vector<std::uint8_t>& out) const {
        if (!zip) {
            std::error_code ec;
            auto size = fs::file_size(e.filePath, ec);
            // Checked before the buffer is sized, so an oversized file costs no memory.
            if (ec || size > kMaxAssetBytes) {
                Debug::LogWarning("Asset file could not be read: " + e.filePath);
                return false;
            }
            std::ifstream in(e.filePath, std::ios::binary);
            out.resize(size);
            in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size));
            return bool(in) || std::size_t(in.gcount()) == size;
        }
        std::string why;
        if (!zip->ReadEntry(*e.zipEntry, out, kMaxAssetBytes, &why)) {
            Debug::LogWarning("Asset " + e.fileName + " could not be read from its pack: " + why);
            return false;
        }
        return true;
    }
};

AssetPack::AssetPack(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AssetPack::~AssetPack() = default;

AssetPack* AssetPack::LoadFromFile(const std::string& path) {
    std::error_code ec;
    // Different spellings of one path, such as "a/../b.zip" and "b.zip", share a key and so a
    // pack. If the path cannot be resolved, it serves as the key as given.
    const std::string key = fs::weakly_canonical(path, ec).string();
    for (const auto& p : Packs())
        if (p->path_ == (key.empty() ? path : key)) return p.get();

    auto impl = std::make_unique<Impl>();
    if (fs::is_directory(path, ec)) {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(path, ec))
            if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting makes the name list, and which entry
        // Find meets first, the same on each run.
        std::sort(files.begin(), files.end());
        for (auto& f : files) impl->entries.push_back({f, 0, Path::Combine(path, f)});
    } else {
        std::string error;
        impl->zip = ZipArchive::OpenFile(path, &error);
        // Nothing has been added to the list yet, so a later call tries the file again.
        if (!impl->zip) {
            Debug::LogWarning("Asset pack could not be opened: " + path + " (" + error + ")");
            return nullptr;
        }
        for (const ZipEntry& entry : impl->zip->entries()) {
            std::string name = SafeFileName(entry.fullName);
            if (name.empty()) {
                if (!entry.isDirectory)
                    Debug::LogWarning("Asset pack " + path +
                                      " has an entry that is skipped: " + entry.fullName);
                continue;
            }
            // The entry points into the archive's own list, which is why Impl keeps the archive
            // alongside the entries.
            impl->entries.push_back({name, &entry, {}});
        }
        // Only the name is settled here; the folder is created when the first font is taken out.
        impl->extractFolder = Path::Combine(Application::TemporaryCachePath(),
                                            "asset-packs/" + std::to_string(++gPackSerial));
    }
    auto pack = std::make_unique<AssetPack>(std::move(impl));
    pack->path_ = key.empty() ? path : key;
    std::string name = fs::path(path).filename().string();
    // A trailing slash leaves the file name empty: "decks/intro/" gets its name from the parent
    // path, "decks/intro", as "intro".
    if (name.empty()) name = fs::path(path).parent_path().filename().string();
    pack->name_ = Lower(name);
    Packs().push_back(std::move(pack));
    return Packs().back().get();
}

std::shared_ptr<AssetPackCreateRequest> AssetPack::LoadFromFileAsync(const std::string& path) {
    return std::make_shared<AssetPackCreateRequest>(path);
}

std::vector<AssetPack*> AssetPack::GetAllLoadedAssetPacks() {
    std::vector<AssetPack*> out;
    for (const auto& p : Packs()) out.push_back(p.get());
    return out;
}

std::vector<std::string> AssetPack::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const auto& e : impl_->entries) out.push_back(e.fileName);
    return out;
}

bool AssetPack::Contains(const std::string& assetName) const {
    return impl_->Find(assetName) != nullptr;
}

Object* AssetPack::LoadAsset(const std::string& assetName) {
    const Impl::Entry* found = impl_->Find(assetName);
    if (!found) {
        Debug::LogWarning("Asset pack " + name_ + " has no asset " + assetName);
        return nullptr;
    }
    // Find is const, but the entry has to record where its font was unpacked.
    Impl::Entry& entry = const_cast<Impl::Entry&>(*found);
    // Looked up by the entry's own file name, so every spelling that Find accepts shares one
    // object. A destroyed one no longer counts and is loaded anew.
    if (auto it = impl_->loaded.find(entry.fileName); it != impl_->loaded.end() && it->second)
        return it->second.get();

    std::vector<std::uint8_t> bytes;
    if (!impl_->Read(entry, bytes)) return nullptr;
    const std::string stem = Path::GetFileNameWithoutExtension(entry.fileName);
    Object* asset = nullptr;
    if (LooksLikeFont(bytes)) {
        // True only for a zip entry not yet unpacked; once unpacked, the file is used again if the
        // font is reloaded.
        if (entry.filePath.empty()) {
            // The text renderer reads fonts from files: the entry goes into
            // this pack's own cache folder under its checked name.
            try {
                Directory::CreateDirectory(impl_->extractFolder);
                const std::string target = Path::Combine(impl_->extractFolder, entry.fileName);
                File::WriteAtomically(
                    target,
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
                // Set only after the write succeeded, so a failed one is tried again at the next
                // load.
                entry.filePath = target;
            } catch (const std::exception& e) {
                Debug::LogWarning("Font " + entry.fileName + " could not be unpacked: " + e.what());
                return nullptr;
            }
        }
        // The renderer finds fonts by name: another pack's font of the same
        // name keeps its own, this one gets the pack's name added.
        std::string fontName = stem;
        // Stops at a name that is free or already stands for this very file. For stem "Title" in
        // pack "intro.zip" the names tried are "Title", "Title (intro.zip)", "Title (intro.zip
        // 3)".
        for (int n = 2;
             !Font::FileFor(fontName).empty() && Font::FileFor(fontName) != entry.filePath; ++n)
            fontName = stem + " (" + name_ + (n > 2 ? " " + std::to_string(n) : "") + ")";
        asset = Font::Create(fontName, entry.filePath);
    } else {
        asset = TextAsset::Create(stem, std::move(bytes));
    }
    impl_->loaded[entry.fileName] = asset;
    return asset;
}

std::shared_ptr<AssetPackRequest> AssetPack::LoadAssetAsync(const std::string& assetName) {
    return std::make_shared<AssetPackRequest>(this, assetName);
}

// Objects go first, then the unpacked files, then the packs; pack pointers held elsewhere dangle
// afterwards.
void AssetPack::UnloadAllForTests() {
    for (auto& p : Packs()) {
        for (auto& [name, obj] : p->impl_->loaded)
            if (Object* o = obj.get()) Object::DestroyImmediate(o);
        if (!p->impl_->extractFolder.empty()) {
            std::error_code ec;
            fs::remove_all(p->impl_->extractFolder, ec);
        }
    }
    Packs().clear();
}

}  // namespace Engine
