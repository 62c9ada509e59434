// Every kind of subscription a component makes on something that outlives
// it: once the component is destroyed (and its memory gone), raising what it
// listened to calls nothing and touches nothing of it. Each case also runs
// with the receiver alive, so the subscription is shown to be real.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/system/datetime.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/tweens/tween_base.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/time/scheduler.h"
#include "tests/framework/presentation/popups/popup_fixture.h"

namespace {

using Tavrix::Popup;

// Outside every receiver: a destroyed one cannot be asked what it heard.
int calls = 0;

// Has a handler for each delegate signature used in the cases. None of them touches a member, so a
// call that should not have come shows up in the global count.
class Listener : public Engine::Behaviour {
  public:
    void Hit() { ++calls; }
    void OnEvent(Tavrix::Event&) { ++calls; }
    void OnBool(bool) { ++calls; }
    void OnText(const std::string&) { ++calls; }
    void OnPopup(Popup*) { ++calls; }
    void OnLog(const std::string&, const std::string&, Engine::LogType) { ++calls; }
};

// The smallest concrete tween: it animates nothing, as the tests need only its timing and its
// completion event.
class QuickTween : public Tavrix::TweenBase {
  public:
    void UpdateValue(float) override {}
    void CacheCurrentAsStartValue() override {}
    void CacheCurrentAsFinishValue() override {}
    void CacheForPreview() override {}
    void RestoreAfterPreview() override {}
};

class Subscriptions : public PopupTests::PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Lifts the cap on a frame's time step so that long steps are not cut short. The setting
        // is static and would outlive the test, so TearDown puts it back to a third of a second.
        Engine::Time::setMaximumDeltaTime(100.f);
        auto* ui = Engine::SceneObject::Create("Controls");
        ui->AddComponent<Engine::RectTransform>();
        button = ui->AddComponent<Engine::Button>();
        toggle = Engine::SceneObject::Create("Toggle")->AddComponent<Engine::Toggle>();
        field = Engine::SceneObject::Create("Field")->AddComponent<Engine::InputField>();
        popup = Make("Shown");
        tween = Engine::SceneObject::Create("Tween")->AddComponent<QuickTween>();
        tween->animationIn = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        // Shorter than the 5 * 0.05 = 0.25 seconds that the tween case runs, so the tween is sure
        // to complete.
        tween->inDuration = 0.1f;
    }
    void TearDown() override {
        Engine::Time::setMaximumDeltaTime(1.f / 3.f);
        PopupFixture::TearDown();
    }

    // The sources belong to the fixture and are shared by all cases and both passes, so they
    // outlive the receivers that subscribe to them.
    Tavrix::EventDispatcher dispatcher{"app"};
    Engine::CallbackList<> list;
    Engine::Button* button = nullptr;
    Engine::Toggle* toggle = nullptr;
    Engine::InputField* field = nullptr;
    Popup* popup = nullptr;
    QuickTween* tween = nullptr;
};

