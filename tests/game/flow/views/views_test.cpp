// The view switcher, the loading view's component and the progress ring's mesh.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/draw_list.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/content/events/game_events.h"
#include "game/flow/views/radial_fill_image.h"
#include "game/flow/views/startup_views.h"
#include "game/flow/views/ui_init_loader.h"
#include "game/flow/views/view_manager.h"
#include "tests/game/flow/registry_fixture.h"
#include "tests/support/scene_fixture.h"

namespace Charadix {
namespace {

using Engine::SceneObject;

// The list holds "MainMenu" twice on purpose, to tell the first view of a name from a later one.
class ViewManagerTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        for (const char* name : {"InitLoader", "MainMenu", "MainMenu"}) {
            SceneObject* view = SceneObject::Create(name);
            views.push_back(view);
        }
        loader = SceneObject::Create("Loader");
        SceneObject* holder = SceneObject::Create("Views");
        // The component is added to an inactive object so that it wakes only after its loader and
        // views are set. Woken at once, it would find an empty list and hide nothing.
        holder->SetActive(false);
        manager = holder->AddComponent<SimpleViewManager>();
        manager->loader = loader;
        for (SceneObject* v : views) manager->views.push_back(v);
        holder->SetActive(true);  // wakes: every view hidden
    }
    std::vector<SceneObject*> views;
    SceneObject* loader = nullptr;
    SimpleViewManager* manager = nullptr;
};

TEST_F(ViewManagerTest, WakingHidesTheLoaderAndEveryView) {
    EXPECT_TRUE(manager->isInitialized());
    EXPECT_FALSE(loader->activeSelf());
    for (SceneObject* v : views) EXPECT_FALSE(v->activeSelf());
    // Nothing counts as current until the first load, so that load has no earlier view to hide.
    EXPECT_EQ(manager->currentView(), nullptr);
}

TEST_F(ViewManagerTest, LoadingAViewShowsTheFirstOfThatNameAndHidesThePrevious) {
    auto request = manager->LoadView("InitLoader");
    // The switch is done before the call returns and no frame is needed. The flow's return from a
    // round to the menu within one call depends on this.
    EXPECT_TRUE(request->IsSucceed()) << "complete when returned";
    EXPECT_TRUE(views[0]->activeSelf());
    EXPECT_TRUE(manager->LoadView("MainMenu")->IsSucceed());
    EXPECT_FALSE(views[0]->activeSelf());
    EXPECT_TRUE(views[1]->activeSelf());
    EXPECT_FALSE(views[2]->activeSelf()) << "the first view of a name";
    // Loading the current view again must not treat it as the previous one and hide it.
    EXPECT_TRUE(manager->LoadView("MainMenu")->IsSucceed()) << "the current one again";
    EXPECT_TRUE(views[1]->activeSelf());
    EXPECT_EQ(manager->currentView(), views[1]);
}

TEST_F(ViewManagerTest, AnUnknownNameFailsAndChangesNothing) {
    // A view is shown first, so that there is something a failed load could wrongly hide or
    // replace.
    manager->LoadView("InitLoader");
    // Names match exactly: another case, a trailing space and an empty name fail just as an
    // unknown one does.
    for (const char* name : {"X", "initloader", "InitLoader ", ""}) {
        auto request = manager->LoadView(name);
        EXPECT_TRUE(request->IsFailed()) << name;
        EXPECT_EQ(request->FailDescription(), "Invalid view name: '" + std::string(name) + "'.");
        EXPECT_TRUE(views[0]->activeSelf());
        EXPECT_EQ(manager->currentView(), views[0]);
    }
    // With an empty list even the current view's own name fails, yet that view stays on screen.
    manager->views.clear();
    EXPECT_TRUE(manager->LoadView("InitLoader")->IsFailed());
    EXPECT_TRUE(views[0]->activeSelf());
}

