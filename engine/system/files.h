#pragma once
// Files and folders the way the runtime's file classes offered them, over
// std::filesystem. Failures throw the engine's I/O kinds:
// FileNotFoundException or DirectoryNotFoundException for a missing file or
// folder, UnauthorizedAccessException for a denied access, DiskFullException
// (an IOException) for a write that found no room, IOException for every
// other input/output error; the message names the path.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"
#include "engine/system/datetime.h"

namespace Engine {

// No room for what was written: the disk or the user's quota is full, or
// the file outgrew the process's file-size limit.
class DiskFullException : public IOException {
  public:
    using IOException::IOException;
    const char* kind() const noexcept override { return "DiskFullException"; }
};

class File {
  public:
    File() = delete;

    // False for a folder, a missing file or an empty path.
    static bool Exists(const std::string& path);
    // A missing file is not an error; a missing folder is.
    static void Delete(const std::string& path);
    // The destination must not exist.
    static void Move(const std::string& source, const std::string& destination);
    // An existing destination is replaced only with overwrite.
    static void Copy(const std::string& source, const std::string& destination,
                     bool overwrite = false);

    static std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
    static std::string ReadAllText(const std::string& path);  // the bytes as they are (UTF-8)
    // Creates or truncates the file; UTF-8 without byte-order mark.
    static void WriteAllText(const std::string& path, std::string_view text);
    static void WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

    // Replaces the file's contents so that a reader (or the next run after a
    // crash) sees either the old file whole or the new one whole: the bytes
    // go to a temporary file in the same folder, are flushed to the disk,
    // and the temporary file is renamed over the target. On failure the
    // temporary file is removed, the target is untouched and IOException
    // is thrown. Batched leaves out the flushes of the file and of its
    // folder and notes the file with Durability, whose SyncPending then
    // makes it durable with the other writes of the batch: until then a
    // power cut may leave the file short (never a mix with the old one
    // as a reader in this run or after a killed process sees it).
    enum class Flush { Now, Batched };
    static void WriteAtomically(const std::string& path, std::string_view bytes,
                                Flush flush = Flush::Now);
    // For tests: called with the temporary file's path after it was written
    // (and flushed, unless batched) and before the rename; throwing from it aborts the replace as a crash
    // would. Empty removes the hook.
    static void SetBeforeAtomicRenameHook(std::function<void(const std::string& tempPath)> hook);
    // Removes the temporary files that WriteAtomically left for this path
    // when the process died mid-save, once they are older than a minute (a
    // younger one may belong to a save still running). Errors are ignored.
    static void RemoveStaleTemporaries(const std::string& path);

    // Reads a file of the application's own data folder. A symbolic link
    // is not followed and a FIFO, device or folder is not waited on or
    // read: anything but a regular file throws IOException (a missing file
    // FileNotFoundException, as ReadAllText). Returns false, reading
    // nothing, when the file is longer than maxSize.
    static bool ReadOwnFile(const std::string& path, std::size_t maxSize, std::string& text);

    // UTC times of a file. The creation time is the file system's birth time
    // where it records one, else the earlier of the last status change and
    // the last write.
    static DateTime GetCreationTimeUtc(const std::string& path);
    static DateTime GetLastWriteTimeUtc(const std::string& path);
    static void SetLastWriteTimeUtc(const std::string& path, DateTime time);
};

class Directory {
  public:
    Directory() = delete;

    static bool Exists(const std::string& path);
    // Creates the folder and every missing parent; an existing folder is fine.
    static void CreateDirectory(const std::string& path);
    // Without recursive the folder must be empty.
    static void Delete(const std::string& path, bool recursive = false);
    // The files directly in the folder, as the folder joined with each name,
    // in the file system's order; with a pattern only names that match it
    // ("*" any run of characters, "?" exactly one, case-sensitive).
    static std::vector<std::string> GetFiles(const std::string& path,
                                             std::string_view searchPattern = "*");
    static std::vector<std::string> GetDirectories(const std::string& path);
};

class Path {
  public:
    Path() = delete;
    static constexpr char DirectorySeparatorChar = '/';

    // b alone when it is absolute, else a and b with one separator between
    // them (none added when a already ends with one or is empty).
    static std::string Combine(std::string_view a, std::string_view b);
    static std::string GetFileName(std::string_view path);
    static std::string GetFileNameWithoutExtension(std::string_view path);
    // The extension with its dot, or empty.
    static std::string GetExtension(std::string_view path);
    // The folder part, or empty when the path has none.
    static std::string GetDirectoryName(std::string_view path);
};

// "*" and "?" name matching as GetFiles does it.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

// A buffered UTF-8 text writer (no byte-order mark) over a file that other
// readers may open while it is being written. Not for use from several
// threads at once.
class TextFileWriter {
  public:
    // Creates the file, or empties it (or, with append, writes at its end)
    // when it exists. Throws the kinds above when it can't be opened.
    explicit TextFileWriter(const std::string& path, bool append = false,
                            std::size_t bufferSize = 4096);
    ~TextFileWriter();  // flushes, ignoring errors
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void Write(std::string_view text);
    void WriteLine(std::string_view text);  // the text and a line feed
    // Hands the buffer to the file; IOException when the write fails.
    void Flush();
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

  private:
    void WriteOut(const char* data, std::size_t size);
    int fd_ = -1;
    std::string path_;
    std::string buffer_;
    std::size_t bufferSize_;
};

}  // namespace Engine
