#pragma once
// The ordered JSON value and the field mapper by name only, for headers
// that declare what reads or writes JSON. The reading and writing, and
// nlohmann/json.hpp with them, stay in the .cpp files that do it
// (ordered_json_mapper.h).

#include <nlohmann/json_fwd.hpp>

namespace Engine {

using OrderedJson = nlohmann::ordered_json;

template <class Record>
class JsonFieldMapper;

}  // namespace Engine
