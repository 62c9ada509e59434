#pragma once
// The base of every main-menu section: the "app" dispatcher, the
// content-items entry it was made from, an optional themed background and
// header, whether it has loaded (it then raises "SECTION_READY") and its
// category key.

#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/content/config/content_items_config.h"
#include "game/menu/sections/section_theme.h"

namespace Tavrix {
class EventDispatcher;
}

namespace Charadix {

class ComponentsProvider;

class UISection : public Engine::Behaviour {
  public:
    static constexpr const char* DEFAULT_CATEGORY = "MyDecks";
    static constexpr const char* RECENT_CATEGORY = "RecentlyPlayed";
    static constexpr const char* FEATURED_CATEGORY = "Featured";

    using IndexItemPtr = ContentItemsConfig::EntryPtr;

    UISection() = default;
    UISection(const UISection& o);
    UISection& operator=(const UISection& o);

    // Fetched by Init; not owned.
    Tavrix::EventDispatcher* eventDispatcher = nullptr;
    // The entry the section was made from; none for category and recent sections.
    IndexItemPtr indexItem;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Text> header;
    bool isLoaded = false;

    const std::string& categoryKey() const noexcept { return categoryKey_; }

    // Takes the dispatcher from the provider's registry.
    void Init(ComponentsProvider* provider);
    // The theme's picture (when it has one) and colour on the background,
    // its text colour on the header.
    void ApplyTheme(const SectionTheme& theme);

    virtual bool IsValid() { return true; }
    virtual bool IsAvailableInCurrentLocale() { return true; }

    // Shows the localized name of the key in the header (and keeps the key,
    // so the header follows a later change of language).
    void SetHeaderKey(std::string key);
    // The header's name again, from the selected language's table.
    void RetitleHeader();

  protected:
    // Marks the section loaded and raises "SECTION_READY".
    virtual void OnLoaded();
    void setCategoryKey(std::string key) { categoryKey_ = std::move(key); }
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    std::string categoryKey_;
    std::string headerKey_;
};

}  // namespace Charadix
