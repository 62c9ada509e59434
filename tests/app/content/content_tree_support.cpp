#include "tests/app/content/content_tree_support.h"

#include <fstream>
#include <iterator>

namespace ContentTest {

namespace fs = std::filesystem;

std::map<std::string, Engine::Bytes> ReadTree(const fs::path& folder) {
    std::map<std::string, Engine::Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).generic_string()] =
            Engine::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

const std::map<std::string, Engine::Bytes>& BuiltTree() {
    static const auto tree = ReadTree(kBuiltTree);
    return tree;
}

std::string Text(const Engine::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace ContentTest
