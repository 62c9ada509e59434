/*
 * Holds the panels' translated texts in two tables keyed by language code, each built on the first
 * call of its function and kept until the program ends, so the returned references stay valid;
 * Look::PickLanguage chooses the entry.
 */
#include "game/ui/privacy/privacy_texts.h"

#include <map>

#include "game/ui/look/language_pick.h"

namespace Charadix {

const SellPanelTexts& PrivacyTexts::Sell(std::string_view language) {
    // The transparent std::less<> lets the map be searched with a string_view without making a
    // std::string. Each pair is the title, then the message; both are plain strings, so a swapped
    // pair would still compile.
    static const std::map<std::string, SellPanelTexts, std::less<>> texts = {
        {"en",
         {"Do not sell my personal information",
          "Switch on to stop the sale of your personal information to third parties."}},
        {"fr",
         {"Ne pas vendre mes informations personnelles",
          "Activez pour empêcher la vente de vos informations personnelles à des tiers."}},
        {"pt",
         {"Não vender minhas informações pessoais",
          "Ative para impedir a venda das suas informações pessoais a terceiros."}},
        {"es",
         {"No vender mi información personal",
          "Actívalo para impedir la venta de tu información personal a terceros."}},
        {"ar",
         {"لا تبِع معلوماتي الشخصية", "فعّل هذا الخيار لمنع بيع معلوماتك الشخصية إلى أطراف أخرى."}},
        {"he",
         {"אל תמכרו את המידע האישי שלי", "הפעילו כדי למנוע את מכירת המידע האישי שלכם לצדדים שלישיים."}},
    };
    // The result is dereferenced without a check, so the table must keep the entry that the search
    // falls back on: "pt-BR" leads to "pt", an unlisted code to "en".
    return Look::PickLanguage(texts, language)->second;
}

const AdsPanelTexts& PrivacyTexts::Ads(std::string_view language) {
    // The strings fill title, tailored and affiliates, in that order.
    static const std::map<std::string, AdsPanelTexts, std::less<>> texts = {
        {"en", {"Advertising choices", "Ads tailored to me", "Ads from partners"}},
        {"fr", {"Choix publicitaires", "Publicités adaptées à moi", "Publicités de partenaires"}},
        {"pt", {"Escolhas de anúncios", "Anúncios feitos para mim", "Anúncios de parceiros"}},
        {"es", {"Opciones de publicidad", "Anuncios adaptados a mí", "Anuncios de socios"}},
        {"ar", {"خيارات الإعلانات", "إعلانات مخصّصة لي", "إعلانات من الشركاء"}},
        {"he", {"בחירות פרסום", "פרסומות מותאמות לי", "פרסומות משותפים"}},
    };
    return Look::PickLanguage(texts, language)->second;
}

}  // namespace Charadix
