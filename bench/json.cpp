// JSON.Encode and JSON.Decode against nlohmann-json's ordered_json (the
// like-for-like flavour: members kept in order in a vector-backed object),
// timed in alternating blocks in one loop. The document is varied and
// pretty-printed by nlohmann, not our own output: raw UTF-8 in several
// scripts, nested objects, escapes, integers and doubles of every size.
// Goals: decode at least 2x and encode at least 1.5x as fast.

#include "framework/services/storage/json.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/baselines/json.h"
#include "bench/ratio_reporter.h"

using Engine::Value;
using Ordered = nlohmann::ordered_json;

namespace {

const char* const kWords[] = {
    "Animals & Co",
    "\xC3\xA9t\xC3\xA9 \xC3\xA0 la plage",                           // French
    "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",              // Russian
    "\xE6\x9D\xB1\xE4\xBA\xAC\xE3\x82\xBF\xE3\x83\xAF\xE3\x83\xBC",  // Japanese
    "\xD8\xA7\xD9\x84\xD9\x82\xD8\xA7\xD9\x87\xD8\xB1\xD8\xA9",      // Arabic
    "party \xF0\x9F\x8E\x89 time \xF0\x9F\x98\x80",                  // emoji
    "say \"cheese\"\\ then\tturn\nover",                             // escapes
    "bell\x07 and \x01"
    " control / slash",
};

Ordered MakeItem(int i) {
    Ordered m;
    m["id"] = "deck_" + std::to_string(i);
    m["name"] = std::string(kWords[i % 8]) + " " + std::to_string(i);
    m["enabled"] = i % 3 != 0;
    m["order"] = i;
    m["offset"] = -i * 7919;
    m["big"] = std::int64_t{9007199254740993} + i;
    m["huge"] = std::uint64_t{18446744073709551000u} + std::uint64_t(i % 500);
    m["price"] = 0.99 + i % 7;
    m["ratio"] = 1.0 / (i + 3);
    m["tiny"] = 6.02e-23 * (i + 1);
    m["vast"] = 1.5e300 / (i + 1);
    m["start-date"] = "2024-12-01T00:00:00Z";
    m["colors"] = {
        {"background", "#1E90FF"},
        {"text", "#FFFFFF"},
        {"accents", {{"light", "#EEEEEE"}, {"dark", {{"value", "#111111"}, {"alpha", 0.5}}}}}};
    m["tags"] = {"family", kWords[(i + 3) % 8], "kids", nullptr, i % 2 == 0};
    m["matrix"] = {{1, 2, 3}, {-4.5, 5e10, 0}, Ordered::array(), Ordered::object()};
    m["description"] = std::string("Guess before time runs out! ") + kWords[(i + 5) % 8] +
                       "\nline 2 \xE2\x80\x94 \xE2\x80\x9Cquoted\xE2\x80\x9D";
    m["nothing"] = nullptr;
    return m;
}

struct Data {
    std::string text;  // pretty-printed by nlohmann
    Value doc;         // our decoding of it
    Ordered ordered;   // nlohmann's
};

const Data& TheData() {
    static const Data data = [] {
        Ordered root;
        root["version"] = 3;
        root["items"] = Ordered::array();
        auto& items = root["items"];
        for (int i = 0; root.dump(2).size() < (1u << 20); i += 64)
            for (int j = 0; j < 64; ++j) items.push_back(MakeItem(i + j));
        Data d;
        d.text = root.dump(2);
        d.doc = Tavrix::JSON::Decode(d.text);
        d.ordered = Ordered::parse(d.text);
        return d;
    }();
    return data;
}

void BM_Decode(benchmark::State& state) {
    const Data& d = TheData();
    BenchSupport::TimePaired(
        state, 1, [&] { benchmark::DoNotOptimize(JsonBaselines::ParseOrdered(d.text)); },
        [&] { benchmark::DoNotOptimize(Tavrix::JSON::Decode(d.text)); });
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
const bool kDecode = BenchSupport::Paired(
    "BM_Decode", {"decode speed-up over nlohmann ordered_json::parse", 2, true});

// Both write their compact form of the same document.
void BM_Encode(benchmark::State& state) {
    const Data& d = TheData();
    BenchSupport::TimePaired(
        state, 1, [&] { benchmark::DoNotOptimize(JsonBaselines::DumpOrdered(d.ordered)); },
        [&] { benchmark::DoNotOptimize(Tavrix::JSON::Encode(d.doc)); });
    // Ours writes every non-ASCII character as a \u escape, so its text is
    // longer than nlohmann's raw UTF-8.
    state.counters["subject_bytes"] = double(Tavrix::JSON::Encode(d.doc).size());
    state.counters["baseline_bytes"] = double(d.ordered.dump().size());
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);
const bool kEncode = BenchSupport::Paired(
    "BM_Encode", {"encode speed-up over nlohmann ordered_json::dump", 1.5, true});

// One object with 50,000 members: outside data must not make key lookups
// quadratic. Against nlohmann's map-backed json (ordered_json looks members
// up linearly).
const std::string& WideObjectText() {
    static const std::string text = [] {
        std::string s = "{";
        for (int i = 0; i < 50000; ++i)
            s += "\"key" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        s.back() = '}';
        return s;
    }();
    return text;
}
void BM_DecodeWide(benchmark::State& state) {
    const std::string& text = WideObjectText();
    BenchSupport::TimePaired(
        state, 1, [&] { benchmark::DoNotOptimize(JsonBaselines::ParseMapped(text)); },
        [&] { benchmark::DoNotOptimize(Tavrix::JSON::Decode(text)); });
}
BENCHMARK(BM_DecodeWide)->Unit(benchmark::kMillisecond);
const bool kWide = BenchSupport::Paired(
    "BM_DecodeWide", {"wide-object decode speed-up over nlohmann json::parse", 0, true});

// Integer keys that share their low 20 bits, as a hostile document would
// send them to collide in a hash table: must decode about as fast as the
// sequential text keys above (per byte, at least 0.3 of their speed).
const std::string& ShiftedKeysText() {
    static const std::string text = [] {
        std::string s = "{";
        for (std::int64_t i = 0; i < 40000; ++i)
            s += std::to_string(i << 20) + ":" + std::to_string(i) + ",";
        s.back() = '}';
        return s;
    }();
    return text;
}
void BM_DecodeShiftedKeys(benchmark::State& state) {
    const std::string& wide = WideObjectText();
    const std::string& shifted = ShiftedKeysText();
    BenchSupport::TimePaired(
        state, 1, [&] { benchmark::DoNotOptimize(Tavrix::JSON::Decode(wide)); },
        [&] { benchmark::DoNotOptimize(Tavrix::JSON::Decode(shifted)); });
    // The texts differ in length: compare time per byte.
    state.counters["ratio"] =
        state.counters["ratio"] * double(wide.size()) / double(shifted.size());
}
BENCHMARK(BM_DecodeShiftedKeys)->Unit(benchmark::kMillisecond);
const bool kShifted = BenchSupport::Paired(
    "BM_DecodeShiftedKeys",
    {"colliding integer keys / sequential text keys, decode speed per byte", 0.3, true});

}  // namespace

int main(int argc, char** argv) {
    std::printf("document: %zu bytes\n", TheData().text.size());
    return BenchSupport::RunWithRatios(argc, argv);
}
