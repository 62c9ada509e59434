// Save payloads (as bytes, as Base64 text and as the hexadecimal text the
// cloud-save logs count), player ids and handles go through every Android
// path that carries them, and no log line holds one of them.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/encoding.h"
#include "platform/sdk/vantor_sdk.h"
#include "platform/services/player_services.h"
#include "tests/platform/android/android_fixture.h"
#include "tests/platform/android/java_results.h"
#include "tests/support/log_capture.h"

namespace PlatformTests {
namespace {

// The values differ from one another and hold odd markers, so a hit in the log names the value
// that leaked and is no chance match with ordinary wording.
const char* const kPayload = "save-Rk27-secret";
const char* const kRemotePayload = "remote-Jd90-secret";
// The "!" belongs to no Base64 alphabet, so this text cannot be decoded.
const char* const kNotBase64 = "bad-Base64-Tq55-secret!";
const char* const kPlayerId = "player-Qx81-secret";
const char* const kOtherPlayerId = "player-Vn36-secret";
const char* const kHandle = "Handle-Zy42-secret";
const char* const kOtherHandle = "Handle-Lm03-secret";

std::string Base64(const char* text) {
    return Engine::Base64Encode(std::string_view(text));
}

// The bytes' first pairs as "73-61-76-..." text.
std::string HexStart(const char* text) {
    // The loop stops once the text has 12 characters or more. Four bytes give 11, so a fifth is
    // added: "save-" becomes "73-61-76-65-2D". The cast to unsigned keeps a byte above 127 from
    // giving a negative index.
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (const char* c = text; *c && hex.size() < 12; ++c) {
        if (!hex.empty()) hex += '-';
        hex += digits[static_cast<unsigned char>(*c) >> 4];
        hex += digits[static_cast<unsigned char>(*c) & 15];
    }
    return hex;
}

class AndroidSecretsTest : public AndroidFixture {};

TEST_F(AndroidSecretsTest, NoLogLineHoldsAPayloadAPlayerIdOrAHandle) {
    // The bridge is made before the capture starts, so the lines of its set-up are not among those
    // searched.
    Bridge();
    TestSupport::LogCapture log;

    const std::vector<std::uint8_t> bytes(kPayload, kPayload + std::strlen(kPayload));
    VantorCloudSave::SaveSlot("slot-1", VantorCloudSave::SlotInfo(bytes)).get();
    // The fake copies its answer when it is called, so each answer is set before the call that is
    // to receive it. This one holds local and remote data together, which the read reports as a
    // conflict.
    sdk().cloudSaveAnswer = {
        1, Base64(kPayload),
        Java::JavaRef(std::make_shared<FakeJavaObject>(Base64(kRemotePayload)))};
    const auto conflict = VantorCloudSave::ReadSlot("slot-1").get();
    ASSERT_TRUE(conflict.conflictResolution) << "the payloads did arrive";
    // Undecodable remote data leads to the validation error, a path where a message could easily
    // quote the bad text.
    sdk().cloudSaveAnswer = {1, Base64(kPayload), std::string(kNotBase64)};
    ASSERT_EQ(VantorCloudSave::DeleteSlot("slot-1").get().status,
              Vantor::CloudSaveStatus::ErrorValidation);

    // Identities and leaderboard entries are read from the same three fields, so one helper builds
    // both.
    const auto player = [](const char* id, const char* handle) {
        return Result({{"status", 0}, {"playerId", Text(id)}, {"handle", Text(handle)}});
    };
    sdk().identitiesAnswer = Result(
        {{"status", 0},
         {"playerIdentities", Java::JavaResultObject::List{player(kPlayerId, kHandle),
                                                           player(kOtherPlayerId, kOtherHandle)}}});
    ASSERT_EQ(Vantor::VantorPlayerIdentity::GetPlayerIdentities({kPlayerId, kOtherPlayerId})
                  .get()
                  .identities->size(),
              2u);
    sdk().entriesAnswer =
        Result({{"status", 0},
                {"startCursor", Text("s")},
                {"endCursor", Text("e")},
                {"entries", Java::JavaResultObject::List{player(kPlayerId, kHandle)}}});
    ASSERT_EQ(
        Vantor::Leaderboards::GetTopEntries("weekly", 5).get().page->leaderboardEntries.size(), 1u);
    sdk().entryAnswer = player(kOtherPlayerId, kOtherHandle);
    ASSERT_TRUE(Vantor::Leaderboards::GetCurrentPlayerEntry("weekly").get().entry);
    sdk().currentPlayer = std::make_shared<FakePlayer>(kPlayerId, kHandle);
    ASSERT_TRUE(Vantor::VantorPlayerIdentity::GetCurrentPlayer());

    const auto messages = log.Messages();
    // An empty log would pass the search below without proving anything, so at least 16 messages
    // are required.
    ASSERT_GT(messages.size(), 15u) << "the paths did leave log lines to search";
    // Both payloads are looked for in three forms: plain, Base64 and the start of their
    // hexadecimal text. With the bad text, the ids and the handles that makes eleven searches for
    // each message.
    const std::vector<std::string> secrets = {kPayload,           kRemotePayload,
                                              Base64(kPayload),   Base64(kRemotePayload),
                                              HexStart(kPayload), HexStart(kRemotePayload),
                                              kNotBase64,         kPlayerId,
                                              kOtherPlayerId,     kHandle,
                                              kOtherHandle};
    for (const auto& message : messages)
        for (const std::string& secret : secrets)
            EXPECT_EQ(message.message.find(secret), std::string::npos)
                << secret << " in: " << message.message;
}

}  // namespace
}  // namespace PlatformTests
