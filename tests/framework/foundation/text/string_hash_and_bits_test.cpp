#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/encoding.h"
#include "framework/foundation/maths/fast_random_byte.h"
#include "framework/foundation/maths/math_utils.h"
#include "framework/foundation/text/hash_algorithms.h"

namespace {

using Tavrix::PseudoRandomNumberGenerators::FastRandomByte;
namespace Hash = Tavrix::HashAlgorithms;
namespace MU = Tavrix::MathUtils;

std::vector<int> Take(FastRandomByte& g, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(g.GetNext());
    return out;
}

TEST(StringHash, CountsUtf16CodeUnitsWithWrapping) {
    EXPECT_EQ(Hash::GetHashCode(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(Hash::GetHashCode(""), 0);
    EXPECT_EQ(Hash::GetHashCode(std::string()), 0);
    EXPECT_EQ(Hash::GetHashCode("abc"), 96354);   // (97·31 + 98)·31 + 99
    EXPECT_EQ(Hash::GetHashCode("\u00e9"), 233);  // one unit, though two UTF-8 bytes
    EXPECT_EQ(Hash::GetHashCode(std::string("zzzzzzzz")), -1910022912);
    // Outside the Basic Multilingual Plane: the two surrogates, 0xD83D then 0xDE00.
    EXPECT_EQ(Hash::GetHashCode("\U0001F600"), 0xD83D * 31 + 0xDE00);
    // A unit above 0x7FFF counts as unsigned.
    EXPECT_EQ(Hash::GetHashCode(u"\uFFFF"), 65535);
    EXPECT_EQ(Hash::GetHashCode(std::u16string(u"abc")), 96354);
    // No case folding.
    EXPECT_NE(Hash::GetHashCode("ABC"), Hash::GetHashCode("abc"));
}

TEST(StringHash, Utf8TextHashesAsItsUtf16Conversion) {
    // Mixed widths, a lone continuation byte, a truncated sequence and an
    // encoded surrogate: each hashes as the engine's conversion reads it.
    const std::string texts[] = {"DeckCardOrder_abc", "gr\u00fc\u00dfe \u65e5\u672c \U0001F3B2",
                                 "bad \x80 byte", "cut \xE6\x97", "\xED\xA0\x80 surrogate"};
    for (const auto& text : texts) {
        EXPECT_EQ(Hash::GetHashCode(text), Hash::GetHashCode(Engine::Utf8ToUtf16(text))) << text;
    }
}

TEST(FastRandomByte, FreshGeneratorYieldsTheKnownSequence) {
    const std::vector<int> expected{0, 0, 0, 0, 1, 8, 75, 18, 132, 163, 188, 92};
    FastRandomByte fresh;
    EXPECT_EQ(Take(fresh, 12), expected);
    FastRandomByte seeded(0, 0);
    EXPECT_EQ(Take(seeded, 12), expected);
    // After those twelve steps the state is s = 92, a = 12.
    FastRandomByte resumed(92, 12);
    EXPECT_EQ(Take(fresh, 20), Take(resumed, 20));
}

TEST(FastRandomByte, SeedingStoresBytesAndRestartsTheSequence) {
    FastRandomByte g(0x5A, 0xC3);
    const auto first = Take(g, 40);
    g.SetSeed(0x5A, 0xC3);
    EXPECT_EQ(Take(g, 40), first);
    // The first step already mixes the seeds: s = 0x5A, a = 0xC3.
    const auto t = static_cast<std::uint8_t>(0x5A ^ (0x5A << 3));
    FastRandomByte h(0x5A, 0xC3);
    EXPECT_EQ(h.GetNext(), static_cast<std::uint8_t>(t ^ (t >> 5) ^ (0xC3 >> 2)));
}

TEST(FastRandomByte, CounterWrapsAfter256Steps) {
    // A counter of 255 becomes 0 in the step that uses it.
    FastRandomByte g(17, 255);
    const std::uint8_t out = g.GetNext();
    FastRandomByte same(out, 0);
    EXPECT_EQ(Take(g, 10), Take(same, 10));

    // After 256 steps the counter is back where it started.
    FastRandomByte walk(3, 40);
    std::uint8_t last = 0;
    for (int i = 0; i < 256; ++i) last = walk.GetNext();
    FastRandomByte restart(last, 40);
    EXPECT_EQ(Take(walk, 10), Take(restart, 10));
}

TEST(BitRotations, ByteRotationsReduceTheCount) {
    struct Case {
        int bits;
        std::uint8_t right;
    };
    const Case cases[] = {{1, 0xC0}, {-1, 0x03}, {9, 0xC0},       {0, 0x81},
                          {8, 0x81}, {-8, 0x81}, {INT_MIN, 0x81}, {INT_MAX, 0x03}};
    for (const auto& c : cases) {
        EXPECT_EQ(MU::ROR(std::uint8_t{0x81}, c.bits), c.right) << c.bits;
        if (c.bits != INT_MIN) {
            EXPECT_EQ(MU::ROL(std::uint8_t{0x81}, -c.bits), c.right) << c.bits;
        }
        EXPECT_EQ(MU::ROL(MU::ROR(std::uint8_t{0x81}, c.bits), c.bits), 0x81) << c.bits;
    }
    EXPECT_EQ(MU::ROL(std::uint8_t{0x81}, 1), 0x03);
}

TEST(BitRotations, WiderValuesRotateAsPlainBitPatterns) {
    EXPECT_EQ(MU::ROR(std::int32_t{1}, 1), static_cast<std::int32_t>(0x80000000u));
    EXPECT_EQ(MU::ROL(static_cast<std::int32_t>(0x80000000u), 1), 1);
    for (int bits : {1, 7, 31, 32, -5, 1000}) {
        EXPECT_EQ(MU::ROR(std::int32_t{-1}, bits), -1);
        EXPECT_EQ(MU::ROL(std::int64_t{-1}, bits), -1);
    }
    // The sign bit is not extended: 0x80000001 right by 4 is 0x18000000.
    EXPECT_EQ(MU::ROR(static_cast<std::int32_t>(0x80000001u), 4), 0x18000000);
    EXPECT_EQ(MU::ROR(std::uint32_t{0x12345678}, 8), 0x78123456u);
    EXPECT_EQ(MU::ROL(std::uint32_t{0x12345678}, -8), 0x78123456u);
    EXPECT_EQ(MU::ROR(char16_t{0x8001}, 1), char16_t{0xC000});
    EXPECT_EQ(MU::ROL(char16_t{0x8001}, 17), char16_t{0x0003});
    EXPECT_EQ(MU::ROR(std::uint64_t{1}, 1), 0x8000000000000000ull);
    EXPECT_EQ(MU::ROL(std::uint64_t{0x8000000000000000ull}, 65), 1u);
    EXPECT_EQ(MU::ROR(static_cast<std::int64_t>(0x8000000000000001ull), 4),
              static_cast<std::int64_t>(0x1800000000000000ull));
    EXPECT_EQ(MU::ROL(MU::ROR(std::int64_t{0x0123456789ABCDEF}, -13), -13),
              std::int64_t{0x0123456789ABCDEF});
}

}  // namespace
