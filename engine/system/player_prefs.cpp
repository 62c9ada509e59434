/*
 * Keeps typed preferences in a sorted map and moves them to and from one checksummed binary file.
 * The constructor runs Load once, which fills the map, leaves it empty, or records a reason that
 * bars later writes. Getters and setters then work in memory under the store's mutex, and the
 * setters go through Put, which raises the dirty flag on a real change. Save writes the layout
 * that Load parses, so the two must be altered together. The static front end opens one shared
 * store on first use, under a mutex of its own.
 */
#include "engine/system/player_prefs.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>

#include "engine/core/encoding.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/application.h"
#include "engine/system/files.h"

namespace Engine {

namespace {

constexpr std::string_view kMagic = "CHXPREFS";
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kDigestSize = 16;
// Written to the file as each entry's type byte, so a changed number makes existing files
// unreadable or misread. They are not the variant's indexes, which start at 0.
enum : std::uint8_t { kInt = 1, kFloat = 2, kText = 3 };

// Shifting puts the lowest byte first whatever the machine's byte order: 258 (0x102) becomes 02 01
// 00 00.
void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutBytes(std::string& out, std::string_view bytes) {
    PutU32(out, static_cast<std::uint32_t>(bytes.size()));
    out.append(bytes);
}

// Reads the encoded form; every read checks what is left, so a short or
// damaged file ends in a failure message rather than a bad read.
class Reader {
  public:
    explicit Reader(std::string_view data) : data_(data) {}
    bool U8(std::uint8_t& value) {
        // pos_ moves only after a check like this, so it never passes the end and the unsigned
        // subtraction can't wrap.
        if (data_.size() - pos_ < 1) return false;
        value = static_cast<std::uint8_t>(data_[pos_++]);
        return true;
    }
    bool U32(std::uint32_t& value) {
        if (data_.size() - pos_ < 4) return false;
        value = 0;
        // The inner cast to an unsigned byte keeps a char of 0x80 or above from being
        // sign-extended over the higher bits.
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(data_[pos_ + i]))
                     << (8 * i);
        pos_ += 4;
        return true;
    }
    bool Bytes(std::string& value) {
        std::uint32_t size = 0;
        // The stated length is compared with what is left before anything is copied, so a damaged,
        // huge length costs no allocation. On failure pos_ may already be past the length field;
        // the loader stops at its first failure, so nothing reads on from there.
        if (!U32(size) || data_.size() - pos_ < size) return false;
        value.assign(data_.substr(pos_, size));
        pos_ += size;
        return true;
    }
    bool AtEnd() const { return pos_ == data_.size(); }

