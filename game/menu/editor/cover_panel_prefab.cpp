/*
 * Builds the cover-photo panel as an inactive, screen-filling root that holds the manager, with a
 * card under it that does the moving. Action makes each button together with the chip naming its
 * key, and the click listeners call the manager's methods directly. The manager is also handed the
 * refusal line and the slide tween to drive. The card is left below the screen, so showing the
 * panel takes both activating the root and running the tween.
 */
#include "game/menu/editor/cover_panel_prefab.h"

#include "framework/presentation/tweens/ui_tweens.h"
#include "game/menu/editor/editor_look.h"
#include "game/menu/editor/ui_customize_cover_manager.h"
#include "game/ui/look/look.h"

namespace Charadix::CoverPanelPrefab {

namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using namespace Look;
using namespace EditorLook;

constexpr float kScreenBottom = -640;
constexpr Vector2 kSize{680, kPanelHeight};
// -640 + 190 + 8 = -442 for the centre, so the card's bottom edge rests 8 units above the screen's
// bottom.
constexpr float kShownY = kScreenBottom + kPanelHeight / 2 + 8;
// -640 - 190 - 40 = -870 for the centre, so the card's top edge waits at -680, 40 units below the
// screen.
constexpr float kHiddenY = kScreenBottom - kPanelHeight / 2 - 40;

// A button of the panel with its key's chip under it, or before it (towards the reading start);
// `width` 0 fits the button to its label and puts its end edge at x.
Engine::Button* Action(RectTransform* panel, const char* name, const std::string& label, Icon icon,
                       ButtonKind kind, const char* key, float x, float y, float width, const Reading& reading,
                       bool chipBefore) {
    StyledButton b = MakeButton(panel, name, label, kind, reading.language, icon, width, Size::buttonSmall);
    if (width <= 0) {
        // Fitted to its label, its end edge at x.
        width = b.rect->sizeDelta().x;
        // x came in as the end edge and becomes the centre: 322 with a fitted width of 200 gives
        // 222, and in a right-to-left language -322 gives -222.
        x -= reading.X(width / 2);
    }
    At(b.rect, x, y);
    // Single letters such as "C" get the 56-unit chip, longer names such as "Enter" the 96-unit
    // one.
    const float chipWidth = std::string(key).size() > 1 ? 96 : 56;
    Engine::Image* chip = Rounded(panel, (std::string(name) + "Key").c_str(), Vector2(chipWidth, 40),
                                  Radius::small, Palette::ink);
    // Before the button, the chip stands Space::xs clear of its start edge. Under it, the chip's
    // centre is 30 below the button's bottom edge, which leaves a gap of 10 above the 40-high
    // chip.
    if (chipBefore)
        At(chip->rectTransform(), x + reading.X(-(width / 2 + Space::xs + chipWidth / 2)), y);
    else
        At(chip->rectTransform(), x, y - Size::buttonSmall / 2 - 30);
    LookText* keyName = Label(chip->transform(), "Label", key, TypeRole::Fine, Palette::snow, "en",
                              Vector2(88, 36), Align::Center);
    keyName->SetLeftToRight(true);
    return b.button;
}

}  // namespace

UICustomizeCoverManager* BuildCoverPanel(Engine::Transform* parent, const std::string& language) {
    const Reading reading(language);
    const EditorTexts& texts = EditorTexts::For(language);

    RectTransform* root = Node(parent, "CoverPanel", Vector2(0, 0));
    Stretch(root);
    // Inactive before the manager is added and its fields are filled, and still inactive on
    // return.
    root->sceneObject()->SetActive(false);
    RectTransform* panel = At(Node(root, "Panel", kSize), 0, kHiddenY);
    Surface card = Card(panel, "Card", kSize, Palette::paper, Radius::large, Elevation::High());
    card.fill->setRaycastTarget(true);
    auto* manager = root->sceneObject()->AddComponent<UICustomizeCoverManager>();

    // The title, the done button and its key along the top.
    const float top = kPanelHeight / 2;
    LookText* title = Label(panel, "Title", texts.coverTitle, TypeRole::Heading, Palette::ink, reading.language,
                            Vector2(228, 64), Align::Start);
    title->SetFitted(true, 28);
    At(title->rectTransform(), reading.X(-202), top - 50);
    // Width 0 makes this the fitted case: the end edge lies at 322, 18 units inside the card's
    // half width of 340.
    Engine::Button* done = Action(panel, "DoneButton", texts.done, Icon::Check, ButtonKind::Primary, "Enter",
                                  reading.X(kSize.x / 2 - 18), top - 52, 0, reading, true);
    done->onClick().AddListener(Engine::Delegate<void()>(manager, &UICustomizeCoverManager::OnDoneClicked));

    // The two sources of a picture, each with its key under it.
    const float buttonsY = top - 150;
    // 300 wide around -160 and 160, the two buttons span -310 to -10 and 10 to 310, a gap of 20
    // between them.
    Engine::Button* camera = Action(panel, "CameraButton", texts.takePhoto, Icon::Camera, ButtonKind::Quiet, "C",
                                    reading.X(-160), buttonsY, 300, reading, false);
    Engine::Button* album = Action(panel, "PictureButton", texts.choosePicture, Icon::Picture, ButtonKind::Quiet,
                                   "P", reading.X(160), buttonsY, 300, reading, false);
    camera->onClick().AddListener(Engine::Delegate<void()>(manager, &UICustomizeCoverManager::OnTakePicture));
    album->onClick().AddListener(Engine::Delegate<void()>(manager, &UICustomizeCoverManager::OnChooseImage));

    LookText* message = Label(panel, "Message", texts.refused, TypeRole::Caption, Palette::danger,
                              reading.language, Vector2(640, 44), Align::Center);
    message->SetFitted(true, 20);
    At(message->rectTransform(), 0, buttonsY - 98);
    // The text is already set, so showing a refusal only needs this object activated.
    message->sceneObject()->SetActive(false);
    manager->message = message;

    // How the photo moves, with a mouse or fingers.
    Hint(panel, "MoveHint", Icon::ArrowRight, texts.moveHint, 0, -top + 72, 620, reading);
    Hint(panel, "TurnHint", Icon::ArrowUp, texts.turnHint, 0, -top + 32, 620, reading);

    auto* tween = AddSlide<Tavrix::TweenAnchoredPosition>(panel->sceneObject(), 0.36f, 0.28f, "cover panel");
    // The same place the card was built at, so the first slide starts without a jump.
    tween->startPosition = Vector3(0, kHiddenY, 0);
    tween->endPosition = Vector3(0, kShownY, 0);
    manager->showTween = tween;
    return manager;
}

}  // namespace Charadix::CoverPanelPrefab