// Builds the loading view's parts by hand: the ring with its fill under it, and two elements that
// belong to the notice. Events then reach the component through the fixture's dispatcher.
class InitLoaderTest : public FlowTests::RegistryFixture {
  protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        SceneObject* root = SceneObject::Create("InitLoader");
        // Kept inactive until the fields below are filled, since waking is when the component uses
        // them.
        root->SetActive(false);
        circle = SceneObject::Create("Circle");
        circle->transform()->SetParent(root->transform());
        fill = SceneObject::Create("Fill")->AddComponent<RadialFillImage>();
        fill->transform()->SetParent(circle->transform());
        for (int i = 0; i < 2; ++i) {
            SceneObject* element = SceneObject::Create("Element");
            element->transform()->SetParent(root->transform());
            element->SetActive(false);
            elements.push_back(element);
        }
        loader = root->AddComponent<UIInitLoader>();
        loader->gameComponents = provider;
        loader->loadingCircle = circle;
        loader->loadingCircleFill = fill;
        for (SceneObject* e : elements) loader->firstLaunchElements.push_back(e);
        root->SetActive(true);
    }
    // Carries a value with the event, while Named() sends a bare name.
    void Progress(float value) {
        LoadingEvent event(LoadingEvent::LOADING_PROGRESS, value);
        dispatcher.Dispatch(event);
    }
    void Named(const char* name) { Tavrix::EventDispatcherExtensions::Dispatch(dispatcher, name); }

    SceneObject* circle = nullptr;
    RadialFillImage* fill = nullptr;
    std::vector<SceneObject*> elements;
    UIInitLoader* loader = nullptr;
};

TEST_F(InitLoaderTest, TheRingFollowsTheLoadingUntilItIsComplete) {
    // The fixture gives the circle no position, so the 100 comes from the loader's waking.
    EXPECT_FLOAT_EQ(circle->transform()->localPosition().y, 100);
    // The ring is hidden and part filled first, so that the start event is seen both to show it
    // and to empty it.
    circle->SetActive(false);
    fill->setFillAmount(0.7f);
    Named(LoadingEvent::LOADING_STARTED);
    EXPECT_TRUE(circle->activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    Progress(0.45f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.45f);
    // The 0.9 carried here is not taken over: the fill stays at 0.45. From this event on the
    // loader no longer listens, so a later start does not empty the ring either.
    LoadingEvent complete(LoadingEvent::LOADING_COMPLETE, 0.9f);
    dispatcher.Dispatch(complete);
    EXPECT_FALSE(loader->listening());
    Progress(0.8f);
    Named(LoadingEvent::LOADING_STARTED);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.45f) << "the ring keeps its last fill";
}

TEST_F(InitLoaderTest, TheFirstLaunchFormSwapsTheRingForTheNotice) {
    // The ring and the notice exclude each other: showing the elements hides the circle.
    loader->SetForFirstLaunch();
    for (SceneObject* e : elements) EXPECT_TRUE(e->activeSelf());
    EXPECT_FALSE(circle->activeSelf());
    loader->DisableFirstLaunch();
    for (SceneObject* e : elements) EXPECT_FALSE(e->activeSelf());
}

