/*
 * Drives the recording engagement service with a sample message and compares two outputs: the
 * reports it keeps and the calls it makes on an attached listener. The listener turns each call
 * into a line of text, so a whole sequence can be compared at once, order included. The last test
 * covers the process-wide service slot, which must be handed back after a replacement because
 * later tests in the process share it.
 */
#include "engine/telemetry/engagement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine::Telemetry {
namespace {

// Every listener call, in order.
class NotingListener : public IEngagementListener {
  public:
    void OnMessageTriggered(const EngagementMessagePtr& message) override {
        calls.push_back("triggered " + message->name);
    }
    void OnAction(const std::string& customAction) override { calls.push_back("action " + customAction); }
    void OnDismiss(const EngagementFormat& format) override { calls.push_back("dismiss " + format.name); }
    void OnShow(const EngagementFormat& format) override { calls.push_back("show " + format.name); }
    void OnShowing(const EngagementFormat& format) override { calls.push_back("showing " + format.name); }
    void DismissCurrentMessage() override { calls.push_back("dismiss current"); }
    std::vector<std::string> calls;
};

// The landscape format comes first on purpose, so a lookup that just takes the front entry fails
// the portrait test. The order of the portrait buttons matters too: tests use index 0 for the one
// with an action and index 1 for the one that dismisses.
EngagementMessagePtr Message() {
    auto m = std::make_shared<EngagementMessage>();
    m->name = "spring-sale";
    m->campaign = {"campaign-12", CampaignStatus::Active};
    m->formats.push_back({"wide", EngagementOrientation::Landscape, {}});
    m->formats.push_back({"tall",
                          EngagementOrientation::Portrait,
                          {{"flyer", EngagementActionType::Action, "charadix://action/open-deck/.Animals?t=secret"},
                           {"close", EngagementActionType::Dismiss, ""}}});
    return m;
}

TEST(EngagementMessageTest, FormatsAreLookedUpByOrientation) {
    const EngagementMessagePtr m = Message();
    // An assertion rather than an expectation, since the next line dereferences the result.
    ASSERT_NE(m->PortraitFormat(), nullptr);
    EXPECT_EQ(m->PortraitFormat()->name, "tall") << "not the first format, the portrait one";
    EXPECT_EQ(m->FormatFor(EngagementOrientation::Landscape)->name, "wide");
    EXPECT_EQ(EngagementMessage{}.PortraitFormat(), nullptr);
}

TEST(RecordingEngagementServiceTest, ATriggerReachesOnlyAnAttachedListener) {
    RecordingEngagementService service;
    EXPECT_FALSE(service.Trigger(Message())) << "dormant: nobody listens";
    auto listener = std::make_shared<NotingListener>();
    service.SetListener(listener);
    EXPECT_TRUE(service.Trigger(Message()));
    EXPECT_EQ(listener->calls, std::vector<std::string>{"triggered spring-sale"});
    // Detaching must take effect at once: the same message that was delivered above is now turned
    // down.
    service.SetListener(nullptr);
    EXPECT_FALSE(service.Trigger(Message()));
    EXPECT_FALSE(service.Trigger(nullptr));
}

TEST(RecordingEngagementServiceTest, ReportsAreKeptAndTheListenerHearsWhatTheServiceDid) {
    RecordingEngagementService service;
    auto listener = std::make_shared<NotingListener>();
    service.SetListener(listener);
    const EngagementMessagePtr m = Message();
    const EngagementFormat& tall = *m->PortraitFormat();
    service.ReportFormatShown(*m, tall);
    service.ReportButtonPressed(*m, tall.buttons[1]);  // dismiss type: no action
    service.ReportButtonPressed(*m, tall.buttons[0]);
    // This call passes no format, yet the listener is expected to hear "dismiss tall", the format
    // reported as shown earlier.
    service.ReportCampaignDismissed(*m);

    using Kind = RecordingEngagementService::Report::Kind;
    // The third field depends on the kind: the format's name for Shown, the button's for Pressed
    // and the campaign's for Dismissed.
    const std::vector<RecordingEngagementService::Report> expected = {
        {Kind::Shown, "spring-sale", "tall"},
        {Kind::Pressed, "spring-sale", "close"},
        {Kind::Pressed, "spring-sale", "flyer"},
        {Kind::Dismissed, "spring-sale", "campaign-12"},
    };
    EXPECT_EQ(service.Reports(), expected);
    // Four reports give four calls, but not one each: the shown format makes two, "showing" before
    // "show", and the press on the dismiss button makes none.
    EXPECT_EQ(listener->calls,
              (std::vector<std::string>{"showing tall", "show tall",
                                        "action charadix://action/open-deck/.Animals?t=secret",
                                        "dismiss tall"}));
    for (const std::string& record : service.Records())
        EXPECT_EQ(record.find("secret"), std::string::npos) << "no action text in the journal: " << record;
}

TEST(EngagementTest, TheProcessServiceIsARecordingOneUntilAnotherIsSet) {
    // Setting null selects the recording service, which gives the test a known start whatever ran
    // before it.
    Engagement::SetService(nullptr);
    ASSERT_NE(Engagement::Recording(), nullptr);
    // A service of another type, for which Recording() has to return null instead of a wrongly
    // cast pointer.
    class Quiet : public IEngagementService {
      public:
        void SetListener(std::shared_ptr<IEngagementListener>) override {}
        std::shared_ptr<IEngagementListener> listener() const override { return nullptr; }
        void ReportFormatShown(const EngagementMessage&, const EngagementFormat&) override {}
        void ReportButtonPressed(const EngagementMessage&, const EngagementButton&) override {}
        void ReportCampaignDismissed(const EngagementMessage&) override {}
    };
    auto quiet = std::make_shared<Quiet>();
    Engagement::SetService(quiet);
    EXPECT_EQ(&Engagement::Service(), quiet.get());
    EXPECT_EQ(Engagement::Recording(), nullptr);
    // Also keeps the silent service from staying in place for later tests.
    Engagement::SetService(nullptr);
    EXPECT_NE(Engagement::Recording(), nullptr);
}

}  // namespace
}  // namespace Engine::Telemetry
