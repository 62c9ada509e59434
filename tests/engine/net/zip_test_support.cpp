/*
 * Builds zip archives with libzip and returns them as bytes. Both public functions pass a callable
 * to one helper, which opens a temporary archive, lets the callable add entries, closes it and
 * reads the file back. libzip reads entry data only when the archive is closed, so whatever a
 * source points to must live until then.
 */
#include "zip_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace NetTests {

namespace {

// libzip writes to a file; the tests read it back as bytes.
template <class Fill>
Engine::Bytes Build(Fill fill) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("charadix-zip-" + std::to_string(::getpid()) + "-" +
                       std::to_string(reinterpret_cast<std::uintptr_t>(&fill)) + ".zip");
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) throw std::runtime_error("zip_open failed");
    fill(za);
    // Compression and writing happen here, not when entries are added, so errors in a source also
    // surface here.
    if (zip_close(za) != 0) throw std::runtime_error(zip_strerror(za));
    std::ifstream in(path, std::ios::binary);
    Engine::Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return out;
}

// Read state of the generated entry: the total size and how many bytes have been handed out since
// the last open.
struct Zeros {
    std::uint64_t size, done = 0;
};

// libzip calls this with one command at a time. With a size of 10 and a buffer of 4, reads return
// 4, 4, 2 and then 0, which marks the end.
zip_int64_t ZeroSource(void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* z = static_cast<Zeros*>(user);
    switch (cmd) {
        case ZIP_SOURCE_OPEN:
            // Starting over at each open lets libzip read the source more than once.
            z->done = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const zip_uint64_t n = std::min<zip_uint64_t>(len, z->size - z->done);
            std::memset(data, 0, n);
            z->done += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = z->size;
            st->mtime = 0;
            // Only fields flagged here are taken as known; the size lets libzip learn the length
            // without reading the data.
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return 2 * sizeof(int);
        case ZIP_SOURCE_FREE:
            // Nothing to release: the state belongs to the caller.
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // The list of supported commands ends with -1.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
    }
}

}  // namespace

Engine::Bytes MakeZip(const std::vector<ZipItem>& items) {
    return Build([&](zip_t* za) {
        for (const auto& item : items) {
            if (item.kind == ZipItem::Kind::Directory) {
                zip_dir_add(za, item.name.c_str(), ZIP_FL_ENC_UTF_8);
                continue;
            }
            // The final 0 tells libzip not to free the buffer. It points straight into the item,
            // which must therefore outlive the close.
            zip_source_t* src = zip_source_buffer(za, item.content.data(), item.content.size(), 0);
            const zip_int64_t i = zip_file_add(za, item.name.c_str(), src, ZIP_FL_ENC_UTF_8);
            if (i < 0) throw std::runtime_error(zip_strerror(za));
            // Large entries at the fastest level: the default takes seconds
            // on the repetitive bytes tests build.
            if (item.content.size() > (256u << 10))
                zip_set_file_compression(za, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 1);
            // A link is stored as a file whose content is its target; only the Unix mode in the
            // upper 16 bits of the attributes marks it. Octal 120777 is 0xA1FF, giving 0xA1FF0000.
            if (item.kind == ZipItem::Kind::Symlink)
                zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(i), 0,
                                                 ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    });
}

Engine::Bytes MakeZeroBomb(std::uint64_t uncompressedBytes) {
    // A local is enough, because the helper closes the archive before this function returns.
    Zeros zeros{uncompressedBytes};
    return Build([&](zip_t* za) {
        zip_source_t* src = zip_source_function(za, ZeroSource, &zeros);
        const zip_int64_t i = zip_file_add(za, "zeros.bin", src, 0);
        if (i < 0) throw std::runtime_error(zip_strerror(za));
        zip_set_file_compression(za, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 1);
    });
}

}  // namespace NetTests
