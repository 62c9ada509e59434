/*
 * Checks how the popup manager queues, preempts, nests, closes and drops popups, ending the moves
 * by hand so that the states between them can be inspected. A typical test shows some popups,
 * settles the moves, empties the journal and then compares the hooks of one step in exact order.
 * PopupManagerTest starts with an initialised manager, while PopupManagerInitTest leaves that to
 * the test, which needs to change settings or queue popups beforehand. Popup objects are destroyed
 * in a later frame than the one that closes them, so a test may read a closed popup until it calls
 * Frame.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/type_registry.h"
#include "engine/system/input.h"
#include "framework/services/registry/application_utils.h"
#include "tests/framework/presentation/popups/popup_fixture.h"
#include "tests/support/log_capture.h"

namespace PopupTests {
namespace {

using Engine::LogType;

class PopupManagerTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Comes last, because Initialize throws without a layer or a mover and the base set-up
        // assigns both.
        manager->Initialize();
    }
};

TEST_F(PopupManagerTest, EqualPrioritiesShowOneAfterTheOtherWithoutAGap) {
    auto* a = Make("A");
    auto* b = Make("B");
    a->Show(manager, nullptr);
    b->Show(manager, nullptr);
    EXPECT_EQ(manager->CurrentPopup(), a);
    EXPECT_EQ(b->popupState(), PopupState::Queued);
    ASSERT_TRUE(mover->Complete());
    EXPECT_EQ(a->popupState(), PopupState::Showed);
    EXPECT_FALSE(a->ignoreInput);
    // Drops the hooks of the opening, so that the comparison below holds those of the close alone.
    Take();

    a->Close();
    EXPECT_EQ(manager->CurrentPopup(), a);  // still moving out
    ASSERT_TRUE(mover->Complete());
    // The next popup takes the screen in the same step as the move out ends.
    EXPECT_EQ(manager->CurrentPopup(), b);
    EXPECT_TRUE(mover->movingIn());
    EXPECT_EQ(Take(), (Journal{"A:PrepareToClose", "A:PrepareToHide", "A:Hiden", "A:Closed",
                               "B:PrepareToShow"}));
    // A closed popup no longer knows its manager.
    EXPECT_FALSE(a->popupManager());
}

// Show queues the critical popup and starts moving the normal one out in the same call, but the
// critical one enters only when that move has ended. The normal popup goes back to Queued, not
// Closed, which is why it returns without a second Show.
TEST_F(PopupManagerTest, CriticalPreemptsAShownNormalOneWhichThenReturns) {
    auto* normal = Make("N");
    normal->Show(manager, nullptr);
    Settle();
    Take();
    auto* critical = Make("C", PopupPriority::Critical);
    critical->Show(manager, nullptr);
    EXPECT_EQ(Take(), (Journal{"C:Queued", "N:PrepareToHide"}));
    Settle();
    EXPECT_EQ(Take(), (Journal{"N:Hiden", "C:PrepareToShow", "C:Showed"}));
    EXPECT_EQ(manager->CurrentPopup(), critical);
    EXPECT_EQ(normal->popupState(), PopupState::Queued);

    critical->Close();
    Settle();
    EXPECT_EQ(Take(), (Journal{"C:PrepareToClose", "C:PrepareToHide", "C:Hiden", "C:Closed",
                               "N:PrepareToShow", "N:Showed"}));
    EXPECT_EQ(manager->CurrentPopup(), normal);
}

TEST_F(PopupManagerTest, QueueOrderFollowsPriorityThenArrival) {
    auto* first = Make("First");
    first->Show(manager, nullptr);  // on screen, moving in
    auto* n2 = Make("N2");
    auto* high = Make("H", PopupPriority::High);
    auto* n3 = Make("N3");
    n2->Show(manager, nullptr);
    high->Show(manager, nullptr);
    n3->Show(manager, nullptr);
    // The list is in queue order, not screen order: H stands ahead of First although First is the
    // one moving in. First, N2 and N3 share a priority and keep the order in which they arrived.
    EXPECT_EQ(manager->GetAllOpenedPopups(), (std::vector<Popup*>{high, first, n2, n3}));
}

TEST_F(PopupManagerTest, ChildCoversParentAndClosesWithIt) {
    auto* parent = Make("P");
    parent->Show(manager, nullptr);
    Settle();
    auto* child = Make("Ch");
    child->Show(manager, parent);
    Settle();
    EXPECT_EQ(manager->CurrentPopup(), child);
    // A covered parent leaves the screen and waits as Queued, just like a preempted popup.
    EXPECT_EQ(parent->popupState(), PopupState::Queued);
    EXPECT_EQ(child->ParentPopup(), parent);
    EXPECT_EQ(parent->GetChildPopups(), (std::vector<Popup*>{child}));
    Take();

    parent->Close();
    // The parent gets no PrepareToHide, because it is already off the screen. The child does not
    // detach, so it is told to close and has to move out first.
    EXPECT_EQ(Take(), (Journal{"P:PrepareToClose", "Ch:PrepareToClose", "Ch:PrepareToHide"}));
    // Nothing is removed while the child is still on screen.
    EXPECT_EQ(manager->popups().size(), 1u);
    Settle();
    EXPECT_EQ(Take(), (Journal{"Ch:Hiden", "P:Closed", "Ch:Closed"}));
    EXPECT_TRUE(manager->popups().empty());
    EXPECT_EQ(manager->CurrentPopup(), nullptr);
    Frame();  // deferred destroys
    EXPECT_EQ(layer->transform()->childCount(), 0);
}

// Other waits behind P, so the final order tells whether the child took over P's slot at the front
// or was put at the end of the queue.
TEST_F(PopupManagerTest, DetachingChildTakesItsClosedParentsPlace) {
    auto* other = Make("Other");
    auto* parent = Make("P");
    parent->Show(manager, nullptr);
    other->Show(manager, nullptr);
    Settle();
    auto* child = Make("Ch", PopupPriority::Normal, true);
    child->Show(manager, parent);
    Settle();
    Take();

    parent->Close();
    Settle();
    Journal seen = Take();
    // Counted instead of compared as a whole: what matters is that the child is not asked to close
    // while its parent is.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Ch:PrepareToClose"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "P:Closed"), 1);
    // The child now is a root, ahead of the popup that was queued behind its parent.
    EXPECT_EQ(manager->GetAllOpenedPopups(), (std::vector<Popup*>{child, other}));
    EXPECT_EQ(manager->CurrentPopup(), child);
    EXPECT_EQ(child->ParentPopup(), nullptr);
    // The child was on screen during the change of place and stays there, without moving out and
    // in again.
    EXPECT_EQ(child->popupState(), PopupState::Showed);

    manager->CloseAllPopups(false);
    Settle();
    EXPECT_TRUE(manager->popups().empty());
    // Both popups can still be read, because no frame has run since they closed and their
    // destruction waits for one.
    EXPECT_EQ(child->popupState(), PopupState::Closed);
    EXPECT_EQ(other->popupState(), PopupState::Closed);
}

// The chain is R, M, L. When M closes, L goes to the nearest ancestor still open, here R, and does
// not become a root. It keeps the screen meanwhile.
TEST_F(PopupManagerTest, DetachingGrandchildMovesUpToTheOpenAncestor) {
    auto* root = Make("R");
    root->Show(manager, nullptr);
    Settle();
    auto* middle = Make("M");
    middle->Show(manager, root);
    Settle();
    auto* leaf = Make("L", PopupPriority::Normal, true);
    leaf->Show(manager, middle);
    Settle();
    middle->Close();
    Settle();
    EXPECT_EQ(leaf->ParentPopup(), root);
    EXPECT_EQ(root->GetChildPopups(), (std::vector<Popup*>{leaf}));
    EXPECT_EQ(manager->CurrentPopup(), leaf);
    EXPECT_EQ(middle->popupState(), PopupState::Closed);
}

TEST_F(PopupManagerTest, ShowTwiceQueuesOnceAndSingletonsAreRefused) {
    // The list holds identifiers, not object names. ConsentPopup and ConsentPopup2 therefore
    // collide once both carry "Consent", while the error text names the object that was refused.
    manager->singletonPopups = {"Consent"};
    auto* a = Make("A");
    a->Show(manager, nullptr);
    a->Show(manager, nullptr);
    manager->ShowPopup(a, nullptr);  // straight to the manager: refused with the message
    EXPECT_EQ(manager->GetAllOpenedPopups().size(), 1u);
    EXPECT_TRUE(logger.Has(LogType::Error,
                           "[PopupManager] Popup 'A' is opened. Can't open it second time."));

    auto* first = Make("ConsentPopup");
    first->setIdentifier("Consent");
    auto* second = Make("ConsentPopup2");
    second->setIdentifier("Consent");
    first->Show(manager, nullptr);
    second->Show(manager, nullptr);
    EXPECT_TRUE(
        logger.Has(LogType::Error,
                   "[PopupManager] Popup 'ConsentPopup2' is opened. Can't open it second time."));
    EXPECT_EQ(manager->GetAllOpenedPopups(), (std::vector<Popup*>{a, first}));
    // The refused popup is left as it was: still set up, not placed.
    EXPECT_EQ(second->popupManager(), manager);
    EXPECT_EQ(second->popupState(), PopupState::New);
    EXPECT_TRUE(second->sceneObject()->alive());

    // A non-singleton identifier shared by two popups is no reason to refuse.
    auto* x = Make("X1");
    auto* y = Make("X2");
    x->setIdentifier("Same");
    y->setIdentifier("Same");
    x->Show(manager, nullptr);
    y->Show(manager, nullptr);
    // The four are A, ConsentPopup, X1 and X2; the refused popup is not counted.
    EXPECT_EQ(manager->GetAllOpenedPopups().size(), 4u);

    // Closing the refused object closes the open popup with its identifier.
    second->Close();
    Settle();
    EXPECT_EQ(first->popupState(), PopupState::Closed);
}

// The popup is neither queued nor shown. Closed is the one hook it receives, and its object is
// destroyed by the next frame.
TEST_F(PopupManagerTest, ChildOfAPopupThatIsNotOpenRemovesItself) {
    auto* stranger = Make("Stranger");
    auto* child = Make("Child");
    // The plain pointer would dangle after the frame below, whereas the Ref turns false when its
    // object is destroyed.
    Engine::Ref<Popup> handle(child);
    child->Show(manager, stranger);
    EXPECT_EQ(Take(), (Journal{"Child:Closed"}));
    EXPECT_TRUE(logger.Has(LogType::Error,
                           "[PopupManager] Can't open popup 'Child' as child of popup 'Stranger' "
                           "as parent. Selected parent popup is not opened."));
    EXPECT_TRUE(manager->popups().empty());
    Frame();
    EXPECT_FALSE(handle);
}

// A close that comes during the move in is remembered, not carried out at once. The popup stays
// current, and the move in is neither cancelled nor reversed.
TEST_F(PopupManagerTest, CloseWhileMovingInCompletesTheMoveThenMovesOut) {
    auto* a = Make("A");
    a->Show(manager, nullptr);
    Take();
    a->Close();
    EXPECT_EQ(Take(), (Journal{"A:PrepareToClose"}));
    EXPECT_EQ(manager->CurrentPopup(), a);
    ASSERT_TRUE(mover->Complete());
    // A single completion ends the move in and starts the move out, so both hooks arrive in one
    // step.
    EXPECT_EQ(Take(), (Journal{"A:Showed", "A:PrepareToHide"}));
    ASSERT_TRUE(mover->Complete());
    EXPECT_EQ(Take(), (Journal{"A:Hiden", "A:Closed"}));
    EXPECT_FALSE(mover->running());
}

TEST_F(PopupManagerTest, MessagesAndListChangeNotifications) {
    int changes = 0;
    manager->onPopupsListChange = [&changes] { ++changes; };
    auto* a = Make("A");
    a->Show(manager, nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(logger.Has(LogType::Log, "[PopupManager] Show popup 'A'."));
    Settle();
    a->Close();
    EXPECT_TRUE(logger.Has(LogType::Log, "[PopupManager] Close popup 'A'."));
    Settle();  // the removal after the move out waits for the next operation
    // The count is taken just before the call, so the check does not depend on how often the steps
    // above notified.
    int before = changes;
    manager->CloseAllPopups(false);
    EXPECT_EQ(changes, before + 1);

    auto* never = Make("Never");
    manager->ClosePopup(never);
    // This text carries the popup's ToString result, where the show and close messages above carry
    // its name.
    EXPECT_TRUE(logger.Has(LogType::Warning, "[PopupManager] Can't close popup '" +
                                                 never->ToString() + "'. Popup was not opened."));
}

TEST_F(PopupManagerTest, QueriesAndTheirArgumentErrors) {
    auto* root = Make("R");
    auto* other = Make("O");
    root->Show(manager, nullptr);
    other->Show(manager, nullptr);
    auto* c1 = Make("C1");
    auto* c2 = Make("C2", PopupPriority::Critical);
    c1->Show(manager, root);
    c2->Show(manager, root);
    // The tree is flattened depth first: R, then its children, then O. C2 was shown after C1 but
    // precedes it by priority. That priority counts among siblings, so C2 still stands behind its
    // parent.
    EXPECT_EQ(manager->GetAllOpenedPopups(), (std::vector<Popup*>{root, c2, c1, other}));
    EXPECT_EQ(manager->GetChildPopups(root), (std::vector<Popup*>{c2, c1}));
    EXPECT_EQ(manager->GetParentPopup(c1), root);
    EXPECT_EQ(manager->GetParentPopup(root), nullptr);
    // A popup the manager does not know gives null or an empty list. Asking about a null pointer
    // is an error instead, as the blocks below check.
    EXPECT_EQ(manager->GetParentPopup(Make("Unknown")), nullptr);
    EXPECT_TRUE(manager->GetChildPopups(Make("Unknown2")).empty());
    EXPECT_TRUE(manager->AnyPopupIsShowed());

    // Catching by hand gives access to the parameter name. FAIL is reached when the call returns
    // without throwing, and it ends the test.
    try {
        manager->GetParentPopup(nullptr);
        FAIL();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "childPopup");
    }
    try {
        manager->GetChildPopups(nullptr);
        FAIL();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "popup");
    }
    try {
        // The popup is the argument complained about. A null parent is legal and makes the popup a
        // root, as in the other tests.
        manager->ShowPopup(nullptr, nullptr);
        FAIL();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "popup");
    }
}

TEST_F(PopupManagerTest, OnlyTheFullyShownPopupHearsTheBackKey) {
    // Resetting at the start and at the end keeps application-wide state from leaking into or out
    // of this test.
    Tavrix::ApplicationUtils::ResetForTests();
    // The frame after the key press gives the popups their chance to react to it.
    auto tap = [this] {
        Engine::Input::TapKey(Engine::KeyCode::Escape);
        Frame();
    };
    auto* a = Make("A");
    a->Show(manager, nullptr);
    tap();  // still moving in
    Settle();
    Take();
    tap();
    EXPECT_EQ(Take(), (Journal{"A:Escape"}));
    auto* c = Make("C", PopupPriority::Critical);
    c->Show(manager, nullptr);
    tap();  // A is moving out
    Settle();
    Take();
    tap();
    EXPECT_EQ(Take(), (Journal{"C:Escape"}));
    // A popup destroyed while shown leaves no subscription behind.
    Engine::Object::DestroyImmediate(c->sceneObject());
    tap();
    Settle();
    // The journal was emptied by the Take above, so a "C:Escape" found here could come only from
    // the tap after C was destroyed.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "C:Escape"), 0);
    Tavrix::ApplicationUtils::ResetForTests();
}

// Close on a popup that was never shown has no manager to turn to: no hook runs and the object
// stays alive. The queries answer with an empty list and null.
TEST_F(PopupManagerTest, PopupWithoutManager) {
    auto* lone = Make("Lone");
    lone->Close();
    EXPECT_TRUE(lone->ignoreInput);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(lone->GetChildPopups().empty());
    EXPECT_EQ(lone->ParentPopup(), nullptr);
    EXPECT_TRUE(lone->sceneObject()->alive());
}

TEST_F(PopupManagerTest, DestroyedCurrentPopupIsReportedMovedOutAndRemoved) {
    auto* a = Make("A");
    auto* b = Make("B");
    a->Show(manager, nullptr);
    b->Show(manager, nullptr);
    Settle();
    Take();
    Engine::Object::DestroyImmediate(a->sceneObject());
    // The manager finds out about the destroyed popup while a frame runs, so the error is expected
    // after it.
    Frame();
    EXPECT_TRUE(
        logger.Has(LogType::Error,
                   "[PopupManager] Popup named 'A' was destroyed but not closed. Please use "
                   "Close method in Popup class instead SceneObject.Destroy()."));
    // A move out is still run for the destroyed popup, and B enters when that move has ended.
    // Skipping it would leave the two popups' moves out of order.
    ASSERT_TRUE(mover->running());
    EXPECT_FALSE(mover->movingIn());
    Settle();
    EXPECT_EQ(manager->CurrentPopup(), b);
    EXPECT_EQ(manager->GetAllOpenedPopups(), (std::vector<Popup*>{b}));
    // A adds no entries, as there is no popup object left to receive hooks.
    EXPECT_EQ(Take(), (Journal{"B:PrepareToShow", "B:Showed"}));
}

// B is destroyed while it waits. No Frame is called here, so its entry has to go when A's close
// updates the queue; otherwise the manager would try to show a popup that no longer exists.
TEST_F(PopupManagerTest, DestroyedQueuedPopupIsDroppedAtTheNextQueueUpdate) {
    auto* a = Make("A");
    auto* b = Make("B");
    a->Show(manager, nullptr);
    b->Show(manager, nullptr);
    Settle();
    Engine::Object::DestroyImmediate(b->sceneObject());
    a->Close();
    Settle();
    EXPECT_TRUE(manager->popups().empty());
    EXPECT_EQ(manager->CurrentPopup(), nullptr);
}

// No Settle follows, because the test looks at what the destruction itself does: the provider is
// cleaned up once and the open popup is marked as leaving.
TEST_F(PopupManagerTest, DestroyingTheManagerClosesEverythingAndCleansTheProvider) {
    auto* a = Make("A");
    a->Show(manager, nullptr);
    Settle();
    Engine::Object::DestroyImmediate(managerObject);
    EXPECT_EQ(mover->cleanedUp, 1);
    EXPECT_EQ(a->popupState(), PopupState::Hideing);  // marked; its move out never ends
}

// Adds nothing to the base set-up, so the manager is still uninitialised when a test starts.
class PopupManagerInitTest : public PopupFixture {};

// The layer and the mover are required, and the exception text is the name of the missing setting.
// The shadow, its provider and a panel on the layer are optional, and going without them costs a
// warning.
TEST_F(PopupManagerInitTest, RequiredSettingsAndWarnings) {
    manager->popupsLayer = nullptr;
    try {
        manager->Initialize();
        FAIL();
    } catch (const Engine::NullReferenceException& e) {
        EXPECT_EQ(e.message(), "popupsLayer");
    }
    manager->popupsLayer = layer;
    manager->popupTweenProvider = nullptr;
    try {
        manager->Initialize();
        FAIL();
    } catch (const Engine::NullReferenceException& e) {
        EXPECT_EQ(e.message(), "popupTweenProvider");
    }
    // A failed attempt does not count as initialised, so Initialize can be called again once the
    // setting is supplied. The shadow warning is written even though these attempts threw.
    EXPECT_FALSE(manager->isInitialized());
    EXPECT_TRUE(logger.Has(LogType::Warning, "[PopupManager] PopupShadow is null."));

    manager->popupTweenProvider = mover;
    manager->popupShadow = Engine::SceneObject::Create("Shadow");
    manager->Initialize();
    EXPECT_TRUE(manager->isInitialized());
    EXPECT_EQ(mover->initialized, 1);
    EXPECT_TRUE(logger.Has(LogType::Warning, "[PopupManager] PopupShadowTweenProvider is null."));
    EXPECT_TRUE(logger.Has(LogType::Warning,
                           "[PopupManager] PopupsLayer doesn't contains component implementing "
                           "IPanel interface - can't get base depth which is used to adjust "
                           "popups depth"));
    // A second call on an initialised manager must not initialise the mover again.
    manager->Initialize();
    EXPECT_EQ(mover->initialized, 1);
}

// Show before initialisation just queues the popup; no move starts. The first frame initialises
// the manager, which then shows what is waiting.
TEST_F(PopupManagerInitTest, PopupsQueuedBeforeInitialisationWaitThenShow) {
    auto* a = Make("A");
    a->Show(manager, nullptr);
    EXPECT_EQ(manager->CurrentPopup(), nullptr);
    EXPECT_FALSE(mover->running());
    Frame();  // initialised before its first frame
    EXPECT_EQ(manager->CurrentPopup(), a);
    EXPECT_TRUE(mover->movingIn());
}

TEST_F(PopupManagerInitTest, WithoutALoggerNothingIsWritten) {
    TestSupport::LogCapture capture;
    manager->SetLogger(nullptr);
    manager->Initialize();
    auto* a = Make("A");
    a->Show(manager, nullptr);
    // Showing an open popup is an error that a logger would receive, so an empty capture proves
    // that a manager without one stays quiet and does not fall back on the engine's log.
    manager->ShowPopup(a, nullptr);
    EXPECT_TRUE(capture.Messages().empty());
}

// A depth-ordered panel to see the popups' depth adjustment.
class TestPanel : public Engine::Behaviour, public Tavrix::IPanel {
  public:
    int depthValue = 0;
    int depth() const override { return depthValue; }
    void setDepth(int d) override { depthValue = d; }
    bool GenerateNormals() const override { return false; }
    void setGenerateNormals(bool) override {}
};

TEST_F(PopupManagerInitTest, PanelDepthsFollowTheLayerAndAreRestoredOnClose) {
    // The panel is added before Initialize because the manager takes its base depth from the
    // layer.
    layer->AddComponent<TestPanel>()->depthValue = 100;
    manager->Initialize();
    EXPECT_EQ(manager->PopupBaseDepth(), 100);
    auto* a = Make("A");
    auto* panel = a->sceneObject()->AddComponent<TestPanel>();
    panel->depthValue = 3;
    auto* inner = Engine::SceneObject::Create("Inner");
    inner->transform()->SetParent(a->transform());
    auto* innerPanel = inner->AddComponent<TestPanel>();
    innerPanel->depthValue = 5;
    a->Show(manager, nullptr);
    // The layer's depth is added to the panel's own: 100 + 3 = 103, and 100 + 5 = 105 for the
    // nested panel.
    EXPECT_EQ(panel->depthValue, 103);
    EXPECT_EQ(innerPanel->depthValue, 105);
    // A second adjustment must start from the original 3 again. Adding to the current 103 would
    // give 203.
    a->AdjustDepth();  // no accumulation
    EXPECT_EQ(panel->depthValue, 103);
    a->Close();
    Settle();
    EXPECT_EQ(panel->depthValue, 3);
    EXPECT_EQ(innerPanel->depthValue, 5);
}

// Closing writes the original depths back, so the popup must notice that one of the panels it
// adjusted no longer exists. Writing to that panel would touch freed memory.
TEST_F(PopupManagerInitTest, APanelDestroyedWhileItsPopupShowsIsLeftAloneOnClose) {
    manager->Initialize();
    auto* a = Make("A");
    auto* panel = a->sceneObject()->AddComponent<TestPanel>();
    panel->depthValue = 3;
    auto* inner = Engine::SceneObject::Create("Inner");
    inner->transform()->SetParent(a->transform());
    inner->AddComponent<TestPanel>()->depthValue = 5;
    a->Show(manager, nullptr);
    Engine::Object::Destroy(inner);
    Frame();  // the panel's memory goes at the end of this frame
    Frame();
    a->Close();
    Settle();
    EXPECT_EQ(panel->depthValue, 3) << "the panel still there gets its depth back";
}

// Uses no fixture, so the scene is reset by hand before and after.
TEST(PopupStateChecks, StateAssertionsUseTheirTexts) {
    Engine::Scene::ResetForTests();
    auto* popup = Engine::SceneObject::Create("P")->AddComponent<Popup>();
    // The first argument is the state to enter and the list holds the states it may be entered
    // from. The popup is New, so this call passes, while the next one lists Showing and Hideing
    // and throws.
    EXPECT_NO_THROW(popup->CheckCurrentState(PopupState::Queued, {PopupState::New}));
    try {
        popup->CheckCurrentState(PopupState::Showed, {PopupState::Showing, PopupState::Hideing});
        FAIL();
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_EQ(e.message(), "Can't change state to 'Showed' from current 'New'");
    }
    try {
        // Setting the current state again counts as an error, not as a harmless repeat.
        popup->ChangeStateDebug(PopupState::New);
        FAIL();
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_EQ(e.message(), "This same state is set more than once.");
    }
    EXPECT_NO_THROW(popup->ChangeStateDebug(PopupState::Queued));
    Engine::Scene::ResetForTests();
}

}  // namespace
}  // namespace PopupTests
