/*
 * Checks curve evaluation, a dropdown's value and caption, and the layout of rich text by their
 * numbers. The text tests rest on fixed metrics, where a character is half the font size wide and
 * a line as high as the font size, so wraps can be worked out by hand. No frame is run: results
 * are read right after the setters.
 */
#include <gtest/gtest.h>

#include "engine/math/animation_curve.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;

TEST(AnimationCurves, EvaluateBetweenKeysAndHoldOutside) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(3), 2);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
    AnimationCurve smooth;
    smooth.AddKey(0, 0);
    smooth.AddKey(1, 1);
    // Keys are kept in time order, so the one added last lands at index 1. Its tangent of 1 is the
    // slope between its neighbours, (1 - 0) / (1 - 0).
    int mid = smooth.AddKey(0.5f, 0.5f);
    EXPECT_EQ(mid, 1);
    EXPECT_FLOAT_EQ(smooth.keys()[1].outTangent, 1);
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

using DropdownAndText = UITest::UIFixture;

TEST_F(DropdownAndText, DropdownValueStaysInItsOptionsAndShowsItsCaption) {
    auto* d = MakeRect("dd")->sceneObject()->AddComponent<Dropdown>();
    auto* caption = MakeRect("caption")->sceneObject()->AddComponent<Text>();
    d->setCaptionText(caption);
    d->AddOptions({"one", "two", "three"});
    std::vector<int> seen;
    d->onValueChanged().Add([&](int v) { seen.push_back(v); });
    d->setValue(2);
    // 9 is past the last index, 2, and raises no second event. The silent change to 0 still
    // updates the caption.
    d->setValue(9);
    d->SetValueWithoutNotify(0);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(caption->text(), "one");
}

TEST_F(DropdownAndText, TextSizesComeFromTheMetricsAndRichTextTags) {
    auto* t = MakeRect("t", nullptr, {60, 100})->sceneObject()->AddComponent<Text>();
    t->setFontSize(10);  // 5 per character, 10 per line with the fixed metrics
    t->setText("<b>ab</b> <color=#FF0000>cdef</color> <size=20>g</size> <unknown>");
    EXPECT_FLOAT_EQ(t->preferredWidth(),
                    5 * 8 + 10 + 5 * 10);  // "ab cdef ", a big "g", " <unknown>"
    TextLayout l = t->Layout();
    // The first line holds 8 * 5 + 10 = 50. The next word would make it 50 + 5 + 45 = 100, so it
    // wraps, and the space at the break is dropped.
    ASSERT_EQ(l.lines.size(), 2u);  // wrapped at 60; the unknown tag stays text
    ASSERT_EQ(l.lines[0].runs.size(), 5u);
    EXPECT_TRUE(l.lines[0].runs[0].bold);
    EXPECT_EQ(l.lines[0].runs[0].text, "ab");
    EXPECT_EQ(l.lines[0].runs[2].text, "cdef");
    EXPECT_EQ(l.lines[0].runs[2].color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(l.lines[0].runs[4].size, 20);
    EXPECT_FLOAT_EQ(l.lines[0].width, 50);
    EXPECT_EQ(l.lines[1].runs[0].text, "<unknown>");
    EXPECT_FLOAT_EQ(l.lines[1].y, 20);  // below the taller first line
    EXPECT_FLOAT_EQ(t->preferredHeight(), 20 + 10);
    // A colour that can't be read leaves its tag as text.
    EXPECT_EQ(StripRichText("<i>x</i><color=nope>y"), "x<color=nope>y");
}

TEST_F(DropdownAndText, AWordWiderThanTheLineIsCutOnlyWhenAsked) {
    auto* t = MakeRect("t", nullptr, {30, 100})->sceneObject()->AddComponent<Text>();
    t->setFontSize(10);  // 5 per character: six fit a line
    t->setText("id=ABCDEFGHIJKLM, ok");
    struct Case {
        bool breakLongWords;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {false, {"id=ABCDEFGHIJKLM,", "ok"}},
        {true, {"id=ABC", "DEFGHI", "JKLM,", "ok"}},
    };
    for (const Case& c : cases) {
        t->setBreakLongWords(c.breakLongWords);
        std::vector<std::string> lines;
        for (const TextLine& line : t->Layout().lines) {
            std::string text;
            for (const TextRun& run : line.runs) text += run.text;
            lines.push_back(text);
            // Without breaking, the 17-character word is 85 wide and runs past the 30, so the
            // bound holds only in this mode.
            if (c.breakLongWords) {
                EXPECT_LE(line.width, 30.0f) << text;
            }
        }
        EXPECT_EQ(lines, c.lines);
    }
    // A line too narrow for one character still takes one per line; a
    // character of several bytes stays whole.
    t->rectTransform()->setSizeDelta({3, 100});
    // The literal is split because b is a hex digit: joined, the escape would run on into it.
    // Breaking is still on from the last case.
    t->setText("a\xC3\xA9" "b");
    std::vector<std::string> lines;
    for (const TextLine& line : t->Layout().lines) lines.push_back(line.runs.at(0).text);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "\xC3\xA9", "b"}));
}

}  // namespace
