/*
 * Answers which decks a computed section may take in, from a JSON object with two switches and a
 * list of exclusions. The switches are read on each call, while the list is built on first use and
 * kept, which is why excludedDecks and IsExcluded are not const.
 */
#include "game/content/config/decks_computation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "game/content/config/config_keys.h"

namespace Charadix {

DecksComputation::DecksComputation(std::shared_ptr<const Engine::OrderedJson> metaData_)
    : metaData(std::move(metaData_)) {}

bool DecksComputation::Flag(const char* key) const {
    if (!metaData || !metaData->is_object()) return true;
    const auto it = metaData->find(key);
    if (it == metaData->end()) return true;
    // A value that is not a boolean counts as false, although a missing key counts as true:
    // {"free-decks": 1} switches free decks off.
    return it->is_boolean() && it->get<bool>();
}

bool DecksComputation::freeDecks() const {
    return Flag(configKeys::freeDecks);
}

bool DecksComputation::paidDecks() const {
    return Flag(configKeys::paidDecks);
}

const DecksComputation::IdList& DecksComputation::excludedDecks() {
    if (excludedDecks_) return *excludedDecks_;
    // Filled before the checks, so every early return leaves an empty list behind and the warning
    // below is logged once per object.
    excludedDecks_.emplace();
    if (!metaData || !metaData->is_object()) return *excludedDecks_;
    const auto it = metaData->find(configKeys::excludedDecks);
    if (it == metaData->end()) return *excludedDecks_;
    if (!it->is_array()) {
        Engine::Debug::LogWarning(
            "Decks computation: \"excluded-decks\" is not a list; its default is used");
        return *excludedDecks_;
    }
    // An element that is not a text becomes an empty optional, which keeps its place in the list
    // but never equals a deck id.
    for (const auto& element : *it)
        excludedDecks_->push_back(element.is_string() ? std::optional(element.get<std::string>())
                                                      : std::nullopt);
    return *excludedDecks_;
}

bool DecksComputation::IsExcluded(const std::string& shortId) {
    const IdList& excluded = excludedDecks();
    return std::find(excluded.begin(), excluded.end(), std::optional(shortId)) != excluded.end();
}

}  // namespace Charadix
