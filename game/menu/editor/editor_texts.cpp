/*
 * Looks up the editor's words by language code in a fixed table with one row per language. For
 * cuts the code down to its part before the first hyphen and compares that with the rows in turn;
 * SelectedLanguage supplies such a code from the current locale. The table holds only pointers to
 * string literals, so nothing is allocated and the returned reference stays valid for the whole
 * run.
 */
#include "game/menu/editor/editor_texts.h"

#include "engine/localization/localization.h"
#include "game/content/locale/language_util.h"

namespace Charadix {

namespace {

// One row of the table: a bare language code, without a region, and its words.
struct Entry {
    const char* language;
    EditorTexts texts;
};

// The strings fill EditorTexts by position, so they must follow the order of its fields. A new
// field needs a string at the same place in each row: one left out in the middle shifts the later
// ones to the wrong captions, and one left out at the end leaves a null pointer.
const Entry kTexts[] = {
    {"en",
     {"Your words", "words", "Swipe a word left to erase it", "Hold a word, then drag it", "close",
      "Pull up or press Enter to write a word", "A word or two", "Press Enter or pull it down to add it",
      "Cover photo", "Camera", "Pictures", "Done", "Drag to move, wheel to zoom",
      "Shift + wheel or Ctrl + drag to turn", "That picture can't be used. Choose a PNG or JPEG photo.",
      "choose", "erase", "move"}},
    {"fr",
     {"Vos mots", "mots", "Glissez un mot vers la gauche pour l'effacer", "Maintenez un mot, puis déplacez-le",
      "fermer", "Tirez vers le haut ou appuyez sur Entrée pour écrire", "Un mot ou deux",
      "Entrée ou tirez vers le bas pour l'ajouter", "Photo de couverture", "Appareil photo",
      "Images", "Terminé", "Glissez pour déplacer, molette pour zoomer",
      "Maj + molette ou Ctrl + glisser pour tourner",
      "Cette image ne peut pas servir. Choisissez une photo PNG ou JPEG.",
      "choisir", "effacer", "déplacer"}},
    {"es",
     {"Tus palabras", "palabras", "Desliza una palabra a la izquierda para borrarla",
      "Mantén una palabra y arrástrala", "cerrar", "Desliza hacia arriba o pulsa Intro para escribir",
      "Una palabra o dos", "Intro o desliza hacia abajo para añadirla", "Foto de portada", "Cámara",
      "Imágenes", "Listo", "Arrastra para mover, rueda para ampliar",
      "Mayús + rueda o Ctrl + arrastrar para girar",
      "Esa imagen no sirve. Elige una foto PNG o JPEG.",
      "elegir", "borrar", "mover"}},
    {"pt",
     {"Suas palavras", "palavras", "Deslize uma palavra para a esquerda para apagá-la",
      "Segure uma palavra e arraste-a", "fechar", "Puxe para cima ou tecle Enter para escrever",
      "Uma ou duas palavras", "Enter ou puxe para baixo para adicionar", "Foto da capa", "Câmera",
      "Imagens", "Pronto", "Arraste para mover, roda para ampliar",
      "Shift + roda ou Ctrl + arrastar para girar",
      "Essa imagem não pode ser usada. Escolha uma foto PNG ou JPEG.",
      "escolher", "apagar", "mover"}},
    {"ar",
     {"كلماتك", "كلمات", "اسحب الكلمة إلى اليسار لمحوها", "اضغط مطولًا على الكلمة ثم اسحبها", "إغلاق",
      "اسحب لأعلى أو اضغط Enter لكتابة كلمة", "كلمة أو اثنتان", "اضغط Enter أو اسحبها لأسفل لإضافتها",
      "صورة الغلاف", "الكاميرا", "الصور", "تم", "اسحب للتحريك، والعجلة للتكبير",
      "Shift + العجلة أو Ctrl + السحب للتدوير", "لا يمكن استخدام هذه الصورة. اختر صورة PNG أو JPEG.",
      "اختيار", "محو", "نقل"}},
    {"he",
     {"המילים שלכם", "מילים", "החליקו מילה שמאלה כדי למחוק אותה", "החזיקו מילה ואז גררו אותה", "סגירה",
      "משכו למעלה או הקישו Enter כדי לכתוב מילה", "מילה או שתיים", "הקישו Enter או משכו למטה כדי להוסיף",
      "תמונת כריכה", "מצלמה", "תמונות", "סיום", "גררו להזזה, גלגלת להגדלה",
      "Shift + גלגלת או Ctrl + גרירה לסיבוב", "אי אפשר להשתמש בתמונה הזו. בחרו תמונת PNG או JPEG.",
      "בחירה", "מחיקה", "הזזה"}},
};

}  // namespace

const EditorTexts& EditorTexts::For(std::string_view language) {
    // Without a hyphen find gives npos and substr keeps the whole code, so "pt" stays "pt" and
    // "pt-BR" becomes "pt". The match is exact: "PT" or "pt_BR" finds no row.
    const std::string_view code = language.substr(0, language.find('-'));
    for (const Entry& e : kTexts)
        if (code == e.language) return e.texts;
    // The fallback is taken by index, so the English row has to stay first. An empty code ends
    // here too.
    return kTexts[0].texts;
}

std::string EditorTexts::SelectedLanguage() {
    return LanguageUtil::GetLanguageCode(Engine::Localization::LocalizationSettings::SelectedLocale());
}

}  // namespace Charadix
