/*
 * Takes what was typed into the panel, sends it as a stat or leaderboard call, and turns the later
 * answer into rows or a single message. A press uses the typed strings as the header's change
 * handlers last stored them. Paged calls go through Count and RequestPage and end in DrawPage; the
 * other awaited calls give WhenAnswered callbacks of their own. resultRows and textResult are the
 * shared display state: AddRow only appends, so ClearRows has to run before anything new is shown.
 */
#include "platform/testscreens/leaderboards_panel.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/sdk/vantor_sdk.h"
#include "platform/services/player_services.h"
#include "platform/services/status_names.h"
#include "platform/testscreens/answers.h"
#include "platform/testscreens/sdk_tester.h"

namespace Vantor::TestScreens {

namespace {

constexpr const char* kContentName = "LeaderboardsPanelContent";
constexpr const char* kRowTemplateName = "ResultRowTemplate";
constexpr const char* kCursorFieldName = "GetEntriesCursor";

// Accepts a text only if all of it is one number that fits T. from_chars skips no spaces and takes
// no plus sign, so " 10" and "+10" give none; "12a" stops before the end; "3000000000" is out of
// range for std::int32_t but not for std::int64_t.
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

Engine::InputField* Field(const char* name) {
    Engine::SceneObject* object = Engine::SceneObject::Find(name);
    return object ? object->GetComponent<Engine::InputField>() : nullptr;
}

void SetChildText(Engine::SceneObject* row, const char* child, const std::string& text) {
    Engine::SceneObject* object = SdkTester::GetChildWithName(row, child);
    if (!object) return;
    if (auto* label = object->GetComponentInChildren<Engine::Text>(true)) label->setText(text);
}

std::string StatusWithNumber(Stats::StatsStatus status) {
    return StatusName(status) + "(" + std::to_string(static_cast<int>(status)) + ")";
}

}  // namespace

void LeaderboardsPanel::Start() {
    struct First {
        const char* field;
        const char* text;
    };
    // Fills only the visible fields; submitStatName and the other strings are assigned by the
    // change handlers, not here. A field missing from the scene is skipped.
    for (const First& first : {First{"submitStatNameInputField", "SAMPLE_STAT"},
                               First{"submitStatValueInputField", "10"},
                               First{"GetEntriesName", "SAMPLE_LEADERBOARD"},
                               First{"GetEntriesCount", "10"}})
        if (Engine::InputField* field = Field(first.field)) field->setText(first.text);
}

void LeaderboardsPanel::ClearRows() {
    for (const auto& row : resultRows)
        if (row) Engine::Object::Destroy(row.get());
    resultRows.clear();
    if (textResult) textResult->SetActive(false);
}

void LeaderboardsPanel::ShowResultMessage(const std::string& text) {
    // ClearRows also hides textResult, so it has to come before SetActive(true), or the message
    // would be hidden again. Without a textResult the old rows are still removed.
    ClearRows();
    if (!textResult) return;
    textResult->SetActive(true);
    if (auto* label = textResult->GetComponentInChildren<Engine::Text>(true)) label->setText(text);
}

void LeaderboardsPanel::exit() {
    sceneObject()->SetActive(false);
}

// Stats.

void LeaderboardsPanel::onSubmitStat() {
    auto value = WholeNumber<std::int64_t>(submitStatValue);
    if (!value) {
        ShowResultMessage("Invalid stat value " + submitStatValue);
        return;
    }
    try {
        ::VantorSdk::GetVantorStats().SubmitStat(Stats::StatItem(submitStatName, *value));
        // No answer is waited for: this message means only that the call returned without
        // throwing.
        ShowResultMessage("Stat fired and forgotten!");
    } catch (const std::exception& e) {
        ShowResultMessage(std::string("SubmitStat failed: ") + e.what());
    }
}

void LeaderboardsPanel::onSubmitStatNow() {
    auto value = WholeNumber<std::int64_t>(submitStatValue);
    if (!value) {
        ShowResultMessage("Invalid stat value " + submitStatValue);
        return;
    }
    // Serves both ways of failing: WhenAnswered passes it the message of a failed answer, and the
    // catch below calls it when the request itself throws. It captures no locals, so it can run
    // after this method has returned.
    auto failed = [this](const std::string& message) {
        ShowResultMessage("SubmitStatNow failed: " + message);
    };
    try {
        WhenAnswered<Stats::SubmitStatResult>(
            this, ::VantorSdk::GetVantorStats().SubmitStatNow(Stats::StatItem(submitStatName, *value)),
            [this](const Stats::SubmitStatResult& result) {
                std::string text = "SubmitStatNow status: " + StatusWithNumber(result.status);
                if (result.submittedStat)
                    text += "\nsubmittedStat = (" + result.submittedStat->name + ", " +
                            std::to_string(result.submittedStat->value) + ")";
                if (result.aggregatedStat)
                    text += "\naggregatedStat = (" + result.aggregatedStat->name + ", " +
                            std::to_string(result.aggregatedStat->value) + ")";
                ShowResultMessage(text);
            },
            failed);
    } catch (const std::exception& e) {
        failed(e.what());
    }
}

void LeaderboardsPanel::onGetAggregatedStat() {
    auto failed = [this](const std::string& message) {
        ShowResultMessage("GetAggregatedStat failed: " + message);
    };
    try {
        WhenAnswered<Stats::AggregatedStatResult>(
            this, ::VantorSdk::GetVantorStats().GetAggregatedStat(submitStatName),
            [this](const Stats::AggregatedStatResult& result) {
                std::string text = "GetAggregatedStat status: " + StatusName(result.status);
                if (result.aggregatedStat)
                    text += "\n(" + result.aggregatedStat->name + ", " +
                            std::to_string(result.aggregatedStat->value) + ")";
                ShowResultMessage(text);
            },
            failed);
    } catch (const std::exception& e) {
        failed(e.what());
    }
}

// Leaderboards.

int LeaderboardsPanel::Count() const {
    // A negative number passes too: "-5" comes back as -5 without a log line, and RequestPage then
    // drops it just as it drops -1.
    if (auto count = WholeNumber<std::int32_t>(leaderboardValue)) return *count;
    Engine::Debug::Log("Invalid leaderboard count value " + leaderboardValue);
    return -1;
}

// call is used before this returns, so a reference to it is enough, while operation is copied into
// the failure handler, which may run later. Making the request inside the try brings a throw from
// call to that same handler.
void LeaderboardsPanel::RequestPage(
    const std::string& operation,
    const std::function<PendingResult<LeaderboardEntriesResult>(int)>& call) {
    const int count = Count();
    // The press ends here with the display untouched, so earlier rows or an earlier message stay.
    // A count of 0 is still sent.
    if (count < 0) return;
    auto failed = [this, operation](const std::string& message) {
        ShowResultMessage(operation + " failed: " + message);
    };
    try {
        WhenAnswered<LeaderboardEntriesResult>(
            this, call(count), [this](const LeaderboardEntriesResult& result) { DrawPage(result); },
            failed);
    } catch (const std::exception& e) {
        failed(e.what());
    }
}

void LeaderboardsPanel::getTopEntries() {
    RequestPage("GetTopEntries",
                [this](int count) { return Leaderboards::GetTopEntries(leaderboardName, count); });
}

void LeaderboardsPanel::getPlayerSurroundingEntries() {
    RequestPage("GetEntriesAroundCurrentPlayer", [this](int count) {
        return Leaderboards::GetEntriesAroundCurrentPlayer(leaderboardName, count);
    });
}

// Both directions pass the same operation name, so a failure reads alike for either. The cursor is
// sent as it stands, even when empty.
void LeaderboardsPanel::getMoreEntriesBeforeSubmit() {
    RequestPage("GetMoreEntries", [this](int count) {
        return Leaderboards::GetMoreEntries(leaderboardName, count, cursorValue,
                                            FetchDirection::Before);
    });
}

void LeaderboardsPanel::getMoreEntriesAfterSubmit() {
    RequestPage("GetMoreEntries", [this](int count) {
        return Leaderboards::GetMoreEntries(leaderboardName, count, cursorValue,
                                            FetchDirection::After);
    });
}

void LeaderboardsPanel::getCurrentPlayerEntry() {
    auto failed = [this](const std::string& message) {
        ShowResultMessage("GetCurrentPlayerEntry failed: " + message);
    };
    try {
        WhenAnswered<LeaderboardEntryResult>(
            this, Leaderboards::GetCurrentPlayerEntry(leaderboardName),
            [this](const LeaderboardEntryResult& result) {
                // AddRow does not remove old rows, so they go first; the message branches below
                // clear once more and find nothing left.
                ClearRows();
                if (result.status != LeaderboardStatus::Ok) {
                    ShowResultMessage("Error result, status: " + StatusName(result.status));
                    return;
                }
                if (!result.entry) {
                    ShowResultMessage("No entry for the current player");
                    return;
                }
                // A single entry comes without page cursors, so its row hides the cursor button.
                // The row is null when the scene has no template.
                if (Engine::SceneObject* row = AddRow(0, *result.entry))
                    if (auto* cursor = SdkTester::GetChildWithName(row, "CursorButton"))
                        cursor->SetActive(false);
            },
            failed);
    } catch (const std::exception& e) {
        failed(e.what());
    }
}

void LeaderboardsPanel::getInfo() {
    auto failed = [this](const std::string& message) {
        ShowResultMessage("GetLeaderboardInfo failed: " + message);
    };
    try {
        WhenAnswered<LeaderboardInfoResult>(
            this, Leaderboards::GetLeaderboardInfo(leaderboardName),
            [this](const LeaderboardInfoResult& result) {
                if (result.status != LeaderboardStatus::Ok) {
                    ShowResultMessage("Error result, status: " + StatusName(result.status));
                    return;
                }
                // An Ok answer without info is shown with the values of a default LeaderboardInfo,
                // not as an error.
                const LeaderboardInfo info = result.leaderboardInfo.value_or(LeaderboardInfo{});
                ShowResultMessage("Status: " + StatusName(result.status) +
                                  ", Count: " + std::to_string(info.count) + ", Name: " + info.name);
            },
            failed);
    } catch (const std::exception& e) {
        failed(e.what());
    }
}

// Rows.

Engine::SceneObject* LeaderboardsPanel::AddRow(int index, const LeaderboardEntry& entry) {
    Engine::SceneObject* content = Engine::SceneObject::Find(kContentName);
    Engine::SceneObject* rowTemplate = content ? SdkTester::GetChildWithName(content, kRowTemplateName)
                                               : nullptr;
    if (!content || !rowTemplate) {
        Engine::Debug::LogWarning("LeaderboardsPanel: the scene has no row template", this);
        return nullptr;
    }
    Engine::SceneObject* row = Engine::SceneObject::Instantiate(rowTemplate, content->transform());
    // The copy sits beside the template under the same parent; its own name keeps a later search
    // for kRowTemplateName from matching it.
    row->setName("ResultRow " + std::to_string(index));
    row->SetActive(true);
    resultRows.emplace_back(row);
    // Rows run downwards from kFirstRowY: index 0 lands at y -700, index 1 at -75 - 700 = -775,
    // index 3 at -225 - 700 = -925.
    if (auto* rect = row->GetComponent<Engine::RectTransform>())
        rect->setAnchoredPosition(Engine::Vector2(0, -kRowHeight * index + kFirstRowY));
    // The player id stands in for a missing handle. Without an identity the name stays empty and
    // is still written, replacing the template's text.
    std::string name;
    if (entry.playerIdentity)
        name = entry.playerIdentity->handle.value_or(entry.playerIdentity->playerId);
    SetChildText(row, "Name", name);
    SetChildText(row, "Rank", std::to_string(entry.rank));
    SetChildText(row, "Pos", std::to_string(entry.position));
    SetChildText(row, "Score", std::to_string(entry.score));
    return row;
}

void LeaderboardsPanel::DrawPage(const LeaderboardEntriesResult& result) {
    ClearRows();
    if (result.status != LeaderboardStatus::Ok) {
        ShowResultMessage("Error result, status: " + StatusName(result.status));
        return;
    }
    // An Ok answer without a page, or with an empty one, leaves the display blank, since ClearRows
    // has already run.
    if (!result.page) return;
    const LeaderboardEntryPage& page = *result.page;
    const int count = static_cast<int>(page.leaderboardEntries.size());
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* row = AddRow(i, page.leaderboardEntries[static_cast<std::size_t>(i)]);
        // A missing template would stop the remaining rows as well, so the loop ends; a missing
        // cursor button matters only to its own row.
        if (!row) return;
        Engine::SceneObject* cursor = SdkTester::GetChildWithName(row, "CursorButton");
        if (!cursor) continue;
        // Only the ends of a page offer a cursor. With 10 entries row 0 gets startCursor, row 9
        // gets endCursor, and rows 1 to 8 hide the button.
        const bool first = i == 0, last = i == count - 1;
        if (!first && !last) {
            cursor->SetActive(false);
            continue;
        }
        // A one-entry page offers its start cursor.
        const std::string value = first ? page.startCursor : page.endCursor;
        cursor->SetActive(true);
        if (auto* label = cursor->GetComponentInChildren<Engine::Text>(true)) label->setText(value);
        // value is copied into the listener because page belongs to the answer, which need not
        // exist any more at the press. The press only fills the cursor field; fetching takes a
        // press on one of the GetMoreEntries buttons.
        if (auto* button = cursor->GetComponent<Engine::Button>())
            button->onClick().AddListener(Engine::Delegate<void()>::Bound(this, [value] {
                if (Engine::InputField* field = Field(kCursorFieldName)) field->setText(value);
            }));
    }
}

}  // namespace Vantor::TestScreens
