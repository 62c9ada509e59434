/*
 * Runs ValueMap and a plain vector of pairs through the same 20000 random steps and expects them
 * to agree. Each step changes both sides alike, so a difference in a later lookup or in the final
 * walk by position points to the map. Halfway both are cleared and grow again from empty.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/value.h"

namespace {

using Engine::Value;
using Engine::ValueMap;

// The map against a plain insertion-ordered model, through sizes on both
// sides of the point where lookups switch from scanning to the hash table,
// with removals (which shift positions) and reservations mixed in.
TEST(ValueMap, LargeMapsMatchAnOrderedModel) {
    // The fixed seed gives the same steps on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    ValueMap map;
    std::vector<std::pair<Value, Value>> model;
    // Mixes key types in one map: 6 becomes the integer 6, 7 the string "k7".
    auto keyFor = [](int k) {
        return k % 3 == 0 ? Value(std::int64_t{k}) : Value("k" + std::to_string(k));
    };
    auto modelFind = [&](const Value& key) {
        for (std::size_t i = 0; i < model.size(); ++i)
            if (model[i].first == key) return static_cast<std::ptrdiff_t>(i);
        return std::ptrdiff_t{-1};
    };
    for (int step = 0; step < 20000; ++step) {
        // With only 400 keys for 20000 steps, each operation meets both present and absent keys.
        int k = static_cast<int>(rng() % 400);
        Value key = keyFor(k);
        // Reserving ahead must not change what the map holds or finds.
        if (step % 997 == 0) map.Reserve(map.Count() + rng() % 300);
        switch (rng() % 5) {
            case 0:
            case 1: {
                if (step % 2 == 0)
                    map.Set(key, step);
                else
                    map.Set(Value(key), step);  // a key moved in
                // Setting a present key keeps its position; a new one goes to the end.
                auto i = modelFind(key);
                if (i < 0)
                    model.emplace_back(key, step);
                else
                    model[static_cast<std::size_t>(i)].second = step;
                break;
            }
            case 2: {
                bool removed = map.Remove(key);
                auto i = modelFind(key);
                EXPECT_EQ(removed, i >= 0);
                if (i >= 0) model.erase(model.begin() + i);
                break;
            }
            case 3: {
                // Indexing an absent key inserts it with a null value. The model is not yet
                // changed here, so it still tells whether the key was new.
                Value& slot = map[key];
                if (modelFind(key) < 0) {
                    EXPECT_TRUE(slot.IsNull());
                    model.emplace_back(key, Value());
                }
                break;
            }
            default: {
                const Value* found = map.Find(key);
                auto i = modelFind(key);
                // Must stop the test on a mismatch, as a found key with i at -1 would index
                // outside the model.
                ASSERT_EQ(found != nullptr, i >= 0);
                if (found) {
                    EXPECT_EQ(*found, model[static_cast<std::size_t>(i)].second);
                }
                if (i < 0) {
                    EXPECT_NO_THROW(map.Add(key, 1));
                    model.emplace_back(key, 1);
                } else {
                    // The model stays untouched, so the final comparison also shows that a refused
                    // Add changed nothing.
                    EXPECT_THROW(map.Add(key, 1), Engine::ArgumentException);
                }
                break;
            }
        }
        if (step == 10000) {
            map.Clear();
            model.clear();
        }
    }
    ASSERT_EQ(map.Count(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
        // Compares by position, so the order after removals has to match too, then by lookup
        // through At.
        EXPECT_EQ(map.Entries()[i].first, model[i].first);
        EXPECT_EQ(map.Entries()[i].second, model[i].second);
        EXPECT_EQ(map.At(model[i].first), model[i].second);
    }
    // A copy keeps working on its own.
    ValueMap copy = map;
    // "fresh" cannot clash with a key from keyFor, whose strings begin with "k".
    copy.Set("fresh", 1);
    EXPECT_TRUE(copy.ContainsKey("fresh"));
    EXPECT_FALSE(map.ContainsKey("fresh"));
    ASSERT_FALSE(model.empty());
    EXPECT_EQ(copy.At(model.front().first), model.front().second);
}

}  // namespace
