/*
 * Checks how the ticker updates its registered state machines once per frame, using real machines
 * that write their names to a shared log. A pass follows the order of registration; changes asked
 * for while it runs wait in pending lists and take effect after a complete pass. The tests make
 * such changes from a machine's hook, which runs inside its update, and read the result from the
 * order of names in the log.
 */
#include "game/flow/startup/state_machine_ticker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "tests/support/scene_fixture.h"

namespace Charadix {
namespace {

using Tavrix::StateMachine;

// A machine with one state whose update writes the machine's name and then
// runs what the test gives it (registering others, throwing).
class Machine {
  public:
    Machine(std::string name, std::vector<std::string>* log) {
        machine.name(std::move(name));
        auto& state = machine.MakeState<Tavrix::State>("only");
        // The handler captures this object's address, so a Machine must stay where it was built.
        state.onUpdate.Add([this, log] {
            log->push_back(machine.name());
            if (during) during();
        });
        machine.Enter();
    }
    StateMachine machine;
    std::function<void()> during;
};

class TickerTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ticker = StateMachineTicker::instance();
    }
    std::vector<std::string> Pass() {
        // Cleared first, so the result holds the names of this one frame.
        log.clear();
        Frame();
        return log;
    }

    StateMachineTicker* ticker = nullptr;
    std::vector<std::string> log;
    Machine a{"a", &log}, b{"b", &log}, c{"c", &log};
};

using Names = std::vector<std::string>;

TEST_F(TickerTest, UpdatesEachMachineOncePerFrameInRegistrationOrder) {
    ticker->Register(&b.machine);
    ticker->Register(&a.machine);
    ticker->Register(&b.machine);
    ticker->Register(nullptr);
    EXPECT_EQ(Pass(), (Names{"b", "a"}));
    EXPECT_EQ(Pass(), (Names{"b", "a"}));
    ticker->Unregister(&b.machine);
    ticker->Unregister(&c.machine);  // never registered: nothing
    EXPECT_EQ(Pass(), (Names{"a"}));
    EXPECT_FALSE(ticker->inLoop());
}

TEST_F(TickerTest, AMachineRegisteredDuringAPassFirstUpdatesOnTheNextFrame) {
    ticker->Register(&a.machine);
    ticker->Register(&b.machine);
    a.during = [&] {
        ticker->Register(&c.machine);
        ticker->Register(&c.machine);  // twice in one pass: still once
        a.during = nullptr;
    };
    EXPECT_EQ(Pass(), (Names{"a", "b"}));
    EXPECT_EQ(Pass(), (Names{"a", "b", "c"}));
    EXPECT_EQ(ticker->machines().size(), 3u);
}

TEST_F(TickerTest, AMachineUnregisteredDuringAPassStillHasItsTurnInThatPass) {
    for (Machine* m : {&a, &b, &c}) ticker->Register(&m->machine);
    a.during = [&] {
        ticker->Unregister(&c.machine);
        a.during = nullptr;
    };
    EXPECT_EQ(Pass(), (Names{"a", "b", "c"}));
    EXPECT_EQ(Pass(), (Names{"a", "b"}));
}

// Unregistering looks only at the current list. There b is merely pending, so its registration
// stands and is applied after the pass.
TEST_F(TickerTest, RegisteredAndUnregisteredInOnePassStaysRegistered) {
    ticker->Register(&a.machine);
    a.during = [&] {
        ticker->Register(&b.machine);
        ticker->Unregister(&b.machine);  // not in the list yet: ignored
        a.during = nullptr;
    };
    Pass();
    EXPECT_EQ(Pass(), (Names{"a", "b"}));
}

TEST_F(TickerTest, AThrowingMachineEndsThePassAndItsPendingListsWaitForAWholePass) {
    for (Machine* m : {&a, &b}) ticker->Register(&m->machine);
    a.during = [&] {
        ticker->Register(&c.machine);
        throw Engine::InvalidOperationException("broken update");
    };
    log.clear();
    // The pass is run directly, so that the exception reaches the test.
    EXPECT_THROW(ticker->UpdateMachines(), Engine::InvalidOperationException);
    EXPECT_EQ(log, Names{"a"}) << "the machines after it wait";
    // The flag stays set after the throw, so the Unregister below is queued as if a pass were
    // still running. The next pass therefore still updates a and b; once it completes, c is added
    // and b removed, which gives a and c.
    EXPECT_TRUE(ticker->inLoop());
    // Registrations between passes go on waiting for a complete pass.
    ticker->Unregister(&b.machine);
    a.during = nullptr;
    EXPECT_EQ(Pass(), (Names{"a", "b"}));
    EXPECT_EQ(Pass(), (Names{"a", "c"}));
}

}  // namespace
}  // namespace Charadix
