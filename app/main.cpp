// charadix: the game. Without a mode it opens its window and runs the
// game there until the window is closed (app/game_window.h); without a
// display it says so and points at --headless.
//
// --headless starts the game itself with no window: its scene, the
// start-up and the application flow, in frames driven by the engine,
// saying which state the flow enters until it reaches the main menu; with
// --play DECK --script FILE it then plays one round of the deck by the
// script's poses and prints the results (app/game_run.h).
//
// --catalogue brings up the framework the game stands on — service
// registry, "app" event dispatcher, scrambled preferences, log file, the
// content server it reads from, the content road (configuration and decks,
// through HTTP and the caches), a state machine and a command queue ticked
// once per frame — printing one line per step, then quits cleanly and
// prints the catalogue it loaded.

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/console.h"
#include "app/content/embedded_content.h"
#include "app/game_run.h"
#include "app/devscreens/sdk_tester_launch.h"
#include "app/identity.h"
#include "app/registration.h"
#include "engine/os/deep_links.h"
#include "app/road/content_road.h"
#include "app/road/data_folder.h"
#include "app/road/road_terminal.h"
#include "app/road/terminal_popups.h"
#include "engine/core/log.h"
#include "engine/net/http/curl_http_client.h"
#include "engine/net/http/scripted_http_client.h"
#include "engine/net/http/web_requests.h"
#include "engine/os/deep_links.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "engine/system/player_prefs.h"
#include "framework/services/commands/command_queue.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/io/log_to_file.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/registry/version_info.h"
#include "framework/services/state/state_machine.h"
#include "framework/services/storage/app_settings.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/common/debug_settings.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/cache_data_remote_command.h"
#include "game/content/settings/content_settings.h"
#include "game/round/recording/recording_devices.h"

namespace {

constexpr const char* kLaunchKey = "LAUNCH_COUNT";
// The port the bundled content was served on last time: the caches know
// their files by address, so a second run keeps it when it can.
constexpr const char* kContentPortKey = "CONTENT_SERVER_PORT";

// What the command line asked for.
struct Options {
    std::string contentUrl;  // --content-url, checked
    bool offline = false;    // --offline
    std::string noInternet;  // --no-internet retry|quit; empty: ask on stdin
    bool catalogue = false;  // --catalogue: the content road and its catalogue
    bool headless = false;   // --headless: the game's own start-up and flow
    bool fullscreen = false; // --fullscreen: the window fills the screen
    bool fakeCamera = false; // --fake-camera: the test-pattern camera
    std::string tourFolder;  // --screenshot-tour DIR
    std::string playDeck;    // --play DECK
    std::string scriptPath;  // --script FILE
    std::optional<int> roundSeconds;  // --round-seconds N, checked
    bool debugTools = false;  // --debug-tools: the developer tools over the game
};


using Charadix::App::PreferencesSaved;
using Charadix::App::Problem;
using Charadix::App::Step;

// A command that reports success a given number of frames after it starts,
// as loading work does when it waits on something.
class FramesCommand final : public Tavrix::BaseCommand {
  public:
    explicit FramesCommand(int frames) : frames_(frames) {}
    bool IsValid() override { return frames_ > 0; }
    void Execute() override { running_ = true; }
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}
    // Called once per frame by the ticker.
    void Tick() {
        if (running_ && --frames_ == 0) {
            running_ = false;
            NotifySuccess();
        }
    }

  private:
    int frames_;
    bool running_ = false;
};

class NamedState final : public Tavrix::State {
  public:
    NamedState(Tavrix::StateMachine* machine, std::string name, std::string* trail)
        : State(machine, std::move(name)), trail_(trail) {}

  protected:
    void OnEnter() override {
        State::OnEnter();
        if (!trail_->empty()) *trail_ += " -> ";
        *trail_ += name();
    }

  private:
    std::string* trail_;
};

// Ticks the machine and the commands once per frame, the way the game's
// state-machine ticker does.
class Ticker final : public Engine::Behaviour {
  public:
    Tavrix::StateMachine* machine = nullptr;
    std::vector<std::shared_ptr<FramesCommand>> commands;

