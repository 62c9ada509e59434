// Layout results and world matrices are kept between frames; these check
// that each kind of change still reaches them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;

// A screen-space canvas holding a view with a fitted vertical list: rows 0,
// 1 and 3 take their height from a layout element, row 2 from its wrapped text.
class LayoutCache : public UITest::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Some cases install other metrics; each test starts from the default.
        TextMetrics::ResetForTests();
        // The table below sets the fixture up again for each case.
        rows.clear();
        elements.clear();
        Screen::SetResolution(400, 800);
        canvas = MakeRect("canvas");
        canvas->sceneObject()->AddComponent<Canvas>();
        view = MakeRect("view", canvas, {300, 600});
        list = MakeRect("list", view, {0, 0});
        list->setAnchorMin({0, 1});
        list->setAnchorMax({1, 1});
        list->setPivot({0.5f, 1});
        group = list->sceneObject()->AddComponent<VerticalLayoutGroup>();
        group->setSpacing(10);
        group->setChildForceExpandHeight(false);
        list->sceneObject()->AddComponent<ContentSizeFitter>()->setVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 4; ++i) {
            RectTransform* row = MakeRect("row" + std::to_string(i), list, {10, 10});
            rows.push_back(row);
            if (i == 2) {
                text = row->sceneObject()->AddComponent<Text>();
                text->setFontSize(10);
                text->setText("short");
            } else {
                elements.push_back(row->sceneObject()->AddComponent<LayoutElement>());
                elements.back()->setPreferredHeight(50);
            }
        }
        Settle();
    }

  public:
    static void Settle() {
        for (int i = 0; i < 3; ++i) Canvas::ForceUpdateCanvases();
    }

    struct Placement {
        std::vector<std::array<Vector3, 4>> corners;
        bool operator==(const Placement&) const = default;
    };
    Placement Now() const {
        Placement p;
        p.corners.push_back(list->GetWorldCorners());
        for (RectTransform* r : rows) p.corners.push_back(r->GetWorldCorners());
        return p;
    }
    // What a layout from scratch gives for the current inputs.
    Placement FromScratch() {
        LayoutRebuilder::ForceRebuildLayoutImmediate(list);
        LayoutRebuilder::ForceRebuildLayoutImmediate(list);
        return Now();
    }

  public:  // the table's changes reach into the fixture
    RectTransform* canvas = nullptr;
    RectTransform* view = nullptr;
    RectTransform* list = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> rows;
    std::vector<LayoutElement*> elements;
    Text* text = nullptr;
};

