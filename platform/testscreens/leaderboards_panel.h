#pragma once
// The test screen's panel for stats and leaderboards: input fields for a
// stat's name and value and for a leaderboard's name, entry count and
// cursor, buttons that call the platform's stats and leaderboards, and the
// answers drawn as rows copied from the scene's row template (or as one
// message). Scene objects are found by their names, as the test scene
// names them; the scene binds the fields and buttons to the handlers.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "platform/sdk/player_service_records.h"

namespace Vantor::TestScreens {

class LeaderboardsPanel : public Engine::Behaviour {
  public:
    static constexpr float kRowHeight = 75;
    static constexpr float kFirstRowY = -700;

    std::string submitStatName;
    std::string submitStatValue;
    std::string leaderboardName;
    std::string leaderboardValue;  // the count of entries asked for
    std::string cursorValue;
    Engine::Ref<Engine::SceneObject> textResult;
    std::vector<Engine::Ref<Engine::SceneObject>> resultRows;

    void onSubmitStatNameChanged(const std::string& text) { submitStatName = text; }
    void onSubmitStatValueChanged(const std::string& text) { submitStatValue = text; }
    void onLeaderboardNameChanged(const std::string& text) { leaderboardName = text; }
    void onLeaderboardValueChanged(const std::string& text) { leaderboardValue = text; }
    void onCursorChanged(const std::string& text) { cursorValue = text; }

    void onSubmitStat();
    void onSubmitStatNow();
    void onGetAggregatedStat();
    void getTopEntries();
    void getPlayerSurroundingEntries();
    void getCurrentPlayerEntry();
    void getInfo();
    void getMoreEntriesBeforeSubmit();
    void getMoreEntriesAfterSubmit();
    void exit();

    // One message instead of rows.
    void ShowResultMessage(const std::string& text);
    void ClearRows();
    // A page, or the error of its answer.
    void DrawPage(const LeaderboardEntriesResult& result);

  protected:
    void Start() override;

  private:
    // The count asked for; -1 (and a log line) for a text that is no
    // 32-bit whole number.
    int Count() const;
    Engine::SceneObject* AddRow(int index, const LeaderboardEntry& entry);
    // With a count of 0 or more: the call's answer drawn as a page.
    void RequestPage(const std::string& operation,
                     const std::function<PendingResult<LeaderboardEntriesResult>(int)>& call);
};

}  // namespace Vantor::TestScreens
