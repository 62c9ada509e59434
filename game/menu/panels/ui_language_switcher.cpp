/*
 * Fills the language card with buttons copied from a template and keeps the selection, the game's
 * locale and the card in step. The switcher's Awake gives each copy its locale and a reference
 * back to itself. A press then runs from the button to SetLocale, which frees the previous button,
 * changes the locale and toggles the card, and the pressed button marks itself last. Flag pictures
 * arrive later through a callback, so a button must work without one.
 */
#include "game/menu/panels/ui_language_switcher.h"

#include <map>

#include "engine/os/addressables.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "framework/services/registry/game_components.h"
#include "game/common/components_provider.h"
#include "game/content/locale/available_locales.h"
#include "game/content/locale/language_util.h"
#include "game/menu/panels/ui_bottom_card_panel.h"
#include "game/ui/look/look_text.h"
#include "game/ui/look/sprites.h"
#include "game/ui/look/language_pick.h"

namespace Charadix {

using Engine::Localization::LocalePtr;
using Engine::Localization::LocalizationSettings;

// Tries the whole code first, then the part before the first dash: "pt-BR" is not in the table,
// "pt" is, so it gives "Português". A code such as "ja" falls through to the locale's own name,
// and a null locale gives an empty string.
std::string NativeLanguageName(const LocalePtr& locale) {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"en", "English"}, {"fr", "Français"}, {"pt", "Português"}, {"es", "Español"},
        {"de", "Deutsch"}, {"it", "Italiano"}, {"ar", "العربية"},   {"he", "עברית"},
    };
    if (!locale) return {};
    const std::string& code = locale->code();
    if (auto it = names.find(code); it != names.end()) return it->second;
    if (auto dash = code.find('-'); dash != std::string::npos)
        if (auto it = names.find(std::string_view(code).substr(0, dash)); it != names.end()) return it->second;
    return locale->name();
}

// --- button ---

void UILanguageButton::Awake() {
    // Keeps a second Awake from adding the listener twice, which would run the selection twice for
    // one press.
    if (hooked_) return;
    if (Engine::Button* button = languageButton.get()) {
        button->onClick().AddListener(Engine::Delegate<void()>(this, &UILanguageButton::OnLanguageSelected));
        hooked_ = true;
    }
}

void UILanguageButton::RemapReferences(const Engine::CloneMap& map) {
    languageButton = map.Remap(languageButton);
    buttonImage = map.Remap(buttonImage);
    label = map.Remap(label);
    languageSwitcher = map.Remap(languageSwitcher);
}

void UILanguageButton::Init(LocalePtr value, UILanguageSwitcher* switcher) {
    locale = std::move(value);
    languageSwitcher = switcher;
    if (Look::LookText* text = label.get()) {
        // The label takes the language of its own locale, not the game's, so the Arabic name is
        // set as Arabic in an English menu too.
        text->SetLanguage(LanguageUtil::GetLanguageCode(locale));
        text->setText(NativeLanguageName(locale));
    }
    Engine::Addressables::LoadTextureAsync(
        LanguageUtil::GetLocaleImageAddress(locale),
        Engine::Addressables::Done(this, &UILanguageButton::OnFlag));
}

void UILanguageButton::OnFlag(std::shared_ptr<Engine::Texture2D> texture) {
    Engine::Image* image = buttonImage.get();
    // A failed load arrives as a null texture and leaves the drawn flag in place.
    if (!texture || !image) return;
    // The drawn flag stands in until the picture comes; then it stops redrawing.
    if (auto* drawn = image->sceneObject()->GetComponent<Look::ShapeImage>()) drawn->setEnabled(false);
    image->setSprite(Engine::Sprite::Create(
        texture, Engine::Rect(0, 0, float(texture->width()), float(texture->height())), Engine::Vector2(0.5f, 0.5f)));
    image->setPreserveAspect(true);
}

