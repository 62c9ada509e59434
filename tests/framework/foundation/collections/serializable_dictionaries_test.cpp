#include "framework/foundation/collections/serializable_dictionaries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/collections/dictionary_string_string.h"

namespace {

using Tavrix::DictionaryStringString;
using Tavrix::SerializableDict;
using Tavrix::Collections::Dictionary;
using Tavrix::Collections::KeyValuePair;
using Tavrix::Serialization::SerializableDictionary;
using Entries = std::vector<KeyValuePair<std::string, int>>;

template <class D>
Entries EntriesOf(const D& d) {
    return Tavrix::Collections::ToVector(d);
}

TEST(SerializableDict, LoadTakesTheFirstOfARepeatedKey) {
    SerializableDict<std::string, int> d;
    d.keys = std::vector<std::string>{"a", "b", "a"};
    d.values = std::vector<int>{1, 2, 3};
    d.OnAfterDeserialize();
    EXPECT_EQ(EntriesOf(d), (Entries{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(d.keys->size(), 3u);  // the authored lists stay
}

TEST(SerializableDict, LoadIgnoresTheLongerListsSurplusAndRunTimeChangesAreNotSaved) {
    SerializableDict<std::string, int> d;
    d.keys = std::vector<std::string>{"a", "b", "c"};
    d.values = std::vector<int>{1, 2};
    d.OnAfterDeserialize();
    EXPECT_EQ(EntriesOf(d), (Entries{{"a", 1}, {"b", 2}}));
    d.SetItem("z", 9);
    d.OnBeforeSerialize();
    EXPECT_EQ(*d.keys, (std::vector<std::string>{"a", "b", "c"}));

    // Without lists a load keeps the content; ClearSerializedData empties all.
    SerializableDict<std::string, int> code;
    code.SetItem("x", 1);
    code.OnAfterDeserialize();
    EXPECT_EQ(EntriesOf(code), (Entries{{"x", 1}}));
    code.ClearSerializedData();
    EXPECT_EQ(code.Count(), 0);
    d.ClearSerializedData();
    EXPECT_TRUE(d.keys->empty());
    EXPECT_TRUE(d.values->empty());
    EXPECT_EQ(d.Count(), 0);
}

TEST(SerializableDict, NullKeysAreSkipped) {
    SerializableDict<std::shared_ptr<int>, int> d;
    auto k = std::make_shared<int>(1);
    d.keys = std::vector<std::shared_ptr<int>>{nullptr, k};
    d.values = std::vector<int>{1, 2};
    d.OnAfterDeserialize();
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.Item(k), 2);
}

TEST(SerializableDictionary, LoadTakesTheLastOfARepeatedKeyAndReleasesTheArrays) {
    SerializableDictionary<std::string, int> d;
    d.m_keys = std::vector<std::string>{"a", "b", "a"};
    d.m_values = std::vector<int>{1, 2, 3};
    d.OnAfterDeserialize();
    EXPECT_EQ(d.Item("a"), 3);
    EXPECT_EQ(d.Item("b"), 2);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_FALSE(d.m_keys.has_value());
    EXPECT_FALSE(d.m_values.has_value());
}

TEST(SerializableDictionary, MismatchedArraysLeaveEverythingAsItWas) {
    SerializableDictionary<std::string, int> d;
    d.SetItem("kept", 1);
    d.m_keys = std::vector<std::string>{"a", "b"};
    d.m_values = std::vector<int>{1, 2, 3};
    d.OnAfterDeserialize();
    EXPECT_EQ(EntriesOf(d), (Entries{{"kept", 1}}));
    EXPECT_TRUE(d.m_keys.has_value());
    d.m_values.reset();
    d.OnAfterDeserialize();
    EXPECT_EQ(EntriesOf(d), (Entries{{"kept", 1}}));
}

TEST(SerializableDictionary, SaveThenLoadRoundTripsInOrder) {
    Dictionary<std::string, int> source;
    source.SetItem("c", 3);
    source.SetItem("a", 1);
    source.SetItem("b", 2);
    SerializableDictionary<std::string, int> d(source);
    d.OnBeforeSerialize();
    EXPECT_EQ(*d.m_keys, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(*d.m_values, (std::vector<int>{3, 1, 2}));

    d.SortByKeysAscending();
    d.OnBeforeSerialize();
    EXPECT_EQ(*d.m_keys, (std::vector<std::string>{"a", "b", "c"}));

    SerializableDictionary<std::string, int> loaded;
    loaded.m_keys = d.m_keys;
    loaded.m_values = d.m_values;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(EntriesOf(loaded), (Entries{{"a", 1}, {"b", 2}, {"c", 3}}));

    loaded.CopyFrom(loaded);  // copying from itself keeps it whole
    EXPECT_EQ(loaded.Count(), 3);
    loaded.CopyFrom(source);
    EXPECT_EQ(EntriesOf(loaded), (Entries{{"c", 3}, {"a", 1}, {"b", 2}}));
}

TEST(SerializableDictionary, ANullKeyRaisesAndKeepsWhatCameBefore) {
    SerializableDictionary<std::shared_ptr<int>, int> d;
    auto k = std::make_shared<int>(1);
    d.m_keys = std::vector<std::shared_ptr<int>>{k, nullptr};
    d.m_values = std::vector<int>{1, 2};
    try {
        d.OnAfterDeserialize();
        ADD_FAILURE();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "key");
    }
    EXPECT_EQ(d.Count(), 1);
    EXPECT_TRUE(d.m_keys.has_value());
}

TEST(DictionaryStringString, LooksUpExactKeysFirstMatchFirst) {
    DictionaryStringString d;
    EXPECT_TRUE(d.contents.empty());
    d.SetSpecialKeyValue("Key", "upper");
    d.SetSpecialKeyValue("key", "lower");
    EXPECT_EQ(d.contents.size(), 2u);
    EXPECT_EQ(d.GetSpecialKeyValue("Key"), "upper");
    EXPECT_EQ(d.GetSpecialKeyValue("key"), "lower");
    EXPECT_FALSE(d.HasSpecialKey("KEY"));
    EXPECT_EQ(d.GetSpecialKeyValue("KEY"), std::nullopt);

    d.contents.push_back({"key", "second"});
    d.SetSpecialKeyValue("key", "changed");
    EXPECT_EQ(d.contents[1].Value, "changed");
    EXPECT_EQ(d.contents[2].Value, "second");
    d.contents.push_back({});
    EXPECT_TRUE(d.HasSpecialKey(""));  // a default pair has the empty key
}

}  // namespace
