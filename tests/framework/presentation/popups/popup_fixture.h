/*
 * Lets a test step the popup manager through its work by hand. The manager hands a move to the
 * mover, which stores the completion callback, and the manager hears of the end only when the test
 * calls Complete or Settle. Popups built by Make write into the fixture's journal, which Take
 * hands over and empties, so a test can compare the hooks of a single step. SetUp wires layer,
 * mover and logger into the manager but does not call Initialize, so a derived fixture or the test
 * can still change settings first.
 */
#pragma once
// A manager on a popups layer, a mover that the test completes by hand, a
// logger that keeps the manager's messages, and popups that write every
// hook they see into one journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/popups/popup.h"
#include "framework/presentation/popups/popup_manager.h"
#include "tests/support/scene_fixture.h"

namespace PopupTests {

using Tavrix::Popup;
using Tavrix::PopupManager;
using Tavrix::PopupPriority;
using Tavrix::PopupState;

using Journal = std::vector<std::string>;

// A hook is noted before the base version runs, so whatever the base sets off is journaled after
// it. The base call must stay, since it does the popup's real work for that step.
class RecordingPopup : public Popup {
  public:
    Journal* journal = nullptr;
    PopupPriority priority = PopupPriority::Normal;
    bool detach = false;

    PopupPriority Priority() const override { return priority; }
    bool DeatachOnParentClose() const override { return detach; }

    void OnQueued() override {
        Note("Queued");
        Popup::OnQueued();
    }
    void OnPrepareToShow() override {
        Note("PrepareToShow");
        Popup::OnPrepareToShow();
    }
    void OnShowed() override {
        Note("Showed");
        Popup::OnShowed();
    }
    void OnPrepareToHide() override {
        Note("PrepareToHide");
        Popup::OnPrepareToHide();
    }
    void OnHiden() override {
        Note("Hiden");
        Popup::OnHiden();
    }
    void OnPrepareToClose() override {
        Note("PrepareToClose");
        Popup::OnPrepareToClose();
    }
    // This one does not pass on to the base, so a back key press leaves a journal entry and has no
    // other effect.
    void OnEscapeButton() override { Note("Escape"); }
    void OnClosed() override {
        Note("Closed");
        Popup::OnClosed();
    }

  private:
    void Note(const char* hook) {
        // An entry is the object name, a colon and the hook, as in "A:Showed". A popup without a
        // journal writes nothing.
        if (journal) journal->push_back(sceneObject()->name() + ":" + hook);
    }
};

// Records each move; the test ends it with CompleteIn/CompleteOut.
class ManualMover : public Tavrix::IPopupTweenProvider {
  public:
    struct Move {
        bool in;
        Engine::Ref<Engine::SceneObject> container;
        OnComplete done;
    };
    std::vector<Move> moves;
    std::vector<Engine::Ref<Engine::SceneObject>> cancelled;
    int initialized = 0, cleanedUp = 0;

    void Initialize() override { ++initialized; }
    void Cleanup() override { ++cleanedUp; }
    void MoveIn(Engine::SceneObject* container, OnComplete onComplete) override {
        // Switching the container on is the mover's part, so a mover that leaves this out would
        // move an inactive object.
        container->SetActive(true);
        moves.push_back({true, container, std::move(onComplete)});
    }
    void MoveOut(Engine::SceneObject* container, OnComplete onComplete) override {
        moves.push_back({false, container, std::move(onComplete)});
    }
    // Cancelling is just recorded. The move stays in the list, and a later Complete still runs its
    // callback.
    void Cancel(Engine::SceneObject* container) override { cancelled.push_back(container); }

    // Ends the oldest running move; false when none runs.
    bool Complete() {
        if (moves.empty()) return false;
        // The move leaves the list before its callback runs, because the callback may start the
        // next move and push it onto this same vector. Erasing afterwards could then hit the wrong
        // entry.
        Move move = std::move(moves.front());
        moves.erase(moves.begin());
        move.done();
        return true;
    }
    bool running() const { return !moves.empty(); }
    bool movingIn() const { return !moves.empty() && moves.front().in; }
};

class RecordingLogger : public Engine::ILogger {
  public:
    std::vector<std::pair<Engine::LogType, std::string>> lines;
    void Log(Engine::LogType type, std::string_view message, const Engine::Object*) override {
        lines.emplace_back(type, std::string(message));
    }
    bool Has(Engine::LogType type, const std::string& text) const {
        for (const auto& [t, m] : lines)
            if (t == type && m == text) return true;
        return false;
    }
};

// The scene carries the action manager that runs the shadow's fades.
inline void AddActionManager() {
    Engine::SceneObject::Create("Actions")->AddComponent<Tavrix::ActionManager>();
}

class PopupFixture : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        AddActionManager();
        layer = Engine::SceneObject::Create("PopupsLayer");
        managerObject = Engine::SceneObject::Create("Popups");
        manager = managerObject->AddComponent<PopupManager>();
        manager->popupsLayer = layer;
        mover = std::make_shared<ManualMover>();
        // The fixture and the manager share one mover, so the test ends the very moves that the
        // manager started.
        manager->popupTweenProvider = mover;
        manager->SetLogger(&logger);
    }

    RecordingPopup* Make(const std::string& name, PopupPriority priority = PopupPriority::Normal,
                         bool detach = false) {
        auto* popup = Engine::SceneObject::Create(name)->AddComponent<RecordingPopup>();
        popup->journal = &journal;
        popup->priority = priority;
        popup->detach = detach;
        return popup;
    }
    // Completes moves until none runs.
    void Settle() {
        // Ending one move may start another, so this loops until none is left. The limit of 50
        // keeps an endless chain from hanging the test.
        for (int guard = 0; guard < 50 && mover->Complete(); ++guard) {
        }
    }
    // The journal since the last call.
    Journal Take() {
        Journal taken = std::move(journal);
        // A moved-from vector holds unspecified contents, so it is cleared before the next step is
        // recorded.
        journal.clear();
        return taken;
    }

    Engine::SceneObject* layer = nullptr;
    Engine::SceneObject* managerObject = nullptr;
    PopupManager* manager = nullptr;
    std::shared_ptr<ManualMover> mover;
    RecordingLogger logger;
    Journal journal;
};

}  // namespace PopupTests
