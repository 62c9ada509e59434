/*
 * Holds the panels' translated strings and the components that keep a panel in step with the
 * selected locale. FollowsLocale calls Apply once on waking and again at each change of locale;
 * PanelText uses that to refresh its label, and ReadingDirectionMirror to swap the sides of a
 * layout. The locale is read anew on each Apply, so the components store no language of their own.
 */
#include "game/menu/panels/panel_texts.h"

#include <cmath>
#include <map>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/content/locale/language_util.h"
#include "game/ui/look/language_pick.h"
#include "game/ui/look/look_text.h"

namespace Charadix {

namespace {

using Table = std::map<std::string, std::vector<std::string>, std::less<>>;

// One row per language, in the order of PanelTextKey.
const Table& Texts() {
    // Built on the first call and kept until the program ends, so references into it stay valid. A
    // string is found by its position: a new PanelTextKey needs an entry at the same place in each
    // row, and a change of order in just one row would mix up that language's texts.
    static const Table table = {
        {"en",
         {"Credits", "Charadix is made by a small team who love a loud party. Thank you for playing!",
          "Language", "Pick the language of the cards and the menus.", "Legal",
          "Your data choices and the game's terms.", "Terms of use",
          "Privacy policy", "Help", "Esc or a click outside closes it", "Advertising choices",
          "Ads tailored to me", "Ads from partners", "Special event", "Archive", "Show all"}},
        {"fr",
         {"Crédits", "Charadix est créé par une petite équipe qui adore les soirées bruyantes. Merci de jouer !",
          "Langue", "Choisissez la langue des cartes et des menus.", "Mentions légales",
          "Vos choix de données et les conditions du jeu.", "Conditions d'utilisation",
          "Politique de confidentialité", "Aide", "Échap ou un clic à côté la ferme",
          "Choix publicitaires", "Publicités adaptées à moi", "Publicités de partenaires",
          "Événement spécial", "Archives", "Tout voir"}},
        {"pt",
         {"Créditos", "Charadix é feito por uma pequena equipe que adora festas animadas. Obrigado por jogar!",
          "Idioma", "Escolha o idioma das cartas e dos menus.", "Informações legais",
          "Suas escolhas de dados e os termos do jogo.", "Termos de uso",
          "Política de privacidade", "Ajuda", "Esc ou um clique fora o fecha", "Escolhas de anúncios",
          "Anúncios feitos para mim", "Anúncios de parceiros", "Evento especial", "Arquivo", "Ver tudo"}},
        {"es",
         {"Créditos", "Charadix lo hace un pequeño equipo al que le encantan las fiestas ruidosas. ¡Gracias por jugar!",
          "Idioma", "Elige el idioma de las cartas y los menús.", "Legal",
          "Tus opciones de datos y las condiciones del juego.", "Condiciones de uso",
          "Política de privacidad", "Ayuda", "Esc o un clic fuera la cierra",
          "Opciones de publicidad", "Anuncios adaptados a mí", "Anuncios de socios", "Evento especial",
          "Archivo", "Ver todo"}},
        {"ar",
         {"الشكر والتقدير", "صنع Charadix فريق صغير يحب الحفلات الصاخبة. شكرًا لأنك تلعب!", "اللغة",
          "اختر لغة البطاقات والقوائم.", "معلومات قانونية", "خياراتك بشأن بياناتك وشروط اللعبة.",
          "شروط الاستخدام", "سياسة الخصوصية", "مساعدة", "Esc أو نقرة خارجها تغلقها",
          "خيارات الإعلانات", "إعلانات مخصّصة لي", "إعلانات من الشركاء", "حدث خاص", "الأرشيف", "الكل"}},
        {"he",
         {"קרדיטים", "את Charadix יוצר צוות קטן שאוהב מסיבות רועשות. תודה שאתם משחקים!", "שפה",
          "בחרו את שפת הקלפים והתפריטים.", "מידע משפטי", "הבחירות שלכם לגבי המידע ותנאי המשחק.",
          "תנאי שימוש", "מדיניות פרטיות", "עזרה", "Esc או לחיצה בחוץ סוגרים", "בחירות פרסום",
          "פרסומות מותאמות לי", "פרסומות משותפים", "אירוע מיוחד", "ארכיון", "הכול"}},
    };
    return table;
}

}  // namespace

// Position 8, for example, gives "Help" for "en" and "Aide" for "fr". The returned reference
// points into the static table, so callers may keep it.
const std::string& PanelTexts::Get(PanelTextKey key, std::string_view language) {
    const Table& table = Texts();
    auto row = Look::PickLanguage(table, language);
    // When no row was picked, English steps in. Its row must stay in the table, since the result
    // is used on the next line without another check.
    if (row == table.end()) row = table.find(std::string_view("en"));
    // at() throws if a row is too short for the key, where plain indexing would read past its end.
    return row->second.at(std::size_t(key));
}

std::string PanelTexts::SelectedLanguage() {
    return LanguageUtil::GetLanguageCode(Engine::Localization::LocalizationSettings::SelectedLocale());
}

// Applies first, so the object is right for the current locale without waiting for a change, and
// then subscribes for later ones.
void FollowsLocale::Awake() {
    Apply();
    Engine::Localization::LocalizationSettings::SelectedLocaleChanged().Add(
        Engine::Delegate<void(Engine::Localization::LocalePtr)>(this, &FollowsLocale::OnLocaleChanged));
    listening_ = true;
}

// Takes back the subscription with the same object and method that Awake added, which is how the
// entry is found. If it stayed, the next change of locale would call a destroyed object. The flag
// limits this to objects that did subscribe.
void FollowsLocale::OnDestroy() {
    if (listening_)
        Engine::Localization::LocalizationSettings::SelectedLocaleChanged().Remove(
            Engine::Delegate<void(Engine::Localization::LocalePtr)>(this, &FollowsLocale::OnLocaleChanged));
    listening_ = false;
}

// The locale passed in is not used: Apply asks the settings for the selected one, so waking and
// changing take the same path.
void FollowsLocale::OnLocaleChanged(Engine::Localization::LocalePtr) { Apply(); }

// Does nothing on an object without a LookText. The language is set before the string, so that the
// new text is not handled under the previous language.
void PanelText::Apply() {
    auto* text = sceneObject()->GetComponent<Look::LookText>();
    if (!text) return;
    const std::string language = PanelTexts::SelectedLanguage();
    text->SetLanguage(language);
    text->setText(PanelTexts::Get(key, language));
}

// Points a copy's lists at its own rects; otherwise the copy would move those of the original.
void ReadingDirectionMirror::RemapReferences(const Engine::CloneMap& map) {
    for (auto& r : sides) r = map.Remap(r);
    for (auto& r : switches) r = map.Remap(r);
}

void ReadingDirectionMirror::Apply() {
    const bool rtl = LanguageUtil::IsRightToLeft(Engine::Localization::LocalizationSettings::SelectedLocale());
    // Changing the sign of x twice would undo it, so the work is done only when the direction
    // really changes. Going from English to Arabic turns an x of 200 into -200, going on to Hebrew
    // changes nothing, and returning to English gives 200 again.
    if (rtl == mirrored_.value()) return;
    mirrored_ = rtl;
    for (const auto& r : sides)
        if (Engine::RectTransform* rect = r.get()) {
            const Engine::Vector2 at = rect->anchoredPosition();
            // This mirrors about the rect's anchor, so it suits rects anchored at the parent's
            // centre with their pivot in the middle.
            rect->setAnchoredPosition(Engine::Vector2(-at.x, at.y));
        }
    for (const auto& r : switches)
        if (Engine::RectTransform* rect = r.get()) {
            const Engine::Vector3 k = rect->localScale();
            // The sign follows from the direction alone and the size is kept, so unlike the
            // positions above this gives the same result however often it runs.
            rect->setLocalScale(Engine::Vector3(rtl ? -std::abs(k.x) : std::abs(k.x), k.y, k.z));
        }
}

}  // namespace Charadix
