/*
 * Checks colour packing, channel arithmetic and hex text conversion. Each test passes literal
 * colours or strings to static helpers and compares the results with values worked out by hand, so
 * the tests share no state and can run in any order. Packing rounds a channel while hex text
 * truncates it, and separate cases pin down each behaviour.
 */
#include "framework/foundation/scene/colors.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"

namespace {

using Engine::Color;
using Tavrix::ColorExtensions;
using Tavrix::Colors;

void ExpectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST(Colors, PackedIntegersRoundTrip) {
    // The value is written unsigned because it exceeds the largest positive int32. The cast makes
    // it negative, so the round trip also covers an alpha byte with its top bit set.
    const auto packed = static_cast<std::int32_t>(0x80FF8000u);
    Color c = Colors::FromARGB(packed);
    ExpectColor(c, {1, 128 / 255.f, 0, 128 / 255.f});
    EXPECT_EQ(Colors::ToARGB(c), packed);

    // The alpha byte 0x80 is ignored here and alpha becomes 1.
    ExpectColor(Colors::FromRGB(packed), {1, 128 / 255.f, 0, 1});
    ExpectColor(Colors::FromRGB(0), {0, 0, 0, 1});
    EXPECT_EQ(Colors::ToRGB({1, 1, 1, 0}), 0x00FFFFFF);
    // Rounding, not truncation: 0.999 * 255 is 254.7.
    EXPECT_EQ(Colors::ToARGB({0.999f, 0, 0, 0}), 0x00FF0000);
}

TEST(Colors, ChannelsOutsideTheRangeKeepTheirLowByte) {
    // 1.5 * 255 + 0.5 = 383 -> 0x7F; -0.5 * 255 + 0.5 = -127 -> 0x81.
    EXPECT_EQ(Colors::ToRGB({1.5f, -0.5f, 0, 1}), 0x007F8100);
    // Values no integer holds do not crash; they keep a low byte of 0.
    EXPECT_EQ(Colors::ToRGB({1e20f, NAN, 0, 1}), 0);
}

TEST(Colors, ChannelHelpersDoNotClamp) {
    ExpectColor(Colors::Bright(Colors::white), {1.5f, 1.5f, 1.5f, 1});
    // Only the colour channels are halved; alpha 0.3 passes through.
    ExpectColor(Colors::Dark({1, 0.5f, 0.2f, 0.3f}), {0.5f, 0.25f, 0.1f, 0.3f});
    ExpectColor(Colors::MultiplyRGB({1, 0.5f, 0, 0.5f}, 3), {3, 1.5f, 0, 0.5f});
    ExpectColor(Colors::Transparent(Colors::red, 0.5f), {1, 0, 0, 0.5f});
    ExpectColor(Colors::Transparent(Colors::red), {1, 0, 0, 0});
    ExpectColor(Colors::Opaque(Colors::clear), {0, 0, 0, 1});
    ExpectColor(Colors::grey, Colors::gray);
    ExpectColor(Colors::orange, {1, 0.5f, 0, 1});
    ExpectColor(Colors::yellow, {1, 1, 0, 1});
}

TEST(ColorExtensions, ToHexTruncatesEachChannel) {
    struct Case {
        Color color;
        const char* hex;
    };
    // 0.5 * 255 is 127.5, cut to 7F. A channel of 2 gives 510, which prints as three digits, and
    // -1 gives -255, which prints as FFFFFF01, so the text can exceed six digits.
    for (const Case& c : {Case{{0.5f, 0.5f, 0.5f, 1}, "7F7F7F"}, Case{Colors::white, "FFFFFF"},
                          Case{{0.999f, 0, 1, 0}, "FE00FF"}, Case{{2, 0, 0, 1}, "1FE0000"},
                          Case{{-1, 0, 0, 1}, "FFFFFF010000"}})
        EXPECT_EQ(ColorExtensions::ToHex(c.color), c.hex) << c.color.ToString();
}

TEST(ColorExtensions, ToColorReadsSixDigitsWithOrWithoutAPrefix) {
    const Color orange{1, 128 / 255.f, 0, 1};
    ExpectColor(ColorExtensions::ToColor("#FF8000"), orange);
    ExpectColor(ColorExtensions::ToColor("ff8000"), orange);
    ExpectColor(ColorExtensions::ToColor("xfF8000"), orange);  // any first character goes
    ExpectColor(ColorExtensions::ToColor("ÿFF8000"), orange);  // counted as one character
    // The wrong length gives the marker colour, alpha 2.
    for (const char* bad : {"FF80", "", "#FF80000", "FF800"})
        ExpectColor(ColorExtensions::ToColor(bad), {1, 0, 1, 2});
    EXPECT_THROW(ColorExtensions::ToColor("GG8000"), Engine::FormatException);
    EXPECT_THROW(ColorExtensions::ToColor("#FF80-0"), Engine::FormatException);
    // Lengths count characters, not bytes.
    ExpectColor(ColorExtensions::ToColor("FF80é"), {1, 0, 1, 2});
    // Six characters pass the length check, so the failure comes from reading é as a digit.
    EXPECT_THROW(ColorExtensions::ToColor("FF80éé"), Engine::FormatException);
}

}  // namespace
