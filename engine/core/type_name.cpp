/*
 * Maps C++ type ids to dotted names, deriving a name from the demangled text on first request and
 * keeping it in one process-wide table. SetTypeName writes to the same table, so an override
 * replaces a derived name for later lookups, while strings already returned are copies and keep
 * the old text.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace Engine {

namespace {
struct NameTable {
    std::shared_mutex mutex;
    std::unordered_map<std::type_index, std::string> names;
};
NameTable& Table() {
    static NameTable table;
    return table;
}

}  // namespace

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> p(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && p ? std::string(p.get()) : std::string(type.name());
}

std::string FullTypeName(std::type_index type) {
    auto& t = Table();
    {
        std::shared_lock lock(t.mutex);
        auto it = t.names.find(type);
        if (it != t.names.end()) return it->second;
    }
    // type_index does not give back its type_info, so derive from its name.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> p(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string d = status == 0 && p ? std::string(p.get()) : std::string(type.name());
    std::string out;
    // Separators inside template arguments stay as they are: "A::B<C::D>" becomes "A.B<C::D>".
    int depth = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
        char c = d[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && i + 1 < d.size() && d[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(c);
        }
    }
    std::unique_lock lock(t.mutex);
    // emplace keeps an entry that is already there, so if another thread or SetTypeName stored a
    // name between the two locks, that name is the one returned.
    return t.names.emplace(type, std::move(out)).first->second;
}

std::string FullTypeName(const std::type_info& type) {
    return FullTypeName(std::type_index(type));
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    int depth = 0;
    // Reads backwards, so '>' enters template arguments and '<' leaves them: "A.B<C.D>" gives
    // "B<C.D>".
    for (std::size_t i = full.size(); i-- > 0;) {
        char c = full[i];
        if (c == '>') ++depth;
        if (c == '<') --depth;
        if (depth == 0 && (c == '.' || c == '+')) return full.substr(i + 1);
    }
    return full;
}

void SetTypeName(std::type_index type, std::string fullName) {
    auto& t = Table();
    std::unique_lock lock(t.mutex);
    t.names[type] = std::move(fullName);
}

}  // namespace Engine