    void Update() override {
        if (machine) machine->Update();
        for (auto& c : commands) c->Tick();
    }
};

constexpr const char* kUsage =
    "Usage: charadix [LINK] [--fullscreen] [--fake-camera] [--content-url URL] [--offline]\n"
    "                [--round-seconds N]\n"
    "       charadix [LINK] --headless [--fake-camera] [--content-url URL] [--offline]\n"
    "                [--round-seconds N]\n"
    "       charadix [LINK] --headless --play DECK --script FILE [--fake-camera]\n"
    "                [--content-url URL] [--offline] [--round-seconds N]\n"
    "       charadix --screenshot-tour DIR [--content-url URL] [--offline]\n"
    "       charadix [LINK] --catalogue [--content-url URL] [--offline]\n"
    "                [--no-internet retry|quit]\n"
    "       charadix --help | --version\n"
    "       charadix --sdk-tester [OPTION]...  (the platform SDK's test screen, as charadix-sdk-tester)\n"
    "\n"
    "Charadix, the party word-guessing game. Without --headless or --catalogue it\n"
    "opens its window (F11 switches fullscreen) and plays until the window is\n"
    "closed; with no display to open it on it says so and exits 1.\n"
    "\n"
    "Data is kept in $XDG_DATA_HOME/charadix (default ~/.local/share/charadix).\n"
    "The content is the bundled content, served on 127.0.0.1 (unless told otherwise).\n"
    "\n"
    "  LINK               a charadix:// link to open (the desktop entry passes the\n"
    "                     links that are clicked this way); only as the first\n"
    "                     argument. No running charadix is told: one data folder\n"
    "                     is used by one charadix at a time, and a second one\n"
    "                     started on it says so and exits 4\n"
    "  --fullscreen       the window fills the screen from the start\n"
    "  --fake-camera      the camera is a test pattern instead of the webcam\n"
    "  --headless         start the game with no window: its start-up and\n"
    "                     application flow, from the splash through the loading\n"
    "                     of the content to the main menu, in frames driven by the\n"
    "                     engine, one line per state (the first launch's play is\n"
    "                     pressed for the player); exits 0 once the main menu is\n"
    "                     reached, 1 when it is not (a popup waiting for a player\n"
    "                     ends the run)\n"
    "  --play DECK        with --headless and --script: then play one round of the\n"
    "                     deck (its id, or its short id such as Animals) and print\n"
    "                     the results, each card correct or passed, the score and\n"
    "                     the replay's file when the camera recorded the round;\n"
    "                     exits 0 at the results, 2 when no such deck plays\n"
    "  --script FILE      the round's poses by time, a line \"SECONDS POSE\" each:\n"
    "                     seconds of round time from the first card, POSE upright,\n"
    "                     down (correct) or up (pass); \"#\" starts a comment. A\n"
    "                     file that is not one is refused (exit 2) with its line\n"
    "  --screenshot-tour DIR\n"
    "                     render the screens a player meets into DIR as PNG files,\n"
    "                     with no window, in a data folder of its own: the splash,\n"
    "                     the first-launch notice (1280x720, 720x1280, and at 200%),\n"
    "                     the loading, the main menu and each popup in English,\n"
    "                     Arabic and Hebrew; prints the files, exits 0 once all\n"
    "                     are written\n"
    "  --round-seconds N  rounds last N seconds (0 to 3600)\n"
    "                     instead of the deck's own length\n"
    "  --debug-tools      the developer tools' panel over the game (its DEV button)\n"
    "  --catalogue        instead of the game: bring up the service registry, the\n"
    "                     \"app\" event dispatcher, the scrambled preferences store\n"
    "                     and the log file, load the content (server time, versions,\n"
    "                     deck list, categories and the five index files, from the\n"
    "                     server or from the caches of earlier runs), run a state\n"
    "                     machine and a command queue over a few frames, quit and\n"
    "                     print the catalogue\n"
    "  --content-url URL  read the content from the server at URL (https, or http\n"
    "                     to a loopback host) instead of the bundled content\n"
    "  --offline          start no content server and read nothing from one: the\n"
    "                     content comes from the caches of earlier runs\n"
    "  --no-internet retry|quit\n"
    "                     with --catalogue: the answer when no deck list can be\n"
    "                     had, or the decks can't be downloaded on a first launch\n"
    "                     without a network: without it the question is asked on\n"
    "                     standard input (end of input is quit); quit exits 3\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n";

