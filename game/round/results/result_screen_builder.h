#pragma once
// The results screen's scene data, built by code in the game's look: the
// score sheet over the round screen (the header with the deck's title, the
// count of correct words and the keys on the reading side; the list that
// scrolls on the other), its three tweens, the busy pill of a save, and
// the templates of its rows.
//
// The round container builds it under the round screen's rect (next to
// the cards, so that bringing it to the front puts it over them) and hands
// it to the presenter as its resultScreen:
//
//     RoundScreen round = BuildRoundScreen(parent, provider);
//     round.manager->resultScreen = BuildResultScreen(round.rect, provider);
//
// The screen is returned switched off; the presenter switches it on when a
// round ends. It takes its file manager and stored data from the registry
// when it is set up.

#include "engine/scene/rect_transform.h"
#include "game/common/components_provider.h"
#include "game/round/results/ui_result_screen.h"

namespace Charadix {

// The sheet's motion, in seconds and units.
struct ResultMotion {
    static constexpr float appear = 0.45f;
    static constexpr float halfHide = 0.3f;
    static constexpr float halfHideDrop = 90;
    static constexpr float disappear = 0.4f;
};

UIResultScreen* BuildResultScreen(Engine::RectTransform* parent, ComponentsProvider* provider);

// The row templates alone, for a screen built another way.
RowTemplate<UITextResultEntry> WordRowTemplate();
RowTemplate<UIReplayPreview> ReplayRowTemplate(ComponentsProvider* provider, bool photoPrint);
RowTemplate<UISaveVideoButton> SaveRowTemplate();
RowTemplate<Engine::Behaviour> PermissionRowTemplate();
RowTemplate<UIResultPromoImage> BannerRowTemplate();

}  // namespace Charadix
