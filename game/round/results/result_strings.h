#pragma once
// The results screen's interface texts: entries of the game's string table
// ("StringTable") by key, looked up in the selected locale each time they
// show. The game carries its own text for each key in every language it
// offers, used where the table has no entry, so the screen never shows a
// missing-key notice to the players.

#include <string>
#include <string_view>

namespace Charadix {

struct ResultStrings {
    ResultStrings() = delete;

    // Under the count of correct words, and the header without a deck title.
    static constexpr const char* CORRECT = "ResultsCorrect";
    static constexpr const char* TITLE = "ResultsTitle";
    // The replay row while the recording is being finished.
    static constexpr const char* PREPARING_REPLAY = "ResultsPreparingReplay";
    // The save row: its button, the message after the copy, the busy pill
    // while it copies, and the keys.
    static constexpr const char* SAVE_VIDEO = "ResultsSaveVideo";
    static constexpr const char* VIDEO_SAVED = "ResultsVideoSaved";
    static constexpr const char* SAVING = "ResultsSaving";
    static constexpr const char* KEYS = "ResultsKeys";
    // Told when the camera went away while the round was filmed, or when
    // the round's video could not be written; the notices' button.
    static constexpr const char* CAMERA_LOST_HEADER = "ResultsCameraLostHeader";
    static constexpr const char* CAMERA_LOST = "ResultsCameraLost";
    static constexpr const char* REPLAY_LOST_HEADER = "ResultsReplayLostHeader";
    static constexpr const char* REPLAY_LOST = "ResultsReplayLost";
    static constexpr const char* NOTICE_OK = "ResultsNoticeOK";
    // The permission row's button and its explanation.
    static constexpr const char* ALLOW_RECORDING = "ResultsAllowRecording";
    static constexpr const char* ALLOW_RECORDING_WHY = "ResultsAllowRecordingWhy";
    // The three review questions, each with its header and its answers.
    static constexpr const char* TEMPERATURE_HEADER = "ReviewTemperatureHeader";
    static constexpr const char* FEEDBACK_HEADER = "ReviewFeedbackHeader";
    static constexpr const char* REVIEW_HEADER = "ReviewRateHeader";
    static constexpr const char* TEMPERATURE_CONTENT = "ReviewTemperatureContent";
    static constexpr const char* TEMPERATURE_YES = "ReviewTemperatureYes";
    static constexpr const char* TEMPERATURE_NO = "ReviewTemperatureNo";
    static constexpr const char* FEEDBACK_CONTENT = "ReviewFeedbackContent";
    static constexpr const char* FEEDBACK_YES = "ReviewFeedbackYes";
    static constexpr const char* FEEDBACK_NO = "ReviewFeedbackNo";
    static constexpr const char* REVIEW_CONTENT = "ReviewRateContent";
    static constexpr const char* REVIEW_YES = "ReviewRateYes";
    static constexpr const char* REVIEW_NO = "ReviewRateNo";

    // The entry of the string table in the selected locale, else the
    // game's own text for the key in the selected language (its first
    // part, "fr" for "fr-FR", else English); empty for a key the game does
    // not know. The share subject's key (LanguageUtil::MAIL_TOPIC) is one.
    static std::string Get(const std::string& key);
    // The game's own text for a key in a language, the same fallbacks.
    static std::string BuiltIn(std::string_view key, std::string_view language);
    // The selected locale's language code, "en" when none is selected.
    static std::string SelectedLanguage();
};

// A results-screen text that shows its key's entry.
struct ResultString {
    std::string key;
    std::string Get() const { return ResultStrings::Get(key); }
};

}  // namespace Charadix
