/*
 * Sets up the menu's footer: a panel of bottom cards, the content version and a download of
 * assets. Init does all of this; on a repeated call bottomCards keeps the panel from being built
 * twice, while the version text and download steps run again. IsValid depends on the item that
 * Init stores.
 */
#include "game/menu/sections/footer_section.h"

#include "game/content/assets/config_asset_commands.h"
#include "game/content/remote/game_statics.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "game/menu/panels/menu_panels.h"
#include "game/menu/panels/ui_bottom_card_panel.h"

namespace Charadix {

void FooterSection::Init(ComponentsProvider* provider, std::shared_ptr<ContentItemsConfigItem> item,
                         GameData* gameData, Engine::RectTransform* animationLayer,
                         Tavrix::TweenBase* clickBlocker, Engine::Camera* uiCamera) {
    UISection::Init(provider);
    _configItem = std::move(item);
    // The bottom cards above the version, once, when the menu gives them
    // the layer an open card moves in and the blocker behind it.
    if (animationLayer && clickBlocker && !bottomCards) {
        UIBottomCardPanel* panel = MenuPanels::BuildBottomCardPanel(transform(), provider, nullptr, uiCamera);
        auto* holder = Engine::ComponentCast<Engine::RectTransform>(panel->transform()->parent());
        const float cards = holder->sizeDelta().y;
        holder->setAnchorMin(Engine::Vector2(0.5f, 1));
        holder->setAnchorMax(Engine::Vector2(0.5f, 1));
        holder->setPivot(Engine::Vector2(0.5f, 1));
        holder->setAnchoredPosition(Engine::Vector2(0, 0));
        // The footer grows by the cards' height: a preferred height of 200 with cards of 300
        // becomes 500. Running this twice would add the cards again, which the bottomCards check
        // above prevents.
        if (auto* element = sceneObject()->GetComponent<Engine::LayoutElement>()) {
            element->setPreferredHeight(element->preferredHeight() + cards);
            element->setMinHeight(element->minHeight() + cards);
        }
        // The cards hang from the top edge, so the version text is pinned to the opposite one.
        if (Engine::Text* v = version.get()) {
            auto* rect = Engine::ComponentCast<Engine::RectTransform>(v->transform());
            rect->setAnchorMin(Engine::Vector2(0.5f, 0));
            rect->setAnchorMax(Engine::Vector2(0.5f, 0));
            rect->setPivot(Engine::Vector2(0.5f, 0));
            rect->setAnchoredPosition(Engine::Vector2(0, 0));
        }
        panel->Init(animationLayer, clickBlocker, gameData);
        bottomCards = panel;
    }
    if (Engine::Text* v = version.get())
        v->setText(gameData ? "Content " + std::to_string(gameData->contentVersion()) : "");
    const std::string folder = GameStatics::CONTENT_ITEMS_ASSETS_URL();
    // gameData is captured as a plain pointer and must outlive the download; the folder is copied,
    // because the local string ends with this method.
    download_.Start(
        eventDispatcher,
        [folder, gameData]() -> std::shared_ptr<Tavrix::BaseCommand> {
            return std::make_shared<DownloadContentItemsAssetsCommand>(folder, gameData);
        },
        {this, &FooterSection::OnLoaded}, nullptr);
}

// False before Init and after an Init with a null item.
bool FooterSection::IsValid() {
    return _configItem && _configItem->IsTimeValid();
}

}  // namespace Charadix
