#pragma once
// The remote tests' loopback server, client and data folder, with what the
// asset tests add: binary files with a chosen server date, sample images
// and sounds, and the start of a new run (a fresh image table and the
// preferences read back from disk).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/image_io.h"
#include "engine/system/datetime.h"
#include "engine/system/files.h"
#include "engine/system/player_prefs.h"
#include "game/content/assets/asset_downloading_manager.h"
#include "game/content/remote/game_statics.h"
#include "tests/engine/media/apng_maker.h"
#include "tests/game/content/remote/remote_fixture.h"

namespace AssetTest {

namespace fs = std::filesystem;

// A w x h PNG of one colour.
inline std::vector<std::uint8_t> Png(int w, int h, std::uint8_t red) {
    Engine::PixelImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(std::size_t(w) * std::size_t(h), Engine::Color32{red, 20, 30, 255});
    return Engine::ImageFiles::EncodePng(image);
}

// A two-frame animation of w x h that plays for ever.
inline std::vector<std::uint8_t> Apng(int w, int h) {
    using MediaTest::ApngMaker;
    ApngMaker m;
    const auto W = std::uint32_t(w), H = std::uint32_t(h);
    m.Header(W, H).AnimationControl(2, 0);
    m.FrameControl(W, H, 0, 0, 1, 10).Data(ApngMaker::Solid(w, h, Engine::Color32{255, 0, 0, 255}));
    m.FrameControl(W, H, 0, 0, 1, 10)
        .FrameData(ApngMaker::Solid(w, h, Engine::Color32{0, 0, 255, 255}));
    return m.End().bytes();
}

inline std::vector<std::uint8_t> Mp3() {
    return Engine::File::ReadAllBytes("tests/engine/media/fixtures/sine440-mono-22050.mp3");
}

class AssetFixture : public RemoteTests::RemoteFixture {
  protected:
    void SetUp() override {
        RemoteFixture::SetUp();
        Charadix::AssetDownloadingManager::ResetForTests();
    }
    void TearDown() override {
        Charadix::AssetDownloadingManager::ResetForTests();
        RemoteFixture::TearDown();
    }

    using RemoteFixture::Serve;
    // A file of the site with the server date it is served with.
    void Serve(const std::string& path, const std::vector<std::uint8_t>& bytes,
               long long unixSeconds = 1700000000) {
        const fs::path file = site_.path() / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        Engine::File::SetLastWriteTimeUtc(
            file.string(), Engine::DateTime::FromUnixTimeMilliseconds(unixSeconds * 1000));
    }

    // The start of a new run: a new image table; the files and the dates
    // are those the last run left on disk.
    void NewRun() {
        Charadix::AssetDownloadingManager::ResetForTests();
        Engine::PlayerPrefs::Reopen();
        server_.ResetCounts();
    }

    std::string DataFile(const std::string& name) const {
        return Engine::Path::Combine(Engine::Application::PersistentDataPath(), name);
    }
    std::size_t Gets(const std::string& path) const {
        return server_.RequestCount("/" + path, "GET");
    }
    std::size_t Heads(const std::string& path) const {
        return server_.RequestCount("/" + path, "HEAD");
    }
};

}  // namespace AssetTest
