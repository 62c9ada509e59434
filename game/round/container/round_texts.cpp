/*
 * Holds the round's texts in four languages and feeds them into the game's string table. A single
 * map, built on first use and never changed afterwards, leads from a locale code to a list of key
 * and text pairs. Listing the languages, looking one up and adding them all read that same map, so
 * a new language needs only a new entry there. The keys are constants shared with the screens'
 * headers, and each language's list carries the same 17 of them.
 */
#include "game/round/container/round_texts.h"

#include <map>
#include <memory>

#include "engine/localization/localization.h"
#include "game/content/locale/language_util.h"
#include "game/round/container/gameplay_scene.h"
#include "game/round/permissions/permission_screen.h"
#include "game/round/photoprint/name_screen.h"
#include "game/round/screens/round_strings.h"

namespace Charadix {

namespace {

using Localization = Engine::Localization::LocalizationSettings;

// A function rather than a global, so the map is built at the first call and does not depend on
// the order in which other files' globals are set up. Callers get references into it, which stay
// valid because nothing changes the map after it is built.
const std::map<std::string, RoundTexts::Entries>& Tables() {
    // A key left out of one language is not filled in from another: Add() then simply adds nothing
    // for it. The Arabic texts stand as plain characters while the other lists use escapes, so the
    // file has to be saved and compiled as UTF-8.
    static const std::map<std::string, RoundTexts::Entries> tables = {
        {"en",
         {{RoundStrings::PLACE_ON_FOREHEAD, "Place on forehead"},
          {RoundStrings::TILT_KEYS, "Tip down (\u2193 or S): correct \u00b7 Tip up (\u2191 or W): pass"},
          {RoundStrings::SWIPE_UP, "Swipe up to start"},
          {RoundStrings::SWIPE_UP_NO_REPLAYS, "Swipe up to play without replays"},
          {RoundStrings::SWIPE_UP_RESTART, "Swipe up to play again"},
          {LanguageUtil::GET_READY, "Get ready!"},
          {LanguageUtil::TIME_UP, "Time's up!"},
          {LanguageUtil::PASS, "Pass"},
          {LanguageUtil::CORRECT, "Correct!"},
          {PermissionStrings::TITLE, "Film your round?"},
          {PermissionStrings::MESSAGE,
           "Charadix films the players while they give clues, so you can watch the round again "
           "and share it. It needs the camera, the microphone and your storage."},
          {PermissionStrings::ALLOW, "Allow recording"},
          {PermissionStrings::ALLOW_KEY, "to allow"},
          {NameScreenStrings::TITLE, "Sign your photo print"},
          {NameScreenStrings::MESSAGE, "Your name goes on the video of the round."},
          {NameScreenStrings::EDIT_KEY, "to change the name"},
          {BACK_TO_MENU_KEY, "Back to the menu"}}},
        {"fr-FR",
         {{RoundStrings::PLACE_ON_FOREHEAD, "Place-le sur ton front"},
          {RoundStrings::TILT_KEYS,
           "Vers le bas (\u2193 ou S) : trouv\u00e9 \u00b7 Vers le haut (\u2191 ou W) : passer"},
          {RoundStrings::SWIPE_UP, "Glisse vers le haut pour commencer"},
          {RoundStrings::SWIPE_UP_NO_REPLAYS, "Glisse vers le haut pour jouer sans vid\u00e9o"},
          {RoundStrings::SWIPE_UP_RESTART, "Glisse vers le haut pour rejouer"},
          {LanguageUtil::GET_READY, "Pr\u00eats ?"},
          {LanguageUtil::TIME_UP, "Temps \u00e9coul\u00e9 !"},
          {LanguageUtil::PASS, "Passer"},
          {LanguageUtil::CORRECT, "Trouv\u00e9 !"},
          {PermissionStrings::TITLE, "Filmer votre manche ?"},
          {PermissionStrings::MESSAGE,
           "Charadix filme les joueurs pendant qu'ils donnent les indices, pour revoir la manche "
           "et la partager. Il lui faut la cam\u00e9ra, le micro et le stockage."},
          {PermissionStrings::ALLOW, "Autoriser l'enregistrement"},
          {PermissionStrings::ALLOW_KEY, "pour autoriser"},
          {NameScreenStrings::TITLE, "Signe ta photo souvenir"},
          {NameScreenStrings::MESSAGE, "Ton nom figure sur la vid\u00e9o de la manche."},
          {NameScreenStrings::EDIT_KEY, "pour changer le nom"},
          {BACK_TO_MENU_KEY, "Retour au menu"}}},
        {"es",
         {{RoundStrings::PLACE_ON_FOREHEAD, "P\u00f3nlo en tu frente"},
          {RoundStrings::TILT_KEYS,
           "Hacia abajo (\u2193 o S): acierto \u00b7 Hacia arriba (\u2191 o W): pasar"},
          {RoundStrings::SWIPE_UP, "Desliza hacia arriba para empezar"},
          {RoundStrings::SWIPE_UP_NO_REPLAYS, "Desliza hacia arriba para jugar sin v\u00eddeo"},
          {RoundStrings::SWIPE_UP_RESTART, "Desliza hacia arriba para volver a jugar"},
          {LanguageUtil::GET_READY, "\u00a1Preparados!"},
          {LanguageUtil::TIME_UP, "\u00a1Se acab\u00f3 el tiempo!"},
          {LanguageUtil::PASS, "Pasar"},
          {LanguageUtil::CORRECT, "\u00a1Correcto!"},
          {PermissionStrings::TITLE, "\u00bfGrabamos la ronda?"},
          {PermissionStrings::MESSAGE,
           "Charadix graba a los jugadores mientras dan pistas, para que pod\u00e1is ver la ronda "
           "otra vez y compartirla. Necesita la c\u00e1mara, el micr\u00f3fono y el almacenamiento."},
          {PermissionStrings::ALLOW, "Permitir la grabaci\u00f3n"},
          {PermissionStrings::ALLOW_KEY, "para permitir"},
          {NameScreenStrings::TITLE, "Firma tu foto impresa"},
          {NameScreenStrings::MESSAGE, "Tu nombre aparece en el v\u00eddeo de la ronda."},
          {NameScreenStrings::EDIT_KEY, "para cambiar el nombre"},
          {BACK_TO_MENU_KEY, "Volver al men\u00fa"}}},
        {"ar",
         {{RoundStrings::PLACE_ON_FOREHEAD, "ضعه على جبينك"},
          {RoundStrings::TILT_KEYS, "أمِل للأسفل (\u2193 أو S): صحيح \u00b7 أمِل للأعلى (\u2191 أو W): تمرير"},
          {RoundStrings::SWIPE_UP, "اسحب للأعلى للبدء"},
          {RoundStrings::SWIPE_UP_NO_REPLAYS, "اسحب للأعلى للعب دون إعادة"},
          {RoundStrings::SWIPE_UP_RESTART, "اسحب للأعلى للعب مجددًا"},
          {LanguageUtil::GET_READY, "استعدوا!"},
          {LanguageUtil::TIME_UP, "انتهى الوقت!"},
          {LanguageUtil::PASS, "تمرير"},
          {LanguageUtil::CORRECT, "صحيح!"},
          {PermissionStrings::TITLE, "هل نصوّر جولتكم؟"},
          {PermissionStrings::MESSAGE,
           "يصوّر شارادكس اللاعبين وهم يقدّمون التلميحات، لتشاهدوا الجولة مجددًا وتشاركوها. "
           "يحتاج إلى الكاميرا والميكروفون ومساحة التخزين."},
          {PermissionStrings::ALLOW, "السماح بالتسجيل"},
          {PermissionStrings::ALLOW_KEY, "للسماح"},
          {NameScreenStrings::TITLE, "وقّع صورتك المطبوعة"},
          {NameScreenStrings::MESSAGE, "يظهر اسمك على فيديو الجولة."},
          {NameScreenStrings::EDIT_KEY, "لتغيير الاسم"},
          {BACK_TO_MENU_KEY, "العودة إلى القائمة"}}},
    };
    return tables;
}

}  // namespace

// Derived from the map, so the list cannot drift from the texts that exist. It is built once and
// handed out by reference.
const std::vector<std::string>& RoundTexts::Languages() {
    static const std::vector<std::string> languages = [] {
        std::vector<std::string> out;
        // The map iterates in the order of its keys, not in the order written above: ar, en, es,
        // fr-FR.
        for (const auto& [code, entries] : Tables()) out.push_back(code);
        return out;
    }();
    return languages;
}

const RoundTexts::Entries& RoundTexts::For(const std::string& language) {
    // Static because a reference to it is returned; a local one would be gone by the time the
    // caller reads it.
    static const Entries none;
    // The code must match exactly: "fr-FR" finds the French texts, while "fr" or "FR-fr" gets the
    // empty list. There is no fallback to a related language or to English.
    auto it = Tables().find(language);
    return it == Tables().end() ? none : it->second;
}

// Goes through the languages one at a time: find or make the locale, get its table, then fill in
// what the table lacks.
void RoundTexts::Add() {
    for (const auto& [code, entries] : Tables()) {
        Engine::Localization::LocalePtr locale = Localization::GetLocale(code);
        // A language the settings do not list yet still gets its texts, under a locale made here
        // from the code alone.
        if (!locale) locale = std::make_shared<Engine::Localization::Locale>(code);
        // Held by reference, so the entries below go into the settings' own table and not into a
        // copy.
        Engine::Localization::StringTable& table = Localization::AddTable(LanguageUtil::STRING_TABLE, locale);
        // The lookup before each addition lets a text already in the table win over the one here.
        // It also means that, of two pairs with the same key in one list, the first would count.
        for (const auto& [key, text] : entries)
            if (!table.GetEntry(key)) table.AddEntry(key, text);
    }
}

}  // namespace Charadix
