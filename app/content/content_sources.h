#pragma once
// The sample content's sources (content/src/): the catalogue, one folder
// per deck with its description and one word list per language, the
// configuration documents and the list of their artwork and sounds. Read
// into plain records that the generator turns into the served tree.

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.h"

namespace Charadix::SampleContent {

// A source that is missing or breaks its rules: the message names the file.
class SourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct DeckLanguage {
    std::string code;  // the language folder's code ("en", "fr-FR", "ar")
    std::string title;
    std::string description;
    std::vector<std::string> cards;  // in play order
    bool binaryCards = false;        // "Cards.strings" as a binary property list
};

struct DeckSource {
    std::string shortId;
    std::string section;  // the deck list's section text; "none" leaves the key out
    int contentVersion = 1;
    std::string minimalAppVersion;
    std::vector<std::pair<std::string, std::string>> dates;  // deck-list key, date text
    Engine::Color32 base{}, accent{}, ink{};
    std::string motif;
    std::optional<int> roundLength;
    bool playInOrder = false;
    std::vector<std::string> categories;
    std::vector<std::string> countries;
    std::string sounds;   // "", "mp3-folder" or "additions"
    bool custom = false;  // a build-your-own deck: no cards of its own
    std::string promotionUrl;
    bool hasZip = true;  // false for a deck-list record without downloadable content
    std::vector<DeckLanguage> languages;
};

struct AssetSource {
    enum class Kind { Image, Animation, Sound };
    std::string path;  // where the server has it, e.g. "charadix-bundles/a.png"
    Kind kind = Kind::Image;
    int width = 0, height = 0, frames = 0;
    std::vector<Engine::Color32> colors;
    std::string motif;
    std::string sound;  // the synthesised sound's name
};

struct ConfigDocument {
    std::string source;       // "bundles.json"
    std::string servedPath;   // "charadix-bundles/index-7.json"
    std::string assetFolder;  // "charadix-bundles/"; empty for the categories document
    nlohmann::ordered_json json;
};

struct Sources {
    nlohmann::ordered_json version;
    std::vector<DeckSource> decks;  // in deck-list order
    std::vector<ConfigDocument> documents;
    std::vector<AssetSource> assets;
};

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Engine::Color32> ParseHexColor(const std::string& text);

// Reads the folder; SourceError for anything missing or malformed.
Sources LoadSources(const std::string& folder);

}  // namespace Charadix::SampleContent
