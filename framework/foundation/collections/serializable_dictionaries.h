#pragma once
// Dictionaries whose content travels with a scene or asset through the
// serialiser's lists and arrays.
// - SerializableDict keeps its authored content in two lists and builds the
//   dictionary from them after every load; run-time changes are not saved.
// - SerializableDictionary writes its whole content into two arrays before
//   saving and rebuilds itself from them after loading.
// Both enumerate in insertion order, so the saved order is stable.

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/foundation/collections/dictionary.h"
#include "framework/foundation/collections/pair.h"
#include "framework/foundation/collections/serialization_callbacks.h"

namespace Tavrix {

namespace Detail {
template <class TKey, class TValue, class Dict>
void CopyEntries(Dict& target, const Collections::IDictionary<TKey, TValue>& source) {
    // Taken first, so that copying a dictionary from itself keeps it whole.
    std::vector<Collections::KeyValuePair<TKey, TValue>> entries = Collections::ToVector(source);
    target.Clear();
    for (const auto& entry : entries) target.SetItem(entry.Key, entry.Value);
}

template <class TKey, class TValue, class Dict>
void SortEntriesByKey(Dict& target) {
    std::vector<Collections::KeyValuePair<TKey, TValue>> entries(target.Entries().begin(),
                                                                 target.Entries().end());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.Key < b.Key; });
    Collections::Dictionary<TKey, TValue> sorted;
    for (const auto& entry : entries) sorted.SetItem(entry.Key, entry.Value);
    target.CopyFrom(sorted);
}
}  // namespace Detail

template <class TKey, class TValue>
class SerializableDict : public Collections::Dictionary<TKey, TValue>,
                         public ISerializationCallbackReceiver {
  public:
    // The authored content, filled by the serialiser; none for an object
    // made by code.
    std::optional<std::vector<TKey>> keys;
    std::optional<std::vector<TValue>> values;

    SerializableDict() = default;

    // The lists are saved as they stand.
    void OnBeforeSerialize() override {}

    // Pairs that cannot be added (repeated or null key) are skipped, so for
    // a repeated key the first one wins; the longer list's surplus is
    // ignored. The lists stay as they are.
    void OnAfterDeserialize() override {
        if (!keys || !values) return;
        this->Clear();
        const std::size_t n = std::min(keys->size(), values->size());
        for (std::size_t i = 0; i < n; ++i) {
            const TKey& key = (*keys)[i];
            if (Collections::IsNullValue(key) || this->ContainsKey(key)) continue;
            this->Add(key, (*values)[i]);
        }
    }

    void CopyFrom(const Collections::IDictionary<TKey, TValue>& dict) {
        Detail::CopyEntries(*this, dict);
    }
    void SortByKeysAscending() { Detail::SortEntriesByKey<TKey, TValue>(*this); }

    void ClearSerializedData() {
        if (keys) keys->clear();
        if (values) values->clear();
        this->Clear();
    }
};

namespace Serialization {

template <class TKey, class TValue>
class SerializableDictionary : public Collections::Dictionary<TKey, TValue>,
                               public ISerializationCallbackReceiver {
  public:
    // The saved content, present from a save until the next load uses it.
    std::optional<std::vector<TKey>> m_keys;
    std::optional<std::vector<TValue>> m_values;

    SerializableDictionary() = default;
    explicit SerializableDictionary(const Collections::IDictionary<TKey, TValue>& dict)
        : Collections::Dictionary<TKey, TValue>(dict.Count()) {
        for (const auto& entry : dict) this->SetItem(entry.Key, entry.Value);
    }

    void CopyFrom(const Collections::IDictionary<TKey, TValue>& dict) {
        Detail::CopyEntries(*this, dict);
    }
    void SortByKeysAscending() { Detail::SortEntriesByKey<TKey, TValue>(*this); }

    void OnBeforeSerialize() override {
        m_keys.emplace();
        m_values.emplace();
        m_keys->reserve(static_cast<std::size_t>(this->Count()));
        m_values->reserve(static_cast<std::size_t>(this->Count()));
        for (const auto& entry : this->Entries()) {
            m_keys->push_back(entry.Key);
            m_values->push_back(entry.Value);
        }
    }

    // Arrays missing or of different lengths: nothing happens. Otherwise
    // the content is rebuilt (for a repeated key the last one wins) and the
    // arrays are released. A null key raises ArgumentNullException; the
    // entries before it remain and the arrays stay.
    void OnAfterDeserialize() override {
        if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
        this->Clear();
        for (std::size_t i = 0; i < m_keys->size(); ++i)
            this->SetItem((*m_keys)[i], (*m_values)[i]);
        m_keys.reset();
        m_values.reset();
    }
};

}  // namespace Serialization
}  // namespace Tavrix
