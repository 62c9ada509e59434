/*
 * Wraps POSIX calls and std::filesystem in file, folder, path and text-writing operations, with
 * error numbers turned into exception types by ThrowFor. The writing paths share WriteAll, which
 * copes with partial writes. Plain writes change the target in place, while WriteAtomically fills
 * a temporary file beside it, renames that over the target and then tells Durability whether a
 * sync is still due. TextFileWriter owns a descriptor, collects text in a buffer and hands it on
 * at a flush; the descriptor is -1 once closed.
 */
#include "engine/system/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

#include "engine/core/errors.h"
#include "engine/system/durability.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

// Never returns. isFolder matters only for ENOENT and ENOTDIR, where it chooses between a missing
// folder and a missing file; an exceeded quota or file size limit counts as a full disk. A caller
// that closes a descriptor first must save errno, since close may overwrite it.
[[noreturn]] void ThrowFor(int error, const std::string& path, bool isFolder = false) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            if (isFolder)
                throw DirectoryNotFoundException("Could not find a part of the path '" + path +
                                                 "'.");
            throw FileNotFoundException("Could not find file '" + path + "'.");
        case EACCES:
        case EPERM:
            throw UnauthorizedAccessException("Access to the path '" + path + "' is denied.");
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            throw DiskFullException(std::string(std::strerror(error)) + " : '" + path + "'");
        default:
            throw IOException(std::string(std::strerror(error)) + " : '" + path + "'");
    }
}

[[noreturn]] void ThrowFor(const std::error_code& error, const std::string& path,
                           bool isFolder = false) {
    ThrowFor(error.value(), path, isFolder);
}

// The folder of a file must exist; its absence is reported as such.
void RequireParentFolder(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code error;
    if (!parent.empty() && !fs::is_directory(parent, error)) {
        throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
    }
}

// A tick is 100 nanoseconds, so the division drops what is finer: 250 nanoseconds after the epoch
// become 2 ticks.
DateTime FromTimestamp(std::int64_t seconds, std::int64_t nanoseconds) {
    return DateTime(
        DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond + nanoseconds / 100,
        DateTimeKind::Utc);
}

struct statx StatOf(const std::string& path) {
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME | STATX_CTIME | STATX_TYPE,
              &info) != 0) {
        ThrowFor(errno, path);
    }
    return info;
}

// Loops because write may take only part of the data: if 6 of 10 bytes are taken, the next round
// starts at offset 6 with 4 left. A signal that arrives before anything is written gives EINTR,
// and the call is repeated. On failure the bytes already written stay in the file, and closing the
// descriptor is left to the caller.
void WriteAll(int fd, const char* data, std::size_t size, const std::string& path) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowFor(errno, path);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

