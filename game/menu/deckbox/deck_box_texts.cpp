#include "game/menu/deckbox/deck_box_texts.h"

namespace Charadix {

namespace {

struct Entry {
    const char* language;
    DeckBoxTexts texts;
};

// Sticker words: short, in the capitals the look prints them in where the
// script has capitals. Then the hints of a player's deck's empty fields.
const Entry kTexts[] = {
    {"en", {"NEW", "CARDS", "Title", "Description"}},
    {"fr", {"NOUVEAU", "CARTES", "Titre", "Description"}},
    {"es", {"NUEVO", "CARTAS", "Título", "Descripción"}},
    {"pt", {"NOVO", "CARTAS", "Título", "Descrição"}},
    {"ar", {"جديد", "بطاقات", "العنوان", "الوصف"}},
    {"he", {"חדש", "קלפים", "כותרת", "תיאור"}},
};

}  // namespace

const DeckBoxTexts& DeckBoxTexts::For(std::string_view language) {
    const std::string_view code = language.substr(0, language.find('-'));
    for (const Entry& e : kTexts)
        if (code == e.language) return e.texts;
    return kTexts[0].texts;
}

}  // namespace Charadix
