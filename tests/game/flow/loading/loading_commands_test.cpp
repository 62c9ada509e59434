// The loading's own commands and wiring without a server: the special
// events' step ending once, the decoders of image and sound bodies, and
// the allowed locales.

#include "game/flow/loading/loading_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/content/embedded_content.h"
#include "engine/audio/audio_clip.h"
#include "engine/localization/localization.h"
#include "engine/media/image_io.h"
#include "engine/net/http/http_request.h"
#include "engine/system/files.h"
#include "framework/services/commands/command_queue.h"
#include "framework/services/registry/game_components.h"
#include "game/content/decks/game_data.h"
#include "game/content/locale/available_locales.h"
#include "game/content/remote/network_monitor.h"
#include "game/flow/loading/content_wiring.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace Charadix {
namespace {

namespace fs = std::filesystem;
using Result = Tavrix::BaseCommand::Result;

// Drives the loading's commands and the content wiring directly, with requests finished by hand
// instead of sent. The first fixture pushes a command through a real queue and counts what it
// reports over a few frames. The second installs the decoders and the allowed locales and looks at
// what they produce. Network status, decoders, the locale instance and the localization settings
// are static state shared by the whole process, so each TearDown puts them back before the scene
// itself is taken down.
class LoadPackagesDataCommandTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        components.Register(&gameData);
    }
    void TearDown() override {
        NetworkMonitor::SetStatusForTests(ConnectionStatus::Unset);
        SceneFixture::TearDown();
    }
    Tavrix::GameComponents components;
    GameData gameData;
};

TEST_F(LoadPackagesDataCommandTest, WithoutABundleConfigurationItFailsOnceOnlineOrNot) {
    // The missing configuration must decide the outcome by itself, so the same expectations run
    // with the network up and down.
    for (ConnectionStatus status : {ConnectionStatus::Connected, ConnectionStatus::Disconnected}) {
        SCOPED_TRACE(static_cast<int>(status));
        NetworkMonitor::SetStatusForTests(status);
        TestSupport::LogCapture log;
        auto command = std::make_shared<LoadPackagesDataCommand>(components, nullptr);
        // Counters rather than flags, so that a command reporting twice fails the test.
        int succeeded = 0, failed = 0;
        command->onSuccess.Add([&](Tavrix::BaseCommand&) { ++succeeded; });
        command->onFail.Add([&](Tavrix::BaseCommand&) { ++failed; });
        Tavrix::CommandQueue queue;
        bool queueDone = false;
        queue.onComplete.Add([&] { queueDone = true; });
        queue.PushCommand(command);
        queue.StartProcessing();
        // The frames go on past the failure, which gives a repeated report time to show up before
        // the counts are read.
        Frames(10);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(succeeded, 0);
        EXPECT_EQ(command->result, Result::Failed);
        EXPECT_TRUE(queueDone) << "a queue that goes on after a failure reaches its end";
        EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                                 "Bundle config not ready when trying to load assets"));
    }
}

class ContentWiringTest : public TestSupport::SceneFixture {
  protected:
    void TearDown() override {
        Engine::HttpDecoders::SetTextureDecoder(nullptr);
        Engine::HttpDecoders::SetAudioClipDecoder(nullptr);
        AvailableLocales::SetInstance(nullptr);
        Engine::Localization::LocalizationSettings::ResetForTests();
        SceneFixture::TearDown();
    }
    // Builds a plain 200 answer around the body. As the transport part is a success, an error on
    // the finished request can come only from decoding the body.
    static Engine::HttpRequest::Outcome Answered(Engine::Bytes body) {
        Engine::HttpRequest::Outcome outcome;
        outcome.result = Engine::HttpResult::Success;
        outcome.responseCode = 200;
        outcome.body = std::move(body);
        return outcome;
    }
    // A sound of the sample content.
    static Engine::Bytes SampleMp3() {
        // Takes the first .mp3 the directory walk meets, in no particular order. Without one it
        // returns an empty body, which the caller has to rule out.
        for (const auto& entry :
             fs::recursive_directory_iterator(SampleContent::BuiltContentFolder()))
            if (entry.path().extension() == ".mp3")
                return Engine::File::ReadAllBytes(entry.path().string());
        return {};
    }
};

