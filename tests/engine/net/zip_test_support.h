#pragma once
// Builds zip archives in memory for the tests, with libzip's writer.

#include <zip.h>

#include <string>
#include <vector>

#include "engine/core/encoding.h"

namespace NetTests {

struct ZipItem {
    std::string name;
    std::string content;
    enum class Kind { File, Directory, Symlink } kind = Kind::File;
};

// A callback source that yields zeros, so a huge entry costs no memory.
Engine::Bytes MakeZip(const std::vector<ZipItem>& items);
Engine::Bytes MakeZeroBomb(std::uint64_t uncompressedBytes);

}  // namespace NetTests
