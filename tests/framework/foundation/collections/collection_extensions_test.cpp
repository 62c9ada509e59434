/*
 * Pins down helpers over standard containers, Value lists and maps, and enums, from shuffling and
 * weighted choice to ordered insertion, conversion and lookups with defaults. The shuffle tests
 * seed the shared random generator and compare its state as well as the resulting order, so the
 * number of draws is part of the contract. Since that generator is global state, a seeded
 * comparison has to call InitState right before the code it measures. The other tests use small
 * literal inputs and look closely at empty, null, missing and wrongly typed ones, where the
 * helpers variously throw, return a default or do nothing.
 */
#include "framework/foundation/collections/collection_extensions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/math/random.h"
#include "framework/foundation/collections/dictionary_extensions.h"

namespace Tavrix {
// The values have gaps, so stepping from one member to the next cannot be done by adding one.
enum class Suit { Hearts = 1, Spades = 3, Clubs = 7 };
template <>
struct EnumNames<Suit> {
    // Listed out of numeric order on purpose for the stepping test: by value Hearts is followed by
    // Spades, while in this table it is followed by Clubs.
    static constexpr std::array<std::pair<Suit, std::string_view>, 3> members{
        {{Suit::Spades, "Spades"}, {Suit::Hearts, "Hearts"}, {Suit::Clubs, "Clubs"}}};
};
}  // namespace Tavrix