TEST_F(LayoutCache, EveryKindOfChangeReachesTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(LayoutCache&)> change;
    };
    const Case cases[] = {
        {"a layout element's preferred height",
         [](LayoutCache& f) { f.elements[0]->setPreferredHeight(80); }},
        {"a text's string",
         [](LayoutCache& f) {
             f.text->setText(
                 "a much longer text that wraps over two lines or more, at five units a letter");
         }},
        {"the text metrics",
         [](LayoutCache& f) {
             f.text->setText("a text that wraps once the glyphs are wider");
             Settle();
             TextMetrics::Set(std::make_shared<FixedAdvanceTextMetrics>(1.5f));
         }},
        {"a row deactivated", [](LayoutCache& f) { f.rows[1]->sceneObject()->SetActive(false); }},
        {"a layout element disabled", [](LayoutCache& f) { f.elements[1]->setEnabled(false); }},
        {"a row ignoring layout", [](LayoutCache& f) { f.elements[0]->setIgnoreLayout(true); }},
        {"a row moved to another parent",
         [](LayoutCache& f) { f.rows[0]->SetParent(f.view, false); }},
        {"a row brought in from elsewhere",
         [](LayoutCache& f) {
             RectTransform* extra = MakeRect("extra", f.view, {10, 10});
             extra->sceneObject()->AddComponent<LayoutElement>()->setPreferredHeight(70);
             Settle();
             extra->SetParent(f.list, false);
             extra->SetAsFirstSibling();
         }},
        {"the sibling order", [](LayoutCache& f) { f.rows[3]->SetAsFirstSibling(); }},
        {"a row destroyed",
         [](LayoutCache& f) { Object::DestroyImmediate(f.rows[1]->sceneObject()); }},
        {"the group's spacing", [](LayoutCache& f) { f.group->setSpacing(30); }},
        {"the view's width",
         [](LayoutCache& f) {
             f.view->setSizeDelta({200, 600});
         }},
        {"the screen size",
         [](LayoutCache& f) {
             f.view->setAnchorMin({0, 0});
             f.view->setAnchorMax({1, 1});
             f.view->setSizeDelta({0, 0});
             Settle();
             Screen::SetResolution(300, 800);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Placement before = Now();
        c.change(*this);
        // A destroyed row leaves the list of rows to compare.
        std::erase_if(rows, [](RectTransform* r) { return !r->alive(); });
        if (rows.size() < 4) before.corners.erase(before.corners.begin() + 2);
        Canvas::ForceUpdateCanvases();
        Placement afterOneFrame = Now();
        EXPECT_FALSE(afterOneFrame == before) << "the change moved nothing";
        EXPECT_TRUE(afterOneFrame == FromScratch());
    }
}

// A layout element from outside the library may compute its size from
// anything, without saying so: a canvas with one lays out every frame.
class GrowingElement : public Behaviour, public ILayoutElement {
  public:
    float height = 40;
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return -1; }
    float preferredWidth() const override { return -1; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float preferredHeight() const override { return height; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 1; }
};

TEST_F(LayoutCache, ElementsOfOtherClassesAreAskedEveryFrame) {
    auto* growing = rows[0]->sceneObject()->AddComponent<GrowingElement>();
    elements[0]->setEnabled(false);
    Settle();
    EXPECT_FLOAT_EQ(rows[0]->rect().height, 40);
    growing->height = 90;  // no setter, no notice
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(rows[0]->rect().height, 90);
    EXPECT_FLOAT_EQ(list->rect().height, 90 + 50 + text->preferredHeight() + 50 + 30);
}

TEST_F(LayoutCache, WorldMatricesFollowParentsMovesAndReplacedTransforms) {
    RectTransform* row = rows[1];
    Vector3 before = row->position();
    // A move of an ancestor (not of the row itself) moves the row.
    view->setAnchoredPosition({25, -40});
    EXPECT_FLOAT_EQ(row->position().x, before.x + 25);
    EXPECT_FLOAT_EQ(row->position().y, before.y - 40);
    EXPECT_FLOAT_EQ(row->InverseTransformPoint(row->position() + Vector3(3, 4, 0)).x, 3);
    view->setLocalScale({2, 2, 1});
    EXPECT_FLOAT_EQ(row->lossyScale().x, 2);
    EXPECT_FLOAT_EQ(row->TransformPoint({1, 0, 0}).x - row->position().x, 2);
    view->setLocalScale({1, 1, 1});

    // Re-parenting keeping the local values puts the row under the new parent.
    Transform* holder = SceneObject::Create("holder")->transform();
    holder->setLocalPosition({1000, 2000, 0});
    Vector3 local = row->localPosition();
    row->SetParent(holder, false);
    EXPECT_FLOAT_EQ(row->position().x, 1000 + local.x);
    EXPECT_FLOAT_EQ(row->position().y, 2000 + local.y);

    // A plain transform replaced by a rect transform: its children follow the new one.
    holder->sceneObject()->AddComponent<RectTransform>();
    holder = holder->sceneObject()->transform();
    holder->setLocalPosition({10, 20, 0});
    EXPECT_FLOAT_EQ(row->position().x, 10 + row->localPosition().x);
    EXPECT_FLOAT_EQ(row->position().y, 20 + row->localPosition().y);
}

TEST_F(LayoutCache, HitTestsSeeTheRowsWhereTheyAreNow) {
    canvas->sceneObject()->AddComponent<GraphicRaycaster>();
    auto* events = SceneObject::Create("events")->AddComponent<EventSystem>();
    for (RectTransform* r : rows) r->sceneObject()->AddComponent<Image>();
    Settle();
    auto centre = [](RectTransform* r) {
        auto c = r->GetWorldCorners();
        return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    };
    std::vector<RaycastResult> hits;
    Vector2 point = centre(rows[1]);
    events->RaycastAll(point, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, rows[1]->sceneObject());

    // Row 0 grows over the point: the next frame's hit test finds it there.
    elements[0]->setPreferredHeight(200);
    Canvas::ForceUpdateCanvases();
    events->RaycastAll(point, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, rows[0]->sceneObject());
}

}  // namespace

namespace {

// The text a draw list carries follows the string, the rect's width and the metrics.
TEST_F(LayoutCache, DrawnTextFollowsItsStringWidthAndMetrics) {
    auto lines = [this] {
        DrawList list;
        Canvas::BuildDrawList(list);
        for (const DrawCommand& c : list.commands)
            if (c.graphic == text) return list.texts[c.textIndex].layout.lines.size();
        return std::size_t{0};
    };
    text->setText("twenty letters long.");  // 100 units wide at 5 a letter
    Settle();
    EXPECT_EQ(lines(), 1u);
    EXPECT_EQ(lines(), 1u);
    text->setText("twenty letters long. twenty letters long.");
    EXPECT_EQ(lines(), 1u);  // 205 units in a 300-unit row
    view->setSizeDelta({150, 600});
    Settle();
    EXPECT_EQ(lines(), 2u);
    TextMetrics::Set(std::make_shared<FixedAdvanceTextMetrics>(1.0f));
    EXPECT_EQ(lines(), 3u);
}

}  // namespace
