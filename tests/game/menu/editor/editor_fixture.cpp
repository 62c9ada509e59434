/*
 * Plays a player's gestures on the custom-deck editor through key taps and direct calls to the
 * rows' pointer handlers, running frames after each so the interface catches up. SetUp builds the
 * editor on the deck box's canvas, and OpenEditor walks a box through its own buttons to reach it.
 * The readers look at the live editor on each call and keep nothing, so a test reads them again
 * after every gesture.
 */
#include "tests/game/menu/editor/editor_fixture.h"

#include <cmath>

#include "engine/system/input.h"
#include "engine/ui/canvas.h"
#include "framework/services/registry/application_utils.h"

namespace EditorTests {

using namespace Charadix;

void EditorFixture::SetUp() {
    DeckBoxFixture::SetUp();
    // The back key's relay lives on a scene object of its own: a new one per test.
    Tavrix::ApplicationUtils::ResetForTests();
    editor = CustomDeckEditorPrefab::BuildEditor(canvasRect, provider, camera);
    Engine::Canvas::ForceUpdateCanvases();
    Frame();
}

// Input is cleared before the base goes down and the application relay after it. Tests with a
// table of cases call TearDown and SetUp again inside one body, so the pair has to work
// repeatedly.
void EditorFixture::TearDown() {
    Engine::Input::ResetForTests();
    DeckBoxFixture::TearDown();
    Tavrix::ApplicationUtils::ResetForTests();
}

UIDeckIcon* EditorFixture::OpenEditor(const CustomDeckDataPtr& deck) {
    UIDeckIcon* box = Box(deck);
    Open(box);
    box->OnCustomizeClicked();
    Settle();
    box->OnCustomizeCardsClicked();
    Settle();
    Engine::Canvas::ForceUpdateCanvases();
    return box;
}

void EditorFixture::CloseWithBackKey() {
    Engine::Input::TapKey(Engine::KeyCode::Escape);
    Frame();
    Settle();
}

// Goes by the slots, not the previews, because the slots hold the display order. Empty slots are
// skipped, and a card without text reads as "?".
std::vector<std::string> EditorFixture::Rows() const {
    std::vector<std::string> out;
    for (const auto& slot : editor->customCardContainers())
        if (slot && slot->child()) out.push_back(slot->child()->customCard().text.value_or("?"));
    return out;
}

std::vector<std::string> EditorFixture::WordsOf(const CustomDeckData& deck) {
    std::vector<std::string> out;
    for (const CustomCard& c : deck.customDeckSerializedData.cards) out.push_back(c.text.value_or("?"));
    return out;
}

std::string EditorFixture::Counter() const {
    return editor->totalCards ? editor->totalCards->text() : std::string();
}

// With a word in the deck twice, the first match is returned; nullptr if no row has it.
UICustomCardPreview* EditorFixture::RowOf(const std::string& word) const {
    for (const auto& row : editor->customCardPreviews())
        if (row && row->customCard().text == word) return row.get();
    return nullptr;
}

void EditorFixture::TypeWord(const std::string& text) {
    Engine::Input::TapKey(Engine::KeyCode::Return);
    Frame();
    Run(0.5f);
    Engine::Input::TypeText(text);
    Frame();
}

void EditorFixture::SubmitWithReturn() {
    Engine::Input::TapKey(Engine::KeyCode::Return);
    Frame();
    Run(0.5f);
}

// Corners 0 and 1 are the word's left edge, 2 and 3 its right. For a word from x = 100 to x = 300,
// a share of 0.25 gives x = 150.
Engine::Vector2 EditorFixture::WordPoint(UICustomCardPreview* row, float share) const {
    const auto corners = row->text->rectTransform()->GetWorldCorners();
    const Engine::Vector3 left = (corners[0] + corners[1]) * 0.5f;
    const Engine::Vector3 right = (corners[2] + corners[3]) * 0.5f;
    const Engine::Vector3 p = left + (right - left) * share;
    return Engine::Vector2(p.x, p.y);
}

void EditorFixture::Swipe(UICustomCardPreview* row, float fromShare, float toShare) {
    Engine::PointerEventData e;
    e.position = WordPoint(row, fromShare);
    e.pressPosition = e.position;
    row->OnPointerDown(e);
    e.dragging = true;
    row->OnBeginDrag(e);
    const Engine::Vector2 to = WordPoint(row, toShare);
    const int steps = 8;
    // Worked out once, before the position moves: from 0.98 to 0.2 each of the eight steps covers
    // 0.0975 of the word's width.
    const Engine::Vector2 step = (to - e.position) * (1.0f / steps);
    for (int i = 0; i < steps; ++i) {
        e.delta = step;
        e.position = e.position + step;
        row->OnDrag(e);
        Frame();
    }
    e.delta = Engine::Vector2(0, 0);
    // The release first, then the drag's end, as the event system sends them.
    row->OnPointerUp(e);
    row->OnEndDrag(e);
    Frame();
}

void EditorFixture::Reorder(UICustomCardPreview* row, float dy) {
    Engine::PointerEventData e;
    e.position = WordPoint(row, 0.5f);
    row->OnPointerDown(e);
    Run(1.0f);
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_EQ(row->dragState(), UICustomCardPreview::DragState::Drag);
    row->OnBeginDrag(e);
    const int steps = 20;
    for (int i = 0; i < steps; ++i) {
        // Positive dy is up. A drag of -2.1 rows goes down 0.105 of a row per step and takes the
        // first row to third place.
        e.delta = Engine::Vector2(0, dy / steps);
        e.position = e.position + e.delta;
        row->OnDrag(e);
        Frame();
    }
    row->OnPointerUp(e);
    row->OnEndDrag(e);
    Run(1.5f);  // the slots glide their rows home
}

void EditorFixture::PutAway(UIDeckIcon* box) {
    if (box->currentState() == UIDeckIcon::State::CUSTOMIZE_DETAILS) box->OnCustomizeDoneClicked();
    Settle();
    box->OnBackClicked();
    Settle();
    ASSERT_EQ(box->currentState(), UIDeckIcon::State::COVER);
}

}  // namespace EditorTests
