/*
 * Reads a source folder into one Sources value, checking it on the way. The catalogue leads: its
 * deck list fixes the order, and each id is filled either from a record inside the catalogue or
 * from its own deck folder. The fixed set of configuration documents and the asset list follow.
 * Optional values go through one typed lookup that supplies defaults, while rule violations are
 * thrown as SourceError naming the file. Since the result is a local value until the end, a caller
 * gets a complete set or an exception, not a partly filled one.
 */
#include "app/content/content_sources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace Charadix::SampleContent {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The configuration documents: source name, where the server has it, and
// the folder its asset paths are relative to.
struct DocumentPlace {
    const char* source;
    const char* servedPath;
    const char* assetFolder;
};
// Each row is required: LoadSources reads config/ plus the source name for it and fails if that
// file is missing. The other two columns are only copied into the ConfigDocument.
constexpr DocumentPlace kDocuments[] = {
    {"categories.json", "charadix-categories/index-8.json", ""},
    {"bundles.json", "charadix-bundles/index-7.json", "charadix-bundles/"},
    {"content-items.json", "charadix-content-items/index-4.json", "charadix-content-items/"},
    {"special-events.json", "charadix-special-events/index-2.json", "charadix-special-events/"},
    {"weekly-specials.json", "charadix-weekly-specials/index-4.json", "charadix-weekly-specials/"},
    {"welcome-offers.json", "charadix-welcome-offers/index-3.json", "charadix-welcome-offers/"},
};

std::string ReadText(const fs::path& path) {
    // Binary mode hands the bytes on unchanged, so a carriage return before a line end survives
    // here; ReadCards trims it.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parser errors carry no file name, so they are rethrown as SourceError with the path in front. A
// SourceError from ReadText is no Json::exception and passes through unchanged.
Json ReadJson(const fs::path& path) {
    try {
        return Json::parse(ReadText(path));
    } catch (const Json::exception& e) {
        throw SourceError(path.string() + ": " + e.what());
    }
}

// One card a line; blank lines and surrounding blanks are dropped, so a
// list reads the same whatever the editor did with the last line.
std::vector<std::string> ReadCards(const fs::path& path) {
    std::vector<std::string> cards;
    std::istringstream lines(ReadText(path));
    std::string line;
    while (std::getline(lines, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const auto last = line.find_last_not_of(" \t\r");
        // Only the ends are trimmed; blanks inside a card stay. For two spaces, "ice cream" and a
        // carriage return, first is 2 and last is 10, so 9 characters are kept.
        cards.push_back(line.substr(first, last - first + 1));
    }
    return cards;
}

// The fallback stands in for an absent key only; a value that is there but does not convert is an
// error, so a mistake is not hidden by a default. On anything but an object, find returns end(),
// which also yields the fallback, so callers that need an object must check for one themselves.
// With T = Json every kind of value is accepted.
template <class T>
T Get(const Json& object, const char* key, const T& fallback, const fs::path& file) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const Json::exception&) {
        throw SourceError(file.string() + ": \"" + key + "\" has the wrong kind of value");
    }
}

Engine::Color32 Color(const Json& colors, const char* key, const fs::path& file) {
    const auto text = Get<std::string>(colors, key, "", file);
    const auto color = ParseHexColor(text);
    if (!color) throw SourceError(file.string() + ": colour \"" + key + "\" is not #RRGGBB");
    return *color;
}

