/*
 * Brings a built menu over to a newly selected language in one pass over the components below its
 * object, handing each the language or having it rewrite its text.
 */
#include "game/menu/screen/menu_reading.h"

#include "engine/scene/scene_object.h"
#include "game/content/locale/language_util.h"
#include "game/menu/screen/key_hints.h"
#include "game/menu/sections/ui_section.h"
#include "game/ui/look/fonts.h"

namespace Charadix {

void MenuReading::Apply() {
    // It wakes as the menu is built, in the language it is built for.
    if (!woken_.value()) {
        // The first call only sets this flag, so a menu just built is not turned again.
        woken_ = true;
        return;
    }
    const std::string language = PanelTexts::SelectedLanguage();
    const bool rightToLeft = Look::Fonts::IsRightToLeft(language);
    for (ReadingSide* side : sceneObject()->GetComponentsInChildren<ReadingSide>(true))
        side->Follow(rightToLeft, language);
    for (UISection* section : sceneObject()->GetComponentsInChildren<UISection>(true))
        section->RetitleHeader();
    for (KeyHints* hints : sceneObject()->GetComponentsInChildren<KeyHints>(true))
        hints->Relocalise(language);
}

}  // namespace Charadix
