#pragma once
// Reads one remote configuration document (an "index" of sections,
// "abtests", and "items" or "bundles") into a container. A document with a
// value of the wrong kind where the format wants an object or an array, or a
// name given twice in one of its maps, is refused as a whole: the problem is
// logged and the result is null, so the caller reports a failed load (or
// falls back to its cache) instead of showing half a file.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "game/content/config/generic_config.h"

namespace Charadix {

class BundleConfig;
class CarouselConfig;
class ContentItemsConfig;
class EventConfig;
class WelcomeEventConfig;

namespace ConfigReading {
inline std::string EntryText(const std::string& key, const Engine::OrderedJson& value) {
    if (!value.is_string())
        throw ConfigDocumentException("\"" + key + "\" of an entry is not a text");
    return value.get<std::string>();
}
}  // namespace ConfigReading

template <class T>
IndexItem<T>::IndexItem(const Engine::OrderedJson& json) {
    if (!json.is_object())
        throw ConfigDocumentException("an index entry is not an object: " + json.dump());
    for (const auto& [key, value] : json.items()) {
        if (key == "id" || key == "name") {
            name = ConfigReading::EntryText(key, value);
        } else if (key == "type") {
            type = ConfigReading::EntryText(key, value);
        } else if (key == "alternates" || key == "slots") {
            if (!value.is_array())
                throw ConfigDocumentException("\"" + key + "\" of an entry is not an array");
            auto& list = key == "slots" ? slots : alternates;
            for (const auto& element : value) list.push_back(std::make_shared<IndexItem>(element));
        }
    }
}

class JSONConfigDeserializer {
  public:
    // Parses configuration text, refusing a section, test or item name given
    // twice (the JSON reader would silently keep the last). Null, with the
    // problem logged, for text that does not read.
    static std::shared_ptr<Engine::OrderedJson> ParseDocument(std::string_view text);

    template <class T>
    static std::shared_ptr<GenericConfig<T>> DeserializeConfig(
        const std::shared_ptr<Engine::OrderedJson>& json) {
        try {
            return Read<T>(json);
        } catch (const Engine::Exception& error) {
            Engine::Debug::LogError("Configuration document refused: " + error.message());
        } catch (const nlohmann::json::exception& error) {
            Engine::Debug::LogError(std::string("Configuration document refused: ") + error.what());
        }
        return nullptr;
    }

    // The kind containers over the generic one; null when the document is
    // refused. The special-event reader also generates every entry's item
    // at once.
    static std::shared_ptr<BundleConfig> DeserializeBundleConfig(
        const std::shared_ptr<Engine::OrderedJson>& json);
    static std::shared_ptr<CarouselConfig> DeserializeCarouselConfig(
        const std::shared_ptr<Engine::OrderedJson>& json);
    // Null at once for no document.
    static std::shared_ptr<ContentItemsConfig> DeserializeContentItemsConfig(
        const std::shared_ptr<Engine::OrderedJson>& json);
    static std::shared_ptr<EventConfig> DeserializeEventConfig(
        const std::shared_ptr<Engine::OrderedJson>& json);
    static std::shared_ptr<WelcomeEventConfig> DeserializeWelcomeEventConfig(
        const std::shared_ptr<Engine::OrderedJson>& json);

  private:
    template <class T>
    static std::shared_ptr<GenericConfig<T>> Read(
        const std::shared_ptr<Engine::OrderedJson>& json) {
        using Config = GenericConfig<T>;
        if (!json || !json->is_object())
            throw ConfigDocumentException("the document is not an object");
        auto config = std::make_shared<Config>();
        for (auto& [key, value] : json->items()) {
            if (key == "index") {
                RequireObject(key, value);
                auto index = std::make_shared<typename Config::Index>();
                for (const auto& [sectionName, entries] : value.items()) {
                    if (!entries.is_array())
                        throw ConfigDocumentException("section \"" + sectionName +
                                                      "\" is not an array");
                    typename Config::Section section;
                    for (const auto& entry : entries)
                        section.push_back(std::make_shared<IndexItem<T>>(entry));
                    if (!index->emplace(sectionName, std::move(section)).second)
                        throw ConfigDocumentException("section \"" + sectionName +
                                                      "\" given twice");
                }
                config->index = std::move(index);
            } else if (key == "abtests") {
                RequireObject(key, value);
                auto tests = std::make_shared<typename Config::AbTests>();
                for (auto& [testName, test] : value.items()) {
                    RequireObject(testName, test);
                    const auto resource = test.find("beckon-resource-uid");
                    const auto values = test.find("values");
                    if (resource == test.end() || values == test.end()) continue;
                    if (!resource->is_string())
                        throw ConfigDocumentException("the resource of test \"" + testName +
                                                      "\" is not a text");
                    RequireObject(testName + "\" \"values", *values);
                    auto item = std::make_shared<ABTestItem>(
                        resource->template get<std::string>(),
                        std::shared_ptr<Engine::OrderedJson>(json, &*values));
                    if (!tests->emplace(testName, std::move(item)).second)
                        throw ConfigDocumentException("test \"" + testName + "\" given twice");
                }
                config->abtests = std::move(tests);
            } else if (key == "items" || key == "bundles") {
                RequireObject(key, value);
                auto items = std::make_shared<typename Config::Items>();
                for (auto& [itemName, itemJson] : value.items()) {
                    if (!itemJson.is_object())
                        throw ConfigDocumentException("item \"" + itemName + "\" is not an object");
                    auto item = std::make_shared<T>();
                    // Shares the document: the item's object lives as long as the item.
                    item->Set(itemName, std::shared_ptr<Engine::OrderedJson>(json, &itemJson));
                    if (!items->emplace(itemName, std::move(item)).second)
                        throw ConfigDocumentException("item \"" + itemName + "\" given twice");
                }
                config->RegisterDetails(std::move(items));
            } else {
                Engine::Debug::LogError("Unknown element " + key + " at root level");
            }
        }
        return config;
    }

    static void RequireObject(const std::string& key, const Engine::OrderedJson& value) {
        if (!value.is_object()) throw ConfigDocumentException("\"" + key + "\" is not an object");
    }
};

}  // namespace Charadix
