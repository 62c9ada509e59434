/*
 * Drives the platform wrapper from scene buttons: Start finds each button by name and binds it to
 * a handler, which announces its call and, where an answer is taken, shows it in the debug text.
 * Most awaited calls give WhenAnswered one callback for the answer and one for its failure, with a
 * catch for a request that throws at once. The save-and-read loop uses nested coroutines instead,
 * which hand results back through pointers. The slot operations and the loop share TEST_SLOT_ID,
 * so a save by one overwrites what the other stored.
 */
#include "platform/testscreens/sdk_tester.h"

#include <random>

#include "engine/core/encoding.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/system/datetime.h"
#include "engine/ui/text.h"
#include "platform/sdk/vantor_sdk.h"
#include "platform/services/player_services.h"
#include "platform/services/status_names.h"
#include "platform/testscreens/answers.h"
#include "platform/testscreens/test_texts.h"

namespace Vantor::TestScreens {

namespace {

constexpr const char* kNotFoundId = "notfound";

void Log(const std::string& line) {
    Engine::Debug::Log(line);
}

std::string RandomPayload() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
    std::mt19937 random(std::random_device{}());
    // The bounds are inclusive and the alphabet has 26 letters and 10 digits, so index 35 is the
    // last character; 36 would pick the array's terminating null.
    std::uniform_int_distribution<int> pick(0, 35);
    std::string out;
    out.reserve(SdkTester::TEST_RANDOM_PAYLOAD_LEN);
    for (int i = 0; i < SdkTester::TEST_RANDOM_PAYLOAD_LEN; ++i) out += kAlphabet[pick(random)];
    return out;
}

}  // namespace

// Start.

void SdkTester::Start() {
    Log("SdkTester Start " + sceneObject()->name());
    Bind(checkUserAuthButton, "checkUserAuth", &SdkTester::CallCheckUserAuth);
    Bind(showVantorUiButton, "showVantorUi", &SdkTester::CallShowVantorUi);
    Bind(hideVantorUiButton, "hideVantorUi", &SdkTester::CallHideVantorUi);
    Bind(setLocaleButton, "setLocale", &SdkTester::CallSetLocale);
    Bind(saveSlotButton, "saveSlot", &SdkTester::CallSaveSlot);
    Bind(readSlotButton, "readSlot", &SdkTester::CallReadSlot);
    Bind(deleteSlotButton, "deleteSlot", &SdkTester::CallDeleteSlot);
    Bind(getSlotIdsButton, "getSlotIds", &SdkTester::CallGetSlotIds);
    Bind(resolveConflictButton, "resolveConflict", &SdkTester::CallResolveConflict);
    Bind(saveReadLoopButton, "saveReadLoop", &SdkTester::SaveReadLoopTest);
    Bind(getCurrentPlayerButton, "getCurrentPlayer", &SdkTester::CallGetCurrentPlayer);
    Bind(getPlayerIdentitiesButton, "getPlayerIdentities", &SdkTester::CallGetPlayerIdentities);
}

// Replaces whatever the field held with the button found, or with null. A missing button costs a
// warning and its own operation only, as Start goes on with the rest. Renaming an object in the
// scene needs the matching change in Start.
void SdkTester::Bind(Engine::Ref<Engine::Button>& field, const char* name,
                     void (SdkTester::*handler)()) {
    Engine::SceneObject* object = Engine::SceneObject::Find(name);
    field = object ? object->GetComponent<Engine::Button>() : nullptr;
    if (!field) {
        Engine::Debug::LogWarning(std::string("SdkTester: no button named ") + name, this);
        return;
    }
    field->onClick().AddListener({this, handler});
}

// Returns the first match among the direct children; a name used deeper down is not found. A null
// object gives null, so the result of another lookup can be passed straight in.
Engine::SceneObject* SdkTester::GetChildWithName(Engine::SceneObject* object,
                                                 const std::string& name) {
    if (!object) return nullptr;
    for (Engine::Transform* child : object->transform()->children())
        if (child->sceneObject()->name() == name) return child->sceneObject();
    return nullptr;
}

void SdkTester::ShowDebugText(const std::string& text) {
    Engine::SceneObject* object = Engine::SceneObject::Find(kDebugTextName);
    auto* label = object ? object->GetComponent<Engine::Text>() : nullptr;
    if (label) label->setText(DebugText(text, TEST_SHOW_PAYLOAD_LEN));
}

void SdkTester::ShowFailure(const std::string& operation, const std::string& message) {
    ShowDebugText(operation + " failed: " + message);
}

void SdkTester::ShowLeaderboard() {
    if (leaderboardsPanel) leaderboardsPanel->SetActive(true);
}

// Sign-in, access button, locale.