// Chooses the content server and points the content settings at it: the
// address given on the command line, else the one the settings give, else
// the bundled content served in-process. Returns the step's text; a
// problem the user must know about goes to `problem`.
std::string StartContent(const Options& options,
                         Charadix::SampleContent::EmbeddedContentServer& embedded,
                         std::string& problem) {
    using namespace Charadix;
    ContentSettings settings = ContentSettings::FromSettings(Tavrix::AppSettings::Load());
    if (!options.contentUrl.empty()) {
        // Our own server answers the probe and the time request on its
        // status page, as the embedded one does.
        settings = SampleContent::ForServer(settings, options.contentUrl);
        ContentSettings::SetCurrent(settings);
        return "content: " + settings.baseUrl + " (from --content-url)" +
               (options.offline ? ", offline" : "");
    }
    if (!settings.baseUrl.empty()) {
        std::string reason;
        if (auto url = SampleContent::CheckContentUrl(settings.baseUrl, &reason)) {
            settings = SampleContent::ForServer(settings, *url);
            ContentSettings::SetCurrent(settings);
            return "content: " + settings.baseUrl + " (from the settings)" +
                   (options.offline ? ", offline" : "");
        }
        Engine::Debug::LogWarning("The content-base-url setting is not used: " + reason);
        settings.baseUrl.clear();
    }
    const int lastPort = Engine::PlayerPrefs::GetInt(kContentPortKey, 0);
    if (options.offline) {
        // The caches know their files by address: an offline run asks for the
        // addresses the last served run used, and gets no answer.
        if (lastPort > 0 && lastPort < 65536)
            settings = SampleContent::PointedAt(
                settings, "http://127.0.0.1:" + std::to_string(lastPort) + "/");
        ContentSettings::SetCurrent(settings);
        return "content: offline, no content server started";
    }
    const std::string folder = SampleContent::BuiltContentFolder();
    std::string reason;
    if (!embedded.Start(folder, lastPort, &reason)) {
        problem = "the bundled content can't be served: " + reason;
        ContentSettings::SetCurrent(settings);
        return "content: no content server (" + reason + ")";
    }
    if (embedded.port() != lastPort) Engine::PlayerPrefs::SetInt(kContentPortKey, embedded.port());
    ContentSettings::SetCurrent(SampleContent::PointedAt(settings, embedded.baseUrl()));
    return "content: serving the bundled content on " + embedded.baseUrl() + " from " + folder;
}

// Asks what to do when no deck list could be had: the --no-internet answer
// when given, else a line of standard input. True for retry.
bool AskRetry(const Options& options, bool firstLaunch) {
    // The question may come in the middle of the deck step: off with the
    // progress bar first.
    if (isatty(STDERR_FILENO)) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
    return Charadix::Road::AskRetryOrQuit(
        firstLaunch ? "No internet connection: the decks can't be downloaded. Retry or quit?"
                    : "The deck list can't be loaded. Retry or quit?",
        options.noInternet, std::cin, stdout);
}

// How the content road ended: the step's text, whether the user chose to
// quit (no deck list, or decks that could not be downloaded), and whether
// the run is left with nothing to play.
struct RoadEnd {
    std::string step;
    bool quit = false;
    bool nothingToPlay = false;
};

