// The game's own start with a full catalogue on disk: 50 decks made from the
// sample word lists (SampleContent::WithDeckCount), served over loopback by
// the embedded content server, and the start run by App::RunGame as
// `charadix --headless` runs it: the game's scene, the start-up, the
// application flow through the splash, the loading state and the login to
// the main menu, built and shown; then the menu's first frame drawn through
// the headless render device (SDL's software renderer, 1280 x 720), texts
// shaped with the game's fonts as in the window.
//
// A start is a process's business (a quit is final: the scene singletons
// give no instance after it), so every run here is this program started
// again in one of its child modes, the content server in process as
// `charadix` has it, on the port the caches know. Times run from the fork
// to the moment the child names (both read the same monotonic clock), so
// they hold the process's loading and its static set-up too.
//
// Every start is a second launch: the data folder already holds what a
// first start to the menu left (caches, versions, preferences, the unpacked
// decks, the first launch's notice seen), and the server answers the
// caches' checks with "unchanged"; a child that downloads a file fails.
//
// - BM_GameColdStart: the start's own work. Its frames run one after
//   another on the manual clock, a sixtieth of a second of game time each,
//   so the waits the flow holds on purpose (the splash's hold and fade, the
//   configuration downloads' start delays, the loading view sliding away)
//   cost frames instead of wall time; to the menu's first frame drawn.
//   Paired, in alternating order, against the content road alone (app/road,
//   as `charadix --catalogue` and the content road's benchmark run it) on
//   the same folder, to its catalogue and the preferences saved. Goals:
//   under 300 ms, and at most 3x the road (both on the means of the runs).
//   Beside them: the middle, fastest and slowest starts, the time to the
//   child's main(), the first frame's draw, the processes' processor time,
//   and the game time the start took (its fixed waits, and the frames run
//   while it waited on sockets).
// - BM_GameColdStartAtTheClocksPace: the same start with its frames at the
//   real clock's pace of 60 a second, exactly as `charadix --headless`: what
//   a player waits, the fixed waits included. No goal (the splash's hold
//   alone is a second).
// - BM_RecordedSessionPeakMemory: a whole session: the start, the menu, one
//   round of a deck played by a pose script and recorded with the
//   test-pattern camera into the MP4 writer, its results and the video
//   written (`charadix --headless --fake-camera --play DECK --script
//   FILE`). The child's peak resident size from wait4. Goal: at most 250 MB.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content/embedded_content.h"
#include "app/content/sample_content.h"
#include "app/game_run.h"
#include "app/identity.h"
#include "app/road/content_road.h"
#include "bench/ratio_reporter.h"
#include "bench/road_model.h"
#include "engine/core/log.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/net/http/curl_http_client.h"
#include "engine/net/http/web_requests.h"
#include "engine/scene/scene.h"
#include "engine/sdl/render_device.h"
#include "engine/system/application.h"
#include "engine/system/datetime.h"
#include "engine/system/player_prefs.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/registry/version_info.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/network_monitor.h"
#include "game/content/settings/content_settings.h"

namespace {

namespace fs = std::filesystem;
using Charadix::ContentRoad;
using Charadix::ContentSettings;
namespace SampleContent = Charadix::SampleContent;
using Clock = std::chrono::steady_clock;

// When this process's main() began: a child's loading and static set-up
// end there.
long long mainEnteredNs = 0;

constexpr std::size_t kDecks = 50;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWidth = 1280, kHeight = 720;
// Far above what a healthy loopback road takes; a run that needs it failed.
constexpr double kRoadLimitSeconds = 60.0;
// The deck the session plays.
constexpr const char* kSessionDeck = "Animals";

// The child modes: this program with the mode, the served folder, the data
// folder, the port and the descriptor its result line goes to.
constexpr const char* kRoadChild = "--road-alone-child";
constexpr const char* kStartChild = "--game-start-child";
constexpr const char* kPacedChild = "--paced-start-child";
constexpr const char* kSessionChild = "--recorded-session-child";

// The session's poses: a card answered every two seconds, correct and pass
// in turn, for the whole of the deck's round.
std::string SessionScript() {
    std::string text = "0 upright\n";
    for (int second = 1; second < 60; second += 2)
        text += std::to_string(second) + (second % 4 == 1 ? " down\n" : " up\n") +
                std::to_string(second + 1) + " upright\n";
    return text;
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The monotonic clock in nanoseconds, the same in every process.
long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// The persistent data folder, and the preferences read from it.
void UseDataFolder(const fs::path& folder) {
    fs::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    Engine::PlayerPrefs::Reopen();
}

// GETs the server answered for files of its folder since it started:
// downloads, as opposed to the caches' HEAD checks and the status page that
// the time server and the network probe ask.
std::size_t FileDownloads(Engine::ContentServer& server) {
    std::size_t gets = 0;
    const fs::path folder = server.folder();
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_regular_file() && name != SampleContent::kStatusPath)
            gets += server.RequestCount("/" + name, "GET");
    }
    return gets;
}