namespace {

using Engine::Value;
using Tavrix::CollectionExtensions;
using Tavrix::ListExtensions;

// The two-pass rule written out from the draws themselves: each pass takes
// n once and exchanges every i with a draw from [begin, begin + n).
std::vector<int> TwoPassReference(std::vector<int> list, int seed, int begin, int count) {
    // Seeding here makes the result depend on the arguments alone and leaves the shared generator
    // in the state a caller can capture afterwards.
    Engine::Random::InitState(seed);
    for (int pass = 0; pass < 2; ++pass)
        for (int i = begin; i < begin + count; ++i) {
            // The upper bound is exclusive: with begin 1 and count 3, j is 1, 2 or 3, so positions
            // outside the range never move. j may equal i, which leaves the element where it is.
            int j = Engine::Random::Range(begin, begin + count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    return list;
}

TEST(Shuffle, FollowsTheTwoPassRuleWithTheSharedRandom) {
    std::vector<int> base{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int seed : {1, 42, 977}) {
        std::vector<int> expected = TwoPassReference(base, seed, 0, 10);
        // Must be captured before the InitState below overwrites the shared state.
        Engine::Random::State afterReference = Engine::Random::state();
        std::vector<int> list = base;
        Engine::Random::InitState(seed);
        CollectionExtensions::Shuffle(list);
        EXPECT_EQ(list, expected) << seed;
        // Compares the generator as well as the list, so a shuffle of ten elements has to consume
        // the same 20 draws as the reference.
        EXPECT_EQ(Engine::Random::state(), afterReference) << "exactly 2n draws";
    }
    // Not a Fisher-Yates shuffle: an exchange may reach any position, so a
    // given seed reproduces one exact order.
    std::vector<int> a = base, b = base;
    Engine::Random::InitState(5);
    CollectionExtensions::Shuffle(a);
    Engine::Random::InitState(5);
    CollectionExtensions::Shuffle(b);
    EXPECT_EQ(a, b);
}

TEST(Shuffle, SmallListsAndDrawCounts) {
    Engine::Random::InitState(3);
    auto start = Engine::Random::state();
    std::vector<int> empty;
    CollectionExtensions::Shuffle(empty);
    EXPECT_EQ(Engine::Random::state(), start) << "an empty list draws nothing";

    std::vector<int> one{7};
    CollectionExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    auto afterOne = Engine::Random::state();
    // Replays from the same seed what the one-element shuffle consumes: two passes with one draw
    // from [0, 1), which can only give 0 but still advances the generator.
    Engine::Random::InitState(3);
    Engine::Random::Range(0, 1);
    Engine::Random::Range(0, 1);
    EXPECT_EQ(Engine::Random::state(), afterOne) << "one element draws twice";

    std::set<std::vector<int>> seen;
    for (int seed = 0; seed < 40; ++seed) {
        std::vector<int> two{1, 2};
        Engine::Random::InitState(seed);
        CollectionExtensions::Shuffle(two);
        seen.insert(two);
    }
    // Both {1, 2} and {2, 1} must turn up within the forty seeds.
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Shuffle, RangeIsClampedToTheList) {
    std::vector<int> base{10, 11, 12, 13, 14};
    std::vector<int> expected = TwoPassReference(base, 8, 0, 5);
    std::vector<int> list = base;
    Engine::Random::InitState(8);
    // A start of -3 and a count of 100 are cut down to the whole list, so the result equals the
    // reference for begin 0 and count 5.
    CollectionExtensions::ShuffleInRange(list, -3, 100);
    EXPECT_EQ(list, expected);

    std::vector<int> part = base;
    std::vector<int> expectedPart = TwoPassReference(base, 9, 1, 3);
    Engine::Random::InitState(9);
    // The last argument is a count, not an end index: positions 1 to 3 are shuffled, and 10 and 14
    // stay at the ends.
    CollectionExtensions::ShuffleInRange(part, 1, 3);
    EXPECT_EQ(part, expectedPart);
    EXPECT_EQ(part.front(), 10);
    EXPECT_EQ(part.back(), 14);

    Engine::Random::InitState(9);
    auto before = Engine::Random::state();
    std::vector<int> single = base;
    // After clamping only the last element is left. Unlike the one-element list passed to Shuffle,
    // which draws twice, this range draws nothing.
    CollectionExtensions::ShuffleInRange(single, 4, 10);
    EXPECT_EQ(single, base);
    EXPECT_EQ(Engine::Random::state(), before);
}

TEST(Shuffle, OnePassWithAnIRandomAndTheExchangeShuffle) {
    std::vector<int> list{0, 1, 2, 3, 4, 5};
    // Two generators with the same seed: `r` drives the shuffle, while `replay` drives the single
    // pass written out below.
    Tavrix::SimpleRandom r(11), replay(11);
    std::vector<int> expected = list;
    for (int i = 0; i < 6; ++i)
        std::swap(
            expected[static_cast<std::size_t>(i)],
            expected[static_cast<std::size_t>(Tavrix::IRandomExtensions::Range(replay, 0, 6))]);
    CollectionExtensions::Shuffle(list, r);
    EXPECT_EQ(list, expected);
    // Both generators must stand at the same point of their sequence; a draw too many or too few
    // in the shuffle would put them out of step.
    EXPECT_EQ(r.Next(), replay.Next()) << "one pass: n draws";

    // Used in pairs, where a pair names the two positions to exchange. Three elements take three
    // exchanges and so six draws.
    std::vector<int> draws{0, 2, 1, 1, 2, 0};
    std::size_t at = 0;
    std::vector<int> ex{7, 8, 9};
    ListExtensions::Shuffle(&ex, [&](int max) {
        EXPECT_EQ(max, 3);
        return draws[at++];
    });
    EXPECT_EQ(at, 6u);
    // (0,2) -> 9 8 7; (1,1) -> same; (2,0) -> 7 8 9
    EXPECT_EQ(ex, (std::vector<int>{7, 8, 9}));
    // A null list is ignored. The element type is spelled out because nullptr gives nothing to
    // deduce it from.
    ListExtensions::Shuffle<int>(nullptr);
    std::vector<int> own{1, 2, 3, 4};
    ListExtensions::Shuffle(&own);
    // No seed is set for this call, so only the contents are compared; the multiset would notice a
    // lost or doubled element whatever the order.
    EXPECT_EQ(std::multiset<int>(own.begin(), own.end()), (std::multiset<int>{1, 2, 3, 4}));
}

struct Weighted : Tavrix::IProbabilityGetter, Tavrix::IProbabilitySetter {
    explicit Weighted(float w) : weight(w) {}
    float GetProbability() const override { return weight; }
    void SetProbability(float value) override { weight = value; }
    float weight;
};

TEST(Probability, WeightedChoiceAndNormalising) {
    auto a = std::make_shared<Weighted>(0.2f), b = std::make_shared<Weighted>(0.3f),
         c = std::make_shared<Weighted>(0.5f);
    std::vector<std::shared_ptr<Weighted>> list{a, b, c};
    EXPECT_EQ(CollectionExtensions::GetRandomElementWithProbability(list, 0.1f), a);
    // The running totals of the weights are 0.2, 0.5 and 1.0. A roll of exactly 0.2 already
    // belongs to `b`, so the upper bound of a share is exclusive.
    EXPECT_EQ(CollectionExtensions::GetRandomElementWithProbability(list, 0.2f), b);
    EXPECT_EQ(CollectionExtensions::GetRandomElementWithProbability(list, 0.99f), c);
    // A roll beyond the total weight falls to the last element instead of throwing.
    EXPECT_EQ(CollectionExtensions::GetRandomElementWithProbability(list, 1.5f), c);
    std::vector<std::shared_ptr<Weighted>> none;
    EXPECT_THROW(CollectionExtensions::GetRandomElementWithProbability(none, 0.5f),
                 Engine::ArgumentOutOfRangeException);

    std::vector<Weighted> zeros{Weighted(0), Weighted(0)};
    // Weights that add up to zero cannot be scaled to a sum of one: the call returns false and
    // leaves them at 0.
    EXPECT_FALSE(CollectionExtensions::PrepareProbabilityList(zeros));
    EXPECT_EQ(zeros[0].weight, 0.0f);
    std::vector<Weighted> ws{Weighted(1), Weighted(3)};
    EXPECT_TRUE(CollectionExtensions::PrepareProbabilityList(ws));
    // The sum is 4, so 1 and 3 become 0.25 and 0.75. Both are exact in binary, which is why plain
    // equality works here.
    EXPECT_EQ(ws[0].weight, 0.25f);
    EXPECT_EQ(ws[1].weight, 0.75f);
}

TEST(Ordering, SortedInsertStableSortAndGroupSpreading) {
    auto cmp = [](int x, int y) { return x < y ? -1 : (x > y ? 1 : 0); };
    std::vector<int> sorted{1, 3, 5};
    CollectionExtensions::InsertAndKeepOrder(sorted, 4, cmp);
    EXPECT_EQ(sorted, (std::vector<int>{1, 3, 4, 5}));
    CollectionExtensions::InsertAndKeepOrder(sorted, 0, cmp);
    CollectionExtensions::InsertAndKeepOrder(sorted, 9, cmp);
    // A value that is already present is inserted again beside its equal, not dropped.
    CollectionExtensions::InsertAndKeepOrder(sorted, 3, cmp);
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 3, 3, 4, 5, 9}));

