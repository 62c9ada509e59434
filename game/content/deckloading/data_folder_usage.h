#pragma once
// How many bytes the persistent data folder holds, so that a server cannot
// fill the disk with decks: measured once (the first time it is asked for
// a data folder) and then kept up to date by the deck downloads as they
// swap folders in and out. Main thread only.

#include <cstdint>
#include <string>

namespace Charadix {

class DataFolderUsage {
  public:
    DataFolderUsage() = delete;

    // The bytes of every regular file below the current data folder.
    static std::uint64_t Bytes();
    // A folder's files were added (positive) or removed (negative).
    static void Changed(std::int64_t bytes);
    // The next Bytes() measures again.
    static void Forget();

    // The bytes of every regular file below the folder; links are not
    // followed, what cannot be read counts nothing.
    static std::uint64_t Measure(const std::string& folder);
};

}  // namespace Charadix
