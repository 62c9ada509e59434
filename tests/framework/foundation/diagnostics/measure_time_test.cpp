/*
 * Checks the stopwatch's sum, maximum and average, and the coroutine that times the instantiation
 * of each node of a template. Both run on a hand-moved UTC clock, so durations are exact and no
 * test has to wait. The stopwatch tests move that clock directly between Start and Stop, while in
 * the instantiation tests a cloned component moves it from Awake. The clock source is shared by
 * the whole engine, so each fixture installs it in SetUp and takes it out in TearDown.
 */
#include "framework/foundation/diagnostics/measure_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/culture.h"
#include "engine/scene/scene.h"
#include "engine/system/datetime.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace MeasureTimeTests {

using Engine::LogType;
using Engine::TimeSpan;
using Tavrix::MeasureTime;

// The UTC clock the stopwatch reads, moved by hand.
std::int64_t utcTicks = 0;
// The cast drops any fraction of a tick. With ticks of 100 ns, 0.25 seconds adds 2,500,000.
void Advance(double seconds) {
    utcTicks += static_cast<std::int64_t>(seconds * TimeSpan::TicksPerSecond);
}

// Serves only as the owner passed to Print, which puts its type name without the namespace before
// the label: "Loader.decks".
struct Loader {};

class Stopwatch : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed date instead of zero gives StopWithoutStart a large tick count to find again in
        // the sum.
        utcTicks = Engine::DateTime(2024, 5, 1, 12, 0, 0, Engine::DateTimeKind::Utc).Ticks();
        Engine::SetUtcClockSource([] { return utcTicks; });
    }
    // Left installed, the lambda would go on answering with utcTicks in later tests of the same
    // process.
    void TearDown() override { Engine::SetUtcClockSource(nullptr); }

    TestSupport::LogCapture log;
};

TEST_F(Stopwatch, IntervalsOfOneTwoAndThreeSecondsSumToSixWithMaximumThreeAndAverageTwo) {
    MeasureTime measure;
    // With no interval recorded the average is 0 and not the result of a division by zero.
    EXPECT_EQ(measure.average(), 0) << "no interval yet";
    for (double seconds : {1.0, 2.0, 3.0}) {
        measure.Start();
        Advance(seconds);
        measure.Stop();
    }
    EXPECT_DOUBLE_EQ(measure.sum(), 6);
    EXPECT_DOUBLE_EQ(measure.maximum(), 3);
    EXPECT_DOUBLE_EQ(measure.average(), 2);

    // The average is 6 s / 3 = 2 s. Average and maximum are printed in milliseconds, the sum in
    // seconds.
    measure.Print(Loader{}, "decks");
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].message,
              "Loader.decks measure average: 2000ms, max: 3000ms, sum: 6s ===");
    EXPECT_EQ(log.Messages()[0].type, LogType::Log);

    measure.Reset();
    EXPECT_EQ(measure.average(), 0);
    EXPECT_EQ(measure.maximum(), 0);
    EXPECT_EQ(measure.sum(), 0);
}

TEST_F(Stopwatch, PrintWritesNumbersInTheCurrentCultureWithAtMostSevenDigits) {
    Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
    MeasureTime measure;
    measure.Start();
    Advance(0.25);
    measure.Stop();
    measure.Start();
    // The sum becomes 2,500,001 ticks, or 0.2500001 s. Half of it is 125.00005 ms, which seven
    // digits round to 125,0001.
    utcTicks += 1;  // 100 ns: the average has more digits than the log shows
    measure.Stop();
    measure.Print(Loader{}, "tick", true);
    EXPECT_EQ(log.Messages().at(0).message,
              "Loader.tick measure average: 125,0001ms, max: 250ms, sum: 0,2500001s ===");
}

TEST_F(Stopwatch, CheckpointReportsTheSeriesSoFarAndStartsANewOne) {
    MeasureTime measure;
    measure.Start();
    Advance(1);
    measure.Stop();
    measure.Start();
    Advance(2);
    // Closes the running interval itself, so the report covers 1 s and 2 s: sum 3, average 1.5. It
    // also starts the next interval, which is why the Stop below needs no Start before it.
    measure.Checkpoint(Loader{}, "step");
    EXPECT_EQ(log.Messages().at(0).message,
              "Loader.step measure average: 1500ms, max: 2000ms, sum: 3s ===");

    Advance(4);
    measure.Stop();
    EXPECT_DOUBLE_EQ(measure.sum(), 4) << "the new series counts from the checkpoint";
    EXPECT_DOUBLE_EQ(measure.average(), 4);
}

// The start time is still at tick 0, so the interval spans the clock's whole tick count.
TEST_F(Stopwatch, StopWithoutStartMeasuresFromTheSmallestDate) {
    MeasureTime measure;
    measure.Stop();
    EXPECT_DOUBLE_EQ(measure.sum(), static_cast<double>(utcTicks) / TimeSpan::TicksPerSecond);
}