    using P = std::pair<int, char>;
    auto byFirst = [](const P& x, const P& y) { return x.first - y.first; };
    std::vector<P> already{{1, 'a'}, {2, 'b'}};
    // The result tells whether the list had to be reordered, so sorted input gives false.
    EXPECT_FALSE(CollectionExtensions::StableSort(already, byFirst));
    // The letters record the original order among equal numbers: after sorting, 'b' must still
    // precede 'd' and 'a' must precede 'c'.
    std::vector<P> mixed{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
    EXPECT_TRUE(CollectionExtensions::StableSort(mixed, byFirst));
    EXPECT_EQ(mixed, (std::vector<P>{{1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}}));

    std::set<std::vector<char>> outcomes;
    for (int seed = 0; seed < 30; ++seed) {
        Engine::Random::InitState(seed);
        std::vector<char> groups{'a', 'b', 'a', 'a'};
        CollectionExtensions::BreakIdenticalElementsGrups(groups,
                                                          [](char x, char y) { return x - y; });
        outcomes.insert(groups);
    }
    // Over thirty seeds the 'b' is found in first or second place, never in third or fourth, and
    // both outcomes must occur for the sets to match.
    EXPECT_EQ(outcomes, (std::set<std::vector<char>>{{'a', 'b', 'a', 'a'}, {'b', 'a', 'a', 'a'}}));
    std::vector<char> two{'b', 'a'};
    // No equal neighbours here, so the list stays as it is; the comparer is used to find equals,
    // not to sort.
    CollectionExtensions::BreakIdenticalElementsGrups(two, [](char x, char y) { return x - y; });
    EXPECT_EQ(two, (std::vector<char>{'b', 'a'}));
}

TEST(Ends, StackAndQueueOperations) {
    std::vector<std::shared_ptr<int>> empty;
    // On an empty list Pop gives a default value, here a null pointer, while PopFirst and PopLast
    // below throw.
    EXPECT_EQ(CollectionExtensions::Pop(empty), nullptr);
    // Non-null at first, so the check after TryPop shows that a failed pop resets the output.
    std::shared_ptr<int> out = std::make_shared<int>(1);
    EXPECT_FALSE(CollectionExtensions::TryPop(empty, out));
    EXPECT_EQ(out, nullptr);
    std::vector<int> none;
    EXPECT_THROW(ListExtensions::PopFirst(none), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(ListExtensions::PopLast(none), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(CollectionExtensions::First(none), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(CollectionExtensions::Last(none), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(CollectionExtensions::RemoveFirst(none), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(CollectionExtensions::RemoveLast(none), Engine::ArgumentOutOfRangeException);

    std::vector<int> list;
    CollectionExtensions::Push(list, 1);
    CollectionExtensions::Push(list, 2);
    CollectionExtensions::Push(list, 3);
    EXPECT_EQ(CollectionExtensions::First(list), 1);
    EXPECT_EQ(CollectionExtensions::Last(list), 3);
    EXPECT_EQ(ListExtensions::PopFirst(list), 1);
    // Pop takes from the end: after PopFirst removed 1 and this removes 3, only 2 is left for
    // TryPop.
    EXPECT_EQ(CollectionExtensions::Pop(list), 3);
    int v = 0;
    EXPECT_TRUE(CollectionExtensions::TryPop(list, v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(list.empty());
}

TEST(Combine, CopyExtendSubtractAndEquality) {
    std::vector<int> three{1, 2, 3};
    // Source and target are the same vector. The helper must add the three original elements once,
    // neither chasing its own growing end nor reading storage that the growth has moved.
    CollectionExtensions::Extend(three, three);
    EXPECT_EQ(three, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    std::set<int> target{1};
    CollectionExtensions::Extend(target, std::vector<int>{2, 3});
    EXPECT_EQ(target, (std::set<int>{1, 2, 3}));

    std::vector<int> many{1, 2, 2, 3, 2};
    // One occurrence is removed for each element listed: of the three 2s the first two go and the
    // last stays. The 9 has no match and is passed over.
    CollectionExtensions::Subtract(many, std::vector<int>{2, 2, 9});
    EXPECT_EQ(many, (std::vector<int>{1, 3, 2}));
    std::vector<int> dest{0};
    // Appends to the destination, so the 0 already there stays in front.
    CollectionExtensions::CopyTo(std::set<int>{5, 6}, dest);
    EXPECT_EQ(dest, (std::vector<int>{0, 5, 6}));

    Engine::ValueList untyped{1, "a"};
    EXPECT_FALSE(CollectionExtensions::AddUnique(untyped, Value("a")));
    EXPECT_TRUE(CollectionExtensions::AddUnique(untyped, Value(2)));
    EXPECT_EQ(untyped.size(), 3u);

    auto shared = std::make_shared<int>(4);
    std::vector<std::shared_ptr<int>> ptrs{shared};
    auto copy = CollectionExtensions::Copy(ptrs);
    EXPECT_EQ(copy[0], shared) << "elements are shared";

    std::map<std::string, int> m1{{"a", 1}, {"b", 2}}, m2{{"b", 2}, {"a", 1}},
        m3{{"a", 1}, {"b", 3}};
    using M = std::map<std::string, int>;
    EXPECT_TRUE(CollectionExtensions::Equals<M>(nullptr, nullptr));
    M empty;
    // Null equals null but differs from an empty map.
    EXPECT_FALSE(CollectionExtensions::Equals<M>(nullptr, &empty));
    EXPECT_TRUE(CollectionExtensions::Equals(&m1, &m2));
    EXPECT_FALSE(CollectionExtensions::Equals(&m1, &m3));
    // This comparer calls any two values equal, so 2 and 3 under "b" no longer make the maps
    // differ.
    EXPECT_TRUE(CollectionExtensions::Equals(&m1, &m3, [](int, int) { return 0; }));
    EXPECT_EQ(CollectionExtensions::GetAnyPair(m1), (std::pair<std::string, int>{"a", 1}));
    // An empty map gives a value-initialised pair instead of throwing.
    EXPECT_EQ(CollectionExtensions::GetAnyPair(empty), (std::pair<std::string, int>{"", 0}));
    EXPECT_EQ(CollectionExtensions::Copy(m1), m1);
}

TEST(Conversions, TypedSelectionsOfUntypedLists) {
    Engine::ValueList mixed{1, "two", Value(), 3, 4.0};
    // Selects by stored type and does not convert: the text, the empty Value and even 4.0 are left
    // out.
    EXPECT_EQ(CollectionExtensions::TryConvertToList<int>(mixed), (std::vector<int>{1, 3}));
    // Keeps the positions instead of filtering: five elements in, five out, with nullopt where an
    // element is not a string.
    auto cast = ListExtensions::CastList<std::string>(&mixed);
    ASSERT_TRUE(cast.has_value());
    ASSERT_EQ(cast->size(), 5u);
    EXPECT_EQ((*cast)[1], std::optional<std::string>("two"));
    EXPECT_EQ((*cast)[0], std::nullopt);
    // A null list gives no result at all, which a caller can tell apart from an empty list.
    EXPECT_FALSE(ListExtensions::CastList<int>(nullptr).has_value());
    auto asValues = CollectionExtensions::ConvertToArrayList(std::vector<int>{5, 6});
    EXPECT_EQ(asValues, (Engine::ValueList{5, 6}));
}

TEST(ListHelpers, SwapsMovesFillsAndCapacity) {
    std::vector<int> l{1, 2, 3, 4};
    // Rotates by one: the last element comes round to the front, and MoveBackward undoes it.
    ListExtensions::MoveForward(l);
    EXPECT_EQ(l, (std::vector<int>{4, 1, 2, 3}));
    ListExtensions::MoveBackward(l);
    EXPECT_EQ(l, (std::vector<int>{1, 2, 3, 4}));
    CollectionExtensions::Swap(l, 0, 3);
    ListExtensions::Swap(l, 1, 2);
    EXPECT_EQ(l, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_THROW(CollectionExtensions::Swap(l, 0, 4), Engine::ArgumentOutOfRangeException);

    std::vector<int> five{1, 2, 3, 4, 5};
    // The last argument is a target size, and the list only grows towards it: 3 leaves the five
    // elements alone, while 7 appends two zeros.
    ListExtensions::Fill(five, 0, 3);
    EXPECT_EQ(five.size(), 5u);
    ListExtensions::Fill(five, 0, 7);
    EXPECT_EQ(five, (std::vector<int>{1, 2, 3, 4, 5, 0, 0}));
    ListExtensions::Replace(five, 0, 9);
    EXPECT_EQ(five.back(), 9);

    std::vector<int> r1, r2, r3;
    ListExtensions::Reserve(r1, 100, true);
    // With the flag set, the 100 asked for becomes 128, a power of two; without it the capacity is
    // exactly 100.
    EXPECT_EQ(r1.capacity(), 128u);
    ListExtensions::Reserve(r2, 100);
    EXPECT_EQ(r2.capacity(), 100u);
    r3.reserve(200);
    // The capacity is already above the request, so it is left at 200 and not shrunk.
    ListExtensions::Reserve(r3, 100, true);
    EXPECT_EQ(r3.capacity(), 200u);
}

struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

TEST(ListHelpers, IdentityTypesNullsAndCallbacks) {
    auto b = std::make_shared<Base>();
    auto d = std::make_shared<Derived>();
    // Holds `b` twice, a null, and a Derived behind a Base pointer, to serve the identity, null
    // and type checks below.
    std::vector<std::shared_ptr<Base>> objs{b, nullptr, b, d};
    // Matches the run-time type of the object pointed to, not the declared element type, and must
    // get past the null on the way.
    EXPECT_TRUE(ListExtensions::ContainsType(&objs, typeid(Derived)));
    std::vector<std::shared_ptr<Base>> onlyBase{b};
    EXPECT_FALSE(ListExtensions::ContainsType(&onlyBase, typeid(Derived)));
    // Counts by address, so only the two entries that point at this very object are included.
    EXPECT_EQ(ListExtensions::Count(objs, b.get()), 2);
    // Returns whether anything was removed: the first call drops the null and leaves three
    // entries, the second finds nothing to do.
    EXPECT_TRUE(Tavrix::IListExtensions::RemoveDestroyedEngineObjects(&objs));
    EXPECT_EQ(objs.size(), 3u);
    EXPECT_FALSE(Tavrix::IListExtensions::RemoveDestroyedEngineObjects(&objs));

    std::vector<int> e;
    EXPECT_TRUE(Tavrix::ICollectionExtensions::IsNullOrEmpty(&e));
    EXPECT_TRUE(Tavrix::ICollectionExtensions::IsNullOrEmpty<std::vector<int>>(nullptr));
    EXPECT_FALSE(Tavrix::ICollectionExtensions::IsNotNullOrEmpty(&e));
    std::vector<std::optional<std::string>> texts{"a", std::nullopt};
    EXPECT_TRUE(Tavrix::ArrayExtensions::ContainsNullOrEmpty(&texts));
    std::vector<std::string> plain{"a", "b"};
    EXPECT_FALSE(Tavrix::ArrayExtensions::ContainsNullOrEmpty(&plain));

    std::vector<std::function<void()>> callbacks;
    int calls = 0;
    callbacks.push_back([&] {
        ++calls;
        // Grows the vector while one of its own callbacks is running, which may move its storage,
        // so the run cannot rely on references into it. Had the new callback been called too,
        // `calls` would be 101.
        callbacks.push_back([&] { calls += 100; });
    });
    // Calling an empty std::function throws, so the run has to skip this entry.
    callbacks.push_back(nullptr);
    Tavrix::ActionExtensions::ExecuteAll(&callbacks);
    EXPECT_EQ(calls, 1) << "added during the run: not called";
}

TEST(Enums, SteppingWrapsAndParsingFallsBackToZero) {
    using Tavrix::Suit;
    EXPECT_EQ(CollectionExtensions::GetNextEnumValue(Suit::Hearts), Suit::Spades);
    EXPECT_EQ(CollectionExtensions::GetNextEnumValue(Suit::Clubs), Suit::Hearts);
    EXPECT_EQ(CollectionExtensions::GetPrevEnumValue(Suit::Hearts), Suit::Clubs);
    // 4 is not a declared member, and stepping on from it gives the lowest one, Hearts.
    EXPECT_EQ(CollectionExtensions::GetNextEnumValue(static_cast<Suit>(4)), Suit::Hearts);
    EXPECT_EQ(Tavrix::EnumParse<Suit>::Parse("Spades"), Suit::Spades);
    // Names are matched with case. Failure gives the zero value, which is none of the declared
    // suits, so a caller can recognise it here.
    EXPECT_EQ(Tavrix::EnumParse<Suit>::Parse("spades"), Suit{});
    EXPECT_EQ(Tavrix::EnumParse<Suit>::Parse(std::nullopt), Suit{});
    // Text holding a number is read as the underlying value, and 7 is Clubs.
    EXPECT_EQ(Tavrix::EnumParse<Suit>::Parse("7"), Suit::Clubs);
}

TEST(Dictionaries, DefaultsForMissingEntries) {
    std::map<std::string, float> times{{"a", 1.5f}};
    EXPECT_EQ(Tavrix::GenericHelper::GetElement(times, "a"), 1.5f);
    EXPECT_EQ(Tavrix::GenericHelper::GetElement(times, "b"), 0.0f);
    Tavrix::GenericHelper::SetElement(times, "a", 2.0f);
    Tavrix::GenericHelper::SetElement(times, "b", 3.0f);
    EXPECT_EQ(times.size(), 2u);
    EXPECT_EQ(times["a"], 2.0f);

    Engine::ValueMap dict;
    using D = Tavrix::DictionaryExtensions;
    D::SetVal(&dict, "n", 5);
    D::SetVal(&dict, "s", "text");
    // Writing to a null dictionary does nothing, and reading from one below gives the default.
    D::SetVal(nullptr, "n", 5);
    EXPECT_EQ(D::GetVal<int>(&dict, "n"), 5);
    EXPECT_EQ(D::GetVal<int>(&dict, "absent", 9), 9);
    EXPECT_EQ(D::GetVal<int>(nullptr, "n", 9), 9);
    // A default stands in for a missing entry only; an entry of the wrong type throws even so.
    EXPECT_THROW(D::GetVal<int>(&dict, "s"), Engine::InvalidCastException);
    EXPECT_EQ(D::GetObj<std::string>(&dict, "s"), std::optional<std::string>("text"));
    // Unlike GetVal, a wrong type gives nullopt here, and the default passed in is not used. It
    // comes back only when the key is absent, as in the next check.
    EXPECT_EQ(D::GetObj<std::string>(&dict, "n", std::string("d")), std::nullopt);
    EXPECT_EQ(D::GetObj<std::string>(&dict, "absent", std::string("d")),
              std::optional<std::string>("d"));
}

TEST(Dictionaries, KeyPathsThroughDictionariesAndLists) {
    using G = Tavrix::IDictionaryChainGetters;
    auto deck = Value::NewMap();
    deck.AsMap().Set("id", "deck-3");
    deck.AsMap().Set("cards", "12");
    // The filled map sits at index 2 behind two empty ones, so a path finds its "id" only if the
    // index is honoured.
    Value decks = Value::NewList({Value::NewMap(), Value::NewMap(), deck});
    Engine::ValueMap root;
    root.Set("decks", decks);
    root.Set("count", 3.0);

    // Followed from left to right: a key in the root, an index into the list, then a key in the
    // map found there.
    std::vector<Value> path{"decks", 2, "id"};
    EXPECT_EQ(G::GetGeneric<std::string>(&root, &path, "none"), "deck-3");
    // The list index may also be text: "2" reaches the same map as the number 2.
    std::vector<Value> textIndex{"decks", "2", "cards"};
    EXPECT_EQ(G::GetGeneric<int>(&root, &textIndex, -1), 12)
        << "text converts to the number asked for";
    std::vector<Value> past{"decks", 7, "id"};
    EXPECT_EQ(G::GetGeneric<std::string>(&root, &past, "none"), "none");
    // The index lies beyond the three elements and is also the last step, and the default is still
    // returned.
    std::vector<Value> lastInList{"decks", 7};
    EXPECT_EQ(G::GetGeneric<Value>(&root, &lastInList, Value("none")), Value("none"));
    // "count" holds a plain number that cannot be entered any further, so the path ends in the
    // default.
    std::vector<Value> throughPlain{"count", "x"};
    EXPECT_EQ(G::GetGeneric<int>(&root, &throughPlain, -1), -1);
    std::vector<Value> count{"count"};
    // Stored as the double 3.0 and converted to the int asked for.
    EXPECT_EQ(G::GetGeneric<int>(&root, &count, -1), 3);
    std::vector<Value> notInt{"decks", 2, "id"};
    // The path does lead to a value, but "deck-3" cannot become an int. The default covers paths
    // that lead nowhere, not failed conversions.
    EXPECT_THROW(G::GetGeneric<int>(&root, &notInt, -1), Engine::InvalidCastException);
    std::vector<Value> empty;
    EXPECT_EQ(G::GetGeneric<int>(&root, &empty, -1), -1);
    EXPECT_EQ(G::GetGeneric<int>(nullptr, &count, -1), -1);

    EXPECT_EQ(G::GetGenericString(&root, &path), std::optional<std::string>("deck-3"));
    // A path that leads nowhere still gives a string, whereas a path to a stored empty Value, such
    // as `nothing` below, gives nullopt.
    EXPECT_EQ(G::GetGenericString(&root, &past), std::optional<std::string>(""));
    EXPECT_EQ(G::GetGenericString(&root, &count), std::optional<std::string>("3"));
    root.Set("nothing", Value());
    std::vector<Value> nothing{"nothing"};
    EXPECT_EQ(G::GetGenericString(&root, &nothing), std::nullopt);
}

}  // namespace
