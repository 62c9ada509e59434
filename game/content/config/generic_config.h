/*
 * Turns index entries into items and filters them by validity. The lookups all go through
 * GenerateDetails for one entry, which takes the named item itself or builds a copy with
 * overrides, and stores such a copy in the entry. A failed attempt is not stored, so it is tried
 * again at the next call. Copies of a container share the maps and the entries by pointer, but
 * each has its own detailsGenerated flag and allDetails list. The tables must be in place before
 * items are asked for.
 */
#pragma once
// The container of one remote configuration file: its index of sections
// (ordered entries naming the item to show, with fallback alternates), its
// A/B tests and its named items. Items of entries are generated on demand
// and kept with the entry, so an item object stays the same for the life of
// the container while its validity is asked afresh each time.

#include <memory>
#include <nlohmann/ordered_map.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/net/json/ordered_json_fwd.h"
#include "engine/system/datetime.h"
#include "game/content/config/config_item.h"

namespace Charadix {

// A value of the wrong kind where the file format asks for an object or an
// array, or a name given twice in one map: the whole document is refused.
class ConfigDocumentException : public Engine::FormatException {
  public:
    using Engine::FormatException::FormatException;
};

// One index entry. Containers hold it by shared pointer, so the item stored in it is common to all
// containers sharing the index.
template <class T>
class IndexItem {
  public:
    using Ptr = std::shared_ptr<IndexItem<T>>;

    IndexItem() = default;
    // Read from the document (json_config_deserializer.h, with the reading).
    explicit IndexItem(const Engine::OrderedJson& json);

    // Taken from "id" or "name"; if an entry has both, the later one in the document wins.
    std::optional<std::string> name;
    // Selects how the name is resolved: "static" looks among the items, "abtest" among the tests.
    // Any other type, or none, gives no item.
    std::optional<std::string> type;
    // Tried in order when the entry's own item is not valid. An alternate's own alternates are not
    // followed.
    std::vector<Ptr> alternates;
    std::vector<Ptr> slots;
    // Set only when GenerateDetails builds a copy; an item used directly from the items table is
    // not stored here.
    std::shared_ptr<T> item;
};

template <class T>
class GenericConfig {
  public:
    using ItemPtr = std::shared_ptr<T>;
    using Entry = IndexItem<T>;
    using EntryPtr = typename Entry::Ptr;
    using Section = std::vector<EntryPtr>;
    using Index = nlohmann::ordered_map<std::string, Section>;
    using AbTests = nlohmann::ordered_map<std::string, std::shared_ptr<ABTestItem>>;
    using Items = nlohmann::ordered_map<std::string, ItemPtr>;

    // The index stays null until a document supplies one, so the methods test it before use.
    GenericConfig() : abtests(std::make_shared<AbTests>()), items(std::make_shared<Items>()) {}
    // Shares the other's index, tests and items.
    GenericConfig(const GenericConfig& other)
        : index(other.index), abtests(other.abtests), items(other.items) {}
    GenericConfig& operator=(const GenericConfig&) = delete;
    virtual ~GenericConfig() = default;

    // Replaces the whole table. Copies already stored in entries stay as they were built.
    void RegisterDetails(std::shared_ptr<Items> details) { items = std::move(details); }

    void GenerateDetails() {
        // Set even without an index, so a container with no sections counts as generated and
        // GetDetails does not log. Alternates are not generated here but when first needed.
        detailsGenerated = true;
        if (!index) return;
        for (auto& [sectionName, section] : *index)
            for (const auto& entry : section) GenerateDetails(entry);
    }

    virtual ItemPtr GenerateDetails(const EntryPtr& indexItem) {
        if (!indexItem) return nullptr;
        // A stored copy is returned before anything else is looked at, which keeps the object the
        // same and fixes the variant once chosen.
        if (indexItem->item) return indexItem->item;
        // An entry without "id" or "name" names nothing.
        if (!indexItem->name) return nullptr;
        const std::string name = indexItem->name.value_or(std::string());
        if (indexItem->type == "static") {
            const ItemPtr named = FindItem(name);
            if (!named) return nullptr;
            const std::string copyName = named->CopyItem();
            // The item of the table itself is returned, so two entries with the same name share
            // one object.
            if (copyName.empty()) return named;
            const ItemPtr source = FindItem(copyName);
            if (!source) return nullptr;
            // If the entry names "sale" and that item's CopyItem gives "base", the new item is
            // copied from "base" with the JSON of "sale" as overrides. Both items in the table
            // stay untouched.
            auto copy = std::make_shared<T>();
            copy->Copy(*source, named->GetMetaData().get());
            indexItem->item = copy;
            return copy;
        }
        if (indexItem->type == "abtest") {
            if (!abtests || !indexItem->name) return nullptr;
            const auto test = abtests->find(name);
            if (test == abtests->end()) return nullptr;
            std::string itemName;
            // The test supplies both the item's name, through the reference, and the overrides for
            // it. An empty name means there is no item to show.
            const Engine::OrderedJson* overrides = test->second->GetVariant(itemName);
            const ItemPtr named = itemName.empty() ? nullptr : FindItem(itemName);
            if (!named) return nullptr;
            auto copy = std::make_shared<T>();
            copy->Copy(*named, overrides);
            indexItem->item = copy;
            return copy;
        }
        return nullptr;
    }