DeckSource ReadDeck(const fs::path& folder, const std::string& shortId) {
    const fs::path file = folder / "deck.json";
    const Json deck = ReadJson(file);
    // Without this check an array would pass as a deck with no keys and fail later with a
    // misleading message.
    if (!deck.is_object()) throw SourceError(file.string() + ": not an object");
    DeckSource d;
    d.shortId = shortId;
    d.section = Get<std::string>(deck, "section", "none", file);
    d.contentVersion = Get<int>(deck, "contentVersion", 1, file);
    d.minimalAppVersion = Get<std::string>(deck, "minimalAppVersion", "", file);
    const Json dates = Get<Json>(deck, "dates", Json::object(), file);
    for (const auto& [key, value] : dates.items()) {
        // Get is not used for the values here, so the kind is checked by hand; otherwise get would
        // throw a JSON exception instead of a SourceError.
        if (!value.is_string())
            throw SourceError(file.string() + ": date \"" + key + "\" is not a text");
        d.dates.emplace_back(key, value.get<std::string>());
    }
    const Json colors = Get<Json>(deck, "colors", Json::object(), file);
    d.base = Color(colors, "base", file);
    d.accent = Color(colors, "accent", file);
    d.ink = Color(colors, "ink", file);
    d.motif = Get<std::string>(deck, "motif", "dots", file);
    // Left unset when the key is absent, so that a deck without a length can be told from one that
    // states a number.
    if (deck.contains("roundLength")) d.roundLength = Get<int>(deck, "roundLength", 0, file);
    d.playInOrder = Get<bool>(deck, "playInOrder", false, file);
    d.categories = Get<std::vector<std::string>>(deck, "categories", {}, file);
    d.countries = Get<std::vector<std::string>>(deck, "countries", {}, file);
    d.sounds = Get<std::string>(deck, "sounds", "", file);
    if (!d.sounds.empty() && d.sounds != "mp3-folder" && d.sounds != "additions")
        throw SourceError(file.string() + ": \"sounds\" is \"mp3-folder\" or \"additions\"");
    d.custom = Get<bool>(deck, "custom", false, file);
    d.promotionUrl = Get<std::string>(deck, "promotionUrl", "", file);
    // A list of language codes, matched below against the keys of "languages"; a code that matches
    // none has no effect.
    const auto binary = Get<std::vector<std::string>>(deck, "binaryCards", {}, file);
    const Json languages = Get<Json>(deck, "languages", Json::object(), file);
    if (languages.empty()) throw SourceError(file.string() + ": a deck needs a language");
    for (const auto& [code, text] : languages.items()) {
        DeckLanguage language;
        language.code = code;
        language.title = Get<std::string>(text, "title", "", file);
        language.description = Get<std::string>(text, "description", "", file);
        if (language.title.empty())
            throw SourceError(file.string() + ": " + code + " has no title");
        language.binaryCards = std::find(binary.begin(), binary.end(), code) != binary.end();
        const fs::path cards = folder / (code + ".txt");
        // A custom deck's word lists are not opened, so they need not exist. For other decks each
        // language needs its file, and one holding nothing but blank lines counts as having no
        // cards.
        if (!d.custom) {
            language.cards = ReadCards(cards);
            if (language.cards.empty()) throw SourceError(cards.string() + ": no cards");
        }
        d.languages.push_back(std::move(language));
    }
    return d;
}

// The keys decide the kind, in the order sound, animation, image: an entry with both "sound" and
// "animation" is a sound. A sound returns before the colour checks and so needs neither size nor
// colours.
AssetSource ReadAsset(const std::string& path, const Json& entry, const fs::path& file) {
    AssetSource a;
    a.path = path;
    // The size is the value of the key that names the kind, such as "image": [640, 360]. The count
    // is tested first, so wh[0] and wh[1] are read only when both exist. Each side may be 1 to
    // 2048.
    const auto size = [&](const char* key) {
        const auto wh = Get<std::vector<int>>(entry, key, {}, file);
        if (wh.size() != 2 || wh[0] <= 0 || wh[1] <= 0 || wh[0] > 2048 || wh[1] > 2048)
            throw SourceError(file.string() + ": " + path + " needs a size of two numbers");
        a.width = wh[0];
        a.height = wh[1];
    };
    if (entry.contains("sound")) {
        a.kind = AssetSource::Kind::Sound;
        a.sound = Get<std::string>(entry, "sound", "", file);
        return a;
    }
    if (entry.contains("animation")) {
        a.kind = AssetSource::Kind::Animation;
        size("animation");
        a.frames = Get<int>(entry, "frames", 0, file);
        if (a.frames < 2 || a.frames > 64)
            throw SourceError(file.string() + ": " + path + " needs 2 to 64 frames");
    } else {
        size("image");
    }
    for (const auto& text : Get<std::vector<std::string>>(entry, "colors", {}, file)) {
        const auto color = ParseHexColor(text);
        if (!color)
            throw SourceError(file.string() + ": " + path + " has a colour that is not #RRGGBB");
        a.colors.push_back(*color);
    }
    // Two is the minimum; further colours are kept in their order.
    if (a.colors.size() < 2) throw SourceError(file.string() + ": " + path + " needs two colours");
    a.motif = Get<std::string>(entry, "motif", "dots", file);
    return a;
}

}  // namespace