void SdkTester::CallCheckUserAuth() {
    // Nothing is awaited here, so this text stays until another operation writes. A change of the
    // user's state is reported to the registered event receiver instead.
    ShowDebugText("calling VantorSdk.CheckUserAuth");
    ::VantorSdk::CheckUserAuth();
}

void SdkTester::CallShowVantorUi() {
    ShowDebugText("calling VantorSdk.ShowVantorAccessButton");
    ::VantorSdk::ShowVantorAccessButton();
}

void SdkTester::CallHideVantorUi() {
    ShowDebugText("calling VantorSdk.HideVantorAccessButton");
    ::VantorSdk::HideVantorAccessButton();
}

void SdkTester::CallSetLocale() {
    ShowDebugText("calling VantorSdk.SetLocale");
    ::VantorSdk::SetLocale(::VantorSdk::Locale{"en", "US", ""});
}

// Cloud save.

void SdkTester::CallSaveSlot() {
    ShowDebugText("calling VantorSdk.SaveSlot");
    // The time and the random characters tell one save from the next when the slot is read back.
    // The time stands near the front because ShowDebugText shows only the head of a long text.
    const std::string payload =
        "Hello world! Now " + Engine::DateTime::Now().ToString() + " - " + RandomPayload();
    VantorCloudSave::SlotInfo info(Engine::ToBytes(payload));
    try {
        WhenAnswered<VantorCloudSave::SaveSlotResult>(
            this, VantorCloudSave::SaveSlot(TEST_SLOT_ID, info),
            [this](const VantorCloudSave::SaveSlotResult& result) {
                // On a conflict this text is replaced within the same callback, since
                // CallResolveConflict writes its own at once.
                ShowDebugText("SaveSlot status: " + StatusName(result.status));
                // A conflict is settled in favour of what this device saved.
                if (result.status == CloudSaveStatus::SlotConflict) CallResolveConflict();
            },
            [this](const std::string& message) { ShowFailure("SaveSlot", message); });
    } catch (const std::exception& e) {
        ShowFailure("SaveSlot", e.what());
    }
}

void SdkTester::CallReadSlot() {
    ShowDebugText("calling VantorSdk.ReadSlot");
    try {
        WhenAnswered<VantorCloudSave::ReadSlotResult>(
            this, VantorCloudSave::ReadSlot(TEST_SLOT_ID),
            [this](const VantorCloudSave::ReadSlotResult& result) {
                // "null" marks a slot without info or without data; data that is present but empty
                // leaves nothing after the label. After the loop has saved, the 8 score bytes are
                // what is read here.
                std::string data = "null";
                if (result.slotInfo && result.slotInfo->data)
                    data = Engine::FromBytes(*result.slotInfo->data);
                ShowDebugText("ReadSlot status: " + StatusName(result.status) + " data: " + data);
            },
            [this](const std::string& message) { ShowFailure("ReadSlot", message); });
    } catch (const std::exception& e) {
        ShowFailure("ReadSlot", e.what());
    }
}

void SdkTester::CallDeleteSlot() {
    ShowDebugText("calling VantorSdk.DeleteSlot");
    try {
        WhenAnswered<VantorCloudSave::DeleteSlotResult>(
            this, VantorCloudSave::DeleteSlot(TEST_SLOT_ID),
            [this](const VantorCloudSave::DeleteSlotResult& result) {
                ShowDebugText("DeleteSlot status: " + StatusName(result.status));
            },
            [this](const std::string& message) { ShowFailure("DeleteSlot", message); });
    } catch (const std::exception& e) {
        ShowFailure("DeleteSlot", e.what());
    }
}

void SdkTester::CallResolveConflict() {
    ShowDebugText("calling VantorSdk.ResolveConflict");
    try {
        WhenAnswered<VantorCloudSave::ResolveConflictResult>(
            this, VantorCloudSave::ResolveConflict(TEST_SLOT_ID, CloudSaveResolution::KeepLocal),
            [this](const VantorCloudSave::ResolveConflictResult& result) {
                ShowDebugText("ResolveConflict status: " + StatusName(result.status));
            },
            [this](const std::string& message) { ShowFailure("ResolveConflict", message); });
    } catch (const std::exception& e) {
        ShowFailure("ResolveConflict", e.what());
    }
}

