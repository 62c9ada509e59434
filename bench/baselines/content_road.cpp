/*
 * Does a start's file work in two ways, from disk or over HTTP, with a shared pool of threads
 * decoding the covers in both. The disk path reads files in order and hands covers to the pool;
 * the download path drives libcurl on the calling thread, unpacks each finished zip there and
 * queues its covers. Both close the pool and join its threads before taking the counts. Failures
 * are gathered in the returned figures, and the download keeps the first one it meets.
 */
#include "bench/baselines/content_road.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <png.h>
#include <sched.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

namespace RoadBaselines {

namespace fs = std::filesystem;

namespace {

// Decodes PNG bytes to RGBA on threads of its own, as they are handed in.
class DecodePool {
  public:
    // Threads start in the body, once every member exists, because Work uses the mutex and queue
    // declared after workers_. Zero threads becomes one, so that the queue has a reader.
    explicit DecodePool(unsigned threads) {
        for (unsigned i = 0; i < std::max(threads, 1u); ++i) workers_.emplace_back([this] { Work(); });
    }
    // Joins the workers on an early exit too; after an explicit Finish the joinable test makes
    // this second call harmless.
    ~DecodePool() { Finish(); }

    void Decode(std::vector<std::uint8_t> png) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(png));
        }
        // Notified after the lock is released, so the woken worker need not wait for it.
        wake_.notify_one();
    }

    // Waits for every picture handed in; how many decoded and how many failed.
    std::pair<std::size_t, std::size_t> Finish() {
        {
            // Set under the lock, or a worker that has just tested the condition could go to sleep
            // and miss the wake-up.
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        wake_.notify_all();
        for (auto& worker : workers_)
            if (worker.joinable()) worker.join();
        // Read without the lock, as the joined workers can no longer change them.
        return {decoded_, failed_};
    }

  private:
    void Work() {
        for (;;) {
            std::vector<std::uint8_t> png;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return closed_ || !queue_.empty(); });
                // An empty queue here means the pool is closed. Pictures still queued at closing
                // are decoded first.
                if (queue_.empty()) return;
                png = std::move(queue_.front());
                queue_.pop_front();
            }
            std::vector<std::uint8_t> pixels;
            // Decoded outside the lock, so the workers run side by side and hold it only to take a
            // picture or record a result.
            const bool ok = DecodeOne(png, pixels);
            std::lock_guard lock(mutex_);
            ++(ok ? decoded_ : failed_);
            // The decoded pixels live as long as a texture would on the
            // road: until the start is over.
            pixels_.push_back(std::move(pixels));
        }
    }

    static bool DecodeOne(const std::vector<std::uint8_t>& bytes,
                          std::vector<std::uint8_t>& pixels) {
        png_image png;
        std::memset(&png, 0, sizeof png);
        png.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return false;
        // The format comes before the size, which is computed from it: 100 by 50 pixels in RGBA
        // take 20000 bytes.
        png.format = PNG_FORMAT_RGBA;
        pixels.resize(PNG_IMAGE_SIZE(png));
        const bool ok = png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) != 0;
        if (!ok) png_image_free(&png);
        return ok;
    }

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::vector<std::uint8_t>> queue_;
    std::vector<std::vector<std::uint8_t>> pixels_;
    std::size_t decoded_ = 0, failed_ = 0;
    bool closed_ = false;
};

// Measures the size by seeking to the end, then returns false if fewer bytes than that arrive.
bool ReadWhole(const fs::path& file, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(in.tellg());
    in.seekg(0);
    bytes.resize(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    return in.gcount() == static_cast<std::streamsize>(size);
}

}  // namespace

unsigned UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return std::max(std::thread::hardware_concurrency(), 1u);
    return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
}

bool IsCover(const fs::path& file) {
    return file.filename() == "Cover.png";
}

ReadFigures ReadFiles(const std::vector<fs::path>& files) {
    ReadFigures figures;
    std::vector<std::uint8_t> bytes;
    for (const fs::path& file : files) {
        // ReadWhole stands left of the && so that the remaining files are still read after one has
        // failed.
        figures.ok = ReadWhole(file, bytes) && figures.ok;
        figures.bytes += bytes.size();
    }
    return figures;
}

ReadFigures ReadFilesDecodingCovers(const std::vector<fs::path>& files, unsigned threads) {
    ReadFigures figures;
    DecodePool pool(threads);
    for (const fs::path& file : files) {
        // A new vector for each file, since the pool takes a cover's bytes away.
        std::vector<std::uint8_t> bytes;
        figures.ok = ReadWhole(file, bytes) && figures.ok;
        figures.bytes += bytes.size();
        if (IsCover(file)) pool.Decode(std::move(bytes));
    }
    const auto [decoded, failed] = pool.Finish();
    figures.covers = decoded;
    figures.ok = figures.ok && failed == 0;
    return figures;
}