  private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

// Puts a damaged file aside under the first free name of "prefs.bin.corrupt",
// "prefs.bin.corrupt.2", ...; once all are taken the oldest copy gives way,
// so a second corruption never replaces the copy of the first.
bool SetAside(const std::string& path) {
    constexpr int kMaxCopies = 5;
    std::string oldest;
    std::filesystem::file_time_type oldestTime = std::filesystem::file_time_type::max();
    for (int n = 1; n <= kMaxCopies; ++n) {
        const std::string candidate =
            path + ".corrupt" + (n == 1 ? std::string() : "." + std::to_string(n));
        // Testing for a free name and renaming are one step here, so a copy that appears in
        // between is not overwritten. Only a taken name leads on to the next one.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EEXIST) return false;
        std::error_code error;
        const auto written = std::filesystem::last_write_time(candidate, error);
        // Renaming keeps a file's write time, so copies are ranked by when they were last written,
        // not by when they were set aside.
        if (!error && written < oldestTime) {
            oldestTime = written;
            oldest = candidate;
        }
    }
    // Reached only when all five names are taken. If no copy's time could be read, oldest is empty
    // and the damaged file stays in place.
    return !oldest.empty() && ::rename(path.c_str(), oldest.c_str()) == 0;
}

}  // namespace

// path_ is built from the member folder_, as the parameter has been moved from; this relies on
// folder_ being declared before path_.
PreferencesStore::PreferencesStore(std::string folder)
    : folder_(std::move(folder)), path_(Path::Combine(folder_, FileName)) {
    try {
        Load();
    } catch (const std::bad_alloc&) {
        // A file within the size limit can still hold more entries than
        // memory allows; the file is kept for a run with more memory.
        entries_.clear();
        StayInMemory("Can't load preferences file '" + path_ + "': out of memory");
    }
}

// Runs only from the constructor, before another thread can hold the store, so it takes no lock.
// Entries gather in a local map and reach entries_ only once the whole file has passed, so a
// failure halfway leaves no partial preferences.
void PreferencesStore::Load() {
    File::RemoveStaleTemporaries(path_);
    std::string data;
    bool whole = false;
    try {
        whole = File::ReadOwnFile(path_, MaxFileSize, data);
    } catch (const FileNotFoundException&) {
        return;  // the first run
    } catch (const Exception& error) {
        StayInMemory("Can't read preferences file '" + path_ + "': " + error.message());
        return;
    } catch (const std::bad_alloc&) {
        StayInMemory("Can't read preferences file '" + path_ + "': out of memory");
        return;
    }

    const char* problem = nullptr;
    std::map<std::string, Entry> entries;
    if (!whole) {
        problem = "larger than the size limit";
    } else if (data.size() < kMagic.size() + 8 + kDigestSize ||
               std::string_view(data).substr(0, kMagic.size()) != kMagic) {
        problem = "not a preferences file";
    } else {
        const std::string_view body = std::string_view(data).substr(0, data.size() - kDigestSize);
        const auto digest = Md5(body);
        if (std::memcmp(digest.data(), data.data() + body.size(), kDigestSize) != 0) {
            problem = "checksum mismatch";
        } else {
            Reader reader(body.substr(kMagic.size()));
            std::uint32_t version = 0, count = 0;
            // Both results can be ignored: the size test above leaves at least 8 bytes after the
            // magic.
            reader.U32(version);
            reader.U32(count);
            if (version != kVersion) {
                problem = "unknown format version";
            }
            // An unknown version has set problem, so no entry is parsed. A count that is too high
            // ends as a truncated entry, one that is too low as unexpected bytes.
            for (std::uint32_t i = 0; !problem && i < count; ++i) {
                std::uint8_t type = 0;
                std::string key;
                std::uint32_t number = 0;
                std::string text;
                if (!reader.U8(type) || !reader.Bytes(key)) {
                    problem = "truncated entry";
                } else if (type == kInt && reader.U32(number)) {
                    // Reverses the cast in Save: -1 is stored as 0xFFFFFFFF and comes back as -1.
                    entries[key] = static_cast<int>(number);
                } else if (type == kFloat && reader.U32(number)) {
                    float value;
                    std::memcpy(&value, &number, sizeof value);
                    entries[key] = value;
                } else if (type == kText && reader.Bytes(text)) {
                    entries[key] = std::move(text);
                } else {
                    // A known type gets here when its value ran short: type 1 with three bytes
                    // left is truncated, type 9 is unknown.
                    problem = type == kInt || type == kFloat || type == kText
                                  ? "truncated entry"
                                  : "unknown entry type";
                }
            }
            if (!problem && !reader.AtEnd()) problem = "unexpected bytes after the entries";
        }
    }

    if (problem) {
        // Kept aside rather than overwritten by the next save, so the data
        // can still be looked at.
        if (!SetAside(path_)) {
            StayInMemory("Preferences file '" + path_ + "' is corrupt (" + problem +
                         ") and can't be set aside");
            return;
        }
        Debug::LogError("Preferences file '" + path_ + "' is corrupt (" + problem +
                        "); starting with empty preferences.");
        return;
    }
    entries_ = std::move(entries);
}

// A non-empty unsaved_ is what makes Save refuse, and nothing clears it, so the state lasts as
// long as the store. Called only during construction, hence no lock.
void PreferencesStore::StayInMemory(const std::string& reason) {
    unsaved_ = reason + "; running with preferences in memory only, the file is left as it is.";
    Debug::LogError(unsaved_);
}

std::string PreferencesStore::InMemoryOnlyReason() const {
    std::lock_guard lock(mutex_);
    return unsaved_;
}

bool PreferencesStore::HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

bool PreferencesStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return entries_.count(key) != 0;
}

void PreferencesStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (entries_.erase(key)) dirty_ = true;
}

void PreferencesStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

// The caller must hold mutex_; it isn't recursive, so Put can't lock it again.
void PreferencesStore::Put(const std::string& key, Entry value) {
    // The same value of the same type changes nothing: a start that sets
    // what it found saves nothing.
    const auto it = entries_.find(key);
    if (it != entries_.end() && SameEntry(it->second, value)) return;
    entries_.insert_or_assign(key, std::move(value));
    dirty_ = true;
}

bool PreferencesStore::SameEntry(const Entry& a, const Entry& b) {
    // Storing 1.0 over an integer 1 is thus a change, and the std::get below is sure to find a
    // float.
    if (a.index() != b.index()) return false;
    // A single compares by its bits, as the file stores it: 0 and -0 (and
    // two NaNs of different bits) differ.
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        // With == a NaN would differ from itself, and setting it again would count as a change
        // each time.
        return std::memcmp(x, &y, sizeof y) == 0;
    }
    return a == b;
}

std::string PreferencesStore::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

std::optional<std::string> PreferencesStore::TryGetString(const std::string& key) const {
    std::string value;
    // The overload takes the lock, so this one must not.
    if (!TryGetString(key, value)) return std::nullopt;
    return value;
}

bool PreferencesStore::TryGetString(const std::string& key, std::string& out) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    const auto* value = std::get_if<std::string>(&it->second);
    if (!value) return false;
    // Copied while the lock is held, since another thread may replace or erase the entry right
    // after.
    out.assign(*value);
    return true;
}

void PreferencesStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    Put(key, Entry(value));
}

int PreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    Put(key, Entry(value));
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    Put(key, Entry(value));
}

bool PreferencesStore::Save() {
    // Held through the file write, so no setter can add a change between building the bytes and
    // clearing dirty_, which would hide it from the next save.
    std::lock_guard lock(mutex_);
    // Tested ahead of the in-memory reason, so a store that may not write still returns true while
    // nothing has changed.
    if (!dirty_) return true;
    if (!unsaved_.empty()) {
        Debug::LogError("Preferences not saved to '" + path_ + "': " + unsaved_);
        return false;
    }
    std::string out(kMagic);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(entries_.size()));
    for (const auto& [key, entry] : entries_) {
        if (const int* number = std::get_if<int>(&entry)) {
            out += static_cast<char>(kInt);
            PutBytes(out, key);
            PutU32(out, static_cast<std::uint32_t>(*number));
        } else if (const float* single = std::get_if<float>(&entry)) {
            out += static_cast<char>(kFloat);
            PutBytes(out, key);
            std::uint32_t bits;
            // Takes the bits, not a converted number: 1.0 is stored as 0x3F800000, and -0 and NaN
            // survive the round trip.
            std::memcpy(&bits, single, sizeof bits);
            PutU32(out, bits);
        } else {
            out += static_cast<char>(kText);
            PutBytes(out, key);
            PutBytes(out, std::get<std::string>(entry));
        }
    }
    // Covers all bytes so far, magic included, so nothing but the digest may be added after this.
    const auto digest = Md5(out);
    out.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    try {
        Directory::CreateDirectory(folder_);
        File::WriteAtomically(path_, out);
    } catch (const Exception& error) {
        Debug::LogError("Can't save preferences to '" + path_ + "': " + error.message());
        return false;
    }
    dirty_ = false;
    return true;
}

// ---- PlayerPrefs ----

namespace {
std::unique_ptr<PreferencesStore>& DefaultStore() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

std::mutex& DefaultStoreMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

PreferencesStore& PlayerPrefs::Store() {
    // Threads may make the first use at once: one of them opens the store.
    std::lock_guard lock(DefaultStoreMutex());
    auto& store = DefaultStore();
    // If opening throws, the pointer stays null and the next use tries again. The lock covers only
    // the opening; later calls rely on the store's own mutex.
    if (!store) store = std::make_unique<PreferencesStore>(Application::PersistentDataPath());
    return *store;
}

void PlayerPrefs::Reopen() {
    std::lock_guard lock(DefaultStoreMutex());
    // References handed out earlier by Store() are invalid from here on, so no other thread may be
    // using one.
    DefaultStore().reset();
}

}  // namespace Engine