// O_TRUNC empties an existing file before the first byte is written, so a reader or a failure
// midway can meet partial content; WriteAtomically avoids that. Mode 0644 applies only to a newly
// created file and is narrowed by the umask.
void WriteWhole(const std::string& path, const char* data, std::size_t size) {
    RequireParentFolder(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) ThrowFor(errno, path);
    try {
        WriteAll(fd, data, size, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    // Some file systems report a delayed write error only at close, so its result counts as part
    // of the write.
    if (::close(fd) != 0) ThrowFor(errno, path);
}

std::mutex gHookMutex;
std::shared_ptr<const std::function<void(const std::string&)>> gBeforeRenameHook;

}  // namespace

// ---- File ----

bool File::Exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

// A missing file is no error as long as its folder exists. symlink_status looks at the link
// itself, so a link to a folder is removed as a link, while a real folder is refused.
void File::Delete(const std::string& path) {
    std::error_code error;
    const auto status = fs::symlink_status(path, error);
    if (error || status.type() == fs::file_type::not_found) {
        RequireParentFolder(path);
        return;
    }
    if (status.type() == fs::file_type::directory) {
        throw UnauthorizedAccessException("Access to the path '" + path + "' is denied.");
    }
    if (!fs::remove(path, error) && error) ThrowFor(error, path);
}

void File::Move(const std::string& source, const std::string& destination) {
    if (!Exists(source)) throw FileNotFoundException("Could not find file '" + source + "'.");
    std::error_code error;
    if (fs::exists(destination, error)) {
        throw IOException("Cannot create a file when that file already exists. : '" + destination +
                          "'");
    }
    RequireParentFolder(destination);
    fs::rename(source, destination, error);
    if (error.value() == EXDEV) {
        // Another file system: copy, then remove the original.
        Copy(source, destination, false);
        // Reached only when Copy returned without throwing, so a failed copy leaves the source in
        // place.
        Delete(source);
    } else if (error) {
        ThrowFor(error, destination);
    }
}

void File::Copy(const std::string& source, const std::string& destination, bool overwrite) {
    if (!Exists(source)) throw FileNotFoundException("Could not find file '" + source + "'.");
    std::error_code error;
    if (!overwrite && fs::exists(destination, error)) {
        throw IOException("The file '" + destination + "' already exists.");
    }
    RequireParentFolder(destination);
    // If both names lead to one file, for example through a hard link, opening with O_TRUNC would
    // empty the source before it is read. For a destination that does not exist the test is false.
    if (fs::equivalent(source, destination, error))
        throw IOException("The file '" + destination + "' is the file copied.");
    // Read and written here rather than by std::filesystem, whose copy
    // reports a write cut short (a full disk) as a plain input/output error.
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) ThrowFor(errno, source);
    struct stat info {};
    const mode_t mode = ::fstat(in, &info) == 0 ? (info.st_mode & 07777) : 0644;
    // Without overwrite, O_EXCL makes the open fail if the destination appeared after the check
    // above, so it is not written over.
    const int out = ::open(destination.c_str(),
                           O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL), mode);
    if (out < 0) {
        const int saved = errno;
        ::close(in);
        if (saved == EEXIST) throw IOException("The file '" + destination + "' already exists.");
        ThrowFor(saved, destination);
    }
    // The source's permissions, whatever the umask, as a copy keeps them.
    (void)::fchmod(out, mode);
    try {
        char chunk[65536];
        for (;;) {
            const ssize_t got = ::read(in, chunk, sizeof chunk);
            if (got < 0) {
                if (errno == EINTR) continue;
                ThrowFor(errno, source);
            }
            if (got == 0) break;
            WriteAll(out, chunk, static_cast<std::size_t>(got), destination);
        }
    } catch (...) {
        ::close(in);
        ::close(out);
        throw;
    }
    ::close(in);
    if (::close(out) != 0) ThrowFor(errno, destination);
}

