#pragma once
// The JSON codec's baselines, compiled apart from the benchmark.

#include <nlohmann/json.hpp>
#include <string>

namespace JsonBaselines {

[[gnu::noinline]] nlohmann::ordered_json ParseOrdered(const std::string& text);
[[gnu::noinline]] std::string DumpOrdered(const nlohmann::ordered_json& document);
[[gnu::noinline]] nlohmann::json ParseMapped(const std::string& text);

}  // namespace JsonBaselines
