#pragma once
// Deck folders written by the tests themselves: PNG images of a given size
// and property lists as text, under a temporary data folder that the
// application uses while the fixture lives.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/image_io.h"
#include "engine/system/application.h"
#include "tests/support/temp_dir.h"

namespace DeckFolders {

namespace fs = std::filesystem;

// A width x height PNG whose pixel colours follow their position, so a
// scaled copy can be told from a cropped one.
inline std::vector<std::uint8_t> Png(int width, int height) {
    Engine::PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = Engine::Color32(
                static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128, 255);
    return Engine::ImageFiles::EncodePng(image);
}

inline void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// An XML property list whose root dictionary holds the given body.
inline std::string Plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body + "</dict>\n</plist>\n";
}

inline std::string Key(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>\n";
}

// The data folder of the application, replaced for the object's life.
class DataFolder {
  public:
    DataFolder() : previous_(Engine::Application::PersistentDataPath()) {
        fs::create_directories(dir_.path() / "data");
        Engine::Application::SetPersistentDataPath(data().string());
    }
    ~DataFolder() { Engine::Application::SetPersistentDataPath(previous_); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    fs::path data() const { return dir_.path() / "data"; }
    fs::path root() const { return dir_.path(); }
    fs::path Deck(const std::string& id) const { return data() / id; }

  private:
    TestSupport::TempDir dir_;
    std::string previous_;
};

}  // namespace DeckFolders