// The loader's view holds its texts in the screens' 1280-unit height: a
// language whose notice runs past the foot has the whole content scaled
// down until the key under play is on the screen again; one that fits is
// left at its size.
TEST_F(InitLoaderTest, TheNoticeIsScaledDownOnlyWhenItsTextsRunPastTheFoot) {
    StartupTexts longer;
    // Thirteen copies of the text in all, enough to run far past the foot.
    for (int i = 0; i < 12; ++i) longer.howToPlay += " " + StartupTexts().howToPlay;
    const struct {
        const char* what;
        StartupTexts texts;
        bool scaled;
    } cases[] = {
        {"the game's English", StartupTexts::For("en"), false},
        {"a notice three times the screen's height", longer, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* parent = SceneObject::Create("Views")->AddComponent<Engine::RectTransform>();
        // With the middle at zero, a height of 1280 puts the foot at -640, the limit used below.
        parent->setSizeDelta(Engine::Vector2(720, 1280));
        InitLoaderView view = BuildInitLoaderView(parent, provider, "en", c.texts);
        // The scale sits on this one child, so everything under it shrinks together. The name is
        // asserted because the lookup goes by index.
        Engine::Transform* content = view.root->GetChild(0);
        ASSERT_EQ(content->sceneObject()->name(), "Content");
        const float scale = content->localScale().x;
        EXPECT_EQ(scale < 1, c.scaled) << scale;
        bool keyFound = false;
        for (int i = 0; i < content->childCount(); ++i) {
            auto* key = dynamic_cast<Engine::RectTransform*>(content->GetChild(i));
            if (!key || key->sceneObject()->name() != "PlayKey") continue;
            keyFound = true;
            // The key's place is in unscaled content units, measured at its middle, so half its
            // height gives the lower edge. For example, an edge at -950 under a scale of 0.6 lands
            // at -570, above the foot at -640.
            const float bottom = key->anchoredPosition().y - key->rect().height / 2;
            EXPECT_GE(bottom * scale, -640.0f) << "the key under play is on the screen";
        }
        // Guards the loop: if no child bore the name, the check on the lower edge would never run.
        EXPECT_TRUE(keyFound);
        // Removes this case's view before the next one is built under the same names.
        Engine::Object::DestroyImmediate(parent->sceneObject());
    }
}

TEST_F(InitLoaderTest, ADestroyedLoaderHearsNothing) {
    Engine::Object::DestroyImmediate(loader->sceneObject());
    // If the destroyed loader were still registered, this dispatch would call into it. Coming
    // through the call is the whole check.
    Progress(0.5f);  // no one left to call
    SUCCEED();
}

// The area a mesh covers, from its triangles.
float Area(Engine::VertexHelper& vh) {
    float area = 0;
    auto& v = vh.vertices();
    auto& i = vh.indices();
    // Reads three indices at a time and ignores an incomplete group at the end.
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        Engine::Vector3 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        // Half the cross product of two edges, taken without its sign so that the winding does not
        // matter. The corners (0,0), (0,50) and (50,50) give 2500 / 2 = 1250. Overlapping
        // triangles count twice, so a mesh that covers a part double shows up as too large.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

using RadialFillTest = TestSupport::SceneFixture;

TEST_F(RadialFillTest, TheMeshCoversTheFilledShareOfTheRect) {
    SceneObject* ring = SceneObject::Create("Ring");
    ring->AddComponent<Engine::RectTransform>()->setSizeDelta(Engine::Vector2(200, 100));
    auto* image = ring->AddComponent<RadialFillImage>();
    struct Case {
        float amount;
        float area;
    };
    // From twelve o'clock clockwise over a 200 x 100 rect: at an eighth of
    // a turn the ray meets the top edge 50 units right of the middle (a
    // triangle of 50 x 50 / 2); a quarter is the upper right quarter.
    for (const Case c : {Case{0, 0}, Case{0.125f, 1250}, Case{0.25f, 5000}, Case{0.5f, 10000},
                         Case{0.75f, 15000}, Case{1, 20000}, Case{1.5f, 20000}, Case{-1, 0}}) {
        SCOPED_TRACE(c.amount);
        image->setFillAmount(c.amount);
        // A new helper for each amount keeps one case's triangles out of the next one's area.
        Engine::VertexHelper vh;
        image->OnPopulateMesh(vh);
        EXPECT_NEAR(Area(vh), c.area, 0.5f);
    }
    // The texture coordinates follow the positions.
    image->setFillAmount(0.5f);
    Engine::VertexHelper vh;
    image->OnPopulateMesh(vh);
    for (const Engine::UIVertex& v : vh.vertices()) {
        // The rect runs from -100 to 100 across and from -50 to 50 up, so its left edge maps to 0,
        // the middle to 0.5 and the right edge to 1. The picture is cut off by the fill, not
        // squeezed into it.
        EXPECT_NEAR(v.uv0.x, (v.position.x + 100) / 200, 1e-5f);
        EXPECT_NEAR(v.uv0.y, (v.position.y + 50) / 100, 1e-5f);
    }
}

}  // namespace
}  // namespace Charadix
