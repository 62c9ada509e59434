#pragma once
// The recorder's part of the game's scene, built by code: the recorder's
// object with its audio source, and under it the off-screen recording scene
// the recorder draws into every frame of a video. The scene holds two sets,
// shown one at a time: for ordinary decks the camera's picture filling the
// video with the card copy over it; for photo-print event decks the
// camera's picture inside the event's overlay, the card copy, the player's
// name and the end card that slides in after the round.
//
// The card copies come from the caller (the start-up hands a builder of the
// round's card view), so the recorder and the round screen draw one card.

#include <functional>

#include "engine/scene/transform.h"
#include "game/common/components_provider.h"
#include "game/round/recording/gameplay_recorder.h"
#include "game/round/recording/recording_card.h"

namespace Charadix {

// Builds one set's card copy under `parent` (a stretched rect the size of
// the video) and returns it; null leaves the set without a card.
using RecordingCardBuilder = std::function<IRecordingCard*(Engine::Transform* parent,
                                                           bool photoPrint)>;

// The object "GameplayRecorder", a root of the scene, its recorder awake
// (the provider's registry must hold the "app" dispatcher) and not yet
// registered: the caller registers it (as IGameplayRecorder too).
GameplayRecorder* BuildGameplayRecorder(ComponentsProvider* provider,
                                        const RecordingCardBuilder& buildCard);

}  // namespace Charadix
