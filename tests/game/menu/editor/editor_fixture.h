#pragma once
// The custom-deck editor over a deck box: the deck box's world (the
// registry, the hub, a 720 x 1280 screen) with the editor built by its
// prefab on the same canvas, and the gestures a player makes on it.

#include <string>
#include <vector>

#include "game/menu/editor/custom_deck_editor_prefab.h"
#include "game/menu/editor/ui_build_you_own_deck_card.h"
#include "game/menu/editor/ui_build_your_own_deck_manager.h"
#include "game/menu/editor/ui_custom_card_preview.h"
#include "game/menu/editor/ui_custom_card_preview_container.h"
#include "game/menu/editor/ui_new_custom_card.h"
#include "tests/game/menu/deckbox/deck_box_fixture.h"

namespace EditorTests {

using Charadix::UIBuildYourOwnDeckManager;
using Charadix::UICustomCardPreview;
using Charadix::UIDeckIcon;

class EditorFixture : public DeckBoxTests::DeckBoxFixture {
  public:
    void SetUp() override;
    void TearDown() override;

    // The deck's box opened, its customisation shown and its words' editor
    // opened from the box's button, everything at rest.
    UIDeckIcon* OpenEditor(const Charadix::CustomDeckDataPtr& deck);
    // The back key, and the frames until the box is back.
    void CloseWithBackKey();

    // The words of the rows, in display order.
    std::vector<std::string> Rows() const;
    static std::vector<std::string> WordsOf(const Charadix::CustomDeckData& deck);
    std::string Counter() const;
    UICustomCardPreview* RowOf(const std::string& word) const;

    // The resting input card opened with Return, the text typed into it.
    void TypeWord(const std::string& text);
    // Return in the open card: the card goes down and hands its word in.
    void SubmitWithReturn();

    // A press on the row's word at a share of its width from its left edge
    // (0 left edge, 1 right edge), drag steps to another share, and the release.
    void Swipe(UICustomCardPreview* row, float fromShare, float toShare);
    // Where a share of the word's width lies on the screen, on its middle line.
    Engine::Vector2 WordPoint(UICustomCardPreview* row, float share) const;
    // Holds the row, drags it by dy reference units in small steps, lets go.
    void Reorder(UICustomCardPreview* row, float dy);
    // The box back in its slot once a case is read: one box is open at a time.
    void PutAway(UIDeckIcon* box);

    UIBuildYourOwnDeckManager* editor = nullptr;
};

}  // namespace EditorTests