std::vector<std::uint8_t> File::ReadAllBytes(const std::string& path) {
    const std::string text = ReadAllText(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Reads until read returns 0 instead of relying on a reported size, which also suits files that
// report 0, such as those under /proc. There is no upper limit; ReadOwnFile has one.
std::string File::ReadAllText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowFor(errno, path);
    std::string text;
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            ThrowFor(saved, path);
        }
        if (got == 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

void File::WriteAllText(const std::string& path, std::string_view text) {
    WriteWhole(path, text.data(), text.size());
}

void File::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void File::SetBeforeAtomicRenameHook(std::function<void(const std::string&)> hook) {
    auto shared =
        hook ? std::make_shared<const std::function<void(const std::string&)>>(std::move(hook))
             : nullptr;
    std::lock_guard lock(gHookMutex);
    gBeforeRenameHook = std::move(shared);
}

// The temporary file is written completely, and synced when flush is Now, before it is renamed, so
// other processes see either the old content or the new. A failed write or rename unlinks the
// temporary and leaves the target as it was. Both files share a folder because rename works only
// within one file system.
void File::WriteAtomically(const std::string& path, std::string_view bytes, Flush flush) {
    RequireParentFolder(path);
    const fs::path target(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // A hidden name that no listing pattern of the target's own name hits.
    std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp replaces the six X in temp with a unique suffix and creates the file with mode 0600,
    // hence the later fchmod to 0644, which the umask does not narrow.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) ThrowFor(errno, path);
    try {
        WriteAll(fd, bytes.data(), bytes.size(), temp);
        // Without this sync before the rename, a power cut could leave the target's name on a file
        // whose data never reached the disk.
        if (flush == Flush::Now && ::fsync(fd) != 0) ThrowFor(errno, temp);
        ::fchmod(fd, 0644);
        if (::close(fd) != 0) {
            const int saved = errno;
            ::unlink(temp.c_str());
            ThrowFor(saved, temp);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    try {
        std::shared_ptr<const std::function<void(const std::string&)>> hook;
        {
            std::lock_guard lock(gHookMutex);
            hook = gBeforeRenameHook;
        }
        if (hook) (*hook)(temp);
        if (::rename(temp.c_str(), path.c_str()) != 0) ThrowFor(errno, path);
    } catch (const Exception&) {
        ::unlink(temp.c_str());
        throw;
    } catch (const std::exception& error) {
        ::unlink(temp.c_str());
        throw IOException(std::string("Replacing '") + path + "' failed: " + error.what());
    }
    if (flush == Flush::Batched) {
        // Noted after the rename, so a sync that picks up this note covers the new name as well as
        // the data.
        Durability::NoteDeferred(path);
        return;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    Durability::NoteFlushed(path);
}

void File::RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string pattern = "." + target.filename().string() + ".tmp-??????";
    // A temporary younger than a minute may belong to a write still under way, so it is spared.
    const auto limit = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
        if (!MatchesFilePattern(it->path().filename().string(), pattern)) continue;
        // On error last_write_time returns the smallest time, which would pass as old, so
        // entryError has to be tested too.
        if (it->last_write_time(entryError) > limit || entryError) continue;
        fs::remove(it->path(), entryError);
    }
}

// Returns false, with text unchanged, when the file exceeds maxSize, and throws on other failures;
// exactly maxSize bytes are accepted. Type and size come from the open descriptor, so they
// describe the file being read even if the path is replaced meanwhile.
bool File::ReadOwnFile(const std::string& path, std::size_t maxSize, std::string& text) {
    // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link, and
    // O_NONBLOCK keeps a FIFO without a writer from blocking before the type check below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ELOOP) throw IOException("'" + path + "' is a symbolic link; not followed.");
        ThrowFor(errno, path);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int saved = errno;
        ::close(fd);
        ThrowFor(saved, path);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw IOException("'" + path + "' is not a regular file.");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxSize) {
        ::close(fd);
        return false;
    }
    std::string out;
    try {
        out.reserve(static_cast<std::size_t>(info.st_size));
        char chunk[16384];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0) {
                if (errno == EINTR) continue;
                ThrowFor(errno, path);
            }
            if (got == 0) break;
            // The file may grow while it is read.
            if (out.size() + static_cast<std::size_t>(got) > maxSize) {
                ::close(fd);
                return false;
            }
            out.append(chunk, static_cast<std::size_t>(got));
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    text = std::move(out);
    return true;
}

// Uses the birth time where the file system supplies it, which stx_mask tells. Otherwise the
// earlier of change and write time is the closest estimate: a chmod moves the first forward, and
// the second can be set to a later value.
DateTime File::GetCreationTimeUtc(const std::string& path) {
    const struct statx info = StatOf(path);
    if (info.stx_mask & STATX_BTIME)
        return FromTimestamp(info.stx_btime.tv_sec, info.stx_btime.tv_nsec);
    const DateTime changed = FromTimestamp(info.stx_ctime.tv_sec, info.stx_ctime.tv_nsec);
    const DateTime written = FromTimestamp(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    return changed < written ? changed : written;
}

DateTime File::GetLastWriteTimeUtc(const std::string& path) {
    const struct statx info = StatOf(path);
    return FromTimestamp(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
}

void File::SetLastWriteTimeUtc(const std::string& path, DateTime time) {
    const std::int64_t sinceEpoch = time.ToUniversalTime().Ticks() - DateTime::UnixEpochTicks;
    std::int64_t seconds = sinceEpoch / TimeSpan::TicksPerSecond;
    std::int64_t rest = sinceEpoch % TimeSpan::TicksPerSecond;
    // Division rounds toward zero, but the nanosecond field must not be negative, so a time before
    // 1970 borrows a second. One tick before the epoch gives seconds 0 and rest -1, which become
    // -1 and 9,999,999, passed on as 999,999,900 nanoseconds.
    if (rest < 0) {
        rest += TimeSpan::TicksPerSecond;
        --seconds;
    }
    const struct timespec times[2] = {
        {0, UTIME_OMIT}, {static_cast<time_t>(seconds), static_cast<long>(rest * 100)}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) ThrowFor(errno, path);
}

// ---- Directory ----

bool Directory::Exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

void Directory::CreateDirectory(const std::string& path) {
    if (path.empty())
        throw ArgumentException("Path cannot be the empty string or all whitespace.", "path");
    std::error_code error;
    fs::create_directories(path, error);
    if (error) ThrowFor(error, path, true);
    // create_directories accepts an existing file at the path without error.
    if (!fs::is_directory(path, error)) {
        throw IOException("Cannot create '" + path +
                          "' because a file with the same name already exists.");
    }
}

void Directory::Delete(const std::string& path, bool recursive) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder counts as not found, and neither
    // it nor its target is removed.
    if (!fs::is_directory(fs::symlink_status(path, error))) {
        throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
    }
    if (recursive)
        fs::remove_all(path, error);
    else
        fs::remove(path, error);
    if (error) {
        if (error.value() == ENOTEMPTY || error.value() == EEXIST) {
            throw IOException("The directory is not empty. : '" + path + "'");
        }
        ThrowFor(error, path, true);
    }
}

// Lists the folder itself without descending, in unspecified order, so a caller that needs an
// order must sort. Links to regular files count, and an entry whose type cannot be read is
// skipped. Results carry path in front: "data" holding "a.txt" gives "data/a.txt".
std::vector<std::string> Directory::GetFiles(const std::string& path,
                                             std::string_view searchPattern) {
    std::vector<std::string> result;
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error) ThrowFor(error, path, true);
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) ThrowFor(error, path, true);
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (MatchesFilePattern(name, searchPattern)) result.push_back(Path::Combine(path, name));
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops and the error
    // is picked up here.
    if (error) ThrowFor(error, path, true);
    return result;
}

std::vector<std::string> Directory::GetDirectories(const std::string& path) {
    std::vector<std::string> result;
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error) ThrowFor(error, path, true);
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) ThrowFor(error, path, true);
        std::error_code typeError;
        if (it->is_directory(typeError))
            result.push_back(Path::Combine(path, it->path().filename().string()));
    }
    if (error) ThrowFor(error, path, true);
    return result;
}

