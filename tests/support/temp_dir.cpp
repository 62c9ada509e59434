/*
 * Lets mkdtemp choose a unique name and create the folder in one step, then deletes that tree on
 * destruction.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <string>

namespace TestSupport {

TempDir::TempDir() {
    // A writable local, because mkdtemp replaces the six X's in place.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "charadix-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        path_ = made;
    else
        throw std::filesystem::filesystem_error("mkdtemp",
                                                std::error_code(errno, std::generic_category()));
}

TempDir::~TempDir() {
    // With an error_code, a failed removal is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace TestSupport
