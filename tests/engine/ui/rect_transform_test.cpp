/*
 * Checks how a rect's anchors, pivot, offsets and size delta combine into its local size and world
 * corners. Rects are built through the fixture, changed by setters, then read back both as stored
 * values and as computed corners. The expected numbers rely on the corner order: 0 lower left, 1
 * upper left, 2 upper right, 3 lower right.
 */
#include "engine/scene/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;
using RectGeometry = UITest::UIFixture;

TEST_F(RectGeometry, StretchedRectInsetByOffsetsCoversTheInnerArea) {
    RectTransform* parent = MakeRect("parent", nullptr, {800, 600});
    // The pivot goes first because changing it rewrites the anchored position to hold the rect
    // still. Zeroing the position afterwards puts the lower left corner at the world origin.
    parent->setPivot({0, 0});
    parent->setAnchoredPosition({0, 0});
    RectTransform* r = MakeRect("r", parent);
    r->setAnchorMin({0, 0});
    r->setAnchorMax({1, 1});
    r->setOffsetMin({10, 20});
    r->setOffsetMax({-10, -20});

    // The anchors span the whole parent, so the offsets alone set the size: 800 - 10 - 10 = 780
    // and 600 - 20 - 20 = 560.
    EXPECT_EQ(r->rect().size(), Vector2(780, 560));
    auto c = r->GetWorldCorners();
    EXPECT_EQ(c[0], Vector3(10, 20, 0));
    EXPECT_EQ(c[2], Vector3(790, 580, 0));
    EXPECT_EQ(r->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(r->offsetMax(), Vector2(-10, -20));

    // A new pivot keeps the rect and moves the anchored position.
    Vector2 before = r->anchoredPosition();
    r->setPivot({0, 1});
    auto moved = r->GetWorldCorners();
    EXPECT_EQ(moved[0], c[0]);
    EXPECT_EQ(moved[2], c[2]);
    EXPECT_NE(r->anchoredPosition(), before);
    EXPECT_EQ(r->offsetMin(), Vector2(10, 20));

    // Set size with the current anchors changes the size delta only.
    Vector2 anchored = r->anchoredPosition();
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    // The delta is the size minus the anchor span: 500 - 800 = -300. The vertical -40 still comes
    // from the two offsets of 20.
    EXPECT_EQ(r->sizeDelta(), Vector2(-300, -40));
    EXPECT_EQ(r->rect().width, 500);
    EXPECT_EQ(r->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(r->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(r->anchoredPosition(), anchored);
}

TEST_F(RectGeometry, ChildrenKeepTheirAnchoredPlaceWhenTheParentChanges) {
    RectTransform* parent = MakeRect("parent", nullptr, {200, 100});
    RectTransform* corner = MakeRect("corner", parent, {20, 10});
    corner->setAnchorMin({1, 1});
    corner->setAnchorMax({1, 1});
    // With the pivot in its upper right corner, the anchored position measures from the parent's
    // corner to this rect's own.
    corner->setPivot({1, 1});
    corner->setAnchoredPosition({-5, -5});
    RectTransform* fill = MakeRect("fill", parent, {0, 0});
    fill->setAnchorMin({0, 0});
    fill->setAnchorMax({1, 1});
    RectTransform* grandchild = MakeRect("grandchild", fill, {10, 10});
    grandchild->setAnchorMin({0, 0});
    grandchild->setAnchorMax({0, 0});
    grandchild->setPivot({0, 0});
    grandchild->setAnchoredPosition({0, 0});

    parent->setSizeDelta({400, 300});
    // The parent grows about its centre, so its upper right corner is at (200, 150), and 5 less
    // each way gives (195, 145).
    EXPECT_EQ(corner->GetWorldCorners()[2], Vector3(195, 145, 0));
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-5, -5));
    EXPECT_EQ(fill->rect().size(), Vector2(400, 300));
    EXPECT_EQ(grandchild->GetWorldCorners()[0], Vector3(-200, -150, 0));

    // Moving the parent's pivot keeps every child where it was on screen.
    parent->setPivot({0, 0});
    EXPECT_EQ(corner->GetWorldCorners()[2], Vector3(195, 145, 0));
    EXPECT_EQ(grandchild->GetWorldCorners()[0], Vector3(-200, -150, 0));
}

TEST_F(RectGeometry, InsetFromAnEdgeAnchorsToThatEdge) {
    RectTransform* parent = MakeRect("parent", nullptr, {300, 200});
    RectTransform* r = MakeRect("r", parent);
    // Each call sets one axis only, so together they leave the anchor at x 0 and y 1.
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 60);
    auto c = r->GetWorldCorners();
    EXPECT_EQ(c[1], Vector3(-145, 85, 0));  // upper left: 5 in from the left, 15 below the top
    EXPECT_EQ(c[3], Vector3(-85, 45, 0));
    EXPECT_EQ(r->anchorMin(), Vector2(0, 1));

    // Scale and rotation reach the world corners.
    parent->setLocalScale({2, 2, 1});
    // The parent's pivot is its centre at the origin, so (-145, 85) simply doubles.
    EXPECT_EQ(r->GetWorldCorners()[1], Vector3(-290, 170, 0));
}

}  // namespace