namespace {

// libcurl holds pointers to a Transfer and its body while the download runs, so it must not move
// in that time.
struct Transfer {
    CURL* easy = nullptr;
    std::size_t index = 0;
    std::vector<std::uint8_t> body;
};

// libcurl's write callback; returning anything but the number of bytes received would abort the
// transfer.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* to) {
    auto* body = static_cast<std::vector<std::uint8_t>*>(to);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

// An entry name that stays inside the folder it is unpacked into.
bool Inside(const std::string& name) {
    const fs::path path(name);
    if (name.empty() || path.is_absolute()) return false;
    // Refuses any "..", even in "a/../b", which would resolve inside the folder.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

// Unpacks a zip held in memory into a folder, handing each cover's bytes
// to the pool; what went wrong, or empty.
std::string Unpack(const std::vector<std::uint8_t>& zipBytes, const fs::path& folder,
                   DecodePool& pool) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller, so zipBytes must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
    if (!source) return "a zip could not be read";
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        // The archive owns the source only once it has opened; until then it is freed here.
        zip_source_free(source);
        return "a zip could not be opened";
    }
    std::string problem;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; problem.empty() && i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
            problem = "a zip entry could not be listed";
            break;
        }
        const std::string name = stat.name;
        if (!Inside(name)) {
            problem = "a zip entry leaves its folder: " + name;
            break;
        }
        const fs::path target = folder / name;
        // A trailing slash marks a folder entry. Inside has refused empty names, so back() is
        // valid.
        if (name.back() == '/') {
            fs::create_directories(target);
            continue;
        }
        // A zip may list a file without an entry for its folder.
        fs::create_directories(target.parent_path());
        std::vector<std::uint8_t> bytes(stat.size);
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        const bool read = entry && zip_fread(entry, bytes.data(), bytes.size()) ==
                                       static_cast<zip_int64_t>(bytes.size());
        if (entry) zip_fclose(entry);
        std::FILE* out = read ? std::fopen(target.c_str(), "wb") : nullptr;
        bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        // Buffered bytes may reach the file only at fclose, so its result counts; it stands first
        // so that the file is closed even after a short write.
        if (out) ok = std::fclose(out) == 0 && ok;
        if (!ok) {
            problem = "a zip entry could not be unpacked: " + name;
            break;
        }
        // The bytes are given away last, once they are on file.
        if (IsCover(target)) pool.Decode(std::move(bytes));
    }
    // Closes the archive without writing anything back and releases its source.
    zip_discard(archive);
    return problem;
}

}  // namespace

PlainDownload::PlainDownload() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

PlainDownload::~PlainDownload() {
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_global_cleanup();
}

// Keeps up to `parallel` transfers going on this thread, starting the next address as one ends:
// with 50 addresses and 4 in parallel, 0 to 3 start at once and 4 follows the first to finish.
DownloadFigures PlainDownload::Run(const std::vector<std::string>& urls, std::size_t parallel,
                                   const fs::path& folder, unsigned threads) {
    auto* multi = static_cast<CURLM*>(multi_);
    DownloadFigures figures;
    DecodePool pool(threads);
    fs::create_directories(folder);
    // Sized once and not grown, which keeps the pointers given to libcurl valid.
    std::vector<Transfer> transfers(urls.size());
    std::size_t next = 0, finished = 0;
    const auto start = [&](std::size_t i) {
        Transfer& t = transfers[i];
        t.index = i;
        t.easy = curl_easy_init();
        curl_easy_setopt(t.easy, CURLOPT_URL, urls[i].c_str());
        curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, Append);
        curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t.body);
        curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
        curl_multi_add_handle(multi, t.easy);
    };
    while (next < urls.size() && next < parallel) start(next++);
    // Failed transfers count as finished too. `parallel` must be at least 1, because later starts
    // happen only when another transfer ends.
    while (finished < urls.size()) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            figures.problem = "curl's multi interface failed";
            break;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            if (message->data.result != CURLE_OK || status != 200) {
                if (figures.problem.empty()) figures.problem = "a zip could not be fetched";
            } else {
                figures.zipBytes += t->body.size();
                const std::string problem =
                    Unpack(t->body, folder / std::to_string(t->index), pool);
                if (figures.problem.empty()) figures.problem = problem;
            }
            // Removing the handle invalidates `message`, so its result is read before this.
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            t->easy = nullptr;
            // The swap gives the memory back, where clear() would keep the capacity until the run
            // ends.
            std::vector<std::uint8_t>().swap(t->body);
            ++finished;
            if (next < urls.size()) start(next++);
        }
        // Sleeps until a socket is active, for at most 100 ms; skipped once nothing is left to
        // wait for.
        if (finished < urls.size()) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // Handles are left here only when the loop broke off on a libcurl error.
    for (Transfer& t : transfers)
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
        }
    const auto [decoded, failed] = pool.Finish();
    figures.covers = decoded;
    if (failed > 0 && figures.problem.empty()) figures.problem = "a cover could not be decoded";
    // syncfs takes any descriptor on the file system and flushes that whole file system, not just
    // this folder.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && syncfs(fd) == 0;
    if (fd >= 0) close(fd);
    if (!synced && figures.problem.empty()) figures.problem = "syncfs failed";
    return figures;
}

}  // namespace RoadBaselines
