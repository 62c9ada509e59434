/*
 * Exercises adapters that present a collection, list or dictionary of one element type as if it
 * held another, converting elements as they cross while the wrapped container keeps the storage.
 * Most tests put a container in a shared pointer, wrap it, act on one side and check the other, so
 * both sides must stay views of the same data. Lists and collections differ in how they treat
 * elements that do not convert, which several tests set side by side. The proxy test stands apart
 * because its target can be replaced while the proxy is in use.
 */
#include "framework/foundation/collections/collection_adapters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/collections/circular_buffer.h"
#include "framework/foundation/collections/dictionary.h"
#include "framework/foundation/collections/list.h"
#include "framework/foundation/collections/read_only_collections.h"

namespace {

using namespace Tavrix::Collections;

struct Animal {
    explicit Animal(std::string n) : name(std::move(n)) {}
    virtual ~Animal() = default;
    std::string name;
};
struct Dog : Animal {
    using Animal::Animal;
};
struct Cat : Animal {
    using Animal::Animal;
};
using AnimalPtr = std::shared_ptr<Animal>;
using DogPtr = std::shared_ptr<Dog>;

// A list that records when the enumerators it hands out are disposed.
template <class T>
class SpyList : public List<T> {
  public:
    using List<T>::List;
    // The method is const, so the counters it touches are mutable. The spy keeps a raw pointer to
    // `disposed`, so the list must outlive the enumerators it hands out.
    std::unique_ptr<IEnumerator<T>> GetEnumerator() const override {
        ++created;
        return std::make_unique<Spy>(List<T>::GetEnumerator(), &disposed);
    }
    mutable int created = 0;
    mutable int disposed = 0;

  private:
    class Spy final : public IEnumerator<T> {
      public:
        Spy(std::unique_ptr<IEnumerator<T>> inner, int* disposed)
            : inner_(std::move(inner)), disposed_(disposed) {}
        bool MoveNext() override { return inner_->MoveNext(); }
        const T& Current() const override { return inner_->Current(); }
        void Reset() override { inner_->Reset(); }
        // Only counts. The inner enumerator is not disposed here; it is released together with the
        // spy through its unique_ptr.
        void Dispose() override { ++*disposed_; }

