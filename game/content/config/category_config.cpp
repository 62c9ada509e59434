/*
 * Converts the categories document between JSON and its structs. Read parses the text and passes
 * it to ReadDocument, whose field map leads through the category map to each CategoryConfig and
 * its decks. Fields that do not read are collected by name and logged, so one bad value need not
 * cost the rest. The same field maps serve reading and writing.
 */
#include "game/content/config/category_config.h"

#include "engine/core/log.h"
#include "engine/net/json/json_limits.h"
#include "engine/net/json/ordered_json_mapper.h"

namespace Charadix {
namespace {

void LogBadFields(std::string_view where, const std::vector<std::string>& fields) {
    for (const auto& field : fields)
        Engine::Debug::LogError("Categories document: \"" + field + "\" of " + std::string(where) +
                                " does not read");
}

// Fills a map from a JSON object and throws type_error on another kind of value, as the library's
// own conversions do. The old content is cleared first. If a value does not convert, the exception
// leaves the loop with the earlier keys already stored.
template <class Map>
void ReadMap(const Engine::OrderedJson& json, Map& map) {
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "the value is not an object", &json);
    map.clear();
    for (const auto& [key, value] : json.items())
        map[key] = value.template get<typename Map::mapped_type>();
}

template <class Map>
void WriteMap(Engine::OrderedJson& json, const Map& map) {
    // Starting from an object makes an empty map come out as {} and not as null.
    json = Engine::OrderedJson::object();
    for (const auto& [key, value] : map) json[key] = value;
}

}  // namespace

void from_json(const Engine::OrderedJson& json, CategoryDecks& decks) {
    ReadMap(json, decks);
}
void to_json(Engine::OrderedJson& json, const CategoryDecks& decks) {
    WriteMap(json, decks);
}
void from_json(const Engine::OrderedJson& json, CategoryMap& categories) {
    ReadMap(json, categories);
}
void to_json(Engine::OrderedJson& json, const CategoryMap& categories) {
    WriteMap(json, categories);
}

const Engine::JsonFieldMapper<CategoryConfig>& CategoryConfig::Map() {
    // Built on the first call and then shared. A key changed here changes for both directions.
    static const auto map = Engine::JsonFieldMapper<CategoryConfig>()
                                .Field("theme", &CategoryConfig::theme)
                                .Field("decks", &CategoryConfig::decks);
    return map;
}

const Engine::JsonFieldMapper<CategoryConfigContainer>& CategoryConfigContainer::Map() {
    static const auto map = Engine::JsonFieldMapper<CategoryConfigContainer>().Field(
        "categories", &CategoryConfigContainer::categories);
    return map;
}

// One category that does not read keeps the fields that did; the others
// are not affected.
void from_json(const Engine::OrderedJson& json, CategoryConfig& config) {
    // A category that is not an object throws to the caller, whereas a bad field inside a category
    // is only logged below.
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a category is not an object", &json);
    std::vector<std::string> bad;
    CategoryConfig::Map().Read(json, config, &bad);
    LogBadFields("a category", bad);
}

void to_json(Engine::OrderedJson& json, const CategoryConfig& config) {
    json = CategoryConfig::Map().Write(config);
}

// Text that does not parse is logged with the parser's reason and gives false, with the container
// untouched.
bool CategoryConfigContainer::Read(std::string_view text, CategoryConfigContainer& container) {
    std::string why;
    const Engine::OrderedJson json = Engine::OutsideJson::Parse(text, &why);
    if (json.is_discarded()) {
        Engine::Debug::LogError("Categories document: " + why);
        return false;
    }
    return ReadDocument(json, container);
}

bool CategoryConfigContainer::ReadDocument(const Engine::OrderedJson& json,
                                           CategoryConfigContainer& container) {
    // Valid JSON can still be an array or a plain number, which has no fields to map.
    if (!json.is_object()) {
        Engine::Debug::LogError("Categories document: the text is not a JSON object");
        return false;
    }
    std::vector<std::string> bad;
    // The bad field names are logged whatever the result, and the mapper's own verdict is
    // returned.
    const bool ok = Map().Read(json, container, &bad);
    LogBadFields("the document", bad);
    return ok;
}

}  // namespace Charadix
