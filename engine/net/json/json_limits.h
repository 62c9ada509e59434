#pragma once
// JSON that comes from outside (a server, a file on disk) is parsed only
// after its nesting was measured: nlohmann's parser itself keeps a stack of
// its own, but copying, writing and walking a value recurse once per level,
// so a document of a hundred thousand nested arrays would end the process
// there. One cap serves every reader of outside JSON, the framework's own
// codec included.

#include <string>
#include <string_view>

#include "engine/net/json/ordered_json_fwd.h"

namespace Engine::OutsideJson {

// Arrays and objects nest at most this deep in a document from outside.
inline constexpr int kMaxDepth = 512;

// True when the text's arrays and objects, outside its strings, open more
// than maxDepth levels at some point. Text that is not JSON at all is
// measured the same way (a parser refuses it afterwards).
bool NestsDeeperThan(std::string_view text, int maxDepth = kMaxDepth);

// nlohmann's ordered parse of the whole text once its nesting passed the
// check: a discarded value for text that is not JSON or nests too deeply,
// with the reason in error.
OrderedJson Parse(std::string_view text, std::string* error = nullptr);

}  // namespace Engine::OutsideJson
