#include "game/menu/sections/footer_section.h"

#include "game/content/assets/config_asset_commands.h"
#include "game/content/remote/game_statics.h"

namespace Charadix {

void FooterSection::Init(ComponentsProvider* provider, std::shared_ptr<ContentItemsConfigItem> item,
                         GameData* gameData, Engine::RectTransform*, Tavrix::TweenBase*,
                         Engine::Camera*) {
    UISection::Init(provider);
    _configItem = std::move(item);
    if (Engine::Text* v = version.get())
        v->setText(gameData ? "Content " + std::to_string(gameData->contentVersion()) : "");
    const std::string folder = GameStatics::CONTENT_ITEMS_ASSETS_URL();
    download_.Start(
        eventDispatcher,
        [folder, gameData]() -> std::shared_ptr<Tavrix::BaseCommand> {
            return std::make_shared<DownloadContentItemsAssetsCommand>(folder, gameData);
        },
        {this, &FooterSection::OnLoaded}, nullptr);
}

bool FooterSection::IsValid() {
    return _configItem && _configItem->IsTimeValid();
}

}  // namespace Charadix
