#include "game/content/config/json_config_deserializer.h"

#include <set>
#include <vector>

namespace Charadix {

std::shared_ptr<Engine::OrderedJson> JSONConfigDeserializer::ParseDocument(std::string_view text) {
    using Json = Engine::OrderedJson;
    std::vector<std::set<std::string>> openObjects;
    std::string duplicate;
    const Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                openObjects.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                if (!openObjects.empty()) openObjects.pop_back();
                break;
            case Json::parse_event_t::key:
                // Names of sections, tests and items: the members of the
                // root's own objects.
                if (openObjects.size() == 2 && parsed.is_string() &&
                    !openObjects.back().insert(parsed.get<std::string>()).second &&
                    duplicate.empty())
                    duplicate = parsed.get<std::string>();
                break;
            default:
                break;
        }
        return true;
    };
    auto document = std::make_shared<Json>(Json::parse(text, watch, /*allow_exceptions=*/false));
    if (document->is_discarded()) {
        Engine::Debug::LogError("Configuration document refused: the text is not JSON");
        return nullptr;
    }
    if (!duplicate.empty()) {
        Engine::Debug::LogError("Configuration document refused: \"" + duplicate +
                                "\" given twice in one object");
        return nullptr;
    }
    return document;
}

}  // namespace Charadix
