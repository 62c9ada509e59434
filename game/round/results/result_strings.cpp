/*
 * Finds the text for a key of the results screen. Get is the usual way in: it asks the
 * localization system's string table first and turns to the texts built in here only when that has
 * none. BuiltIn then narrows its search step by step, from the exact language to its base language
 * to the default one, and ends with an empty string. The tables are constant once made and results
 * are handed out as copies, so callers share no state they could change.
 */
#include "game/round/results/result_strings.h"

#include <map>

#include "engine/localization/localization.h"
#include "game/content/locale/language_util.h"

namespace Charadix {

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// Language code to texts, and key to text within each. The transparent comparator std::less<> on
// both levels lets BuiltIn search with a string_view, without making a std::string for each
// lookup.
const std::map<std::string, Texts, std::less<>>& Tables() {
    // Made on the first call and kept for the rest of the run. English and Arabic hold the full
    // set of keys, the other four languages just the five for the notices. A new key needs its
    // English text at least, since a lookup that misses elsewhere ends there. If a key is listed
    // twice in one table, the map keeps the first and drops the second silently. The {deckTopic}
    // mark in the mail topic is returned as it stands, so a translation has to keep it letter for
    // letter.
    static const std::map<std::string, Texts, std::less<>> tables = {
        {"en",
         {{ResultStrings::CORRECT, "Correct"},
          {ResultStrings::TITLE, "Results"},
          {ResultStrings::PREPARING_REPLAY, "Preparing your replay\u2026"},
          {ResultStrings::SAVE_VIDEO, "Save video"},
          {ResultStrings::VIDEO_SAVED, "Saved to your Videos folder"},
          {ResultStrings::SAVING, "Saving\u2026"},
          {ResultStrings::KEYS, "Press V to share the replay\nPress S to save the video"},
          {ResultStrings::CAMERA_LOST_HEADER, "The camera stopped"},
          {ResultStrings::CAMERA_LOST,
           "The camera was disconnected during the round. Your replay shows its last picture "
           "from that moment on; the words and the sound go on to the end."},
          {ResultStrings::REPLAY_LOST_HEADER, "No replay this time"},
          {ResultStrings::REPLAY_LOST,
           "The round's video could not be written, so this round has no replay. If the disk is full, free some space before the next round."},
          {ResultStrings::NOTICE_OK, "OK"},
          {ResultStrings::ALLOW_RECORDING, "Allow recording"},
          {ResultStrings::ALLOW_RECORDING_WHY,
           "Let the camera and microphone film the next round, then watch it here."},
          {ResultStrings::TEMPERATURE_HEADER, "Enjoying Charadix?"},
          {ResultStrings::TEMPERATURE_CONTENT, "Is the game fun for your group?"},
          {ResultStrings::FEEDBACK_HEADER, "Help us improve"},
          {ResultStrings::REVIEW_HEADER, "Thank you!"},
          {ResultStrings::TEMPERATURE_YES, "Yes!"},
          {ResultStrings::TEMPERATURE_NO, "Not really"},
          {ResultStrings::FEEDBACK_CONTENT, "Would you tell us what we could do better?"},
          {ResultStrings::FEEDBACK_YES, "Write to us"},
          {ResultStrings::FEEDBACK_NO, "No, thanks"},
          {ResultStrings::REVIEW_CONTENT, "Would you rate Charadix in the store? It helps other players find it."},
          {ResultStrings::REVIEW_YES, "Rate it"},
          {ResultStrings::REVIEW_NO, "No, thanks"},
          {LanguageUtil::MAIL_TOPIC, "Our round of {deckTopic} in Charadix"}}},
        {"ar",
         {{ResultStrings::CORRECT, "صحيح"},
          {ResultStrings::TITLE, "النتائج"},
          {ResultStrings::PREPARING_REPLAY, "جارٍ تجهيز الإعادة\u2026"},
          {ResultStrings::SAVE_VIDEO, "حفظ الفيديو"},
          {ResultStrings::VIDEO_SAVED, "حُفظ في مجلد الفيديو"},
          {ResultStrings::SAVING, "جارٍ الحفظ\u2026"},
          {ResultStrings::KEYS, "انقر الإعادة أو V للمشاركة\nS لحفظ الفيديو"},
          {ResultStrings::CAMERA_LOST_HEADER, "توقفت الكاميرا"},
          {ResultStrings::CAMERA_LOST,
           "انقطع الاتصال بالكاميرا أثناء الجولة. تعرض الإعادة آخر صورة التقطتها منذ تلك اللحظة، "
           "وتستمر الكلمات والصوت حتى النهاية."},
          {ResultStrings::REPLAY_LOST_HEADER, "لا إعادة هذه المرة"},
          {ResultStrings::REPLAY_LOST,
           "تعذّرت كتابة فيديو الجولة، لذلك لا توجد إعادة لهذه الجولة. إذا كان القرص ممتلئًا، فأفرغ بعض المساحة قبل الجولة التالية."},
          {ResultStrings::NOTICE_OK, "حسنًا"},
          {ResultStrings::ALLOW_RECORDING, "السماح بالتسجيل"},
          {ResultStrings::ALLOW_RECORDING_WHY,
           "اسمح للكاميرا والميكروفون بتصوير الجولة التالية، ثم شاهدها هنا."},
          {ResultStrings::TEMPERATURE_HEADER, "هل تستمتع بـ Charadix؟"},
          {ResultStrings::TEMPERATURE_CONTENT, "هل اللعبة ممتعة لمجموعتك؟"},
          {ResultStrings::FEEDBACK_HEADER, "ساعدنا على التحسين"},
          {ResultStrings::REVIEW_HEADER, "شكرًا لك!"},
          {ResultStrings::TEMPERATURE_YES, "نعم!"},
          {ResultStrings::TEMPERATURE_NO, "ليس حقًا"},
          {ResultStrings::FEEDBACK_CONTENT, "هل تخبرنا بما يمكننا تحسينه؟"},
          {ResultStrings::FEEDBACK_YES, "راسلنا"},
          {ResultStrings::FEEDBACK_NO, "لا، شكرًا"},
          {ResultStrings::REVIEW_CONTENT, "هل تقيّم Charadix في المتجر؟"},
          {ResultStrings::REVIEW_YES, "قيّمه"},
          {ResultStrings::REVIEW_NO, "لا، شكرًا"},
          {LanguageUtil::MAIL_TOPIC, "جولتنا في {deckTopic} على Charadix"}}},
        // The other languages the game's messages speak: the notices they
        // may bring up; the rest of the screen reads in English there.
        {"fr",
         {{ResultStrings::CAMERA_LOST_HEADER, "La caméra s'est arrêtée"},
          {ResultStrings::CAMERA_LOST,
           "La caméra a été débranchée pendant la manche. Votre rediffusion montre sa dernière "
           "image à partir de ce moment ; les mots et le son continuent jusqu'à la fin."},
          {ResultStrings::REPLAY_LOST_HEADER, "Pas de rediffusion cette fois"},
          {ResultStrings::REPLAY_LOST,
           "La vidéo de la manche n'a pas pu être écrite : cette manche n'a donc pas de rediffusion. Si le disque est plein, libérez de l'espace avant la prochaine manche."},
          {ResultStrings::NOTICE_OK, "OK"}}},
        {"es",
         {{ResultStrings::CAMERA_LOST_HEADER, "La cámara se detuvo"},
          {ResultStrings::CAMERA_LOST,
           "La cámara se desconectó durante la ronda. Tu repetición muestra su última imagen "
           "desde ese momento; las palabras y el sonido siguen hasta el final."},
          {ResultStrings::REPLAY_LOST_HEADER, "Esta vez no hay repetición"},
          {ResultStrings::REPLAY_LOST,
           "No se pudo escribir el vídeo de la ronda, así que esta ronda no tiene repetición. Si el disco está lleno, libera espacio antes de la próxima ronda."},
          {ResultStrings::NOTICE_OK, "Aceptar"}}},
        {"pt",
         {{ResultStrings::CAMERA_LOST_HEADER, "A câmera parou"},
          {ResultStrings::CAMERA_LOST,
           "A câmera foi desconectada durante a rodada. Seu replay mostra a última imagem dela a "
           "partir desse momento; as palavras e o som continuam até o fim."},
          {ResultStrings::REPLAY_LOST_HEADER, "Sem replay desta vez"},
          {ResultStrings::REPLAY_LOST,
           "Não foi possível gravar o vídeo da rodada, então esta rodada não tem replay. Se o disco estiver cheio, libere espaço antes da próxima rodada."},
          {ResultStrings::NOTICE_OK, "OK"}}},
        {"he",
         {{ResultStrings::CAMERA_LOST_HEADER, "המצלמה הפסיקה"},
          {ResultStrings::CAMERA_LOST,
           "המצלמה נותקה במהלך הסיבוב. השידור החוזר מציג את התמונה האחרונה שלה מאותו רגע; "
           "המילים והקול נמשכים עד הסוף."},
          {ResultStrings::REPLAY_LOST_HEADER, "אין שידור חוזר הפעם"},
          {ResultStrings::REPLAY_LOST,
           "לא ניתן היה לכתוב את הסרטון של הסיבוב, ולכן אין לסיבוב הזה שידור חוזר. אם הדיסק מלא, פנו מקום לפני הסיבוב הבא."},
          {ResultStrings::NOTICE_OK, "אישור"}}},
    };
    return tables;
}

}  // namespace

