#include "app/game_run.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>
#include <filesystem>
#include <vector>

#include "app/console.h"
#include "app/game_window.h"
#include "app/screenshot_tour.h"
#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/localization/localization.h"
#include "engine/motion/keyboard_motion.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_settings.h"
#include "engine/motion/scripted_motion.h"
#include "engine/net/http/curl_http_client.h"
#include "engine/net/http/scripted_http_client.h"
#include "engine/net/http/web_requests.h"
#include "engine/os/desktop_settings.h"
#include "engine/scene/scene.h"
#include "engine/text/text_shaper.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "engine/system/player_prefs.h"
#include "framework/presentation/popups/popup.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/app_settings.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/game_data.h"
#include "game/content/locale/language_util.h"
#include "game/flow/play/scripted_round.h"
#include "game/flow/startup/game_scene.h"
#include "game/flow/states/single_scene_application_flow.h"
#include "game/flow/views/ui_init_loader.h"
#include "game/round/cards/gameplay_session_result.h"
#include "game/round/recording/recording_devices.h"
#include "game/round/settings/gameplay_manager.h"

namespace Charadix::App {

namespace {

// Real seconds the flow may take to reach the main menu.
constexpr double kFlowLimitSeconds = 60.0;
// A played round's frames are this long, in game time, whatever the
// machine: the script's seconds are then the round's own.
constexpr int kPlayFramesPerSecond = 60;
// Game seconds a round may take beyond its round time (the countdown, the
// time's-up card) before the run gives up on it.
constexpr float kRoundMarginSeconds = 30.0f;
// Real seconds a recorded round's video may take to be written.
constexpr double kReplayLimitSeconds = 30.0;

void Say(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// The device's tilt with no window: the motion-script setting when it
// holds a script, else the keyboard and mouse, which nothing moves without
// a window, so the device stays upright. A played round sets its own.
std::string InstallHeadlessMotion(const Engine::SettingLookup& settings) {
    const Engine::MotionSettings motion = Engine::MotionSettings::From(settings);
    if (motion.mode == Engine::MotionSettings::Mode::Scripted && !motion.script.empty()) {
        auto scripted = std::make_shared<Engine::ScriptedMotion>();
        scripted->Append(motion.script);
        Engine::Motion::SetSource(scripted);
        return "the motion-script setting";
    }
    Engine::Motion::SetSource(std::make_shared<Engine::KeyboardMotion>());
    return "keyboard and mouse (no window: held upright)";
}

// How many decks play in the selected language, of how many loaded.
std::string DeckCount(Tavrix::GameComponents& registry) {
    int playable = 0, known = 0;
    for (const auto& entry : registry.Get<GameData>().decks()) {
        if (!entry.Value) continue;
        ++known;
        if (ScriptedRound::CanPlay(entry.Value)) ++playable;
    }
    return std::to_string(playable) + " of " + std::to_string(known) + " decks playable in '" +
           LanguageUtil::GetLanguageCode(Engine::Localization::LocalizationSettings::SelectedLocale()) +
           "'";
}

// The popup on screen, by name; empty for none.
std::string CurrentPopup(Tavrix::GameComponents& registry) {
    auto* manager = registry.TryGet<Tavrix::PopupManager>();
    Tavrix::Popup* popup = manager ? manager->CurrentPopup() : nullptr;
    return popup ? popup->identifier() : std::string();
}

}  // namespace

std::optional<PlayScript> ReadPlayScript(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PlayScript> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("not a file that can be read");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return fail("its size can't be read");
    if (size > PlayScript::kMaxBytes)
        return fail("larger than " + std::to_string(PlayScript::kMaxBytes / 1024) + " KiB");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return fail("can't be read");
    return PlayScript::Parse(text.str(), error);
}

int RunGame(const GameRunOptions& options) {
    Engine::Debug::SetConsoleEcho(false);
    const bool playing = !options.window && !options.playDeck.empty() && options.script;
    // The window before anything else: without one nothing is started,
    // nothing made in the data folder.
    std::unique_ptr<GameWindow> window;
    if (options.window) {
        std::string why;
        window = options.offscreenWindow ? GameWindow::OpenOffscreen(&why)
                                         : GameWindow::Open(options.fullscreen, &why);
        if (!window) {
            Problem(why + ".");
            std::fprintf(stderr,
                         "Run 'charadix --headless' to start the game without a window (add "
                         "--play DECK --script FILE to play a round), or 'charadix --catalogue' "
                         "for the content catalogue; 'charadix --help' tells more.\n");
            return 1;
        }
    }
    // A tour runs in a data folder of its own, made afresh: every tour is a
    // first launch, and the player's data stays as it was.
    const bool touring = !options.window && !options.tourFolder.empty();
    std::string tourData;
    if (touring) {
        std::error_code ec;
        std::filesystem::create_directories(options.tourFolder, ec);
        if (!std::filesystem::is_directory(options.tourFolder, ec)) {
            Problem("--screenshot-tour: '" + options.tourFolder + "' is not a folder that can be made.");
            return 1;
        }
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "charadix-tour-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            Problem("--screenshot-tour: no temporary data folder could be made.");
            return 1;
        }
        tourData = pattern;
        Engine::Application::SetPersistentDataPath(tourData);
        // The pictures show text: the game's fonts, shaped.
        Engine::ShapingTextMetrics::Install();
    }
    struct TourDataRemoval {
        const std::string& folder;
        ~TourDataRemoval() {
            std::error_code ec;
            if (!folder.empty()) std::filesystem::remove_all(folder, ec);
        }
    } tourDataRemoval{tourData};
    if (options.takeDataFolder)
        if (const int refused = options.takeDataFolder()) return refused;
    const std::string dataFolder = Engine::Application::PersistentDataPath();
    Step(1, std::string("engine: game start-up ") +
                (window ? "in a window of " + window->description() : "headless") +
                ", data folder " + dataFolder);
    if (!Engine::Directory::Exists(dataFolder)) {
        Problem("can't create the data folder '" + dataFolder + "'; nothing will be saved.");
        return 1;
    }
    std::string contentProblem;
    Step(2, options.startContent(contentProblem));
    if (!contentProblem.empty()) {
        Problem(contentProblem);
        // Without its content the game has nothing to show: that is the
        // cause to report, not a missing internet connection.
        if (!options.offline) return 1;
    }

