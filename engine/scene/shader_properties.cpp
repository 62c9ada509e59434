/*
 * Maps property names to process-wide integer ids and reads material values from one table per
 * value type, keyed by those ids. Reading a value never inserts one, so it leaves HasProperty
 * unchanged.
 */
#include "engine/scene/shader_properties.h"

#include <mutex>

namespace Engine {

namespace {
template <class Map>
auto Find(const Map& map, int id) -> typename Map::mapped_type {
    auto it = map.find(id);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    // Ids may be asked for from static initialisers of any thread.
    static std::mutex lock;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard guard(lock);
    auto it = ids.find(std::string(name));
    if (it != ids.end()) return it->second;
    // Ids count up from 1 in order of first request: with two names stored, the third gets 3.
    // Nothing is erased, so the size never yields an id twice.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

int ShaderProperties::MainColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

Color ShaderProperties::GetColor(int id) const {
    auto it = colors_.find(id);
    // Spelled out so that the result does not rest on what a default-constructed Color holds.
    return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}
float ShaderProperties::GetFloat(int id) const {
    return Find(floats_, id);
}
int ShaderProperties::GetInt(int id) const {
    return Find(ints_, id);
}
Vector4 ShaderProperties::GetVector(int id) const {
    auto it = vectors_.find(id);
    return it == vectors_.end() ? Vector4::zero() : it->second;
}

bool ShaderProperties::HasProperty(int id) const {
    return colors_.contains(id) || floats_.contains(id) || ints_.contains(id) ||
           vectors_.contains(id);
}

}  // namespace Engine
