#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/text_metrics.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;

// The hit tests count on the fixed-advance metrics, whatever ran before.
class TextLinks : public UITest::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        TextMetrics::ResetForTests();
    }
};

TEST_F(TextLinks, LinkTagsNumberTheirRunsInTextOrder) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, int>> runs;
    };
    const Case cases[] = {
        {"<link=a>one</link> two <link>three</link>", {{"one", 0}, {" two ", -1}, {"three", 1}}},
        {"<link=\"x\"><b>bold</b> plain</link>", {{"bold", 0}, {" plain", 0}}},
        // A closing tag without an opening one is text.
        {"a</link>b", {{"a</link>b", -1}}},
    };
    for (const Case& c : cases) {
        std::vector<TextRun> runs = ParseRichText(c.text, true, 14, false, false);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text;
            EXPECT_EQ(runs[i].link, c.runs[i].second) << c.text;
        }
    }
    EXPECT_EQ(StripRichText("<link=a>one</link> two"), "one two");
    // Without rich text the tags are shown.
    EXPECT_EQ(ParseRichText("<link=a>x</link>", false, 14, false, false)[0].link, -1);
}

TEST_F(TextLinks, APointFindsTheLinkLaidOutUnderIt) {
    RectTransform* rect = MakeRect("text", nullptr, {50, 40});
    auto* text = rect->sceneObject()->AddComponent<Text>();
    text->setFontSize(10);  // 5 units a character, lines 10 high
    // "ab " then "link" on the first line; the wrapped second line is "more".
    text->setText("ab <link=l>link</link> <link=m>more</link>");
    struct Case {
        Vector2 local;
        int link;
    };
    const Case cases[] = {
        {{-25 + 2, 15}, -1},    // "a"
        {{-25 + 17, 15}, 0},    // "link", first line
        {{-25 + 5, 5}, 1},      // "more", wrapped onto the second line
        {{-25 + 30, 5}, -1},    // past the second line's end
        {{-25 + 17, -15}, -1},  // below the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(text->FindLinkAt(c.local), c.link) << c.local.x << "," << c.local.y;
}

// Records the size changes its rect reports.
class SizeListener : public Behaviour, public IRectTransformDimensionsHandler {
  public:
    int notices = 0;
    void OnRectTransformDimensionsChange() override { ++notices; }
};

TEST_F(TextLinks, ARectTellsItsObjectWhenItsSizeChanges) {
    RectTransform* parent = MakeRect("parent", nullptr, {100, 100});
    RectTransform* child = MakeRect("child", parent, {10, 10});
    child->setAnchorMin({0, 0});
    child->setAnchorMax({1, 1});
    auto* own = parent->sceneObject()->AddComponent<SizeListener>();
    auto* stretched = child->sceneObject()->AddComponent<SizeListener>();

    parent->setAnchoredPosition({30, 40});  // a move is no size change
    EXPECT_EQ(own->notices, 0);
    parent->setSizeDelta({200, 100});
    EXPECT_EQ(own->notices, 1);
    EXPECT_EQ(stretched->notices, 1);  // it follows the parent
    parent->setSizeDelta({200, 100});
    EXPECT_EQ(own->notices, 1);

    own->setEnabled(false);
    parent->setSizeDelta({300, 100});
    EXPECT_EQ(own->notices, 1);
    EXPECT_EQ(stretched->notices, 2);
    child->sceneObject()->SetActive(false);
    parent->setSizeDelta({400, 100});
    EXPECT_EQ(stretched->notices, 2);
}

TEST_F(TextLinks, ACanvasKeepsItsCameraAsAWeakReference) {
    auto* canvas = SceneObject::Create("canvas")->AddComponent<Canvas>();
    auto* camera = SceneObject::Create("camera")->AddComponent<SizeListener>();
    EXPECT_EQ(canvas->worldCamera(), nullptr);
    canvas->setWorldCamera(camera);
    EXPECT_EQ(canvas->worldCamera(), camera);

    // A clone of a canvas with its camera inside sees the cloned camera.
    camera->transform()->SetParent(canvas->transform());
    SceneObject* copy = SceneObject::Instantiate(canvas->sceneObject());
    auto* copiedCanvas = copy->GetComponent<Canvas>();
    ASSERT_NE(copiedCanvas->worldCamera(), nullptr);
    EXPECT_NE(copiedCanvas->worldCamera(), camera);
    EXPECT_EQ(copiedCanvas->worldCamera()->sceneObject()->transform()->parent(), copy->transform());

    Object::DestroyImmediate(camera->sceneObject());
    EXPECT_EQ(canvas->worldCamera(), nullptr);
}

}  // namespace
