/*
 * Holds what menu sections share: copying for clones, the themed look, the header's name and the
 * signal that a section has loaded. Init has to come before OnLoaded for the signal to go out,
 * since it fetches the dispatcher that OnLoaded uses.
 */
#include "game/menu/sections/ui_section.h"

#include "framework/services/events/event_dispatcher.h"
#include "game/common/components_provider.h"
#include "game/content/events/game_events.h"
#include "game/menu/sections/my_decks_section.h"

namespace Charadix {

// The dispatcher, the entry and isLoaded are not copied: a copy starts unloaded and needs its own
// Init.
UISection::UISection(const UISection& o)
    : Engine::Behaviour(o),
      background(o.background),
      header(o.header),
      categoryKey_(o.categoryKey_),
      headerKey_(o.headerKey_) {}

UISection& UISection::operator=(const UISection& o) {
    background = o.background;
    header = o.header;
    categoryKey_ = o.categoryKey_;
    headerKey_ = o.headerKey_;
    return *this;
}

void UISection::RemapReferences(const Engine::CloneMap& map) {
    background = map.Remap(background);
    header = map.Remap(header);
}

void UISection::Init(ComponentsProvider* provider) {
    if (provider && provider->components())
        eventDispatcher = &provider->components()->Get<Tavrix::EventDispatcher>();
}

void UISection::SetHeaderKey(std::string key) {
    headerKey_ = std::move(key);
    RetitleHeader();
}

// An empty key clears the header rather than looking up a title.
void UISection::RetitleHeader() {
    // The header's face and direction are the menu's (it turns them with the
    // language); only the name is the section's.
    if (Engine::Text* text = header.get()) text->setText(headerKey_.empty() ? std::string() : CategoryTitle(headerKey_));
}

void UISection::ApplyTheme(const SectionTheme& theme) {
    if (Engine::Image* image = background.get()) {
        // A theme without a picture keeps the current one and only tints it.
        if (Engine::Sprite* sprite = theme.BackgroundSprite()) image->setSprite(sprite);
        image->setColor(theme.BackgroundColor());
    }
    if (Engine::Text* text = header.get()) text->setColor(theme.TextColor());
}

void UISection::OnLoaded() {
    // Set before the event goes out, so that listeners already see the section as loaded.
    isLoaded = true;
    if (eventDispatcher) {
        UIEvent ready(UIEvent::SECTION_READY);
        eventDispatcher->Dispatch(ready);
    }
}

}  // namespace Charadix