// Reads two digits per channel and leaves alpha at 255 when only three channels are given.
// "#FF8000" gives 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0, with alpha 255. The length test must
// come first: it makes text[0] valid, keeps k inside the text and limits n to the four entries of
// c.
std::optional<Engine::Color32> ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    unsigned char c[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, n = 0; i < text.size(); i += 2, ++n) {
        int v = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char ch = text[k];
            const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                       : -1;
            if (digit < 0) return std::nullopt;
            v = v * 16 + digit;
        }
        c[n] = static_cast<unsigned char>(v);
    }
    return Engine::Color32{c[0], c[1], c[2], c[3]};
}

Sources LoadSources(const std::string& folderText) {
    const fs::path folder = folderText;
    Sources sources;
    const fs::path catalogueFile = folder / "catalogue.json";
    const Json catalogue = ReadJson(catalogueFile);
    sources.version = Get<Json>(catalogue, "version", Json::object(), catalogueFile);
    if (!sources.version.contains("version"))
        throw SourceError(catalogueFile.string() + ": the version document needs \"version\"");
    const Json records = Get<Json>(catalogue, "records", Json::object(), catalogueFile);
    std::set<std::string> seen;
    for (const auto& id : Get<std::vector<std::string>>(catalogue, "decks", {}, catalogueFile)) {
        // An id becomes a folder name below decks/, so dots and slashes are refused to keep it a
        // single plain name. The insert comes last and fails on a repeated id, so a duplicate
        // stops the load.
        if (id.empty() || id.find_first_of("./\\") != std::string::npos || !seen.insert(id).second)
            throw SourceError(catalogueFile.string() + ": \"" + id + "\" is not a usable short id");
        // A record wins over a folder of the same name, which is then not read. Its content
        // version defaults to 0, whereas a deck folder's defaults to 1.
        if (records.contains(id)) {
            DeckSource record;
            record.shortId = id;
            record.hasZip = false;
            record.custom = true;
            const Json& r = records[id];
            record.section = Get<std::string>(r, "section", "none", catalogueFile);
            record.contentVersion = Get<int>(r, "contentVersion", 0, catalogueFile);
            sources.decks.push_back(std::move(record));
        } else if (fs::is_directory(folder / "decks" / id)) {
            sources.decks.push_back(ReadDeck(folder / "decks" / id, id));
        } else {
            throw SourceError(catalogueFile.string() + ": deck \"" + id + "\" has no folder");
        }
    }
    for (const DocumentPlace& place : kDocuments) {
        ConfigDocument document{place.source, place.servedPath, place.assetFolder,
                                ReadJson(folder / "config" / place.source)};
        if (!document.json.is_object())
            throw SourceError((folder / "config" / place.source).string() + ": not an object");
        sources.documents.push_back(std::move(document));
    }
    const fs::path assetsFile = folder / "assets.json";
    const Json assets = ReadJson(assetsFile);
    // An ordered_json object keeps the order of the file, so the assets are listed as written
    // there.
    for (const auto& [path, entry] : assets.items())
        sources.assets.push_back(ReadAsset(path, entry, assetsFile));
    return sources;
}

}  // namespace Charadix::SampleContent