// The deck step in words: how many decks play, and what kept the others;
// each deck that could not be read, downloaded or saved goes to standard
// error by its id.
std::string DeckStep(const Charadix::ContentRoad::Outcome& outcome) {
    std::string text = "; decks: " + std::to_string(outcome.playableDecks) + " of " +
                       std::to_string(outcome.listedDecks) + " playable";
    if (!outcome.deckProblems.empty())
        text += ", " + std::to_string(outcome.deckProblems.size()) +
                (outcome.deckProblems.size() == 1 ? " problem" : " problems") + " (on stderr)";
    if (outcome.downloadsGivenUp)
        text += ", downloads still out at the time limit given up (those decks play what they had)";
    for (const auto& problem : outcome.deckProblems)
        Problem("deck " + problem.deckId + ": " + problem.what);
    return text;
}

// The content road against the server the settings name; the catalogue in
// `catalogue`.
RoadEnd RunContentRoad(const Options& options, bool firstLaunch,
                       Tavrix::EventDispatcher& dispatcher, Tavrix::GameComponents& components,
                       Charadix::GameData& gameData, const std::function<void()>& frame,
                       std::string& catalogue) {
    using namespace Charadix;
    // The deck loading asks its own retry-or-quit question (a failed deck
    // download on a first launch without a network) through a popup; on a
    // terminal it is the same question, answered the same way. A retry
    // runs the deck step again; quit ends the road.
    Road::TerminalPopups popups(components, [&options] { return AskRetry(options, true); });
    // Plain http goes only to the content server itself, and only when it
    // is a loopback one: a deck address on another local port is refused.
    const Engine::HttpSettings http = Engine::WebRequests::DefaultSettings().AllowingHttpOnlyTo(
        ContentSettings::Current().baseUrl);
    // Offline, every request is answered as unreachable without leaving the
    // process, so the road falls back on its caches.
    std::shared_ptr<Engine::IHttpClient> client;
    std::shared_ptr<Engine::CurlHttpClient> curl;
    if (options.offline) {
        client = std::make_shared<Engine::ScriptedHttpClient>(http, true);
    } else {
        curl = std::make_shared<Engine::CurlHttpClient>(http);
        client = curl;
    }
    Engine::WebRequests::SetClient(client);
    // The client is this road's: gone with it, however the road ends.
    struct ClientReset {
        ~ClientReset() { Engine::WebRequests::SetClient(nullptr); }
    } clientReset;
    // Between frames the start waits on the sockets until the frame's
    // deadline, a frame's length after the last frame began, and goes on
    // as soon as an answer comes in. With nothing in flight (a retry's
    // delay, the commands' start delays) that is a wait for the deadline;
    // a frame that ran past it is followed at once. Offline the answers
    // need no socket: a frame with one waiting follows at once.
    constexpr auto kRoadFrame = std::chrono::microseconds(1'000'000 / 60);
    auto deadline = std::chrono::steady_clock::now();
    const auto roadFrame = [&] {
        if (curl)
            curl->WaitUntil(deadline);
        else if (client->inFlight() == 0)
            std::this_thread::sleep_until(deadline);
        deadline = std::chrono::steady_clock::now() + kRoadFrame;
        frame();
    };
    Charadix::Road::ProgressLine progress;
    for (;;) {
        ContentRoad road(gameData, &dispatcher, client, &components);
        const ContentRoad::Outcome outcome =
            road.Run(roadFrame, ContentRoad::LimitSeconds(http), std::ref(progress));
        if (Engine::Application::QuitRequested())
            return {"content road: the decks can't be downloaded, quit", true};
        if (!outcome.deckList) {
            if (AskRetry(options, firstLaunch)) continue;
            return {"content road: no deck list, quit", true};
        }
        catalogue = Catalogue(gameData, outcome.deckList.get(), Engine::DateTime::Now());
        std::string text = Charadix::Road::RequestSummary(outcome.Succeeded(), outcome.commands.size(),
                                                          outcome.requests, options.offline,
                                                          outcome.finished);
        if (outcome.storedDeckList) {
            text += "; the server's deck list did not read, the stored one is used";
            Problem(
                "the server's deck list does not read; the stored deck list is used, and "
                "the next start asks again");
        }
        // Every document fetched or checked with its date: the caches know
        // their dates again.
        if (!options.offline && outcome.finished && outcome.Failed() == 0 &&
            outcome.requests.failed == 0)
            CacheDataRemoteCommand::ForgetCacheDatesLost();
        text += DeckStep(outcome);
        return {text, false, outcome.listedDecks > 0 && outcome.playableDecks == 0};
    }
}

