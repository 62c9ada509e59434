#pragma once
// The platform SDK's test screen: twelve buttons that each call one
// operation of the platform wrapper (sign-in, the access button, the
// locale, cloud-save slots, a save-and-read loop, player identities) and
// write what came back into the scene's "debugText". Buttons and texts
// are found by their object names, which are the screen's contract with
// the scene that holds it. Answers are taken on the main thread, a frame
// at a time; the frame never waits for the platform.
//
// The screen shows what the platform answered, ids and payloads included;
// its log lines carry lengths instead of player ids and handles.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/ui/selectable.h"
#include "platform/sdk/player_service_records.h"

namespace Vantor::TestScreens {

class SdkTester : public Engine::Behaviour {
  public:
    static constexpr const char* TEST_SLOT_ID = "highscores";
    static constexpr int TEST_RANDOM_PAYLOAD_LEN = 50000;
    static constexpr int TEST_SHOW_PAYLOAD_LEN = 200;
    static constexpr const char* kDebugTextName = "debugText";
    static constexpr int kLoopSteps = 20;

    Engine::Ref<Engine::Button> checkUserAuthButton;
    Engine::Ref<Engine::Button> showVantorUiButton;
    Engine::Ref<Engine::Button> hideVantorUiButton;
    Engine::Ref<Engine::Button> setLocaleButton;
    Engine::Ref<Engine::Button> saveSlotButton;
    Engine::Ref<Engine::Button> readSlotButton;
    Engine::Ref<Engine::Button> deleteSlotButton;
    Engine::Ref<Engine::Button> getSlotIdsButton;
    Engine::Ref<Engine::Button> resolveConflictButton;
    Engine::Ref<Engine::Button> saveReadLoopButton;
    Engine::Ref<Engine::Button> getCurrentPlayerButton;
    Engine::Ref<Engine::Button> getPlayerIdentitiesButton;
    Engine::Ref<Engine::SceneObject> leaderboardsPanel;
    // The platform's test accounts asked for, before "notfound"; the scene sets them.
    std::vector<std::string> testPlayerIds{"TESTACCOUNT000000000000001", "TESTACCOUNT000000000000002",
                                           "TESTACCOUNT000000000000003"};

    void CallCheckUserAuth();
    void CallShowVantorUi();
    void CallHideVantorUi();
    void CallSetLocale();
    void CallSaveSlot();
    void CallReadSlot();
    void CallDeleteSlot();
    void CallGetSlotIds();
    void CallResolveConflict();
    void SaveReadLoopTest();
    // The loop's two steps, each a routine that ends once the platform has
    // answered (the caller waits on it); a call that failed leaves its
    // message in `failure`. The value read is the slot's first 4 bytes,
    // none when the slot holds no data.
    Engine::Routine SaveScore(std::int64_t score, std::string* failure);
    Engine::Routine ReadScore(std::optional<std::int32_t>* read, std::string* failure);
    void CallGetCurrentPlayer();
    void CallGetPlayerIdentities();
    // Shows the leaderboards panel.
    void ShowLeaderboard();

    // Writes the text's head and whole length into "debugText".
    void ShowDebugText(const std::string& text);
    // The child of that name, directly under the object; null when none.
    static Engine::SceneObject* GetChildWithName(Engine::SceneObject* object, const std::string& name);

    // The texts the screen builds from the platform's answers.
    static std::string CurrentPlayerText(const std::optional<PlayerIdentity>& player);
    static std::string IdentityReport(const std::vector<std::string>& requested,
                                      const GetPlayerIdentitiesResult& result);
    // The score as 8 bytes, least significant first, and back from the
    // first 4 bytes read as a signed 32-bit integer (none for fewer).
    static std::vector<std::uint8_t> ScoreBytes(std::int64_t score);
    static std::optional<std::int32_t> ScoreOf(const std::vector<std::uint8_t>& bytes);

  protected:
    void Start() override;

  private:
    Engine::Routine SaveReadLoop();
    void Bind(Engine::Ref<Engine::Button>& field, const char* name, void (SdkTester::*handler)());
    void ShowFailure(const std::string& operation, const std::string& message);
};

}  // namespace Vantor::TestScreens