      private:
        std::unique_ptr<IEnumerator<T>> inner_;
        int* disposed_;
    };
};

TEST(CollectionAdapter, ShowsBaseElementsAsDerivedOnes) {
    auto dog = std::make_shared<Dog>("rex");
    // The list is typed to the base, and its null is an ordinary element beside the dog, so the
    // count is 2.
    auto animals =
        std::make_shared<List<AnimalPtr>>(std::initializer_list<AnimalPtr>{dog, nullptr});
    CollectionAdapter<AnimalPtr, DogPtr> dogs(animals);
    EXPECT_EQ(dogs.Count(), 2);
    EXPECT_TRUE(dogs.Contains(dog));
    EXPECT_FALSE(dogs.Contains(nullptr));  // even though the list holds a null
    EXPECT_FALSE(dogs.Remove(nullptr));
    // Add takes the null that Contains and Remove turn away, which brings the count from 2 to 3.
    dogs.Add(nullptr);
    EXPECT_EQ(animals->Count(), 3);
    auto other = std::make_shared<Dog>("fido");
    dogs.Add(other);
    EXPECT_TRUE(animals->Contains(other));
    EXPECT_TRUE(dogs.Remove(other));
    EXPECT_FALSE(animals->Contains(other));
    dogs.Clear();
    EXPECT_EQ(animals->Count(), 0);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_THROW((CollectionAdapter<AnimalPtr, DogPtr>(nullptr)), Engine::ArgumentNullException);
}

// The list adapter converts its argument (and raises) where the collection
// adapter only tests membership.
TEST(ListAdapter, ContainsOfAnUnrelatedTypeRaisesWhileTheCollectionAdapterSaysNo) {
    auto dogs =
        std::make_shared<List<DogPtr>>(std::initializer_list<DogPtr>{std::make_shared<Dog>("rex")});
    // Held as a base pointer, so both adapters accept it at compile time and the mismatch can only
    // show at run time.
    AnimalPtr cat = std::make_shared<Cat>("tom");
    ListAdapter<DogPtr, AnimalPtr> asList(dogs);
    CollectionAdapter<DogPtr, AnimalPtr> asCollection(dogs);
    EXPECT_THROW(asList.Contains(cat), Engine::InvalidCastException);
    EXPECT_FALSE(asCollection.Contains(cat));
    EXPECT_THROW(asList.Add(cat), Engine::InvalidCastException);
    EXPECT_EQ(dogs->Count(), 1);  // a refused conversion changes nothing
    // The stored dog is read out as an AnimalPtr and converted back for the search, which gives
    // the same pointer and finds it at index 0.
    EXPECT_TRUE(asList.Contains(asList[0]));
    EXPECT_EQ(asList.IndexOf(asList[0]), 0);
}

TEST(ListAdapter, EnumerationIsLazyAndStopsAtAnElementThatDoesNotConvert) {
    auto animals = std::make_shared<SpyList<AnimalPtr>>(
        std::initializer_list<AnimalPtr>{std::make_shared<Dog>("a"), std::make_shared<Dog>("b"),
                                         std::make_shared<Cat>("c"), std::make_shared<Dog>("d")});
    ListAdapter<AnimalPtr, DogPtr> dogs(animals);
    // Asking the adapter for an enumerator does not yet ask the list for one: `created` is still 0
    // before the first MoveNext.
    auto e = dogs.GetEnumerator();
    EXPECT_EQ(animals->created, 0);
    std::vector<std::string> seen;
    try {
        while (e->MoveNext()) seen.push_back(e->Current()->name);
        // Reached only if the loop ends without an exception, so the test cannot pass by quietly
        // skipping the cat.
        ADD_FAILURE() << "the cat converted";
    } catch (const Engine::InvalidCastException&) {
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    // The failed conversion itself ends the wrapped enumeration: `disposed` is 1 although `e` is
    // still alive.
    EXPECT_EQ(animals->disposed, 1);
    EXPECT_THROW(e->Reset(), Engine::NotSupportedException);

    // Leaving a range-for early disposes the wrapped enumerator too.
    for (const DogPtr& d : dogs) {
        (void)d;
        break;
    }
    // The second enumerator was dropped after one element, which takes the count from 1 to 2.
    EXPECT_EQ(animals->disposed, 2);
}

TEST(ListAdapter, CopyToWritesUntilTheDestinationEnds) {
    auto list =
        std::make_shared<List<std::string>>(std::initializer_list<std::string>{"a", "b", "c"});
    ListAdapter<std::string, std::string> adapter(list);
    std::vector<std::string> shorter(2);
    // There is no size check up front: "a" and "b" go to slots 0 and 1, then index 2 does not
    // exist and the copy throws, leaving the written elements in place.
    EXPECT_THROW(adapter.CopyTo(&shorter, 0), Engine::IndexOutOfRangeException);
    EXPECT_EQ(shorter, (std::vector<std::string>{"a", "b"}));
    EXPECT_THROW(adapter.CopyTo(nullptr, 0), Engine::ArgumentNullException);

    CollectionAdapter<std::string, std::string> collection(list);
    std::vector<std::string> dest(3, "-");
    try {
        // Here the room is checked first. Three elements from index 1 need four slots and `dest`
        // has three, so nothing is written and the dashes remain.
        collection.CopyTo(&dest, 1);
        ADD_FAILURE();
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.message(), "array is too small");
    }
    EXPECT_EQ(dest, (std::vector<std::string>(3, "-")));
    try {
        // A negative index is reported as a range error that names the parameter, not as an array
        // that is too small.
        collection.CopyTo(&dest, -1);
        ADD_FAILURE();
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName(), "arrayIndex");
        EXPECT_EQ(e.message(), "is less than 0");
    }
    collection.CopyTo(&dest, 0);
    EXPECT_EQ(dest, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ListAdapter, ReadOnlyFlags) {
    auto list = std::make_shared<List<int>>(std::initializer_list<int>{1});
    auto readOnly = std::make_shared<Tavrix::ReadOnlyList<int>>(list);
    // The list adapter does not pass on the read-only state of what it wraps, while the collection
    // adapter does: true for `readOnly`, false for `list`.
    EXPECT_FALSE((ListAdapter<int, int>(readOnly).IsReadOnly()));
    EXPECT_TRUE((CollectionAdapter<int, int>(readOnly).IsReadOnly()));
    EXPECT_FALSE((CollectionAdapter<int, int>(list).IsReadOnly()));
}

TEST(ListAdapter, UntypedOperationsGoToTheWrappedListsOwnContract) {
    auto values =
        std::make_shared<List<Engine::Value>>(std::initializer_list<Engine::Value>{"a", "b"});
    ListAdapter<Engine::Value, std::string> strings(values);
    EXPECT_EQ(strings[1], "b");
    // The value goes straight into the wrapped list, whose element type is Value, so a number
    // enters a list seen as strings. The 2 is the index it lands at.
    EXPECT_EQ(strings.AddValue(Engine::Value(3)), 2);  // unconverted
    EXPECT_EQ(values->Item(2), Engine::Value(3));
    EXPECT_EQ(strings.ValueAt(2), Engine::Value(3));
    // The typed read converts on the way out, so it throws on the 3 that ValueAt has just returned
    // as stored.
    EXPECT_THROW(strings.Item(2), Engine::InvalidCastException);
    EXPECT_TRUE(strings.ContainsValue(Engine::Value(3)));
    EXPECT_FALSE(strings.IsFixedSize());

    // A wrapped list without the untyped list contract.
    auto ring = std::make_shared<Tavrix::CircularBuffer<std::string>>(3);
    ring->PushBack("x");
    ListAdapter<std::string, std::string> overRing(ring);
    EXPECT_THROW(overRing.AddValue(Engine::Value("y")), Engine::InvalidCastException);
    EXPECT_THROW(overRing.IsSynchronized(), Engine::InvalidCastException);
    EXPECT_EQ(overRing.ValueAt(0), Engine::Value("x"));  // the indexer needs no untyped contract
    // The refused AddValue left the ring with its one element.
    EXPECT_EQ(ring->Count(), 1);
}

TEST(ListProxy, FollowsItsCurrentTarget) {
    // Without a target the proxy can still be asked for its target, but using it as a list throws.
    ListProxy<int, int> proxy;
    EXPECT_EQ(proxy.target(), nullptr);
    EXPECT_THROW(proxy.Count(), Engine::InvalidOperationException);

    auto first = std::make_shared<List<int>>(std::initializer_list<int>{1, 2});
    auto second = std::make_shared<List<int>>(std::initializer_list<int>{7, 8, 9});
    proxy.setTarget(first);
    EXPECT_EQ(proxy.Count(), 2);
    auto running = proxy.GetEnumerator();
    ASSERT_TRUE(running->MoveNext());

    proxy.setTarget(second);
    EXPECT_EQ(proxy.Count(), 3);
    proxy.Add(10);
    EXPECT_EQ(second->Count(), 4);
    EXPECT_EQ(first->Count(), 2);
    ASSERT_TRUE(running->MoveNext());  // the running enumeration keeps its list
    EXPECT_EQ(running->Current(), 2);
    // The enumeration ends after the two elements of `first`, not the four now in `second`.
    EXPECT_FALSE(running->MoveNext());
}

// The dictionary is typed to the base and the adapter shows its values as dogs. `dict` must stay
// declared before `dogs`, because members are initialised in declaration order and the adapter
// wraps the dictionary at construction.
class DictionaryAdapterTest : public ::testing::Test {
  protected:
    std::shared_ptr<Dictionary<std::string, AnimalPtr>> dict =
        std::make_shared<Dictionary<std::string, AnimalPtr>>();
    DictionaryAdapter<std::string, std::string, AnimalPtr, DogPtr> dogs{dict};
    DogPtr rex = std::make_shared<Dog>("rex");
    DogPtr fido = std::make_shared<Dog>("fido");
};

TEST_F(DictionaryAdapterTest, PairsMustMatchKeyAndValue) {
    dogs.Add("r", rex);
    EXPECT_TRUE(dogs.Contains({"r", rex}));
    EXPECT_FALSE(dogs.Contains({"r", fido}));
    // The key exists but holds another value, so nothing is removed and the count stays 1.
    EXPECT_FALSE(dogs.Remove(KeyValuePair<std::string, DogPtr>{"r", fido}));
    EXPECT_EQ(dict->Count(), 1);
    EXPECT_TRUE(dogs.Remove(KeyValuePair<std::string, DogPtr>{"r", rex}));
    EXPECT_EQ(dict->Count(), 0);
}

TEST_F(DictionaryAdapterTest, LookupsConvertTheValues) {
    // Starts out non-null, so the null afterwards shows that a failed lookup resets the output.
    DogPtr found = fido;
    EXPECT_FALSE(dogs.TryGetValue("absent", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_THROW(dogs.Item("absent"), Engine::KeyNotFoundException);

    dogs.SetItem("r", rex);
    // The cat goes in through the base-typed dictionary, since the adapter's value type would not
    // admit it.
    dict->SetItem("c", std::make_shared<Cat>("tom"));
    EXPECT_EQ(dogs["r"], rex);
    EXPECT_THROW(dogs.Item("c"), Engine::InvalidCastException);
    EXPECT_THROW(dogs.Add("r", fido), Engine::ArgumentException);

    auto keys = dogs.Keys();
    // Added after `keys` was taken and still visible through it; "z" comes last because the
    // dictionary keeps insertion order.
    dict->SetItem("z", fido);
    EXPECT_EQ(ToVector(*keys), (std::vector<std::string>{"r", "c", "z"}));  // live
    // The search reaches `fido` although the cat, which does not convert to a dog, lies before it
    // among the values.
    EXPECT_TRUE(dogs.Values()->Contains(fido));
    EXPECT_FALSE(dogs.IsReadOnly());
}

TEST_F(DictionaryAdapterTest, CopyToChecksThenConverts) {
    dogs.Add("r", rex);
    dogs.Add("f", fido);
    std::vector<KeyValuePair<std::string, DogPtr>> dest(2);
    try {
        // Two pairs from index 1 need three slots and `dest` has two.
        dogs.CopyTo(&dest, 1);
        ADD_FAILURE();
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.message(), "array it too small");
    }
    try {
        dogs.CopyTo(&dest, -1);
        ADD_FAILURE();
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.message(), "arrayIndex is smaller than 0");
    }
    EXPECT_THROW(dogs.CopyTo(nullptr, 0), Engine::ArgumentNullException);
    dogs.CopyTo(&dest, 0);
    EXPECT_EQ(dest[0].Key, "r");
    EXPECT_EQ(dest[1].Value, fido);
    EXPECT_THROW((DictionaryAdapter<std::string, std::string, AnimalPtr, DogPtr>(nullptr)),
                 Engine::ArgumentNullException);
}

}  // namespace
