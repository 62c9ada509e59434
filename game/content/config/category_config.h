#pragma once
// The categories document: each deck category's colour theme and its deck
// ids by group, in the order of the document. A plain object read by field
// name: members that match no field are skipped, a field without a member
// stays empty, and a member of the wrong kind is reported and skipped.

#include <nlohmann/ordered_map.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/json/ordered_json_fwd.h"

namespace Charadix {

// Maps in the order of the document.
struct CategoryDecks : nlohmann::ordered_map<std::string, std::vector<std::string>> {};

class CategoryConfig {
  public:
    using Decks = CategoryDecks;

    CategoryConfig() = default;

    // An index into the menu's section themes (taken modulo their count);
    // negative for the fallback theme.
    int theme = 0;
    // Group name to deck ids; the menu shows the decks of every group.
    Decks decks;

    static const Engine::JsonFieldMapper<CategoryConfig>& Map();
};

struct CategoryMap : nlohmann::ordered_map<std::string, CategoryConfig> {};

class CategoryConfigContainer {
  public:
    using Categories = CategoryMap;

    CategoryConfigContainer() = default;

    Categories categories;

    static const Engine::JsonFieldMapper<CategoryConfigContainer>& Map();
    // Reads the document's text; false, with the problem logged, when it is
    // not a JSON object or a member did not read (the rest is still read).
    static bool Read(std::string_view text, CategoryConfigContainer& container);
    // The same for a document already parsed.
    static bool ReadDocument(const Engine::OrderedJson& json, CategoryConfigContainer& container);
};

void from_json(const Engine::OrderedJson& json, CategoryConfig& config);
void to_json(Engine::OrderedJson& json, const CategoryConfig& config);
void from_json(const Engine::OrderedJson& json, CategoryDecks& decks);
void to_json(Engine::OrderedJson& json, const CategoryDecks& decks);
void from_json(const Engine::OrderedJson& json, CategoryMap& categories);
void to_json(Engine::OrderedJson& json, const CategoryMap& categories);

}  // namespace Charadix