// Before anything is made in the data folder: where it is must be safe,
// and no other charadix may be using it. The exit status when it can't be
// used (0 when it can; the lock is then held while `lock` lives).
int TakeDataFolder(Charadix::Road::DataFolderLock& lock) {
    if (const std::string why = Charadix::Road::UnsafeHome(); !why.empty()) {
        Problem(why + ".");
        return 1;
    }
    const std::string dataFolder = Engine::Application::PersistentDataPath();
    if (const std::string why = Charadix::Road::UnsafeDataFolder(dataFolder); !why.empty()) {
        Problem(why + "; nothing is read from it or written to it.");
        return 1;
    }
    if (std::string why;
        Engine::Directory::Exists(dataFolder) && !lock.TryAcquire(dataFolder, &why)) {
        Problem(why + "; only one may use a data folder at a time.");
        return 4;
    }
    return 0;
}

int Run(const Options& options) {
    Engine::Debug::SetConsoleEcho(false);
    // A file-size limit (ulimit -f) is a full disk to the game: a write
    // that passes it fails and is reported, rather than ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    Charadix::Road::DataFolderLock lock;
    if (const int refused = TakeDataFolder(lock)) return refused;
    const std::string dataFolder = Engine::Application::PersistentDataPath();
    int frames = 0;
    auto frame = [&frames] {
        Engine::FrameDriver::Step();
        ++frames;
    };
    frame();
    bool healthy = true;
    Step(1, "engine: frame loop started headless, data folder " + dataFolder);
    if (!Engine::Directory::Exists(dataFolder)) {
        Problem("can't create the data folder '" + dataFolder + "'; nothing will be saved.");
        healthy = false;
    }

    // The log file first, so that whatever goes wrong later is in it.
    auto logFile = std::make_unique<Tavrix::LogToFile>(Tavrix::LogMaskUtility::ErrorLogs);
    Step(2, "log file: " + logFile->GetCurrentLogPath() + " (errors, asserts and exceptions)");
    // A damaged preferences file is set aside and the game starts afresh;
    // the caches' dates went with it, which the player should hear of.
    std::vector<std::string> preferencesReset;
    const auto watch = Engine::LogMessageHandler::Keyed(
        &preferencesReset, 1,
        [&preferencesReset](const std::string& message, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error && message.rfind("Preferences file", 0) == 0 &&
                message.find("starting with empty preferences") != std::string::npos)
                preferencesReset.push_back(message);
        });
    Engine::Debug::AddLogMessageReceivedThreaded(watch);
    const std::string inMemoryOnly = Engine::PlayerPrefs::Store().InMemoryOnlyReason();
    Engine::Debug::RemoveLogMessageReceivedThreaded(watch);
    for (const std::string& reset : preferencesReset)
        Problem(reset +
                " The caches' dates went with it: cached documents are checked in full "
                "again, and used as they are while offline.");
    if (!preferencesReset.empty()) Charadix::CacheDataRemoteCommand::MarkCacheDatesLost();
    if (!inMemoryOnly.empty()) {
        Problem(inMemoryOnly);
        healthy = false;
    }

    Tavrix::GameComponents components;
    Tavrix::EventDispatcher dispatcher("app");
    components.Register(static_cast<Tavrix::IEventDispatcher*>(&dispatcher),
                        {&Engine::TypeOf<Tavrix::IEventDispatcher>()});
    auto preferences = std::make_shared<Tavrix::PreferencesDataStore>();
    // Shared with the game's local data below.
    auto store = std::make_shared<Tavrix::ObscuredDataStore>(
        preferences, Tavrix::ObscuredDataStoreSettings::BuiltIn());
    components.Register(static_cast<Tavrix::IDataStore*>(store.get()),
                        {&Engine::TypeOf<Tavrix::IDataStore>()});
    components.Register(logFile.get());
    Step(3, "registry: dispatcher, data store and log file registered");

    int heard = 0;
    Tavrix::EventListener listener([&heard](Tavrix::Event&) { ++heard; });
    components.Get<Tavrix::IEventDispatcher>().Register("APP_STARTED", listener, 0);
    Tavrix::Event started("APP_STARTED");
    components.Get<Tavrix::IEventDispatcher>().Dispatch(started);
    Step(4, "events: \"APP_STARTED\" reached " + std::to_string(heard) + " listener on \"app\"");

    Charadix::SampleContent::EmbeddedContentServer contentServer;
    std::string contentProblem;
    Step(5, StartContent(options, contentServer, contentProblem));
    if (!contentProblem.empty()) {
        Problem(contentProblem);
        healthy = false;
        // Without its content the game has nothing to show: that is the
        // cause to report, not a missing internet connection.
        if (!options.offline) return 1;
    }
    auto& data = components.Get<Tavrix::IDataStore>();
    int previous = data.GetInt(kLaunchKey, 0);
    data.SetInt(kLaunchKey, previous + 1);
    data.Synchronize();
    int readBack = data.GetInt(kLaunchKey, 0);
    const bool saved = PreferencesSaved();
    Step(6, "data store: launch " + std::to_string(readBack) +
                (saved ? " saved scrambled" : " not saved") + " (the previous run saved " +
                std::to_string(previous) + ")");
    if (!saved) {
        Problem("the preferences could not be saved to '" +
                Engine::PlayerPrefs::Store().FilePath() + "'.");
        healthy = false;
    }

    // The deck loading reads the game's local data (first launch, owned
    // decks) from the registry; it shares the scrambled store.
    Charadix::CharadixLocalData localData(store);
    components.Register(&localData);
    Charadix::GameData gameData;
    std::string catalogue;
    const RoadEnd road =
        RunContentRoad(options, previous == 0, dispatcher, components, gameData, frame, catalogue);
    Step(7, road.step);
    // A first launch that ends with nothing to play did not start the game.
    if (road.nothingToPlay && previous == 0) {
        Problem("no deck of the deck list can be played.");
        healthy = false;
    }
    if (road.quit) {
        contentServer.Stop();
        Engine::FrameDriver::SendApplicationQuit();
        data.Synchronize();
        logFile->Dispose();
        return 3;
    }
    // The caches' dates are in the preferences: the next start needs them.
    if (!Engine::PlayerPrefs::Save()) Problem("the content caches' dates could not be saved.");

    std::string trail;
    Tavrix::StateMachine machine;
    machine.name("app");
    auto& start = machine.MakeState<NamedState>("start", &trail);
    auto& running = machine.MakeState<NamedState>("running", &trail);
    auto& done = machine.MakeState<NamedState>("done", &trail);
    auto& toRunning = start.MakeTransition<Tavrix::Transition>(&running);
    auto& toDone = running.MakeTransition<Tavrix::Transition>(&done);
    start.onUpdate.Add([&toRunning] { toRunning.Perform(); });
    running.onUpdate.Add([&toDone] { toDone.Perform(); });

    auto* host = Engine::SceneObject::Create("Framework Ticker");
    auto* ticker = host->AddComponent<Ticker>();
    ticker->machine = &machine;

    Tavrix::CommandQueue queue;
    int succeeded = 0;
    bool complete = false;
    queue.onCommandSuccess.Add([&succeeded](Tavrix::BaseCommand&) { ++succeeded; });
    queue.onComplete.Add([&complete] { complete = true; });
    for (int i = 1; i <= 3; ++i) {
        auto command = std::make_shared<FramesCommand>(i);
        ticker->commands.push_back(command);
        queue.PushCommand(command);
    }
    machine.Enter();
    queue.StartProcessing();
    int begin = frames;
    while ((!complete || machine.CurrentStateName() != "done") && frames - begin < 600) frame();
    Step(8, "state machine: " + trail + " over " + std::to_string(frames - begin) + " frames");
    Step(9, "command queue: " + std::to_string(succeeded) + " commands done" +
                (complete ? "" : " (incomplete)"));

    Engine::FrameDriver::SendApplicationQuit();
    data.Synchronize();
    logFile->Dispose();
    const bool savedAtQuit = PreferencesSaved();
    Step(10, std::string("quit: data store ") + (savedAtQuit ? "saved, " : "not saved, ") +
                 "log file flushed after " + std::to_string(frames) + " frames");
    if (saved && !savedAtQuit) Problem("the preferences could not be saved at quit.");
    std::fputs(catalogue.c_str(), stdout);
    std::fflush(stdout);
    return complete && readBack == previous + 1 && healthy && savedAtQuit ? 0 : 1;
}

