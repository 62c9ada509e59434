// The data store's scrambling runs the string hash once per key and two
// generator steps plus two byte rotations per byte of every key and value.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/foundation/maths/fast_random_byte.h"
#include "framework/foundation/maths/math_utils.h"
#include "framework/foundation/text/hash_algorithms.h"

namespace {

// Times the string hash on a plain key and on one with multi-byte characters, then a seeded
// generator's byte-mixing loop over a buffer.
void HashKey(benchmark::State& state) {
    const std::string key = "DeckCardOrder_sports_and_games_2024";
    for (auto _ : state) benchmark::DoNotOptimize(Tavrix::HashAlgorithms::GetHashCode(key));
}
BENCHMARK(HashKey);

void HashNonAsciiKey(benchmark::State& state) {
    // In UTF-8 these 14 characters take 22 bytes.
    const std::string key = "Größe_日本語_deck";
    for (auto _ : state) benchmark::DoNotOptimize(Tavrix::HashAlgorithms::GetHashCode(key));
}
BENCHMARK(HashNonAsciiKey);

void ScrambleBytes(benchmark::State& state) {
    std::string data(256, 'x');
    Tavrix::PseudoRandomNumberGenerators::FastRandomByte random;
    for (auto _ : state) {
        // Reseeding restarts the same byte stream each pass, while data keeps the previous pass's
        // result. Per byte, the first draw is both the XOR mask and the left rotation, the second
        // the right rotation, so draw order matters.
        random.SetSeed(0x12, 0x34);
        for (auto& c : data) {
            const std::uint8_t a = random.GetNext();
            const std::uint8_t b = random.GetNext();
            auto v = static_cast<std::uint8_t>(c);
            v = Tavrix::MathUtils::ROR(static_cast<std::uint8_t>(v ^ a), b);
            c = static_cast<char>(Tavrix::MathUtils::ROL(v, a));
        }
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 256);
}
BENCHMARK(ScrambleBytes);

}  // namespace
BENCHMARK_MAIN();