// ---------------------------------------------------------------------------
// The children.

// The content server in process, on the port the caches know.
struct ChildContent {
    SampleContent::EmbeddedContentServer server;
    std::size_t downloads = 0;

    bool Start(const std::string& site, int port) {
        if (!server.Start(site, port) || server.port() != port) {
            std::fprintf(stderr, "the content server could not listen on port %d\n", port);
            return false;
        }
        ContentSettings::SetCurrent(SampleContent::PointedAt(ContentSettings{}, server.baseUrl()));
        return true;
    }
    void Stop() {
        if (!server.running()) return;
        downloads = FileDownloads(*server.server());
        server.Stop();
    }
};

// What the content road alone has beside it in a start: the scrambled store
// over the preferences, the game's local data and the "app" dispatcher,
// registered as `charadix --catalogue` registers them.
using Bench::RoadModel;

void WriteResult(int fd, const std::string& text) {
    if (write(fd, text.data(), text.size()) < 0) std::perror("result");
    close(fd);
}

// The content road alone, to its catalogue and the caches' dates saved,
// driven on the manual clock as fast as frames go. Result: the time it was
// done, the downloads, the time main() began.
int RoadChild(const std::string& site, const std::string& data, int port, int resultFd) {
    Engine::Debug::SetConsoleEcho(false);
    Engine::Time::UseManualClock();
    UseDataFolder(data);
    ChildContent content;
    if (!content.Start(site, port)) return 3;
    auto client = std::make_shared<Engine::CurlHttpClient>(Engine::WebRequests::DefaultSettings());
    Engine::WebRequests::SetClient(client);
    RoadModel model;
    ContentRoad::Outcome outcome;
    {
        ContentRoad road(model.gameData, &model.dispatcher, client, &model.components);
        outcome = road.Run(
            [&client] {
                client->WaitForActivity(5);
                Engine::FrameDriver::Step(kFrameSeconds);
            },
            kRoadLimitSeconds);
    }
    const std::string catalogue =
        Charadix::Catalogue(model.gameData, outcome.deckList.get(), Engine::DateTime::UtcNow());
    model.store->Synchronize();
    Engine::PlayerPrefs::Save();
    const long long done = NowNs();
    benchmark::DoNotOptimize(catalogue.data());
    // The client's kept-alive connections go before the server, which
    // would wait for them to time out.
    Engine::WebRequests::SetClient(nullptr);
    client.reset();
    content.Stop();
    if (!outcome.finished || !outcome.deckList || !outcome.decksLoaded) {
        std::fprintf(stderr, "the road did not finish\n");
        return 4;
    }
    if (outcome.playableDecks < static_cast<int>(kDecks)) {
        std::fprintf(stderr, "the road found %d decks playable\n", outcome.playableDecks);
        return 4;
    }
    WriteResult(resultFd, std::to_string(done) + " " + std::to_string(content.downloads) + " " +
                              std::to_string(mainEnteredNs) + "\n");
    return 0;
}

