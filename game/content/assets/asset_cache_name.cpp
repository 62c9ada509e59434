#include "game/content/assets/asset_cache_name.h"

#include <algorithm>

#include "engine/core/encoding.h"
#include "engine/core/log.h"
#include "engine/system/application.h"
#include "engine/system/files.h"

namespace Charadix::AssetCacheName {

namespace {

// Longest name most Linux file systems keep in one path component.
constexpr std::size_t kMaxFileName = 255;

bool UsableFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.size() <= kMaxFileName &&
           name.find('\0') == std::string::npos && name.find('/') == std::string::npos;
}

std::string Digest(std::string_view url) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "asset-";
    for (const std::uint8_t b : Engine::Md5(url)) {
        name += kHex[b >> 4];
        name += kHex[b & 15];
    }
    return name;
}

}  // namespace

std::string FileName(std::string_view url, const std::vector<std::string>& folders) {
    std::string_view rest = url;
    const auto folder = std::find_if(folders.begin(), folders.end(), [&](const std::string& f) {
        return !f.empty() && url.starts_with(f);
    });
    if (folder != folders.end()) {
        rest.remove_prefix(folder->size());
    } else {
        Engine::Debug::Log("Asset url outside the asset folders: " + std::string(url));
    }
    std::string name(rest);
    std::replace(name.begin(), name.end(), '/', '_');
    return UsableFileName(name) ? name : Digest(url);
}

std::string FullPath(std::string_view url, const std::vector<std::string>& folders) {
    return Engine::Path::Combine(Engine::Application::PersistentDataPath(), FileName(url, folders));
}

}  // namespace Charadix::AssetCacheName
