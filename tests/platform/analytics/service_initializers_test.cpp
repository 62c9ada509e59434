/*
 * Runs the start-up components for attribution and audience measurement without their real
 * services. Attribution is checked through a recording service that counts starts, and audience
 * measurement by sending it events before and after its object is destroyed.
 */
#include "platform/analytics/service_initializers.h"

#include <gtest/gtest.h>

#include "engine/telemetry/attribution.h"
#include "tests/platform/game_fixture.h"
#include "tests/support/log_capture.h"

namespace PlatformTests {
namespace {

using Engine::Telemetry::AttributionEnvironment;
using Engine::Telemetry::AttributionStarter;

// A new recording service is set for each test, so its count of starts begins at 0.
class ServiceInitializersTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        attribution = std::make_shared<Engine::Telemetry::RecordingAttributionService>();
        Engine::Telemetry::Attribution::SetService(attribution);
    }
    std::shared_ptr<Engine::Telemetry::RecordingAttributionService> attribution;
};

TEST_F(ServiceInitializersTest, AttributionStartsInProductionFromAnInstanceOfItsTemplate) {
    Engine::SceneObject* templ = Engine::SceneObject::Create("AttributionTemplate");
    // The template is switched off before the starter is added, so the starter does not run on the
    // template itself; the count of 0 below confirms it.
    templ->SetActive(false);
    templ->AddComponent<AttributionStarter>();
    auto* initializer =
        Engine::SceneObject::Create("Attribution")->AddComponent<Charadix::AttributionInitializer>();
    initializer->attributionTemplate = templ;
    EXPECT_EQ(attribution->starts(), 0);
    initializer->Initialize();
    EXPECT_EQ(attribution->starts(), 1);
    EXPECT_EQ(attribution->environment(), AttributionEnvironment::Production);
    // The environment is expected on the template too, not only in what the service recorded.
    EXPECT_EQ(templ->GetComponent<AttributionStarter>()->environment,
              AttributionEnvironment::Production);

    TestSupport::LogCapture log;
    // A template without a starter must log an error and start nothing, so the count stays at 1.
    initializer->attributionTemplate = Engine::SceneObject::Create("Empty");
    initializer->Initialize();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no attribution starter"));
    EXPECT_EQ(attribution->starts(), 1);
}

TEST_F(ServiceInitializersTest, AudienceMeasurementListensUntilItGoes) {
    auto* initializer = Engine::SceneObject::Create("Audience")
                            ->AddComponent<Charadix::AudienceMeasurementInitializer>();
    initializer->gameComponentsProvider = provider;
    initializer->Initialize();
    Named(Charadix::LoadingEvent::LOADING_STARTED);
    Named(Charadix::UIEvent::SELL_INFO_STATUS_CHANGED);
    Engine::Object::DestroyImmediate(initializer->sceneObject());
    // Under the address sanitizer a listener left behind would be a use
    // after free here.
    Named(Charadix::LoadingEvent::LOADING_STARTED);
    Named(Charadix::UIEvent::SELL_INFO_STATUS_CHANGED);
    // Neither of the two events may initialise crash reporting as a side effect.
    EXPECT_FALSE(Charadix::CrashReportingInitializer::IsInitialized());
}

}  // namespace
}  // namespace PlatformTests