// The game's start to its menu and the menu's first frame drawn; `fixed`:
// frames of a sixtieth of a second on the manual clock, else at the real
// clock's pace. Result: the time the frame was drawn, the downloads, the
// time main() began, the game seconds from the scene built to the menu
// shown, the draw commands and the draw's milliseconds.
int StartChild(const std::string& site, const std::string& data, int port, int resultFd, bool fixed) {
    Engine::Debug::SetConsoleEcho(false);
    if (fixed) Engine::Time::UseManualClock();
    Engine::ShapingTextMetrics::Install();
    Engine::Screen::SetResolution(kWidth, kHeight);
    UseDataFolder(data);
    ChildContent content;
    Charadix::App::GameRunOptions run;
    run.fixedFrameSeconds = fixed ? kFrameSeconds : 0.0f;
    run.startContent = [&](std::string& problem) {
        if (!content.Start(site, port)) problem = "no content server";
        return std::string("content: ") + content.server.baseUrl();
    };
    run.stopContent = [&content] { content.Stop(); };
    long long drawn = 0;
    double gameSeconds = 0, drawMs = 0;
    std::size_t commands = 0;
    const double began = Engine::Time::realtimeSinceStartupAsDouble();
    run.onMenuShown = [&] {
        gameSeconds = Engine::Time::realtimeSinceStartupAsDouble() - began;
        const auto drawing = Clock::now();
        auto device = Engine::RenderDevice::CreateHeadless(kWidth, kHeight);
        if (!device) return;
        Engine::Canvas::ForceUpdateCanvases();
        device->BeginFrame(Engine::SceneRenderer::ClearColor());
        Engine::DrawList list;
        Engine::SceneRenderer::BuildDrawList(list);
        device->Draw(list);
        commands = list.commands.size();
        drawn = NowNs();
        drawMs = Since(drawing) * 1000.0;
    };
    if (const int rc = Charadix::App::RunGame(run)) return 10 + rc;
    if (commands == 0) {
        std::fprintf(stderr, "the menu's first frame drew nothing\n");
        return 5;
    }
    std::ostringstream result;
    result << drawn << ' ' << content.downloads << ' ' << mainEnteredNs << ' ' << gameSeconds << ' '
           << commands << ' ' << drawMs << '\n';
    WriteResult(resultFd, result.str());
    return 0;
}

// The session with its recorded round. Result: the video's size in MB.
int SessionChild(const std::string& site, const std::string& data, int port, int resultFd) {
    Engine::Debug::SetConsoleEcho(false);
    UseDataFolder(data);
    ChildContent content;
    Charadix::App::GameRunOptions run;
    run.fakeCamera = true;
    run.playDeck = kSessionDeck;
    std::string error;
    run.script = Charadix::PlayScript::Parse(SessionScript(), &error);
    if (!run.script) {
        std::fprintf(stderr, "the session's script: %s\n", error.c_str());
        return 3;
    }
    run.startContent = [&](std::string& problem) {
        if (!content.Start(site, port)) problem = "no content server";
        return std::string("content: ") + content.server.baseUrl();
    };
    run.stopContent = [&content] { content.Stop(); };
    if (const int rc = Charadix::App::RunGame(run)) return 10 + rc;
    // The round's video, written by the recorder into the data folder.
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().extension() == ".mp4") bytes = std::max(bytes, entry.file_size());
    if (bytes == 0) {
        std::fprintf(stderr, "the session's round left no video\n");
        return 5;
    }
    WriteResult(resultFd, std::to_string(double(bytes) / (1 << 20)) + "\n");
    return 0;
}

// ---------------------------------------------------------------------------
// The benchmarks.

// A child's run: its result line's fields, the time of the fork, its peak
// resident size, its whole life and the processor time it took in it (all
// its threads, user and system).
struct ChildRun {
    std::vector<double> fields;
    long long forkedNs = 0;
    double peakMb = 0, lifeMs = 0, cpuMs = 0;
    bool ok = false;
};

