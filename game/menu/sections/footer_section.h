#pragma once
// The bottom of the menu: the content's version and the bottom cards'
// place. It is ready once the assets of every active content item are in
// (a failed download offline still makes it ready, and runs again when the
// network comes back).

#include <memory>

#include "engine/graphics/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/config/content_items_config.h"
#include "game/content/decks/game_data.h"
#include "game/menu/sections/section_assets.h"
#include "game/menu/sections/ui_section.h"

namespace Tavrix {
class TweenBase;
}

namespace Charadix {

class ComponentsProvider;
class UIBottomCardPanel;

class FooterSection : public UISection {
  public:
    FooterSection() = default;
    FooterSection(const FooterSection& o) : UISection(o), version(o.version) {}
    FooterSection& operator=(const FooterSection& o) {
        UISection::operator=(o);
        version = o.version;
        return *this;
    }

    Engine::Ref<Engine::Text> version;
    // Made by the first Init given an animation layer and a click blocker.
    Engine::Ref<UIBottomCardPanel> bottomCards;
    std::shared_ptr<ContentItemsConfigItem> _configItem;

    void Init(ComponentsProvider* provider, std::shared_ptr<ContentItemsConfigItem> item,
              GameData* gameData, Engine::RectTransform* animationLayer,
              Tavrix::TweenBase* clickBlocker, Engine::Camera* uiCamera);
    // The item is time-valid now.
    bool IsValid() override;

  protected:
    void OnDestroy() override { download_.Stop(); }
    void RemapReferences(const Engine::CloneMap& map) override {
        UISection::RemapReferences(map);
        version = map.Remap(version);
    }

  private:
    SectionAssetDownload download_;
};

}  // namespace Charadix
