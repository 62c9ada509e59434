#pragma once
// Which entry of a table by language a language code reads: its own, else
// that of its first part ("es-ES" reads "es"), else English; the table's
// end when it has none of them. The screens' built-in texts use it.

#include <string_view>

namespace Charadix::Look {

template <class Map>
auto PickLanguage(const Map& map, std::string_view language) {
    if (auto it = map.find(language); it != map.end()) return it;
    if (auto dash = language.find('-'); dash != std::string_view::npos)
        if (auto it = map.find(language.substr(0, dash)); it != map.end()) return it;
    return map.find(std::string_view("en"));
}

}  // namespace Charadix::Look
