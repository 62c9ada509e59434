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
#include "engine/media/image_io.h"
#include "tests/engine/net/zip_test_support.h"

namespace DeckLoadingTests {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Every regular file below folder, by its name relative to it; links,
// folders and other kinds are named with a trailing "@", "/" and "|".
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
        } else if (!it->is_regular_file()) {
            files[name + "|"] = "";  // a FIFO or device, never opened
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            files[name] = text.str();
        }
    }
    return files;
}

// The bytes of a small PNG: what a deck's cover must at least be.
inline std::string ImageFile(int width = 4, int height = 4) {
    Engine::PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t(width) * std::size_t(height),
                        Engine::Color32(200, 30, 60, 255));
    const auto png = Engine::ImageFiles::EncodePng(image);
    return std::string(png.begin(), png.end());
}

// A deck's property list that reads, told apart by its tag.
inline std::string PlistFile(const std::string& tag) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>CardCopyFontName</key><string>" +
           tag + "</string></dict></plist>\n";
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
