/*
 * Wraps nlohmann's parse and dump: ordered_json keeps the text's key order, json sorts keys, and
 * malformed text throws.
 */
#include "bench/baselines/json.h"

namespace JsonBaselines {

nlohmann::ordered_json ParseOrdered(const std::string& text) {
    return nlohmann::ordered_json::parse(text);
}

std::string DumpOrdered(const nlohmann::ordered_json& document) {
    return document.dump();
}

nlohmann::json ParseMapped(const std::string& text) {
    return nlohmann::json::parse(text);
}

}  // namespace JsonBaselines