ChildRun RunChild(const std::string& mode, const fs::path& site, const fs::path& data, int port) {
    ChildRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string portText = std::to_string(port), resultFd = std::to_string(pipeFds[1]);
    const char* argv[] = {self.c_str(), mode.c_str(), site.c_str(), data.c_str(),
                          portText.c_str(), resultFd.c_str(), nullptr};
    run.forkedNs = NowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        // The game says every step and state on its standard output.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
        execv(self.c_str(), const_cast<char* const*>(argv));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    char chunk[256];
    for (ssize_t got; (got = read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        out.append(chunk, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
    run.lifeMs = double(NowNs() - run.forkedNs) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the child %s ended with status %d\n", mode.c_str(), status);
        return run;
    }
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    std::istringstream fields(out);
    for (double value; fields >> value;) run.fields.push_back(value);
    run.ok = !run.fields.empty();
    return run;
}

// Milliseconds from the fork to the time a child's result names first.
double ForkToResultMs(const ChildRun& run) {
    return (run.fields.at(0) - double(run.forkedNs)) / 1e6;
}
// Milliseconds from the fork to the child's main().
double ForkToMainMs(const ChildRun& run) {
    return (run.fields.at(2) - double(run.forkedNs)) / 1e6;
}

// Everything the benchmarks share, made once: the served tree with 50
// decks, a port for it, and a data folder a first start to the menu filled.
struct Setup {
    fs::path root, site, warm;
    int port = 0;
    double generateSeconds = 0, firstStartSeconds = 0;
    std::string error;

    Setup() {
        try {
            Make();
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    ~Setup() {
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }

    // A copy of the warm folder, for a child that changes what it finds
    // (a played round stores its deck's card order and its video).
    fs::path CopyOfWarm(const std::string& name) const {
        const fs::path copy = root / name;
        fs::remove_all(copy);
        fs::copy(warm, copy, fs::copy_options::recursive);
        return copy;
    }

    void Make() {
        std::string pattern = (fs::temp_directory_path() / "charadix-start-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        root = pattern;
        site = root / "site";
        warm = root / "warm";

        const auto generating = Clock::now();
        const SampleContent::Sources sources = SampleContent::WithDeckCount(
            SampleContent::LoadSources(Charadix::ProductIdentity().sourceContentFolder + "/src"),
            kDecks);
        SampleContent::WriteTree(SampleContent::Generate(sources, ContentSettings{}), site.string());
        generateSeconds = Since(generating);
        {
            // A free port, which every child then serves on.
            SampleContent::EmbeddedContentServer probe;
            std::string reason;
            if (!probe.Start(site.string(), 0, &reason)) throw std::runtime_error(reason);
            port = probe.port();
            probe.Stop();
        }

        // The first start downloads everything and sees the first launch's
        // notice; the second must find everything on disk, and so must the
        // road alone.
        const auto first = Clock::now();
        if (!RunChild(kStartChild, site, warm, port).ok)
            throw std::runtime_error("the first start failed");
        firstStartSeconds = Since(first);
        const ChildRun second = RunChild(kStartChild, site, warm, port);
        if (!second.ok) throw std::runtime_error("the second start failed");
        if (second.fields.at(1) > 0)
            throw std::runtime_error("a second start downloaded " +
                                     std::to_string(int(second.fields[1])) + " files");
        const ChildRun road = RunChild(kRoadChild, site, warm, port);
        if (!road.ok) throw std::runtime_error("the road alone failed");
        if (road.fields.at(1) > 0)
            throw std::runtime_error("the road alone downloaded " +
                                     std::to_string(int(road.fields[1])) + " files");
    }
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool Ready(benchmark::State& state, const Setup& s) {
    if (s.error.empty()) return true;
    state.SkipWithError(s.error.c_str());
    return false;
}

void BM_GameColdStart(benchmark::State& state) {
    const Setup& s = TheSetup();
    if (!Ready(state, s)) return;
    double roadMs = 0, gameMs = 0, gameSeconds = 0, drawMs = 0, commands = 0, peakMb = 0;
    double roadLifeMs = 0, gameLifeMs = 0, toMainMs = 0, roadCpuMs = 0, gameCpuMs = 0;
    std::vector<double> roadEach, gameEach;
    std::string problem;
    bool roadFirst = true;
    const auto road = [&] {
        const ChildRun run = RunChild(kRoadChild, s.site, s.warm, s.port);
        if (!run.ok || run.fields.at(1) > 0) {
            problem = "the road alone failed or downloaded";
            return;
        }
        roadMs += ForkToResultMs(run);
        roadEach.push_back(ForkToResultMs(run));
        roadLifeMs += run.lifeMs;
        roadCpuMs += run.cpuMs;
    };
    const auto game = [&] {
        const ChildRun run = RunChild(kStartChild, s.site, s.warm, s.port);
        if (!run.ok || run.fields.at(1) > 0) {
            problem = "the game's start failed or downloaded";
            return;
        }
        gameMs += ForkToResultMs(run);
        gameEach.push_back(ForkToResultMs(run));
        gameLifeMs += run.lifeMs;
        gameCpuMs += run.cpuMs;
        toMainMs += ForkToMainMs(run);
        gameSeconds += run.fields.at(3);
        commands = run.fields.at(4);
        drawMs += run.fields.at(5);
        peakMb = std::max(peakMb, run.peakMb);
    };
    // Whichever runs second runs on a warmer page cache: the order
    // alternates.
    for (auto _ : state) {
        if (roadFirst) {
            road();
            game();
        } else {
            game();
            road();
        }
        roadFirst = !roadFirst;
        if (!problem.empty()) break;
    }
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const double runs = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["baseline_ns"] = roadMs * 1e6 / runs;
    state.counters["subject_ns"] = gameMs * 1e6 / runs;
    state.counters["ratio"] = roadMs > 0 ? gameMs / roadMs : 0;
    state.counters["subject_ms"] = gameMs / runs;
    state.counters["baseline_ms"] = roadMs / runs;
    // The middle and the fastest start of each kind, and the slowest game
    // start: a start often waits seconds on the content server.
    state.counters["median_subject_ms"] = Median(gameEach);
    state.counters["median_baseline_ms"] = Median(roadEach);
    state.counters["slowest_subject_ms"] = *std::max_element(gameEach.begin(), gameEach.end());
    state.counters["fastest_subject_ms"] = *std::min_element(gameEach.begin(), gameEach.end());
    state.counters["fastest_baseline_ms"] = *std::min_element(roadEach.begin(), roadEach.end());
    state.counters["game_process_ms"] = gameLifeMs / runs;
    state.counters["road_process_ms"] = roadLifeMs / runs;
    state.counters["game_process_cpu_ms"] = gameCpuMs / runs;
    state.counters["road_process_cpu_ms"] = roadCpuMs / runs;
    state.counters["fork_to_main_ms"] = toMainMs / runs;
    state.counters["first_draw_ms"] = drawMs / runs;
    state.counters["draw_commands"] = commands;
    state.counters["game_s_to_menu"] = gameSeconds / runs;
    state.counters["peak_rss_mb"] = peakMb;
    state.counters["generate_s"] = s.generateSeconds;
    state.counters["first_start_s"] = s.firstStartSeconds;
}
// An even number of pairs: each order as often.
BENCHMARK(BM_GameColdStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
const bool kGameColdStart = BenchSupport::Paired(
    "BM_GameColdStart",
    {"the game's start to its menu drawn, 50 decks on disk / the content road alone", 3});

void BM_GameColdStartAtTheClocksPace(benchmark::State& state) {
    const Setup& s = TheSetup();
    if (!Ready(state, s)) return;
    double ms = 0, gameSeconds = 0, peakMb = 0;
    for (auto _ : state) {
        const ChildRun run = RunChild(kPacedChild, s.site, s.warm, s.port);
        if (!run.ok || run.fields.at(1) > 0) {
            state.SkipWithError("the start at the clock's pace failed or downloaded");
            return;
        }
        ms += ForkToResultMs(run);
        gameSeconds += run.fields.at(3);
        peakMb = std::max(peakMb, run.peakMb);
    }
    const double runs = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["start_to_menu_ms"] = ms / runs;
    state.counters["game_s_to_menu"] = gameSeconds / runs;
    state.counters["peak_rss_mb"] = peakMb;
}
BENCHMARK(BM_GameColdStartAtTheClocksPace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_RecordedSessionPeakMemory(benchmark::State& state) {
    const Setup& s = TheSetup();
    if (!Ready(state, s)) return;
    double peakMb = 0, videoMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = s.CopyOfWarm("session");
        state.ResumeTiming();
        const ChildRun run = RunChild(kSessionChild, s.site, data, s.port);
        if (!run.ok) {
            state.SkipWithError("the recorded session failed");
            return;
        }
        peakMb = std::max(peakMb, run.peakMb);
        videoMb = run.fields.at(0);
    }
    state.counters["peak_rss_mb"] = peakMb;
    state.counters["video_mb"] = videoMb;
}
BENCHMARK(BM_RecordedSessionPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    mainEnteredNs = NowNs();
    // As `charadix` starts: decks that ask for a minimal app version read this one.
    Charadix::SetProductIdentity();
    const auto identity = Charadix::ProductIdentity();
    Tavrix::VersionInfo::RegisterVersionInfoAsset(identity.version, "", identity.bundleIdentifier);
    const std::string mode = argc == 6 ? argv[1] : "";
    if (mode == kRoadChild || mode == kStartChild || mode == kPacedChild || mode == kSessionChild) {
        // The benchmarks register in RunReported; a child as `charadix` does.
        BenchSupport::RegisterLinkedLibraries();
        const int port = std::atoi(argv[4]), fd = std::atoi(argv[5]);
        if (mode == kRoadChild) return RoadChild(argv[2], argv[3], port, fd);
        if (mode == kStartChild) return StartChild(argv[2], argv[3], port, fd, true);
        if (mode == kPacedChild) return StartChild(argv[2], argv[3], port, fd, false);
        return SessionChild(argv[2], argv[3], port, fd);
    }
    return BenchSupport::RunWithRatiosAndGoals(
        argc, argv,
        {{"BM_GameColdStart", "subject_ms",
          "goal the game's start to its menu drawn, 50 decks on disk, apart from its fixed waits: "
          "%.1f ms (goal: under 300 ms; %s)\n",
          [](double ms) { return ms < 300.0; }},
         {"BM_RecordedSessionPeakMemory", "peak_rss_mb",
          "goal peak memory of a session with a recorded round: %.1f MB (goal: at most 250 MB; %s)\n",
          [](double mb) { return mb <= 250.0; }}});
}
