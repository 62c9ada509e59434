/*
 * Checks the ground rules under the collection types: conversion by run-time type, the typed and
 * untyped faces of a list, and insertion order and key checks in a dictionary. The tests build
 * their own containers and share only the small types at the top, which give conversions something
 * to accept or refuse. Refused conversions and changes made during enumeration must surface as
 * exceptions.
 */
#include "framework/foundation/collections/collection_contracts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/collections/dictionary.h"
#include "framework/foundation/collections/list.h"

namespace {

using namespace Tavrix::Collections;

struct Base {
    // The virtual destructor makes the type polymorphic, which a checked cast from Base to Derived
    // needs.
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

struct Record : Engine::ValueObject {
    explicit Record(int v) : value(v) {}
    std::string ToString() const override { return std::to_string(value); }
    int value;
};

TEST(RuntimeCast, ConvertsByRunTimeType) {
    std::shared_ptr<Base> derived = std::make_shared<Derived>();
    std::shared_ptr<Base> other = std::make_shared<Other>();
    EXPECT_TRUE((IsInstanceOf<std::shared_ptr<Derived>>(derived)));
    EXPECT_FALSE((IsInstanceOf<std::shared_ptr<Derived>>(other)));
    // Null counts as an instance of nothing, yet casting it succeeds and gives null.
    EXPECT_FALSE((IsInstanceOf<std::shared_ptr<Derived>>(std::shared_ptr<Base>())));
    EXPECT_EQ((CastTo<std::shared_ptr<Derived>>(std::shared_ptr<Base>())), nullptr);
    EXPECT_EQ((CastTo<std::shared_ptr<Derived>>(derived)).get(), derived.get());
    EXPECT_THROW((CastTo<std::shared_ptr<Derived>>(other)), Engine::InvalidCastException);

    EXPECT_EQ((CastTo<std::string>(Engine::Value("x"))), "x");
    EXPECT_THROW((CastTo<std::string>(Engine::Value(1))), Engine::InvalidCastException);
    EXPECT_FALSE((IsInstanceOf<std::string>(Engine::Value())));
    auto record = std::make_shared<Record>(4);
    Engine::Value boxed = CastTo<Engine::Value>(record);
    // Boxing keeps the object itself, so the same pointer comes back out.
    EXPECT_EQ((CastTo<std::shared_ptr<Record>>(boxed)), record);
    EXPECT_EQ((CastTo<std::shared_ptr<Record>>(Engine::Value())), nullptr);
}

TEST(List, ListContractAndRangeFor) {
    List<int> list{3, 1};
    list.Insert(1, 2);
    list.Add(4);
    std::vector<int> seen;
    for (int v : list) seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 4}));
    // Remove takes a value, not an index: {3, 2, 1, 4} becomes {3, 2, 4}, which puts 4 at index 2
    // and makes index 3 invalid.
    EXPECT_TRUE(list.Remove(1));
    EXPECT_EQ(list.IndexOf(4), 2);
    EXPECT_THROW(list.Item(3), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(
        for (int v
             : list) {
            // The list grows while the loop stands on its first element, and the loop must raise
            // instead of running on over the changed list.
            if (v == 3) list.Add(9);
        },
        Engine::InvalidOperationException);
}

TEST(List, UntypedContractConvertsOnTheWayIn) {
    List<std::string> list{"a"};
    IUntypedList& untyped = list;
    EXPECT_EQ(untyped.AddValue("b"), 1);
    EXPECT_THROW(untyped.AddValue(3), Engine::InvalidCastException);
    EXPECT_EQ(untyped.Count(), 2);
    EXPECT_FALSE(untyped.ContainsValue(3));  // not a string: simply absent
    EXPECT_EQ(untyped.IndexOfValue("b"), 1);
    EXPECT_EQ(untyped.ValueAt(0), Engine::Value("a"));
    Engine::ValueList out(3);
    // Copying starts at slot 1, so slot 0 keeps its empty Value.
    untyped.CopyToValues(&out, 1);
    EXPECT_EQ(out, (Engine::ValueList{Engine::Value(), "a", "b"}));
}

TEST(Dictionary, KeepsInsertionOrderAndRefusesNullKeys) {
    Dictionary<std::string, int> d;
    d.Add("b", 1);
    d.Add("a", 2);
    d.SetItem("b", 3);  // replacing keeps the place
    d.Add("c", 4);
    d.Remove("a");
    // Removal gave up the old place, so "a" returns behind "c".
    d.Add("a", 5);
    EXPECT_EQ(ToVector(*d.Keys()), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(ToVector(*d.Values()), (std::vector<int>{3, 4, 5}));
    try {
        d.Add("b", 0);
        ADD_FAILURE();
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.message(), "An item with the same key has already been added.");
    }
    EXPECT_THROW(d.Keys()->Add("z"), Engine::NotSupportedException);
    EXPECT_THROW(
        for (const auto& entry
             : d) {
            if (entry.Key == "b") d.SetItem("new", 1);
        },
        Engine::InvalidOperationException);

    Dictionary<std::shared_ptr<int>, int> byPointer;
    EXPECT_THROW(byPointer.Add(nullptr, 1), Engine::ArgumentNullException);
    // Looking up a null key is a plain no, while adding one throws.
    EXPECT_FALSE(byPointer.Contains({nullptr, 1}));
}

}  // namespace
