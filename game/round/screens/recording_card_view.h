#pragma once
// The card the recorder draws into the round's video: a card of the round
// screen's own make (BuildCard), driven by the recorder through
// IRecordingCard, so the replay shows the word, the verdict colours and the
// timer as the room saw them.
//
// The card keeps the round screen's proportions and type: it is built at
// the size of the window it was designed for and scaled down to a band of
// the video, at the bottom for ordinary decks (the players stay in view
// above it) and at the top for photo-print decks (their name is printed at
// the bottom). The scale follows the video's size, which each round sets.

#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "game/round/recording/recording_card.h"
#include "game/round/screens/ui_card.h"

namespace Charadix {

class RecordingCardView final : public Engine::Behaviour, public IRecordingCard {
  public:
    // The size the card is laid out at, in video units before scaling: the
    // window the round screen is designed for.
    static constexpr Engine::Vector2 kDesignSize{1280, 720};
    // The share of the video's height the card's band covers.
    static constexpr float kHeightShare = 0.45f;
    // The band's distance from the video's edge, as a share of its height.
    static constexpr float kEdgeShare = 0.03f;

    // The card the calls go to.
    Engine::Ref<UICard> card;
    // At the video's top (photo-print) or bottom.
    bool atTop = false;

    void OverrideColors(const std::optional<ColorWrapper>& normal,
                        const std::optional<ColorWrapper>& correct,
                        const std::optional<ColorWrapper>& pass,
                        const std::optional<ColorWrapper>& timesUp) override;
    void SetGameOverlay(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) override;
    void SetFont(Engine::Font* font, const DeckData* deck) override;
    void SetDefaultFont() override;
    void SetText(const std::string& text) override;
    void AnimateText() override;
    void SetTime(float time) override;
    void HideTime() override;
    void SetNormal() override;
    void SetCorrect() override;
    void SetPassed() override;
    void SetTimesUp() override;
    void SetInstruction(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) override;
    void Decorate(const GameplayManager::CardDecorator::Action& decorator) override;
    void SetShown(bool shown) override;

    // Scales and places the card for the video's current size.
    void Fit();

  protected:
    void LateUpdate() override;

  private:
    Engine::NotCloned<Engine::Vector2> fittedTo_;
};

// The card copy under `parent` (the video's rect), switched off until the
// recorder shows it; the builder the recording scene takes.
IRecordingCard* BuildRecordingCard(Engine::Transform* parent, bool photoPrint);

}  // namespace Charadix