// What a deck id or short id may hold; whether such a deck exists is known
// once the content is loaded.
bool LooksLikeDeckId(const std::string& text) {
    if (text.empty() || text.size() > 200) return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
            return false;
    return true;
}

// The game, in its window or with none, over the content this run serves
// or points at.
int RunGame(const Options& options) {
    Charadix::App::GameRunOptions run;
    run.window = !options.headless;
    run.fullscreen = options.fullscreen;
    run.fakeCamera = options.fakeCamera;
    run.tourFolder = options.tourFolder;
    run.offline = options.offline;
    run.playDeck = options.playDeck;
    if (!options.scriptPath.empty()) {
        std::string error;
        run.script = Charadix::App::ReadPlayScript(options.scriptPath, &error);
        if (!run.script) {
            std::fprintf(stderr, "charadix: --script '%s': %s\n", options.scriptPath.c_str(),
                         error.c_str());
            return 2;
        }
    }
    run.roundSeconds = options.roundSeconds;
    run.debugTools = options.debugTools;
    Charadix::SampleContent::EmbeddedContentServer contentServer;
    run.startContent = [&options, &contentServer](std::string& problem) {
        return StartContent(options, contentServer, problem);
    };
    run.stopContent = [&contentServer] { contentServer.Stop(); };
    // A file-size limit (ulimit -f) is a full disk to the game: a write
    // that passes it fails and is reported, rather than ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    Charadix::Road::DataFolderLock lock;
    run.takeDataFolder = [&lock] { return TakeDataFolder(lock); };
    return Charadix::App::RunGame(run);
}

}  // namespace