    // The loading state's downloads. Offline, every request is answered as
    // unreachable without leaving the process, and the caches serve.
    std::shared_ptr<Engine::CurlHttpClient> curl;
    if (options.offline) {
        Engine::WebRequests::SetClient(
            std::make_shared<Engine::ScriptedHttpClient>(Engine::WebRequests::DefaultSettings(), true));
    } else {
        curl = std::make_shared<Engine::CurlHttpClient>(Engine::WebRequests::DefaultSettings());
        Engine::WebRequests::SetClient(curl);
    }
    struct ClientReset {
        ~ClientReset() { Engine::WebRequests::SetClient(nullptr); }
    } clientReset;

    // What a phone would tell or do (permissions, the movies folder, the
    // photo picker, device facts), and what the recorder records from.
    const Tavrix::AppSettings settings = Tavrix::AppSettings::Load();
    const Engine::SettingLookup lookup = [&settings](std::string_view name) {
        return settings.GetString(name);
    };
    Engine::DesktopSettings::Apply(lookup);
    if (window) window->InstallDevices(lookup);
    InstallRecordingDevices(options.fakeCamera);
    const std::string motion = window ? window->motionDescription() : InstallHeadlessMotion(lookup);
    InstallDesktopPlatform(settings);
    GameSceneOptions sceneOptions;
    sceneOptions.debug = DebugOptions::FromSettings(settings);
    if (options.roundSeconds) sceneOptions.debug.roundSeconds = options.roundSeconds;
    if (options.debugTools) sceneOptions.debug.debugTools = true;
    GameScene scene = GameScene::Build(sceneOptions);
    auto* flow = dynamic_cast<SingleSceneApplicationFlow*>(scene.bootstrap->applicationFlow());
    if (!flow) {
        Problem("the start-up built no application flow.");
        return 1;
    }
    Tavrix::GameComponents& registry = *scene.bootstrap->gameComponents();
    std::vector<Engine::SystemObject*> services;
    registry.GetAll(services);
    Step(3, "start-up: " + std::to_string(services.size()) + " services and scene components " +
                "registered, system memory " +
                std::to_string(Engine::DeviceInfo::systemMemorySize()) + " MB, motion: " +
                (playing ? "the script" : motion) + (window ? ", sound: " + window->soundDescription() : "") +
                ", " + (flow->firstLaunchState ? "a first launch" : "not a first launch") +
                (options.fakeCamera ? ", the test-pattern camera" : ""));

