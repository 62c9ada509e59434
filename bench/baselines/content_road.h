#pragma once
// The content road's baselines: the work a start has to do, done the
// plainest way, compiled apart from the benchmark so that no loop of theirs
// is laid out or inlined with the road's.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace RoadBaselines {

// The processors this process may run on (what `taskset` leaves it).
unsigned UsableCores();

// Whether a file of a deck is its cover, the picture a deck read decodes.
bool IsCover(const std::filesystem::path& file);

struct ReadFigures {
    std::uint64_t bytes = 0;
    std::size_t covers = 0;  // decoded
    bool ok = true;
};

// Reads each file whole, in order, on the calling thread; without decoding.
ReadFigures ReadFiles(const std::vector<std::filesystem::path>& files);

// Reads each file whole, in order, on the calling thread, and decodes every
// cover among them to RGBA with libpng on `threads` threads of its own.
ReadFigures ReadFilesDecodingCovers(const std::vector<std::filesystem::path>& files,
                                    unsigned threads);

struct DownloadFigures {
    std::uint64_t zipBytes = 0;
    std::size_t covers = 0;  // decoded
    std::string problem;     // empty when every zip came, unpacked and decoded
};

// Fetches every zip with libcurl's multi interface, `parallel` at a time
// over kept-alive connections, unpacks each as it arrives with libzip into
// `folder`/<its index>/, decodes the covers among the entries with libpng on
// `threads` threads of their own, and makes it durable with one syncfs.
class PlainDownload {
  public:
    PlainDownload();
    ~PlainDownload();
    PlainDownload(const PlainDownload&) = delete;
    PlainDownload& operator=(const PlainDownload&) = delete;

    DownloadFigures Run(const std::vector<std::string>& urls, std::size_t parallel,
                        const std::filesystem::path& folder, unsigned threads);

  private:
    void* multi_;  // CURLM, kept so connections stay alive from run to run as the road's do
};

}  // namespace RoadBaselines
