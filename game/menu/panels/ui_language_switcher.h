#pragma once
// The language card's content: one button per locale the game may select,
// in the localisation's order, each showing its flag (loaded by asset
// address, the locale's code; the drawn flag and the language's own name
// stay when no image comes). The selected locale's button is coloured and
// cannot be pressed; picking another selects it, deselects the old one,
// changes the game's locale (the locale listeners store and apply it) and
// closes the language card.

#include <string>

#include "engine/core/not_cloned.h"
#include "engine/localization/localization.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/system/texture2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Charadix {

class AvailableLocales;
class ComponentsProvider;
class UIBottomCardPanel;
class UILanguageSwitcher;
namespace Look {
class LookText;
}

class UILanguageButton : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::Button> languageButton;
    Engine::Ref<Engine::Image> buttonImage;
    // The language's own name under the flag.
    Engine::Ref<Look::LookText> label;
    Engine::Color selectedColor = Engine::Color::white();
    Engine::Color unselectedColor = Engine::Color(1, 1, 1, 0.45f);
    Engine::Localization::LocalePtr locale;
    Engine::Ref<UILanguageSwitcher> languageSwitcher;

    void Init(Engine::Localization::LocalePtr locale, UILanguageSwitcher* switcher);
    void OnLanguageSelected();
    void SetButtonState(bool selected);
    bool selected() const noexcept { return selected_; }

    UILanguageButton() = default;
    UILanguageButton(const UILanguageButton&) = default;
    UILanguageButton& operator=(const UILanguageButton&) = default;

  protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnFlag(std::shared_ptr<Engine::Texture2D> texture);
    Engine::NotCloned<bool> selected_ = false;
    Engine::NotCloned<bool> hooked_ = false;
};

class UILanguageSwitcher : public Engine::Behaviour {
  public:
    // Null: the process's allowed locales.
    AvailableLocales* availableLocales = nullptr;
    Engine::Ref<ComponentsProvider> componentsProvider;
    Engine::Ref<Engine::SceneObject> languageButtonTemplate;
    Engine::Ref<Engine::Transform> languageButtonContainer;
    Engine::Ref<UILanguageButton> currentlySelected;
    Engine::Ref<UIBottomCardPanel> cardPanel;

    void SetLocale(Engine::Localization::LocalePtr newLocale, UILanguageButton* selectedButton);

    UILanguageSwitcher() = default;
    UILanguageSwitcher(const UILanguageSwitcher&) = default;
    UILanguageSwitcher& operator=(const UILanguageSwitcher&) = default;

  protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

// The language's name in itself ("Français", "العربية"); the locale's own
// name for a language the table does not hold.
std::string NativeLanguageName(const Engine::Localization::LocalePtr& locale);

}  // namespace Charadix
