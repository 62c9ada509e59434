#include "engine/net/archive/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/core/log.h"

namespace Engine {

namespace {

// Opens an archive over bytes that outlive it; null with the reason on failure.
zip_t* OpenOver(const std::uint8_t* data, std::size_t size, std::string* error) {
    if (size == 0) {
        if (error) *error = "Not a readable zip archive: no data.";
        return nullptr;
    }
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(data, size, 0, &ze);
    if (!src) {
        if (error) *error = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return nullptr;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &ze);
    if (!za) {
        if (error) *error = std::string("Not a readable zip archive: ") + zip_error_strerror(&ze);
        zip_source_free(src);
    }
    zip_error_fini(&ze);
    return za;
}

std::vector<ZipEntry> ListEntries(zip_t* za) {
    std::vector<ZipEntry> out;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME))
            continue;
        ZipEntry e;
        e.index = static_cast<std::size_t>(i);
        e.fullName = st.name;
        e.isDirectory = !e.fullName.empty() && e.fullName.back() == '/';
        const auto slash = e.fullName.find_last_of('/');
        e.name = slash == std::string::npos ? e.fullName : e.fullName.substr(slash + 1);
        e.length = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za, static_cast<zip_uint64_t>(i), 0, &opsys,
                                             &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX)
            e.isSymlink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
        out.push_back(std::move(e));
    }
    return out;
}

// Streams one entry to a sink, counting against a byte budget that the
// real unpacked bytes use up (headers may understate a bomb's size).
template <class Sink>
bool StreamEntry(zip_t* za, std::size_t index, std::uint64_t& budget, Sink sink,
                 std::string& error) {
    zip_file_t* f = zip_fopen_index(za, index, 0);
    if (!f) {
        error = std::string("Cannot read the entry: ") + zip_strerror(za);
        return false;
    }
    std::uint8_t buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(f, buffer, sizeof buffer);
        if (got < 0) {
            error =
                std::string("Cannot read the entry: ") + zip_error_strerror(zip_file_get_error(f));
            ok = false;
            break;
        }
        if (got == 0) break;
        if (static_cast<std::uint64_t>(got) > budget) {
            error = "The archive unpacks to more than the allowed size.";
            ok = false;
            break;
        }
        budget -= static_cast<std::uint64_t>(got);
        if (!sink(buffer, static_cast<std::size_t>(got))) {
            error = std::string("Cannot write the entry: ") + std::strerror(errno);
            ok = false;
            break;
        }
    }
    zip_fclose(f);
    return ok;
}

}  // namespace

struct ZipArchive::Handle {
    Bytes data;
    zip_t* za = nullptr;
    ~Handle() {
        if (za) zip_discard(za);
    }
};

std::unique_ptr<ZipArchive> ZipArchive::Open(Bytes data, std::string* error) {
    auto handle = std::make_unique<Handle>();
    handle->data = std::move(data);
    handle->za = OpenOver(handle->data.data(), handle->data.size(), error);
    if (!handle->za) return nullptr;
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    archive->entries_ = ListEntries(handle->za);
    archive->handle_ = std::move(handle);
    return archive;
}

std::unique_ptr<ZipArchive> ZipArchive::OpenFile(const std::string& path, std::string* error) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        if (error) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, code);
            *error = std::string("Not a readable zip archive: ") + zip_error_strerror(&ze);
            zip_error_fini(&ze);
        }
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    handle->za = za;
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    archive->entries_ = ListEntries(za);
    archive->handle_ = std::move(handle);
    return archive;
}

ZipArchive::~ZipArchive() = default;

const ZipEntry* ZipArchive::GetEntry(std::string_view fullName) const {
    for (const auto& e : entries_)
        if (e.fullName == fullName) return &e;
    return nullptr;
}

bool ZipArchive::ReadEntry(const ZipEntry& entry, Bytes& out, std::uint64_t maxBytes,
                           std::string* error) const {
    Bytes bytes;
    std::uint64_t budget = maxBytes;
    std::string why;
    const bool ok = StreamEntry(
        handle_->za, entry.index, budget,
        [&](const std::uint8_t* p, std::size_t n) {
            bytes.insert(bytes.end(), p, p + n);
            return true;
        },
        why);
    if (!ok) {
        if (error) *error = why;
        return false;
    }
    out = std::move(bytes);
    return true;
}

std::optional<std::string> NormalizeZipEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/') return std::nullopt;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    // "C:..." is a drive on the systems that wrote such archives.
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return std::nullopt;
    std::string out;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = end + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

