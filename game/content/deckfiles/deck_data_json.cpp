#include "game/content/deckfiles/deck_data_json.h"

#include "game/content/deckfiles/json_values.h"
#include "game/content/decks/deck_data.h"

namespace Charadix {

using namespace DeckJson;

namespace {

template <class F>
Json WriteColorSet(const F& field) {
    using Set = ValueOf<F>;
    const Set* found = Maybe<F>::Get(field);
    const Set set = found ? *found : Set{};
    Json out = Json::object();
    out["foregroundColor"] = Color(set.foregroundColor);
    out["shadowColor"] = Color(set.shadowColor);
    out["shadowBlurRadius"] = set.shadowBlurRadius;
    out["strokeColor"] = Color(set.strokeColor);
    out["strokeWidth"] = set.strokeWidth;
    return out;
}

template <class F>
void ReadColorSet(const Json& j, F& field) {
    using Set = ValueOf<F>;
    if (!j.is_object()) Refuse("a text attribute set must be an object", j);
    Set set;
    IfPresent(j, "foregroundColor", set.foregroundColor,
              [](const Json& v, auto& f) { ReadColorInto(v, f); });
    IfPresent(j, "shadowColor", set.shadowColor,
              [](const Json& v, auto& f) { ReadColorInto(v, f); });
    IfPresent(j, "shadowBlurRadius", set.shadowBlurRadius,
              [](const Json& v, auto& f) { f = ReadInt(v); });
    IfPresent(j, "strokeColor", set.strokeColor,
              [](const Json& v, auto& f) { ReadColorInto(v, f); });
    IfPresent(j, "strokeWidth", set.strokeWidth, [](const Json& v, auto& f) { f = ReadInt(v); });
    Maybe<F>::Set(field, std::move(set));
}

Json WriteLanguage(const LocalizedDeckData& l) {
    Json out = Json::object();
    out["useCoverText"] = l.useCoverText;
    out["coverOverlayTexturePath"] = Text(l.coverOverlayTexturePath);
    out["backOverlayTexturePath"] = Text(l.backOverlayTexturePath);
    out["title"] = Text(l.title);
    out["titleBack"] = Text(l.titleBack);
    out["deckDescription"] = Text(l.deckDescription);
    out["language"] = Text(l.language);
    Json words = Json::array();
    for (const auto& w : l.sampleWords) words.push_back(w);
    out["sampleWords"] = std::move(words);
    return out;
}

std::shared_ptr<LocalizedDeckData> ReadLanguage(const Json& j) {
    if (!j.is_object()) Refuse("a language must be an object", j);
    auto l = std::make_shared<LocalizedDeckData>();
    auto text = [](const Json& v, auto& f) { ReadTextInto(v, f); };
    IfPresent(j, "useCoverText", l->useCoverText,
              [](const Json& v, auto& f) { f = v.get<bool>(); });
    IfPresent(j, "coverOverlayTexturePath", l->coverOverlayTexturePath, text);
    IfPresent(j, "backOverlayTexturePath", l->backOverlayTexturePath, text);
    IfPresent(j, "title", l->title, text);
    IfPresent(j, "titleBack", l->titleBack, text);
    IfPresent(j, "deckDescription", l->deckDescription, text);
    IfPresent(j, "language", l->language, text);
    IfPresent(j, "sampleWords", l->sampleWords,
              [](const Json& v, auto& f) { f = v.get<std::vector<std::string>>(); });
    return l;
}

}  // namespace

Json DeckDataJson::Write(const DeckData& d) {
    Json out = Json::object();
    out["backTexturePath"] = Text(d.backTexturePath);
    out["bannerTexturePath"] = Text(d.bannerTexturePath);
    out["deckTextColor"] = Color(d.deckTextColor);
    out["customRoundLength"] = d.customRoundLength;
    out["playInOrder"] = d.playInOrder;
    out["deckGridPerspectiveTopTintColor"] = Color(d.deckGridPerspectiveTopTintColor);
    out["deckGridPerspectiveBottomTintColor"] = Color(d.deckGridPerspectiveBottomTintColor);
    out["cardColorNormal"] = Color(d.cardColorNormal);
    out["cardColorCorrect"] = Color(d.cardColorCorrect);
    out["cardColorPass"] = Color(d.cardColorPass);
    out["cardColorTimeIsUp"] = Color(d.cardColorTimeIsUp);
    out["scoreCardWordLabelTextColorCorrect"] = Color(d.scoreCardWordLabelTextColorCorrect);
    out["scoreCardWordLabelTextColorPass"] = Color(d.scoreCardWordLabelTextColorPass);
    out["scoreCardBackgroundColor"] = Color(d.scoreCardBackgroundColor);
    out["scoreCardAssetTintColor"] = Color(d.scoreCardAssetTintColor);
    out["scoreCardHeaderTintColor"] = Color(d.scoreCardHeaderTintColor);
    out["descriptionTopMarginPad"] = d.descriptionTopMarginPad;
    out["promotionURL"] = Text(d.promotionURL);
    out["cardCopyFontName"] = Text(d.cardCopyFontName);
    out["cardCopyFontFileName"] = Text(d.cardCopyFontFileName);
    out["cardCopyFontSizePad"] = d.cardCopyFontSizePad;
    out["descriptionCopyFontName"] = Text(d.descriptionCopyFontName);
    out["descriptionCopyFontFileName"] = Text(d.descriptionCopyFontFileName);
    out["descriptionCopyFontSizePad"] = d.descriptionCopyFontSizePad;
    out["scoreCardWordLabelTextAttributesCorrect"] =
        WriteColorSet(d.scoreCardWordLabelTextAttributesCorrect);
    out["cardTextAttributes"] = WriteColorSet(d.cardTextAttributes);
    out["descriptionTextAttributes"] = WriteColorSet(d.descriptionTextAttributes);
    Json languages = Json::array();
    for (const auto& l : d.serializedLocalizedDeckData)
        if (l) languages.push_back(WriteLanguage(*l));
    out["serializedLocalizedDeckData"] = std::move(languages);
    out["categoryStringKeys"] = d.categoryStringKeys;
    out["countryStringKeys"] = d.countryStringKeys;
    return out;
}

void DeckDataJson::Read(const Json& j, DeckData& d) {
    if (!j.is_object()) Refuse("data.json must hold an object", j);
    auto text = [](const Json& v, auto& f) { ReadTextInto(v, f); };
    auto color = [](const Json& v, auto& f) { ReadColorInto(v, f); };
    auto number = [](const Json& v, auto& f) { f = ReadInt(v); };
    auto set = [](const Json& v, auto& f) { ReadColorSet(v, f); };
    auto keys = [](const Json& v, auto& f) { f = v.get<std::vector<std::string>>(); };
    IfPresent(j, "backTexturePath", d.backTexturePath, text);
    IfPresent(j, "bannerTexturePath", d.bannerTexturePath, text);
    IfPresent(j, "deckTextColor", d.deckTextColor, color);
    IfPresent(j, "customRoundLength", d.customRoundLength, number);
    IfPresent(j, "playInOrder", d.playInOrder, [](const Json& v, auto& f) { f = v.get<bool>(); });
    IfPresent(j, "deckGridPerspectiveTopTintColor", d.deckGridPerspectiveTopTintColor, color);
    IfPresent(j, "deckGridPerspectiveBottomTintColor", d.deckGridPerspectiveBottomTintColor, color);
    IfPresent(j, "cardColorNormal", d.cardColorNormal, color);
    IfPresent(j, "cardColorCorrect", d.cardColorCorrect, color);
    IfPresent(j, "cardColorPass", d.cardColorPass, color);
    IfPresent(j, "cardColorTimeIsUp", d.cardColorTimeIsUp, color);
    IfPresent(j, "scoreCardWordLabelTextColorCorrect", d.scoreCardWordLabelTextColorCorrect, color);
    IfPresent(j, "scoreCardWordLabelTextColorPass", d.scoreCardWordLabelTextColorPass, color);
    IfPresent(j, "scoreCardBackgroundColor", d.scoreCardBackgroundColor, color);
    IfPresent(j, "scoreCardAssetTintColor", d.scoreCardAssetTintColor, color);
    IfPresent(j, "scoreCardHeaderTintColor", d.scoreCardHeaderTintColor, color);
    IfPresent(j, "descriptionTopMarginPad", d.descriptionTopMarginPad, number);
    IfPresent(j, "promotionURL", d.promotionURL, text);
    IfPresent(j, "cardCopyFontName", d.cardCopyFontName, text);
    IfPresent(j, "cardCopyFontFileName", d.cardCopyFontFileName, text);
    IfPresent(j, "cardCopyFontSizePad", d.cardCopyFontSizePad, number);
    IfPresent(j, "descriptionCopyFontName", d.descriptionCopyFontName, text);
    IfPresent(j, "descriptionCopyFontFileName", d.descriptionCopyFontFileName, text);
    IfPresent(j, "descriptionCopyFontSizePad", d.descriptionCopyFontSizePad, number);
    IfPresent(j, "scoreCardWordLabelTextAttributesCorrect",
              d.scoreCardWordLabelTextAttributesCorrect, set);
    IfPresent(j, "cardTextAttributes", d.cardTextAttributes, set);
    IfPresent(j, "descriptionTextAttributes", d.descriptionTextAttributes, set);
    IfPresent(j, "serializedLocalizedDeckData", d.serializedLocalizedDeckData,
              [](const Json& v, auto& list) {
                  if (!v.is_array()) Refuse("languages must be an array", v);
                  for (const Json& item : v) list.push_back(ReadLanguage(item));
              });
    IfPresent(j, "categoryStringKeys", d.categoryStringKeys, keys);
    IfPresent(j, "countryStringKeys", d.countryStringKeys, keys);
}

}  // namespace Charadix
