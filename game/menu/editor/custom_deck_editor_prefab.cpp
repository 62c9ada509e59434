/*
 * Builds the custom-deck editor: a dimming mask, a sheet with the word list, an input card and the
 * two templates for a word's place and its row. BuildEditor creates the manager on an inactive
 * root, lets BuildSheet and BuildInputCard make their parts, and stores the pointers the manager
 * works with in its fields. Only then is the root activated, so the components wake with their
 * references set. The sheet and the input card start below the screen, and their tweens hold the
 * hidden and shown positions.
 */
#include "game/menu/editor/custom_deck_editor_prefab.h"

#include <string>

#include "engine/math/animation_curve.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/common/components_provider.h"
#include "game/menu/editor/ui_build_you_own_deck_card.h"
#include "game/menu/editor/ui_build_your_own_deck_manager.h"
#include "game/menu/editor/ui_custom_card_preview.h"
#include "game/menu/editor/ui_custom_card_preview_container.h"
#include "game/menu/editor/ui_new_custom_card.h"
#include "game/menu/editor/editor_look.h"
#include "game/menu/editor/editor_texts.h"
#include "game/ui/look/look.h"

namespace Charadix::CustomDeckEditorPrefab {

namespace {

using Engine::Color;
using Engine::Image;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using namespace Look;
using namespace EditorLook;

// The screen, in reference units, around the canvas's centre.
constexpr float kScreenBottom = -640;
constexpr float kWidth = 720;

// Where the sheet sits shown (its centre) and hidden below the screen.
constexpr float kSheetShownY = kScreenBottom + kSheetHeight / 2;
// The sheet's centre goes from -1060 hidden to -260 shown, which moves its top edge from -680, 40
// below the screen, to 120.
constexpr float kSheetHiddenY = kScreenBottom - kSheetHeight / 2 - 40;
// The sheet's parts, from its top (sheet space: the centre at 0).
constexpr float kSheetTop = kSheetHeight / 2;
constexpr float kBandHeight = 128;
// 380 - 128 - 40 = 212 in sheet space. The list then starts at 176 and ends at -210, so a change
// to the band's height moves the hints and shortens the list with it.
constexpr float kHintY = kSheetTop - kBandHeight - 40;
constexpr float kListTop = kHintY - 36;
// The resting input card covers the sheet's bottom.
constexpr float kListBottom = -kSheetHeight / 2 + 170;

// The input card: resting with its top 150 units above the screen's bottom,
// open 300 units higher.
constexpr Vector2 kCardSize{640, 320};
// The centre rests at -650, putting the card's top at -490. In the shown sheet's space that is
// -230, 20 units under the list's bottom at -210, so the resting card hides no words.
constexpr float kCardRestY = kScreenBottom + 150 - kCardSize.y / 2;
// At -350 the card spans -510 to -190, so the open card lies wholly on the screen and covers the
// lower part of the list.
constexpr float kCardOpenY = kCardRestY + 300;
constexpr float kCardHiddenY = kScreenBottom - kCardSize.y / 2 - 40;

// --- the list's templates ---

UICustomCardPreviewContainer* BuildSlot(Engine::Transform* parent) {
    // The slot is what the list's layout sees: it keeps a word's place while the row itself is
    // positioned separately. Equal minimum and preferred heights keep it at 80 units however many
    // words there are.
    RectTransform* slot = Node(parent, "WordSlot", Vector2(640, kRowHeight));
    auto* element = slot->sceneObject()->AddComponent<Engine::LayoutElement>();
    element->setMinHeight(kRowHeight);
    element->setPreferredHeight(kRowHeight);
    element->setFlexibleWidth(1);
    return slot->sceneObject()->AddComponent<UICustomCardPreviewContainer>();
}

// Builds the visible word: a plate that takes the pointer, a focus ring around it, the text and
// the erase line. The text and the line ignore the pointer, so a swipe or hold that starts on them
// still reaches the row.
UICustomCardPreview* BuildRow(Engine::Transform* parent, const Reading& reading) {
    RectTransform* row = Node(parent, "Word", Vector2(640, kRowHeight));
    // Placed by its slot, never by the list's layout.
    row->sceneObject()->AddComponent<Engine::LayoutElement>()->setIgnoreLayout(true);
    // Narrower than the list, so the focus ring around it is not cut at the list's sides.
    const Vector2 plateSize{640 - 2 * (4 + Size::focusRing) - 4, kRowHeight - 8};
    // With the ring's reach of 4 + focusRing added on both sides, plate and ring together are 636
    // wide, leaving 2 units free at each side of the 640-wide list.
    Image* plate = Rounded(row, "Plate", plateSize, Radius::medium, Palette::paperShade);
    plate->setRaycastTarget(true);
    Image* ring = ShapeGraphic(plate->transform(), "Key focus",
                               Shape::Outline(Radius::medium + 4 + Size::focusRing, Size::focusRing),
                               Palette::focus, Vector2(0, 0));
    // The negative inset pushes the ring outside the plate. The outline's radius grows by the same
    // amount, so its corners run parallel to the plate's.
    Stretch(ring->rectTransform(), -(4 + Size::focusRing));
    ring->setEnabled(false);
    LookText* word = Label(row, "Text", "", TypeRole::Label, Palette::ink, reading.language, Vector2(560, 64),
                           Align::Center);
    word->SetFitted(true, 28);
    word->setRaycastTarget(false);
    // Grows to the left from the word's right end.
    Image* line = Rounded(row, "EraseLine", Vector2(0, 8), 4, Palette::danger);
    line->setRaycastTarget(false);
    // The pivot on the right edge keeps that end fixed at x 280, the right end of the 560-wide
    // text box. A width of 280 would cover 0 to 280, the right half of the word.
    line->rectTransform()->setPivot(Vector2(1, 0.5f));
    At(line->rectTransform(), 280, 0);
    line->sceneObject()->SetActive(false);
    auto* preview = row->sceneObject()->AddComponent<UICustomCardPreview>();
    preview->text = word;
    preview->eraseLine = line;
    preview->focusRing = ring;
    preview->eraseThreshold = 0.5f;
    preview->timeWaitToDrag = 0.45f;
    return preview;
}

// --- the sheet ---

UIBuildYouOwnDeckCard* BuildSheet(Engine::Transform* parent, UIBuildYourOwnDeckManager& editor,
                                  const Reading& reading, const EditorTexts& texts) {
    // Parts are added from back to front, since later siblings draw over earlier ones: the paper
    // has to come before the band and the list.
    RectTransform* sheet = At(Node(parent, "Sheet", Vector2(kWidth, kSheetHeight)), 0, kSheetHiddenY);
    // Reaches below the screen, so a sheet pulled up shows no edge.
    const Vector2 paperSize{kWidth, kSheetHeight + 160};
    // The paper is 920 high. Moved down by 80, its top still meets the sheet's top at 380 while
    // its bottom lies 160 below the sheet's, which is how far the sheet can be pulled up before an
    // edge appears.
    RectTransform* paper = At(Node(sheet, "Paper", paperSize), 0, -80);
    Image* background = Card(paper, "Background", paperSize, Palette::paper, Radius::large, Elevation::High()).fill;
    background->setRaycastTarget(true);

    Image* band = Rounded(sheet, "Band", Vector2(kWidth - 2 * Space::s, kBandHeight - Space::s),
                          Radius::medium, Palette::sun);
    At(band->rectTransform(), 0, kSheetTop - kBandHeight / 2);
    Image* handle = Rounded(band->transform(), "Handle", Vector2(96, 10), 5, Palette::ink);
    handle->setColor(Color(Palette::ink.r, Palette::ink.g, Palette::ink.b, 0.35f));
    // 14 units below the band's top edge; the title and the count sit 6 below its middle to leave
    // room for the handle.
    At(handle->rectTransform(), 0, (kBandHeight - Space::s) / 2 - 14);
    LookText* title = Label(band->transform(), "Title", texts.title, TypeRole::Heading, Palette::ink,
                            reading.language, Vector2(420, 72), Align::Start);
    At(title->rectTransform(), reading.X(-100), -6);

    // The count of words on a paper chip at the band's end.
    Image* chip = Rounded(band->transform(), "Count", Vector2(184, 72), Radius::small, Palette::paper);
    // 92 is half the chip's width, so the chip's end edge stays Space::s inside the band's.
    At(chip->rectTransform(), reading.X((kWidth - 2 * Space::s) / 2 - Space::s - 92), -6);
    // The number, then the word for words, in reading order.
    LookText* count = Label(chip->transform(), "Number", "0", TypeRole::Heading, Palette::ink, "en",
                            Vector2(80, 72), Align::Center);
    count->SetLeftToRight(true);
    // Left to right, the number takes -86 to -6 and the word -8 to 88, inside the chip's half
    // width of 92. Widening either one means moving the other.
    At(count->rectTransform(), reading.X(-46), 0);
    LookText* words = Label(chip->transform(), "Words", texts.words, TypeRole::Caption, Palette::inkMuted,
                            reading.language, Vector2(96, 72), Align::Start);
    At(words->rectTransform(), reading.X(40), -2);
    editor.totalCards = count;

    // The erase swipe goes left in every language: its arrow is never mirrored.
    editor.swipeText = Hint(sheet, "SwipeHint", Icon::ArrowLeft, texts.swipeHint, reading.X(-92), kHintY, 496,
                            reading, false);
    // Uses the same box as the swipe hint, so the two would print over each other if both were
    // active. The box spans -340 to 156, just clear of the close key, which starts at 162.
    editor.swipeReorderText = Hint(sheet, "ReorderHint", Icon::ArrowUp, texts.reorderHint, reading.X(-92),
                                   kHintY, 496, reading);
    editor.backKeyHint = KeyHint(sheet, "CloseKey", "Esc", texts.close, reading.X(246), kHintY, 168, reading);
    // KeyHint returns the key's label, which sits in the chip, which sits in the hint. Two parents
    // up is the object that hides the key and its action together, so this line depends on
    // KeyHint's nesting.
    editor.closeHint = editor.backKeyHint->transform()->parent()->parent()->sceneObject();
    // In the hints' place while the keys are in use, the close key with them.
    KeyRow keys = MakeKeyRow(sheet, "KeysHint",
                             {{"\u2191 \u2193", texts.chooseKey},
                              {"Del", texts.eraseKey},
                              {"Alt \u2191\u2193", texts.moveKey},
                              {"Esc", texts.close}},
                             0, kHintY, kWidth - 2 * Space::s, reading);
    keys.rect->sceneObject()->SetActive(false);
    editor.keysHint = keys.rect->sceneObject();
    for (LookText* key : keys.keys) editor.keysHintKeys.emplace_back(key);
    // Kept apart so that this one part can be hidden. ArrangeKeyRow skips inactive parts but has
    // to be called again to close the gap, and it needs the reading direction stored next.
    editor.moveKeyHint = keys.parts[2]->sceneObject();
    editor.keysHintRightToLeft = reading.rightToLeft;

    // The words, in a scroll view.
    const float listHeight = kListTop - kListBottom;
    // 176 - (-210) = 386 units high, centred at -17 in the sheet.
    RectTransform* view = At(Node(sheet, "Words", Vector2(640, listHeight)), 0, (kListTop + kListBottom) / 2);
    auto* viewport = view->sceneObject()->AddComponent<Engine::Image>();
    // Fully transparent but still a raycast target, so a drag that starts between words or below
    // the last one also scrolls the list.
    viewport->setColor(Color(1, 1, 1, 0));
    viewport->setRaycastTarget(true);
    view->sceneObject()->AddComponent<Engine::RectMask2D>();
    RectTransform* content = Node(view, "Content", Vector2(0, 0));
    // Anchored across the view's top edge with a top pivot, the content takes the view's width and
    // grows downwards as words are added, so the first word stays at the top.
    content->setAnchorMin(Vector2(0, 1));
    content->setAnchorMax(Vector2(1, 1));
    content->setPivot(Vector2(0.5f, 1));
    content->setSizeDelta(Vector2(0, 0));
    content->setAnchoredPosition(Vector2(0, 0));
    auto* layout = content->sceneObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->setSpacing(Space::xxs);
    layout->setChildControlWidth(true);
    layout->setChildControlHeight(true);
    layout->setChildForceExpandWidth(true);
    // Without this, a short list would have spare height shared out among its slots instead of
    // keeping them 80 high.
    layout->setChildForceExpandHeight(false);
    Engine::RectOffset padding;
    padding.top = int(Space::xxs);
    padding.bottom = int(Space::xxs);
    layout->setPadding(padding);
    // Sets the content's height from its slots, which gives the scroll view its range. Three words
    // need 3 * 80 units, plus two spacings and the top and bottom padding.
    content->sceneObject()->AddComponent<Engine::ContentSizeFitter>()->setVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->sceneObject()->AddComponent<Engine::ScrollRect>();
    scroll->setContent(content);
    scroll->setViewport(view);
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    scroll->setMovementType(Engine::ScrollRect::MovementType::Elastic);
    editor.cardPreviewContainer = content;

    auto* tween = AddSlide<Tavrix::TweenAnchoredPosition>(sheet->sceneObject(), 0.42f, 0.32f, "sheet");
    // Equal to the position the sheet was built at; start is hidden and end is shown, the order
    // the slide curves expect.
    tween->startPosition = Vector3(0, kSheetHiddenY, 0);
    tween->endPosition = Vector3(0, kSheetShownY, 0);

    auto* card = sheet->sceneObject()->AddComponent<UIBuildYouOwnDeckCard>();
    card->showTween = tween;
    card->minDragToChangeState = 160;
    card->correctionSpeed = 2600;
    card->background = background;
    card->overlay = band;
    card->overlayText = title;
    return card;
}

// --- the input card ---

UINewCustomCard* BuildInputCard(Engine::Transform* parent, const Reading& reading, const EditorTexts& texts) {
    // The card's own space runs from -160 to 160, and at rest only the part above 10 is on the
    // screen.
    RectTransform* root = At(Node(parent, "InputCard", kCardSize), 0, kCardHiddenY);
    Surface surface = Card(root, "Card", kCardSize, Palette::paper, Radius::large, Elevation::High());
    surface.fill->setRaycastTarget(true);
    Image* stripe = Rounded(root, "Stripe", Vector2(160, 10), 5, Palette::sun);
    At(stripe->rectTransform(), 0, kCardSize.y / 2 - 18);

    // Seen while the card rests: its top 150 units.
    LookText* pullOut = Label(root, "PullOutHint", texts.pullOut,
                              TypeRole::Caption, Palette::inkMuted, reading.language, Vector2(600, 44),
                              Align::Center);
    // Spans 74 to 118, inside the strip that shows at rest. The pull-in hint is placed at the same
    // height, so only one of them should be readable at a time.
    At(pullOut->rectTransform(), 0, 96);
    pullOut->setRaycastTarget(false);

    Image* plate = Rounded(root, "Field", Vector2(580, 88), Radius::small, Palette::paperShade);
    At(plate->rectTransform(), 0, -24);
    // The plate, the placeholder and the text all ignore the pointer, so a press or drag over the
    // field lands on the card's surface and can move the card.
    plate->setRaycastTarget(false);
    // Shared by the placeholder and the text, so typed letters appear just where the placeholder
    // stood, 16 units in from the plate's sides.
    const Vector2 inner{548, 80};
    LookText* placeholder = Label(plate->transform(), "Placeholder", texts.placeholder, TypeRole::Heading,
                                  Palette::inkMuted, reading.language, inner, Align::Center);
    placeholder->setRaycastTarget(false);
    LookText* text = Label(plate->transform(), "Text", "", TypeRole::Heading, Palette::ink, reading.language,
                           inner, Align::Center);
    text->setRaycastTarget(false);
    auto* field = plate->sceneObject()->AddComponent<Engine::InputField>();
    field->setTargetGraphic(plate);
    field->setTextComponent(text);
    field->setPlaceholder(placeholder);
    field->setLineType(Engine::InputField::LineType::SingleLine);
    field->setCharacterLimit(48);
    field->setCaretColor(Palette::cardNormal);
    // Giving the field focus again leaves a half-written word unselected, so the next key adds to
    // it instead of replacing it.
    field->setFocusSelectsAll(false);

    // Seen while the card is open.
    LookText* pullIn = Label(root, "PullInHint", texts.pullIn, TypeRole::Caption, Palette::inkMuted,
                             reading.language, Vector2(600, 44), Align::Center);
    At(pullIn->rectTransform(), 0, 96);
    pullIn->setRaycastTarget(false);
    Image* arrow = IconGraphic(root, "Arrow", Icon::ArrowDown, Size::icon, Palette::inkMuted);
    At(arrow->rectTransform(), 0, -108);
    arrow->setRaycastTarget(false);

    auto* tween = AddSlide<Tavrix::TweenAnchoredPosition>(root->sceneObject(), 0.3f, 0.24f, "input card");
    tween->startPosition = Vector3(0, kCardHiddenY, 0);
    // The tween only brings the card from hidden to its resting place; the open height is given
    // separately as endYPosition.
    tween->endPosition = Vector3(0, kCardRestY, 0);

    auto* card = root->sceneObject()->AddComponent<UINewCustomCard>();
    card->endYPosition = kCardOpenY;
    card->minDragToChangeState = 80;
    card->correctionSpeed = 2400;
    card->maxAlpha = 1;
    card->tweenAnchoredPosition = tween;
    card->pullOutTextTween = pullOut;
    card->pullInTextTween = pullIn;
    card->inputField = field;
    card->background = surface.fill;
    card->cardText = text;
    return card;
}

}  // namespace

UIBuildYourOwnDeckManager* BuildEditor(Engine::Transform* parent, ComponentsProvider* provider,
                                       Engine::Camera* uiCamera, const std::string& language) {
    const Reading reading(language);
    const EditorTexts& texts = EditorTexts::For(language);
    RectTransform* root = Node(parent, "CustomDeckEditor", Vector2(0, 0));
    Stretch(root);
    SceneObject* rootObject = root->sceneObject();
    // Everything is in place before the editor and its parts wake.
    rootObject->SetActive(false);
    auto* editor = rootObject->AddComponent<UIBuildYourOwnDeckManager>();
    editor->componentsProvider = provider;
    editor->uiCamera = uiCamera;
    // These repeat the colours the parts are built with: paper for the sheet, sun for the band,
    // ink for the title and words, danger for the erase line. Change them together, or the
    // editor's defaults will differ from its first look.
    editor->defaultColor = Palette::paper;
    editor->defaultOverlayColor = Palette::sun;
    editor->defaultScoredOverlayColor = Palette::ink;
    editor->defaultNormalWordColor = Palette::ink;
    editor->defaultEraseWordColor = Palette::danger;

    // Behind the sheet: the menu under it darkens as it rises.
    RectTransform* maskRect = Node(root, "Mask", Vector2(0, 0));
    // Pinned to the bottom edge over the full width with a bottom pivot, the mask starts with no
    // height and can only grow upwards.
    maskRect->setAnchorMin(Vector2(0, 0));
    maskRect->setAnchorMax(Vector2(1, 0));
    maskRect->setPivot(Vector2(0.5f, 0));
    maskRect->setOffsetMin(Vector2(0, 0));
    maskRect->setOffsetMax(Vector2(0, 0));
    auto* shade = maskRect->sceneObject()->AddComponent<Engine::Image>();
    shade->setColor(Palette::dim);
    shade->setRaycastTarget(true);
    // The open mask's top is 760 + 40 = 800, which is 40 more than the sheet's height, so the
    // dimming reaches above the sheet's rounded corners.
    auto* maskTween = AddSlide<Tavrix::TweenRectTransformSizeUpdated>(maskRect->sceneObject(), 0.36f,
                                                                        0.36f, "mask");
    // Its start is the open mask: the open runs the out part, the close the in part.
    maskTween->startTop = kSheetHeight + 40;
    maskTween->endTop = 0;
    maskRect->sceneObject()->SetActive(false);
    editor->mask = maskRect->sceneObject();
    editor->maskRectTween = maskTween;

    // Built after the mask and before the input card, so the sheet draws over the dimming and
    // under the card that covers its bottom.
    editor->buildYourOwnDeckCard = BuildSheet(root, *editor, reading, texts);
    editor->newCustomCard = BuildInputCard(root, reading, texts);

    RectTransform* templates = Node(root, "Templates", Vector2(0, 0));
    UICustomCardPreviewContainer* slot = BuildSlot(templates);
    UICustomCardPreview* row = BuildRow(templates, reading);
    // Both templates stay inactive under their own node, so neither is seen nor takes part in the
    // word list.
    slot->sceneObject()->SetActive(false);
    row->sceneObject()->SetActive(false);
    editor->customCardPreviewContainerTemplate = slot;
    editor->customCardPreviewTemplate = row;

    // Keep this last: a field set after it would still be unset when the components wake.
    rootObject->SetActive(true);
    return editor;
}

}  // namespace Charadix::CustomDeckEditorPrefab
