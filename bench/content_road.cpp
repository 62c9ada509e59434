// The content road at the size of a full catalogue: 50 decks made from the
// sample word lists (SampleContent::WithDeckCount), served over loopback by
// the embedded content server, the road run as `charadix` runs it and driven
// on the manual clock as fast as frames can go (no sleeps; between frames
// the road waits only on its sockets).
//
// - BM_ColdStart: a second launch. The data folder already holds the
//   caches, the versions file, the preferences and the 50 unpacked decks,
//   and the server answers the caches' HEAD checks with "unchanged", so no
//   deck and no document is downloaded. Timed from reopening the
//   preferences and creating the road to the catalogue text and the
//   preferences saved, against the work such a start cannot skip: reading
//   every file the road reads (found by watching the folder with inotify
//   during a run) and decoding the decks' covers with libpng on as many
//   threads as the process has cores. Goals: at most 1.5x that, and under
//   300 ms.
// - BM_FirstDownload: a first launch. The whole road from an empty data
//   folder, against fetching the same 50 zips with libcurl, four at a time
//   as the deck loading does, unpacking each with libzip as it arrives,
//   decoding the covers on as many threads as the process has cores, and
//   one syncfs at the end. Goal: at most 1.5x.
// Each run of BM_ColdStart starts from a copy of the warm folder as the
// set-up left it; before each timed block of BM_FirstDownload the folder
// that side writes into is emptied. Both then sync the file system, out of
// any side's time, so no side pays for the writes of the one before.
// - BM_CatalogueProcess: a user's second launch, the whole `charadix
//   --catalogue` process from the fork to its exit on a copy of the warm
//   folder, against the road of BM_ColdStart in this process on another
//   copy. Goal: at most 2x.
// - BM_ColdStartPeakMemory: the cold start in a fresh process (this
//   program run again in its child mode, with the content server in
//   process as `charadix` has it), its peak resident size read from
//   getrusage(RUSAGE_CHILDREN). Goal: at most 150 MB.

#include "app/road/content_road.h"

#include <benchmark/benchmark.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content/embedded_content.h"
#include "app/content/sample_content.h"
#include "app/identity.h"
#include "bench/baselines/content_road.h"
#include "bench/ratio_reporter.h"
#include "bench/road_model.h"
#include "engine/core/log.h"
#include "engine/net/http/curl_http_client.h"
#include "engine/net/http/web_requests.h"
#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "engine/system/datetime.h"
#include "engine/system/player_prefs.h"
#include "engine/system/time.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/registry/version_info.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/content/decks/deck_data.h"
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

constexpr std::size_t kDecks = 50;
// Far above what a healthy loopback run takes; a run that needs it failed.
constexpr double kRoadLimitSeconds = 60.0;
// The deck loading's downloads in flight at once.
constexpr std::size_t kParallelDownloads = 4;
constexpr const char* kChildFlag = "--cold-start-child";

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The persistent data folder the game reads, switched as a new process
// would find it: the preferences are read again from the folder.
void UseDataFolder(const fs::path& folder) {
    fs::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    Engine::PlayerPrefs::Reopen();
}

// What one start has besides the road: the scrambled store over the
// preferences, the game's local data and the "app" dispatcher, registered
// as `charadix` registers them.
using Bench::RoadModel;

struct RoadRun {
    ContentRoad::Outcome outcome;
    std::string catalogue;
    // Wall time from the road's creation to the end of its configuration
    // part (the last command before the decks).
    double configSeconds = 0;
    // The decoded covers the decks keep, RGBA.
    double coverMb = 0;
};