TEST_F(ContentWiringTest, ImageAndSoundBodiesBecomeTexturesAndClipsOrDataErrors) {
    // The decoders are static hooks that Finish relies on, so they are installed before the first
    // request is finished.
    ContentWiring::InstallHttpDecoders();
    Engine::PixelImage image;
    // Width and height differ, so swapped dimensions would be noticed; the six pixels are 3 x 2.
    image.width = 3;
    image.height = 2;
    image.pixels.assign(6, Engine::Color32(10, 20, 30, 255));
    const std::vector<std::uint8_t> png = Engine::ImageFiles::EncodePng(image);
    const std::vector<std::uint8_t> jpeg = Engine::ImageFiles::EncodeJpeg(image);
    const Engine::Bytes mp3 = SampleMp3();
    ASSERT_FALSE(mp3.empty());
    // The start of a web page, as a server may send with status 200 in place of the file asked
    // for.
    const Engine::Bytes garbage = {'<', 'h', 't', 'm', 'l', '>'};

    // Each row pairs the kind of body the request expects with the bytes it gets. The last row is
    // a valid PNG, so a sound request must refuse well-formed data of the wrong kind too.
    const struct {
        const char* name;
        Engine::HttpBodyKind kind;
        Engine::Bytes body;
        Engine::HttpResult result;
    } cases[] = {
        {"png",
         Engine::HttpBodyKind::Texture,
         {png.begin(), png.end()},
         Engine::HttpResult::Success},
        {"jpeg",
         Engine::HttpBodyKind::Texture,
         {jpeg.begin(), jpeg.end()},
         Engine::HttpResult::Success},
        {"page as image", Engine::HttpBodyKind::Texture, garbage,
         Engine::HttpResult::DataProcessingError},
        {"mp3", Engine::HttpBodyKind::AudioClip, mp3, Engine::HttpResult::Success},
        {"page as sound", Engine::HttpBodyKind::AudioClip, garbage,
         Engine::HttpResult::DataProcessingError},
        {"image as sound",
         Engine::HttpBodyKind::AudioClip,
         {png.begin(), png.end()},
         Engine::HttpResult::DataProcessingError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture quiet;
        Engine::HttpRequest request(Engine::HttpMethod::Get, "https://example.org/a", c.kind);
        // Finish hands the outcome straight to the request; no client is involved and the address
        // is not contacted.
        request.Finish(Answered(c.body));
        EXPECT_EQ(request.result(), c.result) << request.error();
        if (c.result != Engine::HttpResult::Success) {
            EXPECT_FALSE(request.error().empty());
            // A refused body has no texture or clip to look at, so the row ends with its error
            // text.
            continue;
        }
        if (c.kind == Engine::HttpBodyKind::Texture) {
            // The object is dereferenced next, so a null one has to end the test here.
            ASSERT_NE(request.texture(), nullptr);
            EXPECT_EQ(request.texture()->width(), 3);
            EXPECT_EQ(request.texture()->height(), 2);
        } else {
            ASSERT_NE(request.audioClip(), nullptr);
            EXPECT_GT(request.audioClip()->length(), 0.0f);
        }
    }
}

TEST_F(ContentWiringTest, TheGamesLocalesAreAllowedAndAnInstanceInUseIsKept) {
    namespace L = Engine::Localization;
    // A locale the package already knows is the very object allowed.
    auto french = std::make_shared<L::Locale>("fr-FR", "Français");
    // Added before the allowed locales are made, so that building them has an existing "fr-FR" to
    // find.
    L::LocalizationSettings::AddLocale(french);
    AvailableLocales& locales = ContentWiring::EnsureAvailableLocales();
    EXPECT_EQ(AvailableLocales::Instance(), &locales);
    std::vector<std::string> codes;
    for (const auto& locale : locales.allowedLocales) codes.push_back(locale->code());
    // The comparison covers order as well as content: "en" stands first, and "es" and "es-ES" are
    // separate entries.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "fr-FR", "pt-BR", "es", "es-ES", "ar", "he"}));
    EXPECT_TRUE(locales.IsLocaleAllowed(L::LocalizationSettings::GetLocale("fr-FR")));
    // Compares pointers, not codes: a second "fr-FR" object with equal text would fail.
    EXPECT_EQ(L::LocalizationSettings::GetLocale("fr-FR"), french);
    EXPECT_EQ(locales.GetFallbackLocale()->code(), "en");
    EXPECT_FALSE(locales.IsLocaleAllowed("de"));
    EXPECT_TRUE(locales.IsLocaleAllowed("he"));
    // Equal addresses show that the second call returned the instance in use instead of replacing
    // it.
    EXPECT_EQ(&ContentWiring::EnsureAvailableLocales(), &locales) << "made once";
}

}  // namespace
}  // namespace Charadix