// Reads the locale anew on each call, so a change of language shows in the next text that is asked
// for. Texts already handed out stay as they were.
std::string ResultStrings::SelectedLanguage() {
    return LanguageUtil::GetLanguageCode(Engine::Localization::LocalizationSettings::SelectedLocale());
}

// The language may carry a region. "pt-BR" has no table of its own and gets the one for "pt"; "de"
// has neither and gets the default one. The choice of table comes before the look at the key, so
// "fr" with TITLE first settles on French and only then falls back to the default language's
// "Results".
std::string ResultStrings::BuiltIn(std::string_view key, std::string_view language) {
    const auto& tables = Tables();
    auto table = tables.find(language);
    // Without a dash, find gives npos and substr returns the whole code, so the second search
    // simply misses again. An empty code goes the same way and ends at the default table.
    if (table == tables.end()) table = tables.find(language.substr(0, language.find('-')));
    // The last resort, so the default code must name one of the tables: the line below uses the
    // iterator without another test.
    if (table == tables.end()) table = tables.find(LanguageUtil::DEFAULT_LANGUAGE_CODE);
    auto entry = table->second.find(key);
    if (entry != table->second.end()) return entry->second;
    // Reached when the chosen table lacks the key, as with a button text in Spanish. If the chosen
    // table was the default one already, this repeats the same miss and does no harm.
    const Texts& english = tables.at(LanguageUtil::DEFAULT_LANGUAGE_CODE);
    entry = english.find(key);
    // A key that no table knows gives an empty string and not an exception, so a mistyped key
    // shows up as blank text on the screen.
    return entry != english.end() ? entry->second : std::string();
}

// A text from the localization system wins over the built-in one whenever it is there, even if it
// is empty: the test asks whether there is a value, not whether it has any letters. An edit to a
// built-in text is therefore not seen for a key which that system also holds.
std::string ResultStrings::Get(const std::string& key) {
    if (auto value = Engine::Localization::LocalizationSettings::GetLocalizedString(
            LanguageUtil::STRING_TABLE, key))
        return *value;
    // The selected language is looked up only on this path, when the built-in tables are really
    // needed.
    return BuiltIn(key, SelectedLanguage());
}

}  // namespace Charadix
