/*
 * Tests the reading, writing and redacting of the platform's event text. An event is a JSON object
 * whose message is itself text, and for a user state change that text is the JSON of the state, so
 * ReadEvent and ReadState work one after the other. The outer event is read strictly, the profiles
 * inside a state tolerantly. Both the errors and the redacted form must keep the content of the
 * input to themselves.
 */
#include "platform/sdk/platform_event_json.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/errors.h"
#include "engine/telemetry/telemetry_record.h"
#include "tests/platform/platform_fixture.h"

namespace PlatformTests {
namespace {

using Vantor::PlatformEventJson::ReadEvent;
using Vantor::PlatformEventJson::ReadState;
using Vantor::PlatformEventJson::Redacted;

TEST(PlatformEventJsonTest, ReadsAnEventWhoseMessageIsTextOrNone) {
    struct Case {
        const char* text;
        const char* id;
        const char* msg;
    };
    // A missing message and a null one both read as empty, and unknown members are ignored. An
    // empty id is accepted too: the reader requires the member but does not judge its value.
    for (const Case c : {
             Case{R"({"eventId":"onVantorUiVisible"})", "onVantorUiVisible", ""},
             Case{R"({"eventId":"onVantorUiHidden","eventMsg":null})", "onVantorUiHidden", ""},
             Case{R"({"eventId":"onUserStateChange","eventMsg":"{\"a\":1}","extra":[1]})",
                  "onUserStateChange", R"({"a":1})"},
             Case{R"({"eventMsg":"","eventId":""})", "", ""},
         }) {
        const auto event = ReadEvent(c.text);
        EXPECT_EQ(event.eventId, c.id) << c.text;
        EXPECT_EQ(event.eventMsg, c.msg) << c.text;
    }
}

TEST(PlatformEventJsonTest, RefusesWhatIsNoEventWithoutRepeatingIt) {
    // The refused forms are empty input, plain text, an array, a missing id, an id that is a
    // number, a message that is an object, and a missing closing brace. All but the first hold the
    // marker that the error must not repeat.
    for (const char* text : {
             "", "secret-token-99", "[\"secret-token-99\"]", R"({"eventMsg":"secret-token-99"})",
             R"({"eventId":7,"eventMsg":"secret-token-99"})",
             R"({"eventId":"x","eventMsg":{"vantorAccessToken":"secret-token-99"}})",
             R"({"eventId":"x","eventMsg":"secret-token-99")",
         }) {
        try {
            ReadEvent(text);
            // Without this a text that is read after all would pass unnoticed. An exception of
            // another type is not caught below and fails the test as well.
            ADD_FAILURE() << "read: " << text;
        } catch (const Engine::FormatException& error) {
            EXPECT_EQ(std::string(error.what()).find("secret-token-99"), std::string::npos)
                << error.what();
        }
    }
}

TEST(PlatformEventJsonTest, ReadsAStateTolerantlyAndWritesItBack) {
    const auto state = ReadState(R"({
        "currentProfile": {"gamerProfileId": "P1", "loggingId": "L1",
                           "vantorAccessToken": "T1",
                           "locale": {"language": "fr", "country": "FR", "variant": 3}},
        "previousProfile": null})");
    ASSERT_TRUE(state.currentProfile);
    EXPECT_EQ(state.currentProfile->gamerProfileId, "P1");
    EXPECT_EQ(state.currentProfile->loggingId, "L1");
    EXPECT_EQ(state.currentProfile->vantorAccessToken, "T1");
    // The variant is the number 3 in the input; it becomes an empty text, and the rest of the
    // profile is kept.
    EXPECT_EQ(state.currentProfile->locale, (VantorSdk::Locale{"fr", "FR", ""}))
        << "a member that is not a text is empty";
    EXPECT_FALSE(state.previousProfile);

    struct Case {
        const char* text;
        bool current, previous;
    };
    // A profile member that is a text or an array counts as absent, while any object counts as
    // present, even an empty one or one whose id is a number.
    for (const Case c : {
             Case{"{}", false, false},
             Case{R"({"currentProfile":"P1","previousProfile":[]})", false, false},
             Case{R"({"currentProfile":{},"previousProfile":{"gamerProfileId":5}})", true, true},
         }) {
        const auto read = ReadState(c.text);
        EXPECT_EQ(read.currentProfile.has_value(), c.current) << c.text;
        EXPECT_EQ(read.previousProfile.has_value(), c.previous) << c.text;
    }
    // The tolerance ends at the outermost value: what is not a JSON object is refused and not read
    // as a state without profiles.
    EXPECT_THROW(ReadState("[1]"), Engine::FormatException);
    EXPECT_THROW(ReadState("not json"), Engine::FormatException);

    VantorSdk::VantorSdkState written;
    written.previousProfile = Profile("P2", "es", "MX");
    const auto again = ReadState(Vantor::PlatformEventJson::WriteState(written));
    EXPECT_FALSE(again.currentProfile);
    ASSERT_TRUE(again.previousProfile);
    // Compares the whole profile, so the token has to survive the round trip. The written text
    // therefore contains it and must be redacted before it is logged.
    EXPECT_EQ(*again.previousProfile, *written.previousProfile);
}

TEST(PlatformEventJsonTest, TheRedactedFormShowsTheIdAndPseudonymsOnly) {
    VantorSdk::VantorSdkState state;
    state.currentProfile = Profile("profile-secret-81", "fr", "FR");
    state.previousProfile = Profile("profile-secret-72");
    const std::string shown = Redacted(StateEvent(state));
    // Profile() puts token- and log- before the id, so these two prefixes cover the access tokens
    // and logging ids of both profiles.
    for (const char* secret : {"profile-secret-81", "profile-secret-72", "token-", "log-"})
        EXPECT_EQ(shown.find(secret), std::string::npos) << secret << " in " << shown;
    EXPECT_NE(shown.find("\"eventId\":\"onUserStateChange\""), std::string::npos) << shown;
    EXPECT_NE(shown.find(Engine::Telemetry::Pseudonym("profile-secret-81")), std::string::npos);
    EXPECT_NE(shown.find("\"language\":\"fr\""), std::string::npos) << shown;

    struct Case {
        std::string text;
        std::string shown;
    };
    // A message is shown only where it can be read as a state; for another event it is left out.
    // Text that ReadEvent or ReadState would refuse raises no error here but is replaced by its
    // length, 15 for secret-token-99. One expected text needs the longer raw string delimiter,
    // because it contains a closing bracket followed by a quote.
    for (const Case& c : {
             Case{PlainEvent("onVantorUiVisible"), R"({"eventId":"onVantorUiVisible"})"},
             Case{R"({"eventId":"other","eventMsg":"secret-token-99"})", R"({"eventId":"other"})"},
             Case{R"({"eventId":"onUserStateChange","eventMsg":"secret-token-99"})",
                  R"x({"eventId":"onUserStateChange","eventMsg":"(not a state, 15 bytes)"})x"},
             Case{"secret-token-99", "(not a platform event, 15 bytes)"},
         })
        EXPECT_EQ(Redacted(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace PlatformTests