    // Validity is not asked, and alternates are not searched. With no section given, the first
    // entry with this id in index order decides, even if it resolves to null. The log line about
    // missing generation does not stop the lookup.
    ItemPtr GetDetails(std::string_view configId, std::string_view section = {}) {
        if (!detailsGenerated)
            Engine::Debug::LogError("Bundle details have not yet been generated!");
        if (!index) return nullptr;
        const auto findIn = [&](const Section& entries) -> EntryPtr {
            for (const auto& entry : entries)
                if (entry && entry->name && *entry->name == configId) return entry;
            return nullptr;
        };
        if (section.empty()) {
            for (auto& [sectionName, entries] : *index)
                if (const EntryPtr entry = findIn(entries)) return GenerateDetails(entry);
            return nullptr;
        }
        const auto it = index->find(std::string(section));
        if (it == index->end()) return nullptr;
        const EntryPtr entry = findIn(it->second);
        return entry ? GenerateDetails(entry) : nullptr;
    }

    ItemPtr GenerateActiveDetails(const EntryPtr& indexItem) {
        const ItemPtr item = GenerateDetails(indexItem);
        // Alternates replace an item that is not valid, not one that cannot be generated. If the
        // item has ended, the first alternate is invalid and the second valid, the second is
        // returned.
        if (!item) return nullptr;
        if (item->IsValid()) return item;
        for (const auto& alternate : indexItem->alternates) {
            const ItemPtr alt = GenerateDetails(alternate);
            if (alt && alt->IsValid()) return alt;
        }
        return nullptr;
    }

    // Null for an unknown section; every section's active items for an
    // empty one.
    std::shared_ptr<std::vector<ItemPtr>> GetActiveDetails(std::string_view section) {
        if (!section.empty()) {
            const auto it = index ? index->find(std::string(section)) : typename Index::iterator();
            // Without an index the iterator is only a placeholder, so the null test must come
            // before the comparison.
            if (!index || it == index->end()) {
                Engine::Debug::LogError("no such section as " + std::string(section) + " in " +
                                        Engine::ShortTypeName(typeid(*this)));
                return nullptr;
            }
            return std::make_shared<std::vector<ItemPtr>>(GetActiveDetails(it->second));
        }
        // Sections are joined in index order and duplicates stay: an item active in two sections
        // appears twice.
        auto all = std::make_shared<std::vector<ItemPtr>>();
        if (index)
            for (auto& [name, entries] : *index) {
                auto active = GetActiveDetails(entries);
                all->insert(all->end(), active.begin(), active.end());
            }
        return all;
    }

    std::vector<ItemPtr> GetActiveDetails(const Section& entries) {
        std::vector<ItemPtr> result;
        for (const auto& entry : entries) {
            if (!entry) continue;
            if (ItemPtr item = GenerateActiveDetails(entry)) result.push_back(std::move(item));
        }
        return result;
    }

    // Unlike GetActiveDetails for all sections, this gives valid alternates beside their main
    // item: a valid M with a valid alternate A gives M and A here, but only M there.
    std::vector<ItemPtr> GetAllActiveDetails() {
        std::vector<ItemPtr> result;
        for (const auto& item : GetAllDetailsWithAlternates())
            if (item->IsValid()) result.push_back(item);
        return result;
    }

    // The same list object every time once it is not empty.
    const std::vector<ItemPtr>& GetAllDetailsWithAlternates() {
        // Being non-empty marks the list as built, so later changes to the index do not show in
        // it, while an empty result is worked out again at each call.
        if (!allDetails.empty() || !index) return allDetails;
        for (auto& [name, entries] : *index)
            for (const auto& entry : entries) {
                if (!entry) continue;
                ItemPtr item = GenerateDetails(entry);
                if (!item) continue;
                allDetails.push_back(std::move(item));
                for (const auto& alternate : entry->alternates)
                    if (ItemPtr alt = GenerateDetails(alternate))
                        allDetails.push_back(std::move(alt));
            }
        return allDetails;
    }

    std::vector<ItemPtr> GetValidAlternates(const EntryPtr& indexItem) {
        std::vector<ItemPtr> result;
        if (!indexItem) return result;
        for (const auto& alternate : indexItem->alternates) {
            ItemPtr alt = GenerateDetails(alternate);
            if (alt && alt->IsValid()) result.push_back(std::move(alt));
        }
        return result;
    }

    // Items switched on (the raw switch, no first-launch rule) and not past
    // their end; future ones included.
    std::vector<ItemPtr> GetAllNotOutdatedItems() {
        std::vector<ItemPtr> result;
        if (!index) return result;
        // One moment is used for the whole pass, so all items are measured against the same time.
        const Engine::DateTime now = Engine::DateTime::Now();
        const auto take = [&](const EntryPtr& entry) {
            ItemPtr item = GenerateDetails(entry);
            if (item && item->active() && !item->IsOutdated(now)) result.push_back(std::move(item));
        };
        for (auto& [name, entries] : *index)
            for (const auto& entry : entries) {
                if (!entry) continue;
                take(entry);
                for (const auto& alternate : entry->alternates) take(alternate);
            }
        return result;
    }

    std::shared_ptr<Index> index;
    std::shared_ptr<AbTests> abtests;
    std::shared_ptr<Items> items;
    bool detailsGenerated = false;
    std::vector<ItemPtr> allDetails;

  private:
    ItemPtr FindItem(const std::string& name) const {
        if (!items) return nullptr;
        const auto it = items->find(name);
        return it == items->end() ? nullptr : it->second;
    }
};

}  // namespace Charadix
