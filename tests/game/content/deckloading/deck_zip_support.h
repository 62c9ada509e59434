#pragma once
// Deck zips and deck folders for the deck-loading tests: archives built
// with libzip in the test, and a folder's files read back as a map from
// relative name to content, so a folder can be compared whole.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/encoding.h"
#include "tests/engine/net/zip_test_support.h"

namespace DeckLoadingTests {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Every regular file below folder, by its name relative to it; links and
// folders are named with a trailing "@" and "/".
inline Files ReadTree(const fs::path& folder) {
    Files files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = fs::relative(it->path(), folder).string();
        if (it->is_symlink()) {
            files[name + "@"] = "";
        } else if (it->is_directory()) {
            files[name + "/"] = "";
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            files[name] = text.str();
        }
    }
    return files;
}

inline void WriteTree(const fs::path& folder, const Files& files) {
    for (const auto& [name, content] : files) {
        if (name.back() == '/') {
            fs::create_directories(folder / name);
            continue;
        }
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << content;
    }
}

inline std::string ZipOf(const std::vector<NetTests::ZipItem>& items) {
    const Engine::Bytes bytes = NetTests::MakeZip(items);
    return std::string(bytes.begin(), bytes.end());
}

// The zip of a tree's files.
inline std::string ZipOf(const Files& files) {
    std::vector<NetTests::ZipItem> items;
    for (const auto& [name, content] : files) {
        NetTests::ZipItem item;
        item.name = name;
        item.content = content;
        if (name.back() == '/') item.kind = NetTests::ZipItem::Kind::Directory;
        items.push_back(item);
    }
    return ZipOf(items);
}

}  // namespace DeckLoadingTests
