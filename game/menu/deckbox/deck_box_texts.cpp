#include "game/menu/deckbox/deck_box_texts.h"

#include <functional>
#include <map>
#include <string>

#include "game/ui/look/language_pick.h"

namespace Charadix {

namespace {

// Sticker words: short, in the capitals the look prints them in where the
// script has capitals. Then the hints of a player's deck's empty fields.
const std::map<std::string, DeckBoxTexts, std::less<>>& Texts() {
    static const std::map<std::string, DeckBoxTexts, std::less<>> texts = {
        {"en", {"NEW", "CARDS", "Title", "Description"}},
        {"fr", {"NOUVEAU", "CARTES", "Titre", "Description"}},
        {"es", {"NUEVO", "CARTAS", "Título", "Descripción"}},
        {"pt", {"NOVO", "CARTAS", "Título", "Descrição"}},
        {"ar", {"جديد", "بطاقات", "العنوان", "الوصف"}},
        {"he", {"חדש", "קלפים", "כותרת", "תיאור"}},
    };
    return texts;
}

}  // namespace

const DeckBoxTexts& DeckBoxTexts::For(std::string_view language) {
    return Look::PickLanguage(Texts(), language)->second;
}

}  // namespace Charadix
