// Images by asset address: resolved, loaded over the web client or from the
// packaged assets, or through a loader put in place; answered once, later.

#include "engine/os/addressables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/media/image_io.h"
#include "engine/net/http/scripted_http_client.h"
#include "engine/net/http/web_requests.h"
#include "engine/system/application.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

using namespace Engine;

namespace {

// The width identifies the image: each test picture gets its own, so the recorded width tells
// which one was loaded.
std::string FlagPng(int width) {
    PixelImage image;
    image.width = width;
    image.height = 2;
    image.pixels.assign(std::size_t(width) * 2, Color32(0, 0, 255, 255));
    const auto png = ImageFiles::EncodePng(image);
    return std::string(png.begin(), png.end());
}

// Routes web requests to a scripted client and packaged assets to a temporary folder, so loads
// touch neither the network nor installed files.
class AddressablesTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        WebRequests::SetClient(client);
        Application::SetPackagedAssetsPath(assets.str());
    }
    void TearDown() override {
        // Reset first, while the client and the fixture that the callbacks point to still exist;
        // the scene itself goes last.
        Addressables::ResetForTests();
        WebRequests::SetClient(nullptr);
        Application::ResetForTests();
        SceneFixture::TearDown();
    }
    // Builds a callback that notes the key with the width of the texture, or -1 for a null one.
    // Hashing the key gives callbacks for different addresses different identities under the same
    // owner.
    Addressables::Done Record(const std::string& key) {
        return Addressables::Done::Keyed(this, std::hash<std::string>{}(key),
                                         [this, key](std::shared_ptr<Texture2D> t) {
                                             loaded.emplace_back(key, t ? t->width() : -1);
                                         });
    }
    std::shared_ptr<ScriptedHttpClient> client = std::make_shared<ScriptedHttpClient>();
    TestSupport::TempDir assets;
    std::vector<std::pair<std::string, int>> loaded;  // width, -1 for none
};

}  // namespace

TEST_F(AddressablesTest, AddressesResolveToTheServerOrThePackagedAssets) {
    // The form of the resolved location picks the source: a relative path is read from the
    // packaged assets, an https address goes through the web client.
    Addressables::SetResolver([](const std::string& address) {
        if (address == "local") return std::string("flags/local.png");
        return "https://content.example/flags/" + address + ".png";
    });
    client->Script("https://content.example/flags/fr-FR.png",
                   ScriptedHttpClient::Answer::Ok(FlagPng(3)));
    // A failed download must still answer, with a null texture, which is recorded as -1.
    client->Script("https://content.example/flags/xx.png",
                   ScriptedHttpClient::Answer::Status(404));
    std::filesystem::create_directories(assets.path() / "flags");
    {
        const std::string png = FlagPng(5);
        std::ofstream(assets.path() / "flags" / "local.png", std::ios::binary) << png;
    }
    TestSupport::LogCapture logs;
    Addressables::LoadTextureAsync("fr-FR", Record("fr-FR"));
    Addressables::LoadTextureAsync("xx", Record("xx"));
    Addressables::LoadTextureAsync("local", Record("local"));
    EXPECT_TRUE(loaded.empty());  // never inside the call
    Frames(3);
    // File and web loads may finish in either order, so the order of completion is not compared.
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (std::vector<std::pair<std::string, int>>{
                          {"fr-FR", 3}, {"local", 5}, {"xx", -1}}));
}

TEST_F(AddressablesTest, LocationsOutsideTheirPlaceAreNotLoaded) {
    TestSupport::LogCapture logs;
    // Parent paths, absolute paths, an empty location and schemes other than https are refused.
    // The last entry is well formed but names no file, and it ends the same way.
    const char* refused[] = {"../secret.png", "/etc/passwd", "flags/../../x.png", "",
                             "file:///etc/passwd", "http://example.org/flag.png",
                             "missing/flag.png"};
    for (const char* location : refused) Addressables::LoadTextureAsync(location, Record(location));
    Frames(2);
    // A refused load still calls back, once per location, so a caller waiting for an answer is not
    // left hanging.
    ASSERT_EQ(loaded.size(), std::size(refused));
    for (const auto& [location, width] : loaded) EXPECT_EQ(width, -1) << location;
    EXPECT_TRUE(client->sent().empty());  // no request left the machine
}

TEST_F(AddressablesTest, ALoaderPutInPlaceTakesTheLoads) {
    std::vector<std::string> asked;
    Addressables::SetResolver([](const std::string& a) { return "cache:" + a; });
    // The loader receives the resolved location, "cache:de", not the address "de". It also decides
    // when to answer: this one calls back at once, so the result is there without stepping a
    // frame.
    Addressables::SetLoader([&](const std::string& location, Addressables::Done done) {
        asked.push_back(location);
        done(nullptr);
    });
    Addressables::LoadTextureAsync("de", Record("de"));
    EXPECT_EQ(asked, std::vector<std::string>{"cache:de"});
    EXPECT_EQ(loaded.size(), 1u);
}
