/*
 * Checks a content size fitter whose result can be capped, and a component that copies a canvas
 * scale onto its own object. The fitter tests build a rect with known layout sizes, set the caps
 * or let them come from the parent, and force a rebuild so the size can be read at once. The
 * scaler test changes the screen resolution and runs a frame each time, because the scale is
 * followed per frame.
 */
#include "framework/presentation/adjusters/layout_fitters.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace {

using namespace Tavrix;
using Engine::Vector2;
using FitMode = Engine::ContentSizeFitter::FitMode;

class LayoutFitters : public PresentationTest::PresentationFixture {
  protected:
    // A rect whose content asks for 500 x 200 (preferred) and 50 x 20 (minimum).
    LimitedContentSizeFitter* MakeFitter(Engine::RectTransform* parent = nullptr) {
        // The 10 x 10 size matches neither the preferred nor the minimum size, so a result of 10 x
        // 10 can only mean that the fitter left the rect alone.
        Engine::RectTransform* rect = MakeRect("fitted", parent, {10, 10});
        auto* element = rect->sceneObject()->AddComponent<Engine::LayoutElement>();
        element->setPreferredWidth(500);
        element->setPreferredHeight(200);
        element->setMinWidth(50);
        element->setMinHeight(20);
        return rect->sceneObject()->AddComponent<LimitedContentSizeFitter>();
    }
};

TEST_F(LayoutFitters, TheCapLimitsWhatAnOrdinaryFitterWouldGive) {
    struct Case {
        FitMode mode;
        float maxH, maxV;
        Vector2 expected;
    };
    // A cap only ever lowers the size: 500 under a cap of 300 gives 300, but under 800 it stays
    // 500. Zero means no cap on that axis. The minimum size is capped too, 50 down to 30. An
    // unconstrained axis ignores its cap, so the height stays 10 although the cap is 5.
    const Case cases[] = {
        {FitMode::PreferredSize, 300, 0, {300, 200}},
        {FitMode::PreferredSize, 0, 0, {500, 200}},  // no cap: an ordinary fitter
        {FitMode::PreferredSize, 800, 150, {500, 150}},
        {FitMode::MinSize, 30, 0, {30, 20}},
        {FitMode::MinSize, 300, 0, {50, 20}},
        {FitMode::Unconstrained, 30, 5, {10, 10}},
    };
    for (const Case& c : cases) {
        LimitedContentSizeFitter* fitter = MakeFitter();
        fitter->setHorizontalFit(c.mode);
        fitter->setVerticalFit(c.mode);
        fitter->maxHorizontalSize = c.maxH;
        fitter->maxVerticalSize = c.maxV;
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(fitter->rectTransform());
        EXPECT_EQ(fitter->rectTransform()->rect().size(), c.expected) << c.maxH << " " << c.maxV;
    }
}

TEST_F(LayoutFitters, TheCapsCanFollowTheParent) {
    // Smaller than the preferred 500 x 200 on both axes, so both caps take effect.
    Engine::RectTransform* parent = MakeRect("parent", nullptr, {320, 120});
    LimitedContentSizeFitter* fitter = MakeFitter(parent);
    fitter->setHorizontalFit(FitMode::PreferredSize);
    fitter->setVerticalFit(FitMode::PreferredSize);
    fitter->takeHorizontalSizeFromParent = true;
    fitter->takeVerticalSizeFromParent = true;
    // The rebuild also copies the parent's size into the two cap fields, which is why they read
    // 320 and 120 afterwards without having been set here.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(fitter->rectTransform());
    EXPECT_FLOAT_EQ(fitter->maxHorizontalSize, 320);
    EXPECT_FLOAT_EQ(fitter->maxVerticalSize, 120);
    EXPECT_EQ(fitter->rectTransform()->rect().size(), Vector2(320, 120));
}

TEST_F(LayoutFitters, AScalerFollowsTheCanvasWidthEveryFrame) {
    Engine::Screen::SetResolution(1600, 1000);
    Engine::SceneObject* canvasObject = Engine::SceneObject::Create("canvas");
    auto* canvasRect = canvasObject->AddComponent<Engine::RectTransform>();
    canvasObject->AddComponent<Engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->setReferenceResolution({800, 600});

    Engine::SceneObject* o = Engine::SceneObject::Create("scaled");
    // Kept inactive while the component is added, so that canvas is set before the component
    // starts up; it looks up the scaler from that canvas on activation.
    o->SetActive(false);
    auto* follower = o->AddComponent<ScaleWithCanvas>();
    follower->canvas = canvasRect;
    o->SetActive(true);
    EXPECT_EQ(follower->scaler.get(), scaler);
    // Only the width counts: 1600 / 800 = 2, while the heights would give 1000 / 600. All three
    // axes, z included, take the factor.
    Frame();
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 2);
    EXPECT_FLOAT_EQ(o->transform()->localScale().z, 2);
    Engine::Screen::SetResolution(400, 1000);
    Frame();
    EXPECT_FLOAT_EQ(o->transform()->localScale().y, 0.5f);
    // Once disabled it stops following: the width is back at 1600, which would mean 2, but the
    // scale keeps the 0.5 from 400 / 800.
    follower->setEnabled(false);
    Engine::Screen::SetResolution(1600, 1000);
    Frame();
    EXPECT_FLOAT_EQ(o->transform()->localScale().y, 0.5f);
}

}  // namespace