    // Quitting writes what the launch stored (the first-launch flag among
    // it), then everything is taken down in order.
    auto finish = [&](int rc, int step, bool quitSent) {
        if (!quitSent) Engine::FrameDriver::SendApplicationQuit();
        Engine::FrameDriver::Step();
        scene.Teardown();
        // The window's render targets and devices after the scene that used them.
        window.reset();
        // The client first: its kept-alive connections closed, the server
        // stops without waiting them out.
        Engine::WebRequests::SetClient(nullptr);
        curl.reset();
        options.stopContent();
        const bool saved = PreferencesSaved();
        Step(step, std::string("quit: data store ") + (saved ? "saved" : "not saved"));
        if (!saved) {
            Problem("the preferences could not be saved at quit.");
            if (rc == 0) rc = 1;
        }
        return rc;
    };

    if (window) {
        // A player is at the window: the flow waits for them, however long.
        window->StartSound();
        int frames = 0;
        flow->onStateChanged.Add([&] {
            Say("state: " + flow->CurrentStateName() + " (frame " + std::to_string(frames) + ")");
        });
        while (window->Frame()) {
            ++frames;
            if (options.afterWindowFrame) options.afterWindowFrame(*window);
        }
        Step(4, std::string("window: ") + (window->closed() ? "closed" : "the game quit") +
                    " after " + std::to_string(frames) + " frames, in \"" +
                    flow->CurrentStateName() + "\"");
        return finish(0, 5, window->closed());
    }

    int frames = 0, menuFrames = 0, roundFrames = 0;
    bool reached = false;
    std::string trail;
    flow->onStateChanged.Add([&] {
        const std::string state = flow->CurrentStateName();
        Say("state: " + state);
        if (reached) return;
        trail += (trail.empty() ? "" : " -> ") + state;
        if (state == "mainMenu") {
            reached = true;
            menuFrames = frames;
            Step(4, "flow: " + trail + " over " + std::to_string(menuFrames) +
                        " frames, the main menu reached; " + DeckCount(registry));
        }
    });
    std::unique_ptr<ScriptedRound> round;
    std::unique_ptr<ScreenshotTour> tour;
    if (touring) tour = std::make_unique<ScreenshotTour>(options.tourFolder, registry, *flow);
    if (playing)
        round = std::make_unique<ScriptedRound>(registry, *flow, options.playDeck, *options.script,
                                                kPlayFramesPerSecond);

    // The menu shows once its sections are ready and the loading view has
    // slid away (and left the registry): only then has the launch reached
    // the menu for good (the first-launch flag is stored then).
    bool shown = false;
    std::chrono::steady_clock::time_point reachedAt;
    bool pressedPlay = false, roundStarted = false;
    float roundLimit = 0;
    std::string stopped;
    const auto begin = std::chrono::steady_clock::now();
    auto next = begin;
    while (!Engine::Application::QuitRequested()) {
        if (reached && !shown && !registry.TryGet<UIInitLoader>()) {
            shown = true;
            Say("menu: shown after " + std::to_string(frames - menuFrames) + " frames");
            if (options.onMenuShown) options.onMenuShown();
        }
        if (reached && shown && !round && !tour) break;
        if (reached && !shown) {
            if (reachedAt == std::chrono::steady_clock::time_point{}) reachedAt = std::chrono::steady_clock::now();
            if (std::chrono::steady_clock::now() - reachedAt > std::chrono::duration<double>(kFlowLimitSeconds)) {
                stopped = "the main menu did not show within " +
                          std::to_string(static_cast<int>(kFlowLimitSeconds)) + " s";
                break;
            }
        }
        if (tour && tour->done()) break;
        if (round && round->done()) break;
        if (!reached && std::chrono::steady_clock::now() - begin >
                            std::chrono::duration<double>(kFlowLimitSeconds)) {
            stopped = "the main menu was not reached within " +
                      std::to_string(static_cast<int>(kFlowLimitSeconds)) + " s";
            break;
        }
        // Nobody answers a popup here: the loading's questions end the run.
        if (const std::string popup = CurrentPopup(registry); !popup.empty() && !(tour && reached)) {
            stopped = "the popup \"" + popup + "\" waits for a player";
            break;
        }
        if (round && round->phase() == ScriptedRound::Phase::Playing) {
            if (!roundStarted) {
                roundStarted = true;
                GameplayManager* settings = flow->gameplay->gameplayManager();
                roundLimit = (settings ? settings->gameTime : GameplayManager::kGameTime) +
                             kRoundMarginSeconds;
                Say("round: " + round->deckId() + ", " +
                    std::to_string(static_cast<int>(settings ? settings->gameTime : 0)) +
                    " s, the script's " + std::to_string(options.script->steps().size()) +
                    " poses from the first card");
            }
            if (++roundFrames > roundLimit * kPlayFramesPerSecond) {
                stopped = "the round did not reach its results";
                break;
            }
        }

        ++frames;
        if (playing)
            Engine::FrameDriver::Step(1.0f / kPlayFramesPerSecond);
        else if (options.fixedFrameSeconds > 0)
            Engine::FrameDriver::Step(options.fixedFrameSeconds);
        else
            Engine::FrameDriver::Step();
        if (tour) tour->Update();
        if (!pressedPlay && flow->CurrentStateName() == "firstLaunch" && scene.playButton &&
            (!tour || tour->ReadyForPlay())) {
            pressedPlay = true;
            Say("first launch: the notice's play pressed (no player at a headless start)");
            scene.playButton->Press();
        }
        if (round) round->Update();
        // A round's frames are game time alone: they need not wait for the
        // clock. Until then the frames keep the clock's pace, as the
        // downloads and their time-outs do.
        // Frames run straight on wait on the sockets (or for a zip that a
        // worker unpacks) for up to their own length, so that a download
        // takes about as many frames as at the clock's pace instead of
        // frames spinning while it comes.
        if (!roundStarted) {
            if (curl)
                curl->WaitForActivity(options.fixedFrameSeconds > 0
                                          ? static_cast<int>(options.fixedFrameSeconds * 1000)
                                          : 1);
            if (const int fps = Engine::Application::targetFrameRate();
                fps > 0 && options.fixedFrameSeconds <= 0) {
                next += std::chrono::microseconds(1000000 / fps);
                std::this_thread::sleep_until(next);
            }
        }
    }
    if (!reached)
        Step(4, "flow: " + trail + " over " + std::to_string(frames) +
                    " frames, the main menu not reached" + (stopped.empty() ? "" : ": " + stopped));

