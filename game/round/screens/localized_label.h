#pragma once
// A text of a round screen that shows an entry of the game's string table
// in the selected language: looked up again whenever its screen shows, so a
// language chosen between rounds shows at once, with the face, direction
// and alignment of that language.

#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/scene/object.h"
#include "game/content/locale/language_util.h"
#include "game/round/screens/round_strings.h"
#include "game/ui/look/look_text.h"

namespace Charadix {

struct LocalizedLabel {
    Engine::Ref<Look::LookText> text;
    LocalizedString string;
};

// The selected locale's language code ("en" when none is selected).
inline std::string SelectedLanguage() {
    return LanguageUtil::GetLanguageCode(Engine::Localization::LocalizationSettings::SelectedLocale());
}

inline void ShowLocalized(const std::vector<LocalizedLabel>& labels) {
    const std::string language = SelectedLanguage();
    for (const LocalizedLabel& label : labels) {
        Look::LookText* text = label.text.get();
        if (!text) continue;
        text->SetLanguage(language);
        text->setText(label.string.GetLocalizedString());
    }
}

}  // namespace Charadix
