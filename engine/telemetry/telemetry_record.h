#pragma once
// What every recording service of this folder shares: the pseudonym that
// stands for an identifier wherever one would be written, and the journal
// of records (one JSON object per record, kept in memory and, when the
// service was given a file, appended to it as a line).

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Telemetry {

// "~" and eight hexadecimal digits of the text's MD5: two records of one
// person show the same pseudonym, neither shows the identifier. The empty
// text stays empty, so "no one" still reads as such.
std::string Pseudonym(std::string_view id);

// Records in the order they were added, from any thread. A file that
// cannot be written is reported once (by path) and the records stay in
// memory.
class Journal {
  public:
    // No path: memory only.
    explicit Journal(std::string jsonLinesPath = {});
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // One record: the text of a JSON object, written on one line.
    void Append(std::string jsonObjectText);
    std::vector<std::string> Records() const;
    const std::string& path() const noexcept { return path_; }

  private:
    mutable std::mutex mutex_;
    std::string path_;
    bool fileFailed_ = false;
    std::vector<std::string> records_;
};

// The process's one service of a kind: made as a Default on first use
// unless one was set; setting none goes back to a fresh Default.
template <class Service, class Default>
class ServiceHolder {
  public:
    Service& Get() {
        std::lock_guard lock(mutex_);
        if (!held_) held_ = std::make_shared<Default>();
        return *held_;
    }
    void Set(std::shared_ptr<Service> service) {
        std::lock_guard lock(mutex_);
        held_ = std::move(service);
    }

  private:
    std::mutex mutex_;
    std::shared_ptr<Service> held_;
};

}  // namespace Engine::Telemetry