TEST(MeasureTimeCompare, OrdersLargerTimesFirst) {
    // A negative result puts the slower entry first when sorting. The path does not break ties:
    // equal times compare as 0.
    const MeasureTime::Measure slow{"/a", 2.0f}, fast{"/b", 1.0f};
    EXPECT_LT(MeasureTime::CompareMeasures(slow, fast), 0);
    EXPECT_GT(MeasureTime::CompareMeasures(fast, slow), 0);
    EXPECT_EQ(MeasureTime::CompareMeasures(fast, MeasureTime::Measure{"/c", 1.0f}), 0);
}

// Instantiating a clone of this component takes the given time on the
// stopwatch's clock.
class Slow : public Engine::Behaviour {
  public:
    // Has to be copied to the clone before its Awake runs, since that is where the clone spends
    // the time.
    double seconds = 0;

  protected:
    void Awake() override { Advance(seconds); }
};

// Exists only to have a component that coroutines can be started on.
class Host : public Engine::Behaviour {};

class InstantiationMeasure : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        // The base fixture goes first because scene objects are created below; TearDown undoes the
        // steps in reverse.
        SceneFixture::SetUp();
        utcTicks = 0;
        Engine::SetUtcClockSource([] { return utcTicks; });
        host = Engine::SceneObject::Create("host")->AddComponent<Host>();
        parent = Engine::SceneObject::Create("parent");
    }
    void TearDown() override {
        Engine::SetUtcClockSource(nullptr);
        SceneFixture::TearDown();
    }

    static Engine::SceneObject* Node(const char* name, double seconds, Engine::SceneObject* under) {
        auto* o = Engine::SceneObject::Create(name);
        // The time is assigned after AddComponent, so an Awake that runs while the template is
        // being built moves the clock by 0.
        o->AddComponent<Slow>()->seconds = seconds;
        if (under) o->transform()->SetParent(under->transform(), false);
        return o;
    }

    Host* host = nullptr;
    Engine::SceneObject* parent = nullptr;
    TestSupport::LogCapture log;
};

TEST_F(InstantiationMeasure, TimesEveryNodeOnePerFrameAndLogsThemSlowestFirst) {
    // Instantiating a node clones everything below it, so /Root costs the
    // sum of all four.
    auto* root = Node("Root", 0.001, nullptr);
    auto* a = Node("A", 0.01, root);
    Node("A1", 0.1, a);
    Node("B", 0.5, root);

    host->StartCoroutine(MeasureTime::InstantiationMeasure(root, parent, "unused"));
    Frame();  // lists the nodes
    for (int node = 0; node < 4; ++node) {
        Frame();
        EXPECT_EQ(parent->transform()->childCount(), 0)
            << "each instance is destroyed in its own frame";
    }
    // Nothing is logged while nodes are being measured; the whole list comes as one message a
    // frame later.
    EXPECT_EQ(log.Count(LogType::Log), 0u);
    Frame();
    ASSERT_EQ(log.Count(LogType::Log), 1u);
    // A costs 0.01 + 0.1 = 0.11, and Root costs 0.001 + 0.11 + 0.5 = 0.611. The leaves A1 and B
    // cost just their own time.
    EXPECT_EQ(log.Messages()[0].message,
              "0.611 : /Root\n0.5 : /Root/B\n0.11 : /Root/A\n0.1 : /Root/A/A1\n");
    EXPECT_EQ(Engine::RoutineRunner::activeCount(), 1u) << "one more frame before the routine ends";
    Frame();
    EXPECT_EQ(Engine::RoutineRunner::activeCount(), 0u);
}

// Records where the instance was and what it was called when it went.
class Spy : public Engine::Behaviour {
  public:
    // Static, because the instance is already destroyed when the test looks.
    static inline std::string name;
    static inline Engine::Transform* parent = nullptr;

  protected:
    void OnDestroy() override {
        name = sceneObject()->name();
        parent = transform()->parent();
    }
};

TEST_F(InstantiationMeasure, InstancesGoUnderTheParentWithTheTemplatesName) {
    auto* root = Node("Root", 0, nullptr);
    root->AddComponent<Spy>();
    // Statics outlive a test, so old values are cleared before the instance writes its own.
    Spy::name.clear();
    Spy::parent = nullptr;
    host->StartCoroutine(MeasureTime::InstantiationMeasure(root, parent));
    // The first frame lists the nodes; the second instantiates and destroys the only one.
    Frames(2);
    EXPECT_EQ(Spy::name, "Root");
    EXPECT_EQ(Spy::parent, parent->transform());
}

// Without a template the list of nodes is empty, so the log message follows directly in the second
// frame.
TEST_F(InstantiationMeasure, AMissingTemplateLogsAnEmptyMessage) {
    host->StartCoroutine(MeasureTime::InstantiationMeasure(nullptr, parent));
    Frames(2);
    ASSERT_EQ(log.Count(LogType::Log), 1u);
    EXPECT_EQ(log.Messages()[0].message, "");
    Frame();
    EXPECT_EQ(Engine::RoutineRunner::activeCount(), 0u);
}

}  // namespace MeasureTimeTests
