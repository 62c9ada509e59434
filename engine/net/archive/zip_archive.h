#pragma once
// Zip archives read from bytes in memory or from a file (libzip), and the
// safe extractor that unpacks a downloaded archive into a fresh folder.
//
// Entry names come from outside: the extractor normalises them by path
// components and refuses absolute names, drive letters, backslashes, ".."
// components and symbolic links, writes regular files only (opened with
// no-follow, never over an existing file), and stops at caps on the entry
// count and on the bytes actually unpacked, so a zip bomb ends at the cap
// whatever its headers claim.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/encoding.h"

namespace Engine {

struct ZipEntry {
    std::size_t index = 0;
    std::string fullName;  // as stored, "/" between folders
    std::string name;      // the part after the last "/"; empty for a folder
    bool isDirectory = false;
    bool isSymlink = false;    // Unix mode bits of the entry say link
    std::uint64_t length = 0;  // uncompressed size as the header states it
};

class ZipArchive {
  public:
    // Null, with the reason in error, when the bytes are not a readable zip.
    static std::unique_ptr<ZipArchive> Open(Bytes data, std::string* error = nullptr);
    // The archive in a file, read entry by entry as they are asked for (the
    // file stays open while the archive lives). Null, with the reason in
    // error, when the file is missing or not a consistent zip.
    static std::unique_ptr<ZipArchive> OpenFile(const std::string& path,
                                                std::string* error = nullptr);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::vector<ZipEntry>& entries() const { return entries_; }
    // The entry whose full name is this one, or null.
    const ZipEntry* GetEntry(std::string_view fullName) const;

    // The whole entry, at most maxBytes of it: false (reason in error) when
    // it is damaged, enciphered, or longer than maxBytes once unpacked.
    bool ReadEntry(const ZipEntry& entry, Bytes& out, std::uint64_t maxBytes = 64u << 20,
                   std::string* error = nullptr) const;

    struct Handle;  // libzip's archive and the buffer it reads from, if any

  private:
    ZipArchive() = default;
    std::unique_ptr<Handle> handle_;
    std::vector<ZipEntry> entries_;
};

// The checked relative form of an entry name ("a/./b" -> "a/b", trailing
// "/" dropped), or nullopt when the name is empty, absolute, has a drive
// letter, a backslash, a NUL or a ".." component.
std::optional<std::string> NormalizeZipEntryName(std::string_view name);

struct ZipExtractLimits {
    std::size_t maxEntries = 10000;
    std::uint64_t maxTotalBytes = 512ull << 20;
};

struct ZipExtractResult {
    bool ok = false;
    // The bytes opened as a zip archive (false: not a zip at all, nothing
    // was made).
    bool opened = false;
    std::string folder;                // the new folder holding the files, when ok
    std::string error;                 // why it failed, when not ok
    std::vector<std::string> written;  // normalised names of the files written
    std::uint64_t bytes = 0;           // what those files hold, together
    std::vector<std::string> refused;  // entry names left out, as stored
};

// Unpacks into a new folder made inside parentFolder (a hidden
// ".unzip-XXXXXX" name), which the caller renames into place on success.
// Refused entries are left out with a warning and do not fail the
// extraction; a damaged archive, a cap reached or a write failure does,
// and then the new folder is removed whole. The archive is opened once,
// over the caller's bytes (no copy). The files are written, not flushed:
// a caller that needs them durable syncs (Durability) before relying on
// them. onWritten, when given, hears each file once it is written whole
// and closed (the new folder and the normalised name), while the rest is
// still unpacking: a caller can start on a file (decode an image) meanwhile.
// The file named writeFirst (a normalised name), when the archive has it,
// is written before the others; the rest follow in archive order, and of
// entries that name one file the first in archive order is still the one
// written.
using ZipFileWritten = std::function<void(const std::string& folder, const std::string& name)>;
ZipExtractResult ExtractZipToNewFolder(std::span<const std::uint8_t> zipBytes,
                                       const std::string& parentFolder,
                                       const ZipExtractLimits& limits = {},
                                       const ZipFileWritten& onWritten = {},
                                       std::string_view writeFirst = {});

}  // namespace Engine