    int step = 5;
    int rc = reached ? 0 : 1;
    if (reached && !shown && !stopped.empty()) {
        Problem(stopped + ".");
        rc = 1;
    }
    if (tour) {
        const std::string why = !tour->failure().empty() ? tour->failure()
                                : !tour->done()          ? "the tour did not reach its end"
                                                         : "";
        Step(step++, "tour: " + std::to_string(tour->written().size()) + " pictures in " +
                         options.tourFolder + (why.empty() ? "" : ", stopped: " + why));
        for (const std::string& path : tour->written()) Say(path);
        for (const std::string& why : tour->skipped()) Say("tour: skipped: " + why);
        if (!why.empty()) {
            Problem("--screenshot-tour: " + why + ".");
            rc = 1;
        }
        tour.reset();
    }
    if (round && reached) {
        if (round->phase() == ScriptedRound::Phase::Finished) {
            std::string title;
            if (DeckDataPtr deck = registry.Get<GameData>().GetDeckData(round->deckId()))
                title = deck->GetTitle().value_or("");
            Step(step++, "round: " + round->deckId() + " over " +
                             std::to_string(frames - menuFrames) + " frames, the results reached");
            std::fputs(ScriptedRound::FormatResults(round->deckId(), title, *round->results()).c_str(),
                       stdout);
            std::fflush(stdout);
            // A recorded round's video is finished on the writer's thread
            // while the results show: the frames go on until it is written.
            const GameplaySessionResult& results = *round->results();
            if (results.hasReplay) {
                const auto until = std::chrono::steady_clock::now() +
                                   std::chrono::duration<double>(kReplayLimitSeconds);
                while (!results.IsVideoReady() && std::chrono::steady_clock::now() < until) {
                    Engine::FrameDriver::Step(1.0f / kPlayFramesPerSecond);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1000 / kPlayFramesPerSecond));
                }
            }
            Say(std::string("replay: ") +
                (!results.hasReplay      ? "none (nothing recorded)"
                 : results.IsVideoReady() ? results.previewFileUrl()
                                          : "none (the video was not written within " +
                                                std::to_string(static_cast<int>(kReplayLimitSeconds)) +
                                                " s)"));
        } else {
            const std::string why = !round->failure().empty() ? round->failure()
                                    : !stopped.empty()         ? stopped
                                                               : "the run ended before the results";
            Step(step++, "round: " + why);
            Problem("--play: " + why + ".");
            rc = round->deckNotFound() ? 2 : 1;
        }
    }
    round.reset();
    return finish(rc, step, false);
}

}  // namespace Charadix::App
