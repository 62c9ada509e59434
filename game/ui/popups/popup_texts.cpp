/*
 * Holds the popups' built-in texts and the key hints, and picks the right ones for a language. A
 * lookup goes through two maps, first by template key and then by language, where
 * Look::PickLanguage chooses the nearest row. Both tables are built on first use and never change
 * afterwards, so a set can be handed out as a plain pointer. Key hints have a table of their own,
 * since they depend on the language and the number of buttons but not on the template.
 */
#include "game/ui/popups/popup_texts.h"

#include <map>
#include <utility>

#include "game/common/popup_list.h"
#include "game/ui/look/language_pick.h"

namespace Charadix {

namespace {

// Language -> set, for one template.
using ByLanguage = std::map<std::string, PopupTextSet, std::less<>>;
// Template key -> its sets.
using Table = std::map<std::string, ByLanguage, std::less<>>;

// Building the table inside a function puts the work off until the first popup asks for a text,
// and C++ guarantees that this happens once even when two threads come at the same time. The table
// then lives until the program ends, which is what lets For return pointers into it without anyone
// owning them.
const Table& Texts() {
    // Each row fills a PopupTextSet by position: header, message, buttons. The first two are both
    // strings, so swapping them, or reordering the struct's fields, still compiles and shows the
    // texts in the wrong places. Long messages are split into literals that the compiler joins, so
    // the space at the end of a piece is needed to keep two words apart. A second entry with the
    // same key would be ignored, because a map built from a list keeps one entry per key. A
    // language's button list should be as long as the other languages' lists for that template,
    // since LookPopup shows an empty label for a missing one.
    static const Table table = {
        {PopupList::NoInternetPopup,
         {
             {"en",
              {"No connection",
               "Charadix needs the internet to get its decks ready. Check your connection and "
               "try again.",
               {"Try again", "Quit"}}},
             {"fr",
              {"Pas de connexion",
               "Charadix a besoin d'internet pour préparer ses paquets. Vérifiez votre connexion "
               "et réessayez.",
               {"Réessayer", "Quitter"}}},
             {"pt",
              {"Sem conexão",
               "O Charadix precisa da internet para preparar os baralhos. Verifique sua conexão e "
               "tente de novo.",
               {"Tentar de novo", "Sair"}}},
             {"es",
              {"Sin conexión",
               "Charadix necesita internet para preparar sus barajas. Revisa tu conexión e "
               "inténtalo de nuevo.",
               {"Reintentar", "Salir"}}},
             {"ar",
              {"لا يوجد اتصال",
               "تحتاج اللعبة إلى الإنترنت لتجهيز مجموعات البطاقات. تحقّق من اتصالك وحاول مجددًا.",
               {"حاول مجددًا", "خروج"}}},
             {"he",
              {"אין חיבור",
               "המשחק צריך אינטרנט כדי להכין את החפיסות. בדקו את החיבור ונסו שוב.",
               {"לנסות שוב", "יציאה"}}},
         }},
        {PopupList::ForceUpdatePopup,
         {
             {"en",
              {"Update needed",
               "This version of Charadix is too old to load its decks. Update the game to keep "
               "playing.",
               {"Update"}}},
             {"fr",
              {"Mise à jour nécessaire",
               "Cette version de Charadix est trop ancienne pour charger ses paquets. Mettez le "
               "jeu à jour pour continuer à jouer.",
               {"Mettre à jour"}}},
             {"pt",
              {"Atualização necessária",
               "Esta versão do Charadix é antiga demais para carregar os baralhos. Atualize o "
               "jogo para continuar jogando.",
               {"Atualizar"}}},
             {"es",
              {"Actualización necesaria",
               "Esta versión de Charadix es demasiado antigua para cargar sus barajas. Actualiza "
               "el juego para seguir jugando.",
               {"Actualizar"}}},
             {"ar",
              {"يلزم التحديث",
               "هذا الإصدار من اللعبة قديم جدًا ولا يمكنه تحميل مجموعات البطاقات. حدّث اللعبة "
               "لمواصلة اللعب.",
               {"تحديث"}}},
             {"he",
              {"נדרש עדכון",
               "הגרסה הזאת של המשחק ישנה מדי לטעינת החפיסות. עדכנו את המשחק כדי להמשיך לשחק.",
               {"עדכון"}}},
         }},
        {PopupList::GDPRUpdatePopup,
         {
             {"en",
              {"New privacy policy",
               "We have updated our privacy policy. Accept it to keep playing, or read it first.",
               {"Accept", "Read it"}}},
             {"fr",
              {"Nouvelle politique de confidentialité",
               "Nous avons mis à jour notre politique de confidentialité. Acceptez-la pour "
               "continuer à jouer, ou lisez-la d'abord.",
               {"Accepter", "La lire"}}},
             {"pt",
              {"Nova política de privacidade",
               "Atualizamos nossa política de privacidade. Aceite-a para continuar jogando ou "
               "leia-a primeiro.",
               {"Aceitar", "Ler"}}},
             {"es",
              {"Nueva política de privacidad",
               "Hemos actualizado nuestra política de privacidad. Acéptala para seguir jugando o "
               "léela primero.",
               {"Aceptar", "Leerla"}}},
             {"ar",
              {"سياسة خصوصية جديدة",
               "حدّثنا سياسة الخصوصية. اقبلها لمواصلة اللعب، أو اقرأها أولًا.",
               {"قبول", "قراءتها"}}},
             {"he",
              {"מדיניות פרטיות חדשה",
               "עדכנו את מדיניות הפרטיות שלנו. אשרו אותה כדי להמשיך לשחק, או קראו אותה קודם.",
               {"אישור", "לקריאה"}}},
         }},
        {PopupTexts::GDPRDeclined,
         {
             {"en",
              {"Privacy policy",
               "You can keep playing once you accept the new privacy policy.",
               {"Go back", "Quit"}}},
             {"fr",
              {"Politique de confidentialité",
               "Vous pourrez continuer à jouer dès que vous aurez accepté la nouvelle politique "
               "de confidentialité.",
               {"Revenir", "Quitter"}}},
             {"pt",
              {"Política de privacidade",
               "Você poderá continuar jogando assim que aceitar a nova política de privacidade.",
               {"Voltar", "Sair"}}},
             {"es",
              {"Política de privacidad",
               "Podrás seguir jugando en cuanto aceptes la nueva política de privacidad.",
               {"Volver", "Salir"}}},
             {"ar",
              {"سياسة الخصوصية",
               "يمكنك مواصلة اللعب بعد قبول سياسة الخصوصية الجديدة.",
               {"رجوع", "خروج"}}},
             {"he",
              {"מדיניות פרטיות",
               "תוכלו להמשיך לשחק אחרי שתאשרו את מדיניות הפרטיות החדשה.",
               {"חזרה", "יציאה"}}},
         }},
        {PopupList::GrantPermissionsReminderPopup,
         {
             {"en",
              {"Camera and microphone",
               "To record your rounds, allow Charadix to use the camera and the microphone in "
               "your system settings.",
               {"OK"}}},
             {"fr",
              {"Caméra et micro",
               "Pour enregistrer vos manches, autorisez Charadix à utiliser la caméra et le micro "
               "dans les réglages du système.",
               {"OK"}}},
             {"pt",
              {"Câmera e microfone",
               "Para gravar suas rodadas, permita que o Charadix use a câmera e o microfone nas "
               "configurações do sistema.",
               {"OK"}}},
             {"es",
              {"Cámara y micrófono",
               "Para grabar tus rondas, permite que Charadix use la cámara y el micrófono en los "
               "ajustes del sistema.",
               {"Aceptar"}}},
             {"ar",
              {"الكاميرا والميكروفون",
               "لتسجيل جولاتك، اسمح للعبة باستخدام الكاميرا والميكروفون من إعدادات النظام.",
               {"حسنًا"}}},
             {"he",
              {"מצלמה ומיקרופון",
               "כדי להקליט את הסבבים, אפשרו למשחק להשתמש במצלמה ובמיקרופון בהגדרות המערכת.",
               {"אישור"}}},
         }},
        {PopupList::NotEnoughDiskSpacePopup,
         {
             {"en",
              {"Not enough space",
               "There is not enough free space to save the video. Free some space and try again.",
               {"OK"}}},
             {"fr",
              {"Espace insuffisant",
               "Il n'y a pas assez d'espace libre pour enregistrer la vidéo. Libérez de l'espace "
               "et réessayez.",
               {"OK"}}},
             {"pt",
              {"Espaço insuficiente",
               "Não há espaço livre suficiente para salvar o vídeo. Libere espaço e tente de novo.",
               {"OK"}}},
             {"es",
              {"Espacio insuficiente",
               "No hay suficiente espacio libre para guardar el vídeo. Libera espacio e "
               "inténtalo de nuevo.",
               {"Aceptar"}}},
             {"ar",
              {"لا توجد مساحة كافية",
               "لا توجد مساحة فارغة كافية لحفظ الفيديو. أفرغ بعض المساحة وحاول مجددًا.",
               {"حسنًا"}}},
             {"he",
              {"אין מספיק מקום",
               "אין מספיק מקום פנוי לשמירת הסרטון. פנו מקום ונסו שוב.",
               {"אישור"}}},
         }},
        {PopupList::CloseGamePopup,
         {
             {"en",
              {"Quit Charadix?",
               "Your decks stay on this computer for next time.",
               {"Quit", "Keep playing"}}},
             {"fr",
              {"Quitter Charadix ?",
               "Vos paquets restent sur cet ordinateur pour la prochaine fois.",
               {"Quitter", "Continuer"}}},
             {"pt",
              {"Sair do Charadix?",
               "Seus baralhos ficam neste computador para a próxima vez.",
               {"Sair", "Continuar"}}},
             {"es",
              {"¿Salir de Charadix?",
               "Tus barajas se quedan en este ordenador para la próxima vez.",
               {"Salir", "Seguir jugando"}}},
             {"ar",
              {"الخروج من اللعبة؟",
               "تبقى مجموعاتك على هذا الحاسوب للمرة القادمة.",
               {"خروج", "متابعة اللعب"}}},
             {"he",
              {"לצאת מהמשחק?", "החפיסות נשארות במחשב הזה לפעם הבאה.", {"יציאה", "להמשיך לשחק"}}},
         }},
        {PopupList::PromotionPopup,
         {
             {"en", {"New for you", "A fresh deck is waiting for your next party.", {"Show me", "Not now"}}},
             {"fr",
              {"Du nouveau",
               "Un nouveau paquet attend votre prochaine soirée.",
               {"Voir", "Plus tard"}}},
             {"pt",
              {"Novidade", "Um baralho novo espera pela sua próxima festa.", {"Mostrar", "Agora não"}}},
             {"es",
              {"Algo nuevo",
               "Una baraja nueva espera tu próxima fiesta.",
               {"Ver", "Ahora no"}}},
             {"ar", {"جديد", "مجموعة بطاقات جديدة بانتظار حفلتك القادمة.", {"أرني", "ليس الآن"}}},
             {"he", {"משהו חדש", "חפיסה חדשה מחכה למסיבה הבאה שלכם.", {"הראו לי", "לא עכשיו"}}},
         }},
        {PopupList::GenericInfoPopup,
         {
             {"en",
              {"Good to know",
               "Tilt the screen down when your team guesses right, and up to pass.",
               {"Got it"}}},
             {"fr",
              {"Bon à savoir",
               "Inclinez l'écran vers le bas quand votre équipe trouve, et vers le haut pour "
               "passer.",
               {"Compris"}}},
             {"pt",
              {"Bom saber",
               "Incline a tela para baixo quando sua equipe acertar e para cima para passar.",
               {"Entendi"}}},
             {"es",
              {"Conviene saberlo",
               "Inclina la pantalla hacia abajo cuando tu equipo acierte y hacia arriba para "
               "pasar.",
               {"Entendido"}}},
             {"ar",
              {"معلومة مفيدة",
               "أمِل الشاشة إلى الأسفل عندما يخمّن فريقك الكلمة، وإلى الأعلى للتخطّي.",
               {"فهمت"}}},
             {"he",
              {"טוב לדעת", "הטו את המסך למטה כשהקבוצה מנחשת נכון, ולמעלה כדי לדלג.", {"הבנתי"}}},
         }},
        {PopupList::PushNotificationsPopup,
         {
             {"en",
              {"Stay in the loop?",
               "We can let you know when new decks arrive.",
               {"Yes, please", "Not now"}}},
             {"fr",
              {"Rester informé ?",
               "Nous pouvons vous prévenir quand de nouveaux paquets arrivent.",
               {"Oui, merci", "Plus tard"}}},
             {"pt",
              {"Quer ficar por dentro?",
               "Podemos avisar quando chegarem baralhos novos.",
               {"Sim, quero", "Agora não"}}},
             {"es",
              {"¿Quieres estar al día?",
               "Podemos avisarte cuando lleguen barajas nuevas.",
               {"Sí, por favor", "Ahora no"}}},
             {"ar",
              {"هل تريد أن تبقى على اطلاع؟",
               "يمكننا إعلامك عند وصول مجموعات جديدة.",
               {"نعم", "ليس الآن"}}},
             {"he",
              {"להישאר מעודכנים?",
               "נוכל להודיע לכם כשיגיעו חפיסות חדשות.",
               {"כן, בבקשה", "לא עכשיו"}}},
         }},
        {PopupList::AskForReviewPopup,
         {
             {"en",
              {"Enjoying Charadix?",
               "A review helps other players find the game.",
               {"Rate it", "Maybe later"}}},
             {"fr",
              {"Vous aimez Charadix ?",
               "Un avis aide d'autres joueurs à découvrir le jeu.",
               {"Donner un avis", "Plus tard"}}},
             {"pt",
              {"Curtindo o Charadix?",
               "Uma avaliação ajuda outros jogadores a encontrar o jogo.",
               {"Avaliar", "Depois"}}},
             {"es",
              {"¿Te gusta Charadix?",
               "Una reseña ayuda a otros jugadores a encontrar el juego.",
               {"Valorar", "Quizás luego"}}},
             {"ar",
              {"هل تستمتع باللعبة؟",
               "يساعد تقييمك لاعبين آخرين على اكتشاف اللعبة.",
               {"تقييم", "لاحقًا"}}},
             {"he",
              {"נהנים מהמשחק?",
               "ביקורת עוזרת לשחקנים אחרים למצוא את המשחק.",
               {"לדרג", "אולי אחר כך"}}},
         }},
    };
    // Handed out by reference, so a lookup copies no texts and the addresses taken from it are
    // those of the one table.
    return table;
}

}  // namespace

// Tries the template first and the language second, so an unknown key gives null whatever the
// language is, while an unknown language still finds a text. For example, GDPRDeclined with "de"
// has no row of its own and ends at the English set, whose buttons[0] is "Go back" and buttons[1]
// is "Quit". The order of the buttons carries meaning: the popups act on the index, not on the
// words, so a translation has to keep the same answer in the same place.
const PopupTextSet* PopupTexts::For(std::string_view key, std::string_view language) {
    const Table& table = Texts();
    // The maps are declared with std::less<>, which lets find compare a string_view with the
    // stored strings directly. With the default comparison this line would not compile without
    // first making a std::string from the key.
    auto entry = table.find(key);
    // A key without texts is an ordinary case, not an error. Callers test for null: LookPopup then
    // shows empty texts, and PromotionPopup leaves its labels as they are.
    if (entry == table.end()) return nullptr;
    // Searches the rows of this one template, so a language missing here falls back within the
    // same popup and never to another popup's text.
    auto set = Look::PickLanguage(entry->second, language);
    // The iterator has to be compared with the end of the very map it came from, the inner one.
    // The address stays good for the rest of the run, because the map's nodes don't move and the
    // table is constant; the caller must not delete it.
    return set == entry->second.end() ? nullptr : &set->second;
}

// Returns a copy, so the caller may keep or change the text freely. Callers decide what counts as
// one button: LookPopup passes whether its count is 1, PromotionPopup whether fewer than two parts
// can take the focus, which also covers none at all.
std::string PopupTexts::KeysHint(std::string_view language, bool oneButton) {
    // In each pair the first text is for a popup with a single choice and the second for one with
    // several. The first leaves the arrows out, as there is nowhere to move the focus to. A new
    // language needs both texts here as well as a set in each template above; otherwise its popups
    // would mix two languages.
    static const std::map<std::string, std::pair<std::string, std::string>, std::less<>> hints = {
        {"en", {"Press Enter to choose", "Arrow keys to move, Enter to choose"}},
        {"fr",
         {"Appuyez sur Entrée pour choisir", "Flèches pour se déplacer, Entrée pour choisir"}},
        {"pt", {"Pressione Enter para escolher", "Setas para mover, Enter para escolher"}},
        {"es", {"Pulsa Intro para elegir", "Flechas para moverte, Intro para elegir"}},
        {"ar", {"اضغط زر الإدخال للاختيار", "الأسهم للتنقل وزر الإدخال للاختيار"}},
        {"he", {"הקישו Enter לבחירה", "חיצים למעבר, Enter לבחירה"}},
    };
    // Read below without a test for the end, unlike in For. That rests on the "en" row, which
    // PickLanguage falls back on, so this row has to stay in the table.
    auto it = Look::PickLanguage(hints, language);
    // For "fr" and one button this gives "Appuyez sur Entrée pour choisir"; with more buttons it
    // gives the longer line that also names the arrows.
    return oneButton ? it->second.first : it->second.second;
}

}  // namespace Charadix
