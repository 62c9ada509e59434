// The reminders the hub shows when the cover editor reports a refused
// permission: the one-button popup under its name, with the texts a player
// reads.

#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "game/common/ok_popup.h"
#include "game/common/popup_list.h"
#include "game/menu/deckbox/cover_editor.h"
#include "game/menu/deckbox/deck_box_prefab.h"
#include "tests/framework/presentation/popups/popup_fixture.h"
#include "tests/game/menu/deckbox/deck_box_fixture.h"

namespace DeckBoxTests {
namespace {

using namespace Charadix;

// A template's one-button popup: keeps the texts it was given.
class NotedPopup : public Tavrix::Popup, public IOKPopup {
  public:
    std::string header, message, button;
    void Init(const std::string& h, const std::string& m, const std::string& b) override {
        header = h;
        message = m;
        button = b;
    }
};

// Adds a popup manager and factory to the fixture's world and swaps the hub for one with a cover
// editor, so that a refusal raised on the editor can be followed up to the popup on screen.
class PermissionReminders : public DeckBoxFixture {
  public:
    void SetUp() override {
        DeckBoxFixture::SetUp();
        PopupTests::AddActionManager();
        Engine::SceneObject* layer = Engine::SceneObject::Create("PopupsLayer");
        manager = Engine::SceneObject::Create("Popups")->AddComponent<Tavrix::PopupManager>();
        manager->popupsLayer = layer;
        mover = std::make_shared<PopupTests::ManualMover>();
        // Popup motions wait until the test calls Complete, so no frame has to run for them to
        // end.
        manager->popupTweenProvider = mover;
        factory = Engine::SceneObject::Create("Factory")->AddComponent<Tavrix::PopupFactory>();
        factory->Initialize(manager);
        Engine::SceneObject* popupTemplate = Engine::SceneObject::Create("Reminder");
        // Switched off before it gets its component, so the template itself doesn't act as a
        // popup.
        popupTemplate->SetActive(false);
        popupTemplate->AddComponent<NotedPopup>();
        factory->Register(PopupList::GrantPermissionsReminderPopup, popupTemplate);
        components.Register(manager);
        components.Register(factory);
        // The manager and factory are in the registry by now, so the new hub can find them
        // whenever it looks. The old layer goes first, so that only one hub listens.
        Engine::Object::DestroyImmediate(hub->transform()->parent()->sceneObject());
        editor = Engine::SceneObject::Create("CoverEditor")->AddComponent<FakeCoverEditor>();
        hub = DeckBoxPrefab::BuildDeckDetailsLayer(canvasRect, provider, editor);
        Frame();
    }
    void TearDown() override {
        // Both are unregistered while they still exist, before the base class takes the scene
        // down.
        components.Unregister(manager);
        components.Unregister(factory);
        DeckBoxFixture::TearDown();
    }

    Tavrix::PopupManager* manager = nullptr;
    Tavrix::PopupFactory* factory = nullptr;
    std::shared_ptr<PopupTests::ManualMover> mover;
    FakeCoverEditor* editor = nullptr;
};

TEST_F(PermissionReminders, EachRefusalShowsItsReminder) {
    struct Case {
        const char* what;
        // A pointer to member: each case names the callback list of the editor to raise, so one
        // loop body serves both refusals.
        Engine::CallbackList<> FakeCoverEditor::*report;
        const char* message;
    };
    const Case cases[] = {
        {"camera", &FakeCoverEditor::camera,
         "Charadix! requires camera access to create a deck cover. This permission can be granted "
         "and revoked anytime in device settings."},
        {"storage", &FakeCoverEditor::storage,
         "Charadix! requires storage access to create a deck cover. This permission can be granted "
         "and revoked anytime in device settings."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (editor->*c.report).Raise();
        Frame();
        auto* shown = dynamic_cast<NotedPopup*>(manager->CurrentPopup());
        // ASSERT and not EXPECT, because the lines below read through this pointer. It is also
        // null if the current popup is of another type.
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->identifier(), "GrantPermissionsReminderPopup");
        EXPECT_EQ(shown->header, "Uh-oh! We are missing something...");
        EXPECT_EQ(shown->message, c.message);
        EXPECT_EQ(shown->button, "OK");
        shown->Close();
        // Finishes every motion still waiting, until Complete finds none. The cases share one
        // world, so the first popup has to be gone before the second refusal; otherwise it could
        // still be the current one.
        while (mover->Complete()) {
        }
        Frame();
    }
}

}  // namespace
}  // namespace DeckBoxTests
