#pragma once
// The served tree the build generated, read once per test program.

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/encoding.h"

namespace ContentTest {

inline const std::string kBuiltTree = CHARADIX_BUILT_CONTENT;
inline const std::string kSources = CHARADIX_SOURCE_CONTENT;

// Every regular file under the folder by its path relative to it.
std::map<std::string, Engine::Bytes> ReadTree(const std::filesystem::path& folder);

// The built tree (cached).
const std::map<std::string, Engine::Bytes>& BuiltTree();

std::string Text(const Engine::Bytes& bytes);

}  // namespace ContentTest