// Resident size of this process now, from /proc/self/statm.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// One start's road with a fresh game model, to the catalogue; the caches'
// dates are saved as `charadix` saves them at its end.
RoadRun RunRoad(const std::shared_ptr<Engine::CurlHttpClient>& client) {
    Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Unset);
    RoadModel model;
    RoadRun run;
    const auto started = Clock::now();
    {
        ContentRoad road(model.gameData, &model.dispatcher, client, &model.components);
        run.outcome = road.Run(
            [&client] {
                client->WaitForActivity(5);
                Engine::FrameDriver::Step(1.0f / 60.0f);
            },
            kRoadLimitSeconds,
            [&](float, const std::string& step) {
                if (step == "checking for new decks") run.configSeconds = Since(started);
            });
    }
    run.catalogue =
        Charadix::Catalogue(model.gameData, run.outcome.deckList.get(), Engine::DateTime::UtcNow());
    if (run.outcome.deckList)
        for (const auto& deck : run.outcome.deckList->allDecks())
            if (auto data = model.gameData.GetDeckData(deck->deckId);
                data && data->cover && data->cover->activeTexture2D())
                run.coverMb += 4.0 * data->cover->activeTexture2D()->width() *
                               data->cover->activeTexture2D()->height() / (1 << 20);
    model.store->Synchronize();
    Engine::PlayerPrefs::Save();
    return run;
}

// How many decks the catalogue's first line calls playable.
int Playable(const std::string& catalogue) {
    const auto comma = catalogue.find(" decks in the deck list, ");
    if (comma == std::string::npos) return 0;
    return std::atoi(catalogue.c_str() + comma + std::string(" decks in the deck list, ").size());
}

// GETs the server answered for files of its folder since its counts were
// reset: downloads, as opposed to the caches' HEAD checks and the status
// page that the time server and the network probe ask.
std::size_t FileDownloads(Engine::ContentServer& server) {
    std::size_t gets = 0;
    const fs::path folder = server.folder();
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_regular_file() && name != Charadix::SampleContent::kStatusPath)
            gets += server.RequestCount("/" + name, "GET");
    }
    return gets;
}

// What is wrong with a run: it must end with every command done, the decks
// loaded, at least the 50 generated decks playable and, where given, the
// same catalogue as the first start. `downloads` is the number of files the
// server sent; a second start (secondStart) must have sent none.
std::string Problem(const RoadRun& run, bool secondStart, std::size_t downloads,
                    const std::string& expectedCatalogue = {}) {
    if (!run.outcome.finished) return "the road did not finish";
    if (!run.outcome.deckList) return "the road had no deck list";
    if (!run.outcome.decksLoaded) return "the decks did not load";
    if (run.outcome.Failed() > 0) return "a configuration download failed";
    if (secondStart && downloads > 0)
        return "a second start downloaded " + std::to_string(downloads) + " files";
    if (Playable(run.catalogue) < static_cast<int>(kDecks))
        return "fewer decks than generated are playable:\n" + run.catalogue;
    if (!expectedCatalogue.empty() && run.catalogue != expectedCatalogue)
        return "the catalogue differs from the first start's:\n" + run.catalogue;
    return {};
}

// The files read in a folder tree while `action` runs, each once, in the
// order first read: every file opened for reading (and closed unchanged).
std::vector<fs::path> FilesReadDuring(const fs::path& folder, const std::function<void()>& action) {
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) throw std::runtime_error("inotify is not available");
    std::map<int, fs::path> watched;
    const auto watch = [&](const fs::path& dir) {
        const int wd = inotify_add_watch(fd, dir.c_str(), IN_CLOSE_NOWRITE | IN_ONLYDIR);
        if (wd >= 0) watched[wd] = dir;
    };
    watch(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_directory()) watch(entry.path());
    action();
    std::vector<fs::path> files;
    std::set<fs::path> seen;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) throw std::runtime_error("inotify queue overflow");
            if ((event->mask & IN_ISDIR) || event->len == 0) continue;
            const auto dir = watched.find(event->wd);
            if (dir == watched.end()) continue;
            const fs::path file = dir->second / event->name;
            std::error_code error;
            if (fs::is_regular_file(file, error) && seen.insert(file).second) files.push_back(file);
        }
    }
    close(fd);
    return files;
}

// Flushes what is still being written back in the file system holding
// `folder`, out of any side's time.
void SyncFileSystem(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    syncfs(fd);
    close(fd);
}

