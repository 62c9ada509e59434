#pragma once
// The recorder in a scene of its own: the registry with the "app"
// dispatcher, the recording scene with card doubles that write down what is
// asked of them, a camera and a microphone the test chooses, speakers that
// keep what they hear, the data and movies folders in temporary folders,
// and the round's events as the round state and the countdown raise them.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/capture/camera_backend.h"
#include "engine/capture/sine_microphone.h"
#include "engine/scene/behaviour.h"
#include "engine/video/fake_media_recorder.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/components_provider.h"
#include "game/content/decks/deck_data.h"
#include "game/round/cards/gameplay_session_result.h"
#include "game/round/recording/file_manager.h"
#include "game/round/recording/gameplay_recorder.h"
#include "game/round/recording/recording_card.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace RecordingTestSupport {

// A card copy that writes down every call, in order: "SetText Giraffe",
// "SetNormal", "SetTime 59.5", "Decorate", "SetShown true", ...
class CardDouble final : public Engine::Behaviour, public Charadix::IRecordingCard {
  public:
    std::vector<std::string> calls;
    bool photoPrint = false;

    void OverrideColors(const std::optional<Charadix::ColorWrapper>& normal,
                        const std::optional<Charadix::ColorWrapper>& correct,
                        const std::optional<Charadix::ColorWrapper>& pass,
                        const std::optional<Charadix::ColorWrapper>& timesUp) override;
    void SetGameOverlay(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) override;
    void SetFont(Engine::Font* font, const Charadix::DeckData* deck) override;
    void SetDefaultFont() override { calls.push_back("SetDefaultFont"); }
    void SetText(const std::string& text) override { calls.push_back("SetText " + text); }
    void AnimateText() override { calls.push_back("AnimateText"); }
    void SetTime(float time) override;
    void HideTime() override { calls.push_back("HideTime"); }
    void SetNormal() override { calls.push_back("SetNormal"); }
    void SetCorrect() override { calls.push_back("SetCorrect"); }
    void SetPassed() override { calls.push_back("SetPassed"); }
    void SetTimesUp() override { calls.push_back("SetTimesUp"); }
    void SetInstruction(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) override;
    void Decorate(const Charadix::GameplayManager::CardDecorator::Action& decorator) override;
    void SetShown(bool shown) override;
};

class RecorderFixture : public TestSupport::SceneFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // An empty scene again (for a table's next case): the provider and the
    // speakers made anew, the registry holding only the dispatcher and
    // whatever outlives the scene.
    void FreshScene(Engine::AudioFormat speakers = {48000, 2});

    // The recorder built as the game's scene builds it, its writers fakes
    // (FakeMediaRecorder) unless `realWriter`.
    void MakeRecorder(bool realWriter = false);

    // Rounds recorded from now on are small videos: tests that run many
    // frames draw little.
    void SmallVideo();

    static std::shared_ptr<Charadix::DeckData> Deck(const std::string& id = "net.charadix.Deck.Animals");
    // A deck of a photo-print event whose settings are the JSON object
    // given (none: the event has no settings), with an end card when asked.
    static std::shared_ptr<Charadix::DeckData> PhotoPrintDeck(std::optional<std::string> settings,
                                                              bool endCard);

    // The round's events.
    void InitGameplay(const std::shared_ptr<Charadix::DeckData>& deck, bool restart = false);
    void ShowInstruction(const std::string& text = "Get ready");
    void Raise(const std::string& name);
    void RaiseCard(const std::string& name, const std::string& text);
    void RaiseTime(float time);
    // INIT_GAMEPLAY, Init and the instruction: a recording under way.
    void StartRound(const std::shared_ptr<Charadix::DeckData>& deck);

    // The session result the round state registers, its replay set as the
    // state sets it before a stop, and the path the stop delivers.
    Charadix::GameplaySessionResult& RegisterSession();
    // onRecordingFinished, as the round state sets it: the paths delivered.
    void ListenForPath();

    CardDouble* regularCard() const;
    CardDouble* lumigramCard() const;

    Tavrix::GameComponents registry_;
    Tavrix::EventDispatcher dispatcher_{"app"};
    Charadix::ComponentsProvider* provider_ = nullptr;
    Charadix::GameplayRecorder* recorder_ = nullptr;
    Charadix::FileManager* files_ = nullptr;
    std::shared_ptr<Engine::RecordingAudioSink> speakers_;
    // Every writer the recorder asked for, and the last one made.
    std::vector<Charadix::GameplayRecorder::WriterSettings> writerSettings_;
    Engine::FakeMediaRecorder* writer_ = nullptr;
    bool failWriter_ = false;
    std::vector<std::string> delivered_;
    std::shared_ptr<Charadix::GameplaySessionResult> session_;
    std::vector<std::string> recordingEvents_;
    TestSupport::TempDir data_, movies_;
};

}  // namespace RecordingTestSupport