// The pattern must cover the whole name, and case matters. For "aab" and "*ab" the star first
// takes nothing and "a" matches, then "a" against "b" fails, so the star takes one character and
// matching resumes at the second "a", which succeeds. Only the last star is retried, as an earlier
// one gains nothing by taking more.
bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    // Greedy matching with one back-tracking point for the last "*".
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so anything left in the pattern means no match: "a" fails against
    // "a?".
    return p == pattern.size();
}

// ---- Path ----

std::string Path::Combine(std::string_view a, std::string_view b) {
    if (b.empty()) return std::string(a);
    // An absolute second part replaces the first: "a" and "/b" give "/b", so the result need not
    // lie under the first.
    if (a.empty() || b.front() == '/') return std::string(b);
    std::string out(a);
    if (out.back() != '/') out += '/';
    out += b;
    return out;
}

std::string Path::GetFileName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Path::GetExtension(std::string_view path) {
    const std::string name = GetFileName(path);
    const auto dot = name.rfind('.');
    // The extension includes its dot and starts at the last one: "a.tar.gz" gives ".gz". A name
    // ending in a dot has none, and ".hidden" is returned whole.
    return dot == std::string::npos || dot + 1 == name.size() ? std::string() : name.substr(dot);
}

std::string Path::GetFileNameWithoutExtension(std::string_view path) {
    const std::string name = GetFileName(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Works on the text alone: "a/b" gives "a", "a/" also gives "a", "/a" gives "/", and both "a" and
// "/" give an empty string.
std::string Path::GetDirectoryName(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return path.size() > 1 ? "/" : std::string();
    return std::string(path.substr(0, slash));
}

// ---- TextFileWriter ----

TextFileWriter::TextFileWriter(const std::string& path, bool append, std::size_t bufferSize)
    : path_(path), bufferSize_(bufferSize == 0 ? 1 : bufferSize) {
    RequireParentFolder(path);
    // No lock is taken, so other readers can open the file meanwhile.
    // A planted symbolic link is not followed, and a FIFO or device is
    // neither waited on nor written to.
    fd_ = ::open(path.c_str(),
                 O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (append ? O_APPEND : 0),
                 0644);
    if (fd_ < 0) {
        if (errno == ELOOP || errno == ENXIO)
            throw IOException("'" + path + "' is not a regular file.");
        ThrowFor(errno, path);
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw IOException("'" + path + "' is not a regular file.");
    }
    // Truncated only once it is known to be a regular file of ours.
    if (!append && ::ftruncate(fd_, 0) != 0) {
        const int saved = errno;
        ::close(fd_);
        fd_ = -1;
        ThrowFor(saved, path);
    }
    // Writes block as usual from here on.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    buffer_.reserve(bufferSize_);
}

// An error from the final flush is lost here; call Close first where it matters.
TextFileWriter::~TextFileWriter() {
    try {
        Close();
    } catch (const std::exception&) {
        // Nothing can report it from here.
    }
}

// Text that fits is only buffered, so a write error may surface in a later call. With a limit of
// 10 and 8 bytes held, 5 more cause a flush and are then buffered, while 12 are written straight
// out after it; flushing first keeps the order.
void TextFileWriter::Write(std::string_view text) {
    if (fd_ < 0) throw ObjectDisposedException("Cannot write to a closed TextWriter.");
    if (buffer_.size() + text.size() > bufferSize_) {
        Flush();
        if (text.size() >= bufferSize_) {
            WriteOut(text.data(), text.size());
            return;
        }
    }
    buffer_.append(text);
}

void TextFileWriter::WriteLine(std::string_view text) {
    Write(text);
    Write("\n");
}

void TextFileWriter::Flush() {
    if (fd_ < 0 || buffer_.empty()) return;
    // The buffer is dropped even when the write fails, so one bad write
    // does not repeat on every later flush.
    std::string pending;
    pending.swap(buffer_);
    buffer_.reserve(bufferSize_);
    WriteOut(pending.data(), pending.size());
}

// May be called again, since a negative fd_ makes it return at once. When the flush throws, the
// descriptor is still released before the exception goes on.
void TextFileWriter::Close() {
    if (fd_ < 0) return;
    try {
        Flush();
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
    const int result = ::close(fd_);
    // Linux releases the descriptor even when close reports an error, so the field is cleared
    // before the throw and the destructor does not close it again.
    fd_ = -1;
    if (result != 0) ThrowFor(errno, path_);
}

void TextFileWriter::WriteOut(const char* data, std::size_t size) {
    WriteAll(fd_, data, size, path_);
}

}  // namespace Engine