void UILanguageButton::SetButtonState(bool selected) {
    selected_ = selected;
    if (Engine::Image* image = buttonImage.get()) image->setColor(selected ? selectedColor : unselectedColor);
    if (Look::LookText* text = label.get()) {
        Engine::Color c = text->color();
        // The name is dimmed half as much as the flag so that it stays readable: an unselected
        // alpha of 0.45 gives 0.45 + 0.55 / 2 = 0.725.
        c.a = selected ? 1.0f : unselectedColor.a + (1 - unselectedColor.a) / 2;
        text->setColor(c);
    }
    if (Engine::Button* button = languageButton.get()) button->setInteractable(!selected);
}

// SetLocale comes first because it unmarks the previous button. Should that be this same button,
// marking it afterwards still leaves it selected.
void UILanguageButton::OnLanguageSelected() {
    if (UILanguageSwitcher* switcher = languageSwitcher.get()) switcher->SetLocale(locale, this);
    SetButtonState(true);
}

// --- switcher ---

void UILanguageSwitcher::Awake() {
    // With a registry its panel replaces the one set beforehand, even when it finds none; without
    // a registry the reference stays.
    if (Tavrix::GameComponents* registry = componentsProvider ? componentsProvider->components() : nullptr)
        cardPanel = registry->TryGet<UIBottomCardPanel>();
    Engine::Transform* container = languageButtonContainer.get();
    if (!container) return;
    // Counting down keeps the remaining indexes right even if a child leaves the container at
    // once.
    for (int i = container->childCount() - 1; i >= 0; --i)
        Engine::Object::Destroy(container->GetChild(i)->sceneObject());
    // Read from the right in a right-to-left language.
    if (auto* grid = container->sceneObject()->GetComponent<Engine::GridLayoutGroup>())
        grid->setStartCorner(LanguageUtil::IsRightToLeft(LocalizationSettings::SelectedLocale())
                                 ? Engine::GridLayoutGroup::Corner::UpperRight
                                 : Engine::GridLayoutGroup::Corner::UpperLeft);
    // The switcher's own list goes before the shared one; with neither, the loop below lets all
    // locales through.
    AvailableLocales* allowed = availableLocales ? availableLocales : AvailableLocales::Instance();
    Engine::SceneObject* source = languageButtonTemplate.get();
    if (!source) return;
    const LocalePtr selected = LocalizationSettings::SelectedLocale();
    for (const LocalePtr& locale : LocalizationSettings::AvailableLocales()) {
        if (allowed && !allowed->IsLocaleAllowed(locale)) continue;
        Engine::SceneObject* made = Engine::SceneObject::Instantiate(source, container, false);
        made->SetActive(true);
        auto* button = made->GetComponent<UILanguageButton>();
        if (!button) continue;
        button->Init(locale, this);
        const bool isSelected = locale == selected;
        button->SetButtonState(isSelected);
        // Remembered so that the first change of language can unmark this button.
        if (isSelected) currentlySelected = button;
    }
}

void UILanguageSwitcher::RemapReferences(const Engine::CloneMap& map) {
    languageButtonTemplate = map.Remap(languageButtonTemplate);
    languageButtonContainer = map.Remap(languageButtonContainer);
    currentlySelected = map.Remap(currentlySelected);
    cardPanel = map.Remap(cardPanel);
}

void UILanguageSwitcher::SetLocale(LocalePtr newLocale, UILanguageButton* selectedButton) {
    // Unmarking also makes the old button pressable again.
    if (UILanguageButton* previous = currentlySelected.get()) previous->SetButtonState(false);
    currentlySelected = selectedButton;
    LocalizationSettings::SetSelectedLocale(std::move(newLocale));
    // This is a toggle, which closes the card because a language is picked while it is open.
    // Calling SetLocale with the card closed would ask the panel to open it.
    if (UIBottomCardPanel* panel = cardPanel.get()) panel->OnLanguageCardClicked();
}

}  // namespace Charadix