namespace {

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Creates the file's folders below root one by one, never through a link,
// then the file itself; -1 with errno set on failure.
int CreateBelow(int rootFd, const std::string& relative) {
    int dir = ::dup(rootFd);
    if (dir < 0) return -1;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = relative.find('/', start);
        const std::string part = relative.substr(start, slash - start);
        if (slash == std::string::npos) {
            const int fd = ::openat(dir, part.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            const int saved = errno;
            ::close(dir);
            errno = saved;
            return fd;
        }
        if (::mkdirat(dir, part.c_str(), 0755) != 0 && errno != EEXIST) {
            const int saved = errno;
            ::close(dir);
            errno = saved;
            return -1;
        }
        const int next =
            ::openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int saved = errno;
        ::close(dir);
        if (next < 0) {
            errno = saved;
            return -1;
        }
        dir = next;
        start = slash + 1;
    }
}

ZipExtractResult Failed(ZipExtractResult r, std::string error) {
    if (!r.folder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(r.folder, ec);
    }
    r.ok = false;
    r.folder.clear();
    r.error = std::move(error);
    Debug::LogWarning("Zip extraction failed: " + r.error);
    return r;
}

}  // namespace

ZipExtractResult ExtractZipToNewFolder(std::span<const std::uint8_t> zipBytes,
                                       const std::string& parentFolder,
                                       const ZipExtractLimits& limits,
                                       const ZipFileWritten& onWritten,
                                       std::string_view writeFirst) {
    ZipExtractResult result;
    std::string error;
    zip_t* za = OpenOver(zipBytes.data(), zipBytes.size(), &error);
    if (!za) return Failed(std::move(result), error);
    result.opened = true;
    struct Discard {
        zip_t* za;
        ~Discard() { zip_discard(za); }
    } discard{za};

    const std::vector<ZipEntry> entries = ListEntries(za);
    if (entries.size() > limits.maxEntries)
        return Failed(std::move(result), "The archive holds more entries than allowed.");

    std::string pattern = (std::filesystem::path(parentFolder) / ".unzip-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return Failed(std::move(result),
                      "Cannot make a folder in " + parentFolder + ": " + std::strerror(errno));
    result.folder = pattern;
    Fd root(::open(result.folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (root.fd < 0) return Failed(std::move(result), std::strerror(errno));

    // The order of writing: the first entry that names writeFirst, then
    // every other in archive order.
    std::vector<const ZipEntry*> order;
    order.reserve(entries.size());
    if (!writeFirst.empty())
        for (const ZipEntry& e : entries)
            if (!e.isDirectory && !e.isSymlink && NormalizeZipEntryName(e.fullName) == writeFirst) {
                order.push_back(&e);
                break;
            }
    for (const ZipEntry& e : entries)
        if (order.empty() || order.front() != &e) order.push_back(&e);

    std::uint64_t budget = limits.maxTotalBytes;
    for (const ZipEntry* entry : order) {
        const ZipEntry& e = *entry;
        if (e.isDirectory) continue;  // folders come with the files inside them
        const std::optional<std::string> name = NormalizeZipEntryName(e.fullName);
        if (!name || e.isSymlink) {
            Debug::LogWarning("Zip entry refused: " + e.fullName);
            result.refused.push_back(e.fullName);
            continue;
        }
        Fd out(CreateBelow(root.fd, *name));
        if (out.fd < 0) {
            if (errno == EEXIST || errno == ELOOP || errno == ENOTDIR) {
                Debug::LogWarning("Zip entry refused: " + e.fullName);
                result.refused.push_back(e.fullName);
                continue;
            }
            return Failed(std::move(result),
                          "Cannot create " + *name + ": " + std::strerror(errno));
        }
        const bool ok = StreamEntry(
            za, e.index, budget,
            [&](const std::uint8_t* p, std::size_t n) {
                while (n > 0) {
                    const ssize_t w = ::write(out.fd, p, n);
                    if (w < 0) {
                        if (errno == EINTR) continue;
                        return false;
                    }
                    p += w;
                    n -= static_cast<std::size_t>(w);
                }
                return true;
            },
            error);
        if (!ok) return Failed(std::move(result), error);
        result.written.push_back(*name);
        if (onWritten) {
            ::close(std::exchange(out.fd, -1));
            onWritten(result.folder, *name);
        }
    }
    result.bytes = limits.maxTotalBytes - budget;
    result.ok = true;
    return result;
}

}  // namespace Engine