int main(int argc, char** argv) {
    Charadix::RegisterApplication();
    Charadix::SetProductIdentity();
    {
        const auto identity = Charadix::ProductIdentity();
        Tavrix::VersionInfo::RegisterVersionInfoAsset(identity.version, "",
                                                      identity.bundleIdentifier);
    }
    // The platform SDK's test screen: its own options follow.
    if (argc >= 2 && std::string_view(argv[1]) == Charadix::DevScreens::kSdkTesterFlag)
        return Charadix::DevScreens::OpenSdkTester(std::vector<std::string>(argv + 2, argv + argc));
    // "--help" and "--version" stand alone; the content options may come
    // together, each once. Anything else is a mistake to point out, not
    // something to ignore.
    auto refuse = [](const std::string& why) {
        std::fprintf(stderr, "charadix: %s\n\n%s", why.c_str(), kUsage);
        return 2;
    };
    if (const std::string why = Charadix::Road::LoneOptionMisuse({argv + 1, argv + argc}); !why.empty())
        return refuse(why);
    Options options;
    bool urlGiven = false, help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i == 1 && Engine::DeepLinks::IsOwnLink(arg)) {
            Engine::DeepLinks::SetLaunchLink(arg);
        } else if ((arg == "--help" || arg == "-h" || arg == "--version") && argc == 2) {
            (arg == "--version" ? version : help) = true;
        } else if (arg == "--content-url" && !urlGiven) {
            if (i + 1 >= argc) return refuse("--content-url needs an address");
            std::string reason;
            const auto url = Charadix::SampleContent::CheckContentUrl(argv[++i], &reason);
            if (!url) return refuse("--content-url '" + std::string(argv[i]) + "': " + reason);
            options.contentUrl = *url;
            urlGiven = true;
        } else if (arg == "--headless" && !options.headless) {
            options.headless = true;
        } else if (arg == "--screenshot-tour" && options.tourFolder.empty()) {
            if (i + 1 >= argc || !*argv[i + 1]) return refuse("--screenshot-tour needs a folder");
            options.tourFolder = argv[++i];
        } else if (arg == "--fullscreen" && !options.fullscreen) {
            options.fullscreen = true;
        } else if (arg == Charadix::kFakeCameraFlag && !options.fakeCamera) {
            options.fakeCamera = true;
        } else if (arg == "--catalogue" && !options.catalogue) {
            options.catalogue = true;
        } else if (arg == "--play" && options.playDeck.empty()) {
            if (i + 1 >= argc || !*argv[i + 1]) return refuse("--play needs a deck");
            options.playDeck = argv[++i];
            if (!LooksLikeDeckId(options.playDeck))
                return refuse("--play '" + options.playDeck +
                              "': not a deck id (letters, digits, '.', '_' and '-')");
        } else if (arg == "--script" && options.scriptPath.empty()) {
            if (i + 1 >= argc || !*argv[i + 1]) return refuse("--script needs a file");
            options.scriptPath = argv[++i];
        } else if (arg == Charadix::DebugOptions::kRoundSecondsFlag && !options.roundSeconds) {
            if (i + 1 >= argc) return refuse("--round-seconds needs a number of seconds");
            std::string reason;
            options.roundSeconds = Charadix::DebugOptions::ParseRoundSeconds(argv[++i], &reason);
            if (!options.roundSeconds)
                return refuse("--round-seconds '" + std::string(argv[i]) + "': " + reason);
        } else if (arg == Charadix::DebugOptions::kDebugToolsFlag && !options.debugTools) {
            options.debugTools = true;
        } else if (arg == "--offline" && !options.offline) {
            options.offline = true;
        } else if (arg == "--no-internet" && options.noInternet.empty()) {
            if (i + 1 >= argc) return refuse("--no-internet needs retry or quit");
            options.noInternet = argv[++i];
            if (options.noInternet != "retry" && options.noInternet != "quit")
                return refuse("--no-internet '" + options.noInternet + "': retry or quit");
        } else {
            return refuse("unexpected argument '" + arg + "'");
        }
    }
    if (options.headless && options.catalogue)
        return refuse("--headless and --catalogue are two ways to run: one at a time");
    if (!options.noInternet.empty() && !options.catalogue)
        return refuse("--no-internet answers the catalogue's question: only with --catalogue");
    if (!options.playDeck.empty() != !options.scriptPath.empty())
        return refuse("--play and --script go together");
    if (!options.playDeck.empty() && !options.headless)
        return refuse("--play runs without a window: only with --headless");
    if (!options.tourFolder.empty() &&
        (options.catalogue || options.fullscreen || !options.playDeck.empty()))
        return refuse("--screenshot-tour is a run of its own: not with --catalogue, --fullscreen or --play");
    // A tour draws off screen: it needs no window.
    if (!options.tourFolder.empty()) options.headless = true;
    if (options.fullscreen && (options.headless || options.catalogue))
        return refuse("--fullscreen is for the game's window: not with --headless or --catalogue");
    if (options.fakeCamera && options.catalogue)
        return refuse("--fake-camera is for the game's rounds: not with --catalogue");
    if (options.roundSeconds && options.catalogue)
        return refuse("--round-seconds is for the game's rounds: not with --catalogue");
    if (options.debugTools && options.catalogue)
        return refuse("--debug-tools is for the game: not with --catalogue");
    if (version) {
        std::printf("charadix %s\n", CHARADIX_VERSION);
        return 0;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!Engine::DeepLinks::launchLink().empty())
        std::printf("launch link: %s\n", Engine::DeepLinks::launchLink().c_str());
    try {
        if (options.catalogue) return Run(options);
        return RunGame(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "charadix: %s\n", e.what());
        return 1;
    }
}