// Everything the benchmarks share, made once: the served tree with 50
// decks, the server, a warm data folder for the second launches and the
// list of files a second launch reads.
struct Setup {
    fs::path root, site, warm, pristine, fresh, unpacked;
    std::unique_ptr<SampleContent::EmbeddedContentServer> server;
    int port = 0;
    std::shared_ptr<Engine::CurlHttpClient> client;
    RoadBaselines::PlainDownload plainDownload;
    // The cover decoding's threads on both baselines.
    unsigned decodeThreads = RoadBaselines::UsableCores();
    std::vector<std::string> zipUrls;
    std::vector<fs::path> readByColdStart;
    std::uint64_t coldStartBytes = 0;
    // What the first start's catalogue said; every later start must say it.
    std::string catalogue;
    double generateSeconds = 0;
    std::string error;

    Setup() {
        try {
            Make();
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    ~Setup() {
        Engine::WebRequests::SetClient(nullptr);
        client.reset();
        if (server) server->Stop();
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }

    void StartServer() {
        if (server && server->running()) return;
        server = std::make_unique<SampleContent::EmbeddedContentServer>();
        std::string reason;
        if (!server->Start(site.string(), port, &reason)) throw std::runtime_error(reason);
        if (port != 0 && server->port() != port)
            throw std::runtime_error("the content server could not have its port back");
        port = server->port();
        ContentSettings::SetCurrent(SampleContent::PointedAt(ContentSettings{}, server->baseUrl()));
    }
    // A start on the warm folder; what was wrong with it.
    std::string SecondStart() {
        UseDataFolder(warm);
        server->server()->ResetCounts();
        const RoadRun run = RunRoad(client);
        return Problem(run, true, FileDownloads(*server->server()), catalogue);
    }
    void StopServer() {
        if (server) server->Stop();
    }

    void Make() {
        Engine::Debug::SetConsoleEcho(false);
        Engine::Scene::ResetForTests();
        Engine::Time::UseManualClock();
        std::string pattern = (fs::temp_directory_path() / "charadix-road-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        root = pattern;
        site = root / "site";
        warm = root / "warm";
        fresh = root / "fresh";
        unpacked = root / "unpacked";
        pristine = root / "pristine";

        const auto generating = Clock::now();
        // Only decks a player here is offered are copied: a hidden deck's
        // copies would be downloaded but never playable, so 50 zips would
        // not make 50 playable decks.
        SampleContent::Sources offered =
            SampleContent::LoadSources(Charadix::ProductIdentity().sourceContentFolder + "/src");
        std::erase_if(offered.decks, [](const auto& deck) { return deck.section == "hidden"; });
        const SampleContent::Sources sources = SampleContent::WithDeckCount(offered, kDecks);
        const ContentSettings settings{};
        SampleContent::WriteTree(SampleContent::Generate(sources, settings), site.string());
        generateSeconds = Since(generating);

        StartServer();
        client = std::make_shared<Engine::CurlHttpClient>(Engine::WebRequests::DefaultSettings());
        Engine::WebRequests::SetClient(client);
        for (const auto& deck : sources.decks)
            if (deck.hasZip)
                zipUrls.push_back(server->baseUrl() +
                                  SampleContent::DeckZipPath(settings, deck.shortId));

        // The first start fills the warm folder; the second must find
        // everything there, downloading nothing; the third is watched for
        // the files such a start reads.
        UseDataFolder(warm);
        const RoadRun first = RunRoad(client);
        if (auto problem = Problem(first, false, 0); !problem.empty())
            throw std::runtime_error("first start: " + problem);
        catalogue = first.catalogue;
        UseDataFolder(warm);
        if (auto problem = SecondStart(); !problem.empty())
            throw std::runtime_error("second start: " + problem);
        readByColdStart = FilesReadDuring(warm, [this] {
            if (auto problem = SecondStart(); !problem.empty())
                throw std::runtime_error("third start: " + problem);
        });
        coldStartBytes = RoadBaselines::ReadFiles(readByColdStart).bytes;
        fs::copy(warm, pristine, fs::copy_options::recursive);
    }

    // The warm folder as the set-up left it, whatever a start changed in it.
    void RestoreWarm() {
        fs::remove_all(warm);
        fs::copy(pristine, warm, fs::copy_options::recursive);
        SyncFileSystem(root);
    }
    // An empty folder, with what its previous run wrote gone to the disk.
    void Empty(const fs::path& folder) {
        fs::remove_all(folder);
        SyncFileSystem(root);
    }
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// The set-up made, and the server up on its port.
bool Ready(benchmark::State& state, Setup& s) {
    std::string error = s.error;
    try {
        if (error.empty()) s.StartServer();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (error.empty()) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_ColdStart(benchmark::State& state) {
    Setup& s = TheSetup();
    if (!Ready(state, s)) return;
    s.server->server()->ResetCounts();
    std::string problem;
    double configSeconds = 0, frames = 0;
    std::size_t covers = 0;
    // Each repetition starts from the folder the set-up left. Between the
    // blocks a start rewrites only its preferences and its caches' dates,
    // which the next start reads as it would on a user's machine.
    s.RestoreWarm();
    BenchSupport::TimePaired(
        state, 1,
        [&] {
            const auto read = RoadBaselines::ReadFilesDecodingCovers(s.readByColdStart, s.decodeThreads);
            if (!read.ok && problem.empty()) problem = "the baseline could not read or decode";
            covers = read.covers;
        },
        [&] {
            UseDataFolder(s.warm);
            const RoadRun run = RunRoad(s.client);
            if (problem.empty()) problem = Problem(run, false, 0, s.catalogue);
            configSeconds += run.configSeconds;
            frames += run.outcome.frames;
        });
    // Counted over all the starts, out of their time.
    if (const std::size_t sent = FileDownloads(*s.server->server()); sent > 0 && problem.empty())
        problem = "the second starts downloaded " + std::to_string(sent) + " files";
    if (covers < kDecks && problem.empty())
        problem = "the baseline decoded " + std::to_string(covers) + " covers";
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    state.counters["subject_ms"] = state.counters["subject_ns"] / 1e6;
    state.counters["baseline_ms"] = state.counters["baseline_ns"] / 1e6;
    const double runs = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["config_ms"] = configSeconds * 1000.0 / runs;
    state.counters["frames"] = frames / runs;
    state.counters["files_read"] = double(s.readByColdStart.size());
    state.counters["mb_read"] = double(s.coldStartBytes) / (1 << 20);
    state.counters["covers"] = double(covers);
    state.counters["decode_threads"] = double(s.decodeThreads);
    state.counters["deck_zips"] = double(s.zipUrls.size());
    state.counters["playable"] = double(Playable(s.catalogue));
    state.counters["generate_s"] = s.generateSeconds;
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->UseRealTime();
const bool kColdStart = BenchSupport::Paired(
    "BM_ColdStart",
    {"second start to the catalogue, 50 decks on disk / reading its files and decoding the "
     "covers with libpng on the same cores",
     1.5});

void BM_FirstDownload(benchmark::State& state) {
    Setup& s = TheSetup();
    if (!Ready(state, s)) return;
    std::string problem;
    std::size_t gets = 0, covers = 0;
    std::uint64_t zipBytes = 0;
    double configSeconds = 0, frames = 0;
    BenchSupport::PairedOptions options;
    options.beforeBaseline = [&s] { s.Empty(s.unpacked); };
    options.beforeSubject = [&s] { s.Empty(s.fresh); };
    BenchSupport::TimePaired(
        state, 1,
        [&] {
            const auto download =
                s.plainDownload.Run(s.zipUrls, kParallelDownloads, s.unpacked, s.decodeThreads);
            if (!download.problem.empty() && problem.empty())
                problem = "the plain download: " + download.problem;
            zipBytes = download.zipBytes;
            covers = download.covers;
        },
        [&] {
            UseDataFolder(s.fresh);
            const RoadRun run = RunRoad(s.client);
            if (problem.empty()) problem = Problem(run, false, 0, s.catalogue);
            gets = run.outcome.requests.gets;
            configSeconds += run.configSeconds;
            frames += run.outcome.frames;
        },
        options);
    if (covers < kDecks && problem.empty())
        problem = "the plain download decoded " + std::to_string(covers) + " covers";
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    state.counters["subject_ms"] = state.counters["subject_ns"] / 1e6;
    state.counters["baseline_ms"] = state.counters["baseline_ns"] / 1e6;
    state.counters["get_requests"] = double(gets);
    // The road's configuration part, and its frames, per run.
    const double runs = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["config_ms"] = configSeconds * 1000.0 / runs;
    state.counters["frames"] = frames / runs;
    state.counters["zip_mb"] = double(zipBytes) / (1 << 20);
    state.counters["covers"] = double(covers);
    state.counters["decode_threads"] = double(s.decodeThreads);
}
BENCHMARK(BM_FirstDownload)->Unit(benchmark::kMillisecond)->UseRealTime();
const bool kFirstDownload = BenchSupport::Paired(
    "BM_FirstDownload",
    {"first download of 50 decks over loopback / the same zips fetched with libcurl, unpacked "
     "with libzip, the covers decoded, one syncfs",
     1.5});

// What the child says of its start: its own road time in milliseconds
// (negative when it failed), its resident size at rest before the road, and
// the decoded covers its decks keep.
struct ChildStart {
    double roadMs = -1, restMb = 0, coverMb = 0;
};

// Runs this program in its child mode on the warm folder.
ChildStart RunColdStartChild(Setup& s) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string port = std::to_string(s.port);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        const char* argv[] = {self.c_str(),   kChildFlag,   s.site.c_str(),
                              s.warm.c_str(), port.c_str(), nullptr};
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
    ChildStart start;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the cold-start child ended with status %d\n", status);
        return start;
    }
    if (std::sscanf(out.c_str(), "%lf %lf %lf", &start.roadMs, &start.restMb, &start.coverMb) != 3)
        start.roadMs = -1;
    return start;
}

void BM_ColdStartPeakMemory(benchmark::State& state) {
    Setup& s = TheSetup();
    if (!Ready(state, s)) return;
    // The child serves the content itself, on the port the caches know.
    s.StopServer();
    double roadMs = 0, restMb = 0, coverMb = 0;
    for (auto _ : state) {
        const ChildStart start = RunColdStartChild(s);
        if (start.roadMs < 0) {
            state.SkipWithError("the cold start in a child process failed");
            break;
        }
        roadMs += start.roadMs;
        restMb = std::max(restMb, start.restMb);
        coverMb = start.coverMb;
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["child_road_ms"] =
        roadMs / double(std::max<std::int64_t>(state.iterations(), 1));
    // What the peak is made of: the program at rest before its road (its
    // libraries, the content server, the static set-up) and the covers the
    // decks keep; the rest is the road's passing work and the decoding
    // threads' own arenas and stacks.
    state.counters["rest_mb"] = restMb;
    state.counters["covers_mb"] = coverMb;
    state.counters["peak_over_rest_and_covers"] =
        restMb + coverMb > 0 ? state.counters["peak_rss_mb"] / (restMb + coverMb) : 0;
    // The next benchmark serves it again (Ready).
}
BENCHMARK(BM_ColdStartPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// `charadix --catalogue` itself, a process of its own from the fork, on a
// data folder that is a copy of the warm one ($XDG_DATA_HOME/charadix),
// asking the set-up's server as the caches know it; its output goes
// nowhere. False when it did not end well.
bool RunCatalogueProcess(const Setup& s, const fs::path& xdgData, const fs::path& xdgConfig) {
    const std::string url = s.server->baseUrl();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        setenv("XDG_DATA_HOME", xdgData.c_str(), 1);
        // No settings of the user running the benchmark.
        setenv("XDG_CONFIG_HOME", xdgConfig.c_str(), 1);
        execl(CHARADIX_EXECUTABLE, CHARADIX_EXECUTABLE, "--catalogue", "--content-url", url.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A user's second launch of `charadix` to its printed catalogue, the whole
// process, against the in-process road of BM_ColdStart on a copy of the
// same folder, paired in alternating order.
void BM_CatalogueProcess(benchmark::State& state) {
    Setup& s = TheSetup();
    if (!Ready(state, s)) return;
    const fs::path xdgData = s.root / "xdg-data", xdgConfig = s.root / "xdg-config";
    const fs::path folder = xdgData / "charadix";
    std::string problem;
    BenchSupport::PairedOptions options;
    options.beforeBaseline = [&s] { s.RestoreWarm(); };
    options.beforeSubject = [&] {
        fs::remove_all(folder);
        fs::create_directories(xdgConfig);
        fs::create_directories(xdgData);
        fs::copy(s.pristine, folder, fs::copy_options::recursive);
        SyncFileSystem(s.root);
    };
    s.server->server()->ResetCounts();
    BenchSupport::TimePaired(
        state, 1,
        [&] {
            UseDataFolder(s.warm);
            const RoadRun run = RunRoad(s.client);
            if (problem.empty()) problem = Problem(run, false, 0, s.catalogue);
        },
        [&] {
            if (!RunCatalogueProcess(s, xdgData, xdgConfig) && problem.empty())
                problem = "charadix --catalogue did not end with status 0";
        },
        options);
    if (const std::size_t sent = FileDownloads(*s.server->server()); sent > 0 && problem.empty())
        problem = "the launches downloaded " + std::to_string(sent) + " files";
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    state.counters["subject_ms"] = state.counters["subject_ns"] / 1e6;
    state.counters["baseline_ms"] = state.counters["baseline_ns"] / 1e6;
}
BENCHMARK(BM_CatalogueProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
const bool kCatalogueProcess = BenchSupport::Paired(
    "BM_CatalogueProcess",
    {"second launch of charadix --catalogue, the whole process / the same road in process on "
     "the same folder",
     2.0});

// The child: a second launch in a process of its own, as `charadix` makes
// it (the content server in process), printing the road's milliseconds.
int ColdStartChild(const std::string& site, const std::string& data, int port) {
    Engine::Debug::SetConsoleEcho(false);
    Engine::Time::UseManualClock();
    const auto started = Clock::now();
    UseDataFolder(data);
    SampleContent::EmbeddedContentServer server;
    if (!server.Start(site, port) || server.port() != port) {
        std::fprintf(stderr, "the content server could not listen on port %d\n", port);
        return 3;
    }
    ContentSettings::SetCurrent(SampleContent::PointedAt(ContentSettings{}, server.baseUrl()));
    auto client = std::make_shared<Engine::CurlHttpClient>(Engine::WebRequests::DefaultSettings());
    Engine::WebRequests::SetClient(client);
    const double restMb = ResidentMb();
    const RoadRun run = RunRoad(client);
    const double ms = Since(started) * 1000.0;
    const std::string problem = Problem(run, true, FileDownloads(*server.server()));
    // The client's kept-alive connections go before the server, which
    // would wait for them to time out.
    Engine::WebRequests::SetClient(nullptr);
    client.reset();
    server.Stop();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 4;
    }
    std::printf("%.3f %.3f %.3f\n", ms, restMb, run.coverMb);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // As `charadix` starts: decks that ask for a minimal app version read this one.
    Charadix::SetProductIdentity();
    const auto identity = Charadix::ProductIdentity();
    Tavrix::VersionInfo::RegisterVersionInfoAsset(identity.version, "", identity.bundleIdentifier);
    if (argc == 5 && std::string(argv[1]) == kChildFlag)
        return ColdStartChild(argv[2], argv[3], std::atoi(argv[4]));
    return BenchSupport::RunWithRatiosAndGoals(
        argc, argv,
        {{"BM_ColdStart", "subject_ms",
          "goal cold start to the catalogue, 50 decks on disk: %.1f ms (goal: under 300 ms; %s)\n",
          [](double ms) { return ms < 300.0; }},
         {"BM_ColdStartPeakMemory", "peak_rss_mb",
          "goal peak memory of the cold start, 50 decks: %.1f MB (goal: at most 150 MB; %s)\n",
          [](double mb) { return mb <= 150.0; }}});
}
