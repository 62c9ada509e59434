/*
 * Turns configuration text into a checked JSON document and documents into typed containers. The
 * text goes through ParseDocument first; its result is then given to one of the Deserialize
 * functions, which read a generic container and wrap it in its own kind. The items point into the
 * document and keep it alive. Null stands for a refused document at each stage.
 */
#include "game/content/config/json_config_deserializer.h"

#include <set>
#include <vector>

#include "engine/net/json/json_limits.h"

#include "game/content/config/bundle_config.h"
#include "game/content/config/carousel_config.h"
#include "game/content/config/content_items_config.h"
#include "game/content/config/event_config.h"
#include "game/content/config/welcome_event_config.h"

namespace Charadix {

std::shared_ptr<Engine::OrderedJson> JSONConfigDeserializer::ParseDocument(std::string_view text) {
    using Json = Engine::OrderedJson;
    std::vector<std::set<std::string>> openObjects;
    std::string duplicate;
    // Keeps one set of names per open object. In {"items":{"a":{},"a":{}}} the key "items" is seen
    // with one object open and is not checked, while "a" is seen with two, so its second insertion
    // fails and it is noted. The first duplicate is kept for the message. Returning true keeps
    // every value, so the refusal waits until parsing is over.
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
    // Must come before the parse, so that text nested too deep never reaches the parser.
    if (Engine::OutsideJson::NestsDeeperThan(text)) {
        Engine::Debug::LogError("Configuration document refused: it nests deeper than " +
                                std::to_string(Engine::OutsideJson::kMaxDepth) + " levels");
        return nullptr;
    }
    // With exceptions off, text that is not JSON gives a discarded value instead of a throw, which
    // the next test turns into null.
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

namespace {

// The new container shares the generic one's index, tests and items. Null passes through, since
// the refusal has already been logged.
template <class Kind, class Item>
std::shared_ptr<Kind> Wrap(const std::shared_ptr<GenericConfig<Item>>& generic) {
    return generic ? std::make_shared<Kind>(*generic) : nullptr;
}

}  // namespace

std::shared_ptr<BundleConfig> JSONConfigDeserializer::DeserializeBundleConfig(
    const std::shared_ptr<Engine::OrderedJson>& json) {
    return Wrap<BundleConfig>(DeserializeConfig<BundleConfigItem>(json));
}

std::shared_ptr<CarouselConfig> JSONConfigDeserializer::DeserializeCarouselConfig(
    const std::shared_ptr<Engine::OrderedJson>& json) {
    return Wrap<CarouselConfig>(DeserializeConfig<CarouselConfigItem>(json));
}

std::shared_ptr<ContentItemsConfig> JSONConfigDeserializer::DeserializeContentItemsConfig(
    const std::shared_ptr<Engine::OrderedJson>& json) {
    // Returns before the reader, which would log a missing or null document as refused.
    if (!json || json->is_null()) return nullptr;
    return Wrap<ContentItemsConfig>(DeserializeConfig<ContentItemsConfigItem>(json));
}

std::shared_ptr<EventConfig> JSONConfigDeserializer::DeserializeEventConfig(
    const std::shared_ptr<Engine::OrderedJson>& json) {
    const auto generic = DeserializeConfig<EventConfigItem>(json);
    // The refusal is already logged; the copy and the generation below both need a container.
    if (!generic) return nullptr;
    auto config = std::make_shared<EventConfig>(*generic);
    // The entries are shared: their items are generated for the event
    // container too, while its own detailsGenerated stays false.
    generic->GenerateDetails();
    return config;
}

std::shared_ptr<WelcomeEventConfig> JSONConfigDeserializer::DeserializeWelcomeEventConfig(
    const std::shared_ptr<Engine::OrderedJson>& json) {
    return Wrap<WelcomeEventConfig>(DeserializeConfig<WelcomeEventConfigItem>(json));
}

}  // namespace Charadix