TEST_F(Subscriptions, ADestroyedReceiverIsNeverCalledByWhatItListenedTo) {
    using Action = Engine::Delegate<void()>;
    struct Case {
        const char* kind;
        // Subscribes a receiver and gives the object to destroy.
        std::function<Engine::Object*()> subscribe;
        std::function<void()> raise;
    };
    // Makes a new object on every call, because each `subscribe` below runs once per pass and its
    // receiver is destroyed in both.
    auto listener = [] { return Engine::SceneObject::Create("L")->AddComponent<Listener>(); };
    const Case cases[] = {
        {"event dispatcher",
         [&] {
             Listener* l = listener();
             dispatcher.Register("PING", {l, &Listener::OnEvent}, 0);
             return l;
         },
         [&] { Tavrix::EventDispatcherExtensions::Dispatch(dispatcher, "PING"); }},
        {"callback list, member",
         [&] {
             Listener* l = listener();
             list.Add({l, &Listener::Hit});
             return l;
         },
         [&] { list.Raise(); }},
        {"callback list, keyed lambda",
         [&] {
             Listener* l = listener();
             // The lambda's own `l` is a plain pointer and knows nothing of the object's life. The
             // owner passed beside it is what lets the list tell that the receiver is gone. The
             // same holds for the bound form below.
             list.Add(Action::Keyed(l, 1, [l] { l->Hit(); }));
             return l;
         },
         [&] { list.Raise(); }},
        {"callback list, bound lambda",
         [&] {
             Listener* l = listener();
             list.Add(Action::Bound(l, [l] { l->Hit(); }));
             return l;
         },
         [&] { list.Raise(); }},
        {"scheduler task, repeating",
         [&] {
             Listener* l = listener();
             // With no interval and no end, the task is still pending whenever the receiver dies,
             // so it cannot pass by having run out.
             Tavrix::Scheduler::Instance()->Schedule({l, &Listener::Hit}, 0.0f,
                                                     Tavrix::Scheduler::REPEATS_INFINITELY);
             return l;
         },
         [&] { Frames(3); }},
        {"scheduler task, at a date",
         [&] {
             Listener* l = listener();
             // A date long past is due at once, so two frames are enough and no clock has to be
             // moved.
             Tavrix::Scheduler::Instance()->PreciseSchedule({l, &Listener::Hit},
                                                            Engine::DateTime(2000, 1, 1));
             return l;
         },
         [&] { Frames(2); }},
        {"delayed call",
         [&] {
             Listener* l = listener();
             Tavrix::Delayed::Call(0.05f, {l, &Listener::Hit});
             return l;
         },
         [&] { Frames(5, 0.05f); }},
        {"tween completion",
         [&] {
             Listener* l = listener();
             tween->onComplete.Add({l, &Listener::Hit});
             tween->StartIn();
             return l;
         },
         [&] { Frames(5, 0.05f); }},
        {"popup event",
         [&] {
             Listener* l = listener();
             // The event is raised below by calling OnShowed() directly, without a manager or a
             // move.
             popup->onShowed.Add({l, &Listener::OnPopup});
             return l;
         },
         [&] { popup->OnShowed(); }},
        {"popup move completing after its manager went",
         [&] {
             // The roles are swapped here: the object destroyed is the manager, while the popup
             // and its handler live on. The handler has no owner, so a count of zero means that
             // the move never reached its completion.
             manager->Initialize();
             Popup* shown = Make("Moving");
             shown->onShowed.Add([](Popup*) { ++calls; });
             shown->Show(manager, nullptr);
             // Gets the move under way, so that the manager is destroyed in the middle of it.
             Frame();
             return managerObject;
         },
         [&] { Settle(); }},
        {"button click",
         [&] {
             Listener* l = listener();
             button->onClick().AddListener({l, &Listener::Hit});
             return l;
         },
         [&] { button->Press(); }},
        {"toggle value",
         [&] {
             Listener* l = listener();
             // The toggle keeps its state between passes, so `raise` flips it rather than setting
             // a fixed value, and the value really changes each time. The text field below grows
             // by one letter for the same reason.
             toggle->onValueChanged().Add({l, &Listener::OnBool});
             return l;
         },
         [&] { toggle->setIsOn(!toggle->isOn()); }},
        {"input field text",
         [&] {
             Listener* l = listener();
             field->onValueChanged().Add({l, &Listener::OnText});
             return l;
         },
         [&] { field->setText(field->text() + "x"); }},
        {"log messages, any thread",
         [&] {
             Listener* l = listener();
             Engine::Debug::AddLogMessageReceivedThreaded({l, &Listener::OnLog});
             return l;
         },
         [] { Engine::Debug::Log("heard?"); }},
    };
    for (const bool destroyFirst : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + (destroyFirst ? ", receiver destroyed" : ""));
            // It could not run alive here in any case: the end of the pass destroys the receiver,
            // and this one is the fixture's manager, which the second pass still needs.
            if (c.kind == std::string("popup move completing after its manager went") &&
                !destroyFirst)
                continue;  // the popup manager's own tests cover it alive
            calls = 0;
            Engine::Object* receiver = c.subscribe();
            if (destroyFirst) {
                Engine::Object::DestroyImmediate(receiver);
                // The count is not cleared after this frame, so a call made during it fails the
                // case as well.
                Frame();  // its memory goes at the end of this frame
            }
            c.raise();
            if (destroyFirst)
                EXPECT_EQ(calls, 0);
            else
                EXPECT_GT(calls, 0);
            // Receivers that were left alive go now. The sources are shared, three cases using the
            // same `list`, so a survivor would be counted in a later case.
            if (!destroyFirst) Engine::Object::DestroyImmediate(receiver);
            Frame();
        }
    }
    // Three cases in two passes added six handlers and none was removed by hand.
    EXPECT_EQ(list.Count(), 0u) << "the dead handlers were dropped";
}

TEST_F(Subscriptions, ASubscriptionCanStillBeTakenBackAfterItsReceiverDied) {
    // As a destructor that runs after the object's destruction would.
    Listener* l = Engine::SceneObject::Create("L")->AddComponent<Listener>();
    // Kept so that the very same delegates can be used for removal. Finding them must work by
    // comparison alone, without calling into the destroyed receiver.
    const Tavrix::EventListener onEvent(l, &Listener::OnEvent);
    const Engine::Delegate<void()> hit(l, &Listener::Hit);
    dispatcher.Register("PING", onEvent, 0);
    list.Add(hit);
    Tavrix::Scheduler::Instance()->Schedule(hit, 1.0f);
    // No frame runs after this, so the scheduler has had no update in which to drop the task by
    // itself, and Unschedule meets an entry whose receiver is dead.
    Engine::Object::DestroyImmediate(l);
    EXPECT_NO_THROW(dispatcher.Unregister("PING", onEvent));
    EXPECT_NO_THROW(Tavrix::Scheduler::Instance()->Unschedule(hit));
    // True means that the dead handler was still in the list and was matched, not just that the
    // call did no harm.
    EXPECT_TRUE(list.Remove(hit));
    // A null one is still refused.
    EXPECT_THROW(dispatcher.Unregister("PING", nullptr), Engine::ArgumentNullException);
    EXPECT_THROW(Tavrix::Scheduler::Instance()->Unschedule(nullptr), Engine::ArgumentNullException);
}

}  // namespace
