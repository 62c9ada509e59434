#pragma once
// The copy of the round's card that the recorder draws into the video: what
// the recorder asks of it, as the card view (UICard) offers it. A card of
// the recording scene implements this, usually by forwarding to a UICard
// of its own, so the recorder stands apart from the round screen's card.

#include <memory>
#include <optional>
#include <string>

#include "game/common/color_wrapper.h"
#include "game/round/settings/gameplay_manager.h"

namespace Engine {
class Font;
}

namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

class DeckData;

class IRecordingCard {
  public:
    virtual ~IRecordingCard() = default;

    // The deck's face colours of the four states; an absent one keeps the
    // card's own.
    virtual void OverrideColors(const std::optional<ColorWrapper>& normal,
                                const std::optional<ColorWrapper>& correct,
                                const std::optional<ColorWrapper>& pass,
                                const std::optional<ColorWrapper>& timesUp) = 0;
    // The deck's round overlay (null: none).
    virtual void SetGameOverlay(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) = 0;
    virtual void SetFont(Engine::Font* font, const DeckData* deck) = 0;
    virtual void SetDefaultFont() = 0;

    virtual void SetText(const std::string& text) = 0;
    // A pop of the word.
    virtual void AnimateText() = 0;
    // The timer at `time` seconds left.
    virtual void SetTime(float time) = 0;
    virtual void HideTime() = 0;

    // The face in a state's colour.
    virtual void SetNormal() = 0;
    virtual void SetCorrect() = 0;
    virtual void SetPassed() = 0;
    virtual void SetTimesUp() = 0;

    // The instruction's picture over the face (null: none).
    virtual void SetInstruction(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) = 0;
    // Runs one of the round's card decorators on the card.
    virtual void Decorate(const GameplayManager::CardDecorator::Action& decorator) = 0;
    // The card's object on or off.
    virtual void SetShown(bool shown) = 0;
};

}  // namespace Charadix
