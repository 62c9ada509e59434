#pragma once
// The persistent key-value preferences: text keys mapping to a text, a
// 32-bit integer or a single, each entry keeping its type. Reading a key as
// another type than it was written with, or a missing key, gives the
// caller's default. Changes live in memory until Save, which replaces the
// file atomically, so a crash during a save leaves the previous file whole.
// Setting a key to the value and type it holds, or deleting a missing one,
// is no change: Save then writes nothing.
//
// File "prefs.bin" in the store's folder, all integers little-endian:
//   "CHXPREFS"            8 bytes
//   format version        u32, 1
//   entry count           u32
//   per entry, keys in ascending byte order:
//     type                u8: 1 integer, 2 single, 3 text
//     key length, key     u32, UTF-8 bytes
//     value               integer: i32; single: its IEEE-754 bits as u32;
//                         text: u32 length, then the bytes (any bytes,
//                         line feeds and zeros included)
//   MD5 of all bytes above, 16 bytes
// A file that does not read back whole, or is larger than MaxFileSize, is
// logged as an error, kept beside as "prefs.bin.corrupt" (then
// "prefs.bin.corrupt.2" up to ".5", the oldest giving way after that) for
// inspection, and the store starts empty. Only a missing file starts empty
// silently: a file that can't be read (denied, an I/O error, a symbolic link,
// not a regular file) or can't be set aside leaves the store in memory only,
// and Save never writes over that file.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

class PreferencesStore {
  public:
    static constexpr const char* FileName = "prefs.bin";
    static constexpr std::size_t MaxFileSize = 64u << 20;

    // Loads the file in the folder; the folder is created on the first Save.
    explicit PreferencesStore(std::string folder);
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    // The text entry, or none when the key is absent or holds a number.
    [[nodiscard]] std::optional<std::string> TryGetString(const std::string& key) const;
    // The same into `out`, whose storage is reused; false, and `out`
    // untouched, when there is no text entry.
    bool TryGetString(const std::string& key, std::string& out) const;
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetFloat(const std::string& key, float value);

    // Writes the entries when they changed since the last load or save.
    // Returns false, after logging the error, when the file can't be written;
    // the entries stay in memory for the next try.
    bool Save();

    const std::string& FilePath() const { return path_; }
    // Why the store runs in memory only (Save then always fails), or empty.
    std::string InMemoryOnlyReason() const;
    bool HasUnsavedChanges() const;

  private:
    using Entry = std::variant<int, float, std::string>;
    // Sets the entry; marks the store changed only when it differs.
    void Put(const std::string& key, Entry value);
    static bool SameEntry(const Entry& a, const Entry& b);
    void Load();
    void StayInMemory(const std::string& reason);

    std::string folder_;
    std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    bool dirty_ = false;
    std::string unsaved_;  // set: in memory only
};

// The application's preferences: one store over the persistent data folder,
// opened on first use.
class PlayerPrefs {
  public:
    PlayerPrefs() = delete;

    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(const std::string& key, const std::string& value) {
        Store().SetString(key, value);
    }
    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static bool Save() { return Store().Save(); }

    static PreferencesStore& Store();
    // Drops the open store (unsaved changes are lost), so the next use opens
    // the store of the persistent data folder as it is then set.
    static void Reopen();
};

}  // namespace Engine
