// JSON.Encode and JSON.Decode against nlohmann-json on the same 1 MB
// document of configuration-like objects, in the same run. Prints MB/s of
// each and the ratio ours / nlohmann (above 1: we are faster).

#include "framework/services/storage/json.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

using Engine::Value;
using Engine::ValueList;
using Engine::ValueMap;

namespace {

// Deck and carousel entries as the content server sends them: ids, names,
// dates, flags, prices, colours, tag lists and some non-ASCII text.
Value MakeItem(int i) {
    auto m = std::make_shared<ValueMap>();
    m->Set("id", "deck_" + std::to_string(i));
    m->Set("name", "Animals & Co " + std::to_string(i) + " \xC3\xA9t\xC3\xA9");
    m->Set("enabled", i % 3 != 0);
    m->Set("order", std::int64_t{i});
    m->Set("price", 0.99 + i % 7);
    m->Set("start-date", "2024-12-01T00:00:00Z");
    m->Set("end-date", "2025-01-31T23:59:59Z");
    m->Set("content-version", std::int64_t{1000 + i % 50});
    auto colors = std::make_shared<ValueMap>();
    colors->Set("background", "#1E90FF");
    colors->Set("text", "#FFFFFF");
    m->Set("colors", Value(colors));
    m->Set("tags", Value::NewList({"family", "animals", "kids"}));
    m->Set("description",
           "Guess the animal before time runs out! \"Classic\" deck, line 1\nline 2.");
    m->Set("cooldown", 3600.5);
    return Value(m);
}

struct Data {
    Value doc;
    std::string text;
    nlohmann::json njson;
};

nlohmann::json ToNlohmann(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return v.AsBool();
        case Value::Kind::String:
            return v.AsString();
        case Value::Kind::Double:
            return v.AsDouble();
        case Value::Kind::List: {
            nlohmann::json a = nlohmann::json::array();
            for (const auto& e : v.AsList()) a.push_back(ToNlohmann(e));
            return a;
        }
        case Value::Kind::Map: {
            nlohmann::json o = nlohmann::json::object();
            for (const auto& [k, e] : v.AsMap()) o[k.AsString()] = ToNlohmann(e);
            return o;
        }
        default:
            if (v.IsSignedInteger()) return v.IntegerAsInt64();
            return v.IntegerAsUInt64();
    }
}

const Data& TheData() {
    static const Data data = [] {
        Data d;
        auto root = std::make_shared<ValueMap>();
        root->Set("version", std::int64_t{3});
        auto items = std::make_shared<ValueList>();
        root->Set("items", Value(items));
        while (true) {
            items->push_back(MakeItem(static_cast<int>(items->size())));
            if (items->size() % 64 == 0 && Tavrix::JSON::Encode(Value(root)).size() >= (1u << 20))
                break;
        }
        d.doc = Value(root);
        d.text = Tavrix::JSON::Encode(d.doc);
        d.njson = ToNlohmann(d.doc);
        return d;
    }();
    return data;
}

void BM_Encode_Tavrix(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) benchmark::DoNotOptimize(Tavrix::JSON::Encode(d.doc));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.text.size()));
}
void BM_Encode_Nlohmann(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) benchmark::DoNotOptimize(d.njson.dump());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.text.size()));
}
void BM_Decode_Tavrix(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) benchmark::DoNotOptimize(Tavrix::JSON::Decode(d.text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.text.size()));
}
void BM_Decode_Nlohmann(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(d.text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.text.size()));
}
// The content reader's flavour, which keeps member order as ours does.
void BM_Decode_NlohmannOrdered(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(d.text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.text.size()));
}

// One object with 50,000 members: outside data must not make key lookups
// quadratic.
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
void BM_DecodeWide_Tavrix(benchmark::State& state) {
    const std::string& text = WideObjectText();
    for (auto _ : state) benchmark::DoNotOptimize(Tavrix::JSON::Decode(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
void BM_DecodeWide_Nlohmann(benchmark::State& state) {
    const std::string& text = WideObjectText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Integer keys that share their low 20 bits, as a hostile document would
// send them to collide in a hash table: must decode about as fast as the
// sequential text keys above.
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
void BM_DecodeShiftedKeys_Tavrix(benchmark::State& state) {
    const std::string& text = ShiftedKeysText();
    for (auto _ : state) benchmark::DoNotOptimize(Tavrix::JSON::Decode(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_Encode_Tavrix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode_Nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode_Tavrix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode_Nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode_NlohmannOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeWide_Tavrix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeWide_Nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeShiftedKeys_Tavrix)->Unit(benchmark::kMillisecond);

// Console output plus a closing summary of MB/s and ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            auto it = r.counters.find("bytes_per_second");
            if (it != r.counters.end()) rates_[r.benchmark_name()] = it->second.value / 1e6;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\ndocument: %zu bytes\n", TheData().text.size());
        for (const auto& [name, mbs] : rates_) std::printf("%-28s %8.1f MB/s\n", name.c_str(), mbs);
        Ratio("encode", "BM_Encode_Tavrix", "BM_Encode_Nlohmann");
        Ratio("decode", "BM_Decode_Tavrix", "BM_Decode_Nlohmann");
        Ratio("decode (ordered_json)", "BM_Decode_Tavrix", "BM_Decode_NlohmannOrdered");
        Ratio("decode wide object", "BM_DecodeWide_Tavrix", "BM_DecodeWide_Nlohmann");
        if (rates_.count("BM_DecodeShiftedKeys_Tavrix") && rates_["BM_DecodeWide_Tavrix"] > 0)
            std::printf(
                "ratio %-22s %6.2f (colliding integer keys / sequential keys, "
                "goal above 0.3)\n",
                "decode shifted keys",
                rates_["BM_DecodeShiftedKeys_Tavrix"] / rates_["BM_DecodeWide_Tavrix"]);
    }

  private:
    void Ratio(const char* what, const std::string& ours, const std::string& theirs) {
        if (rates_.count(ours) && rates_.count(theirs) && rates_[theirs] > 0)
            std::printf("ratio %-22s %6.2f (Tavrix / nlohmann)\n", what,
                        rates_[ours] / rates_[theirs]);
    }
    std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