void SdkTester::CallGetSlotIds() {
    ShowDebugText("calling VantorSdk.GetSlotIds");
    try {
        WhenAnswered<VantorCloudSave::GetSlotIdsResult>(
            this, VantorCloudSave::GetSlotIds(),
            [this](const VantorCloudSave::GetSlotIdsResult& result) {
                std::string text = "GetSlotIds status: " + StatusName(result.status);
                if (result.status == CloudSaveStatus::Ok) {
                    // Each id is followed by a comma and a space: highscores alone gives
                    // "[highscores, ]", and an Ok answer without a list gives "[]". Other statuses
                    // get no brackets.
                    text += "[";
                    if (result.slotIds)
                        for (const std::string& id : *result.slotIds) text += id + ", ";
                    text += "]";
                }
                ShowDebugText(text);
            },
            [this](const std::string& message) { ShowFailure("GetSlotIds", message); });
    } catch (const std::exception& e) {
        ShowFailure("GetSlotIds", e.what());
    }
}

// The save-and-read loop.

std::vector<std::uint8_t> SdkTester::ScoreBytes(std::int64_t score) {
    std::vector<std::uint8_t> bytes(8);
    const auto value = static_cast<std::uint64_t>(score);
    // Step i moves byte i down to the low 8 bits, which the cast keeps: 300 is 0x12C and gives 2C
    // 01 and six zeros. Shifting the unsigned value writes a negative score as its two's
    // complement bytes.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

std::optional<std::int32_t> SdkTester::ScoreOf(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4) return std::nullopt;
    std::uint32_t value = 0;
    // Each byte is widened to 32 unsigned bits before the shift; as an int, a byte of 0x80 or more
    // moved up by 24 would not fit. 2C 01 00 00 gives 44 + 256 = 300. Later bytes are ignored, so
    // only scores within std::int32_t survive the round trip.
    for (int i = 0; i < 4; ++i) value |= std::uint32_t(bytes[i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

void SdkTester::SaveReadLoopTest() {
    StartCoroutine(SaveReadLoop());
}

Engine::Routine SdkTester::SaveReadLoop() {
    ShowDebugText("start SaveReadLoopTest");
    std::int64_t score = 10;
    for (int i = 0; i < kLoopSteps; ++i) {
        ShowDebugText("SaveReadLoopTest Loop " + std::to_string(i));
        // Gives 20, 41, 84, 171 and so on up to 11534315 in the last of the 20 steps. The score
        // grows each time, so a stale value from the step before cannot match. With more than 27
        // steps it would pass 2147483647, and the 32-bit read could no longer equal it.
        score = score * 2 + i;

        // This string and read below live in the coroutine's frame, which stays while it waits, so
        // the nested routines can write through the pointers. An empty failure counts as success,
        // and each step starts with a new one.
        std::string failure;
        co_await StartCoroutine(SaveScore(score, &failure));
        if (!failure.empty()) {
            ShowFailure("SaveReadLoopTest SaveSlot", failure);
            co_return;
        }
        std::optional<std::int32_t> read;
        co_await StartCoroutine(ReadScore(&read, &failure));
        if (!failure.empty()) {
            ShowFailure("SaveReadLoopTest ReadSlot", failure);
            co_return;
        }
        // A read with no data is a mismatch too.
        if (!read || *read != score) {
            ShowDebugText("SaveReadLoopTest result :fail\n Saved : " + std::to_string(score) +
                          "\n Read  : " + (read ? std::to_string(*read) : "null"));
            co_return;
        }
    }
    ShowDebugText("SaveReadLoopTest result :passed");
}

Engine::Routine SdkTester::SaveScore(std::int64_t score, std::string* failure) {
    Log("calling VantorSdk.SaveSlot(highscores, " + std::to_string(score) + ")");
    const std::vector<std::uint8_t> bytes = ScoreBytes(score);
    Log("   bytes: " + HexPairs(bytes));
    // Declared outside the try so that it can be awaited afterwards; the try covers only the
    // making of the request.
    PendingResult<VantorCloudSave::SaveSlotResult> saving;
    try {
        saving = VantorCloudSave::SaveSlot(TEST_SLOT_ID, VantorCloudSave::SlotInfo(bytes));
    } catch (const std::exception& e) {
        *failure = e.what();
        co_return;
    }
    WaitForAnswer<VantorCloudSave::SaveSlotResult> saved(saving);
    co_await saved;
    // Take comes after the wait and yields either the result or an error message. A status other
    // than Ok is only logged here and not passed on as a failure; the loop's read and comparison
    // show whether the value arrived.
    auto answer = Take(saving);
    if (auto* result = std::get_if<VantorCloudSave::SaveSlotResult>(&answer))
        Log("SaveSlot status: " + StatusName(result->status));
    else
        *failure = std::get<std::string>(answer);
}

Engine::Routine SdkTester::ReadScore(std::optional<std::int32_t>* read, std::string* failure) {
    // Cleared first so that a failed call or a slot without data cannot leave an earlier score
    // behind.
    read->reset();
    Log("calling VantorSdk.ReadSlot(highscores)");
    PendingResult<VantorCloudSave::ReadSlotResult> reading;
    try {
        reading = VantorCloudSave::ReadSlot(TEST_SLOT_ID);
    } catch (const std::exception& e) {
        *failure = e.what();
        co_return;
    }
    WaitForAnswer<VantorCloudSave::ReadSlotResult> answered(reading);
    co_await answered;
    auto answer = Take(reading);
    auto* result = std::get_if<VantorCloudSave::ReadSlotResult>(&answer);
    if (!result) {
        *failure = std::get<std::string>(answer);
        co_return;
    }
    Log("ReadSlot status: " + StatusName(result->status));
    // Fewer than 4 bytes also take this branch: read stays without a value and is logged as
    // "none", while absent data is logged as "null".
    if (result->slotInfo && result->slotInfo->data) {
        const auto& data = *result->slotInfo->data;
        *read = ScoreOf(data);
        Log("ReadSlot data bytes: " + HexPairs(data));
        Log("ReadSlot data int  : " + (*read ? std::to_string(**read) : "none"));
    } else {
        Log("ReadSlot data bytes: null");
    }
}

// Players.

std::string SdkTester::CurrentPlayerText(const std::optional<PlayerIdentity>& player) {
    // Keeps two absences apart: no player at all, and a player without a handle, shown as
    // "handle=null".
    if (!player) return "Current player: null";
    return "Current player: playerId=" + player->playerId +
           ", handle=" + player->handle.value_or("null");
}

void SdkTester::CallGetCurrentPlayer() {
    Log("calling GetCurrentPlayer");
    // The player is returned directly, with no answer to wait for, so the catch is the only
    // failure path. An empty player is a normal result and is shown as such.
    std::optional<PlayerIdentity> player;
    try {
        player = VantorPlayerIdentity::GetCurrentPlayer();
    } catch (const std::exception& e) {
        ShowFailure("GetCurrentPlayer", e.what());
        return;
    }
    ShowDebugText(CurrentPlayerText(player));
    // The log tells the id and the handle by their length.
    if (player)
        Log("Current player: playerId=" + LengthOnly(player->playerId) +
            ", handle=" + LengthOnly(player->handle));
    else
        Log("Current player: null");
}

std::string SdkTester::IdentityReport(const std::vector<std::string>& requested,
                                      const GetPlayerIdentitiesResult& result) {
    // The request's own status comes first, as identities is looked at only for Ok. Each id then
    // has a status of its own, so one can fail while others succeed.
    if (result.status != RequestStatus::Ok) {
        std::string text = "GetPlayerIdentities() returned status=" + StatusName(result.status);
        if (!result.description.empty()) text += ", description=" + result.description;
        return text;
    }
    if (!result.identities) return "Unexpected! result.identities is null when status is Ok";
    std::string text = "GetPlayerIdentities() returned [ ";
    // Walks the requested ids, not the answer's map, so an id the platform left out still gets its
    // line, and the lines keep the order asked: "notfound: missing from the answer".
    for (const std::string& id : requested) {
        text += id + ": ";
        auto entry = result.identities->find(id);
        if (entry == result.identities->end()) {
            text += "missing from the answer";
        } else if (entry->second.status != PlayerIdentityStatus::Ok) {
            text += "error=" + StatusName(entry->second.status);
        } else if (const auto& identity = entry->second.playerIdentity) {
            text += "playerId=" + identity->playerId + ", handle=" + identity->handle.value_or("null");
        } else {
            text += "UNEXPECTED null playerIdentity";
        }
        text += "\n";
    }
    return text + " ]";
}

void SdkTester::CallGetPlayerIdentities() {
    // Works on a copy, so repeated presses do not pile up "notfound" in testPlayerIds. With the
    // three default ids, 4 are asked for.
    std::vector<std::string> ids = testPlayerIds;
    ids.push_back(kNotFoundId);
    Log("calling GetPlayerIdentities for " + std::to_string(ids.size()) + " identifiers");
    try {
        // The callback holds its own copy of ids because it may run after this method has
        // returned, and the report has to go through the same list that was sent.
        WhenAnswered<GetPlayerIdentitiesResult>(
            this, VantorPlayerIdentity::GetPlayerIdentities(ids),
            [this, ids](const GetPlayerIdentitiesResult& result) {
                if (result.status != RequestStatus::Ok)
                    Log("Status: " + StatusName(result.status));
                else if (result.identities)
                    Log("Got result.identities");
                else
                    Log("Bug! result.identities is null when status is Ok");
                ShowDebugText(IdentityReport(ids, result));
            },
            [this](const std::string& message) { ShowFailure("GetPlayerIdentities", message); });
    } catch (const std::exception& e) {
        ShowFailure("GetPlayerIdentities", e.what());
    }
}

}  // namespace Vantor::TestScreens
