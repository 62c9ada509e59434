/*
 * Tests four key-value stores through the one interface they share: one over engine preferences,
 * one over an in-memory map, one that prefixes keys and one that forwards to a replaceable target.
 * The first half pins down how values are kept and converted, often by writing through the store
 * and reading the backing preferences or map directly. The second half follows reload notices from
 * an owner's callback, through a store and its wrappers, to a counting listener. Those tests also
 * end a store's life or swap its target, then raise again to show that the count stays put.
 */
#include "framework/services/storage/plain_data_stores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/system/application.h"
#include "engine/system/player_prefs.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::PreferencesStore;
using Engine::Value;
using Tavrix::IDataStore;
using Tavrix::IDataStoreExtension;
using Tavrix::OptionalText;
using Tavrix::PreferencesDataStore;
using Tavrix::PrefixedDataStore;
using Tavrix::ProxyDataStore;
using Tavrix::RAMDataStore;

// Counts how often a store's onRequireReload reaches it.
struct ReloadCounter {
    // A plain int is enough even in the threaded test, because reloads are raised there from the
    // main thread alone.
    int count = 0;
    void OnReload() { ++count; }
    // Builds a new handler on each call. Removing with a second Handler() works in the tests
    // below, so handlers match by object and method rather than by being the same instance.
    IDataStore::ReloadHandler Handler() { return {this, &ReloadCounter::OnReload}; }
};

class PreferencesDataStoreTest : public ::testing::Test {
  protected:
    // Declaration order matters: prefs is built from dir's path and store from prefs. Destruction
    // runs in reverse, so the directory is still there while the two stores are torn down.
    TestSupport::TempDir dir;
    PreferencesStore prefs{dir.str()};
    PreferencesDataStore store{prefs};
};

TEST_F(PreferencesDataStoreTest, BooleansAreKeptAsTheIntegersOneAndZero) {
    store.SetBool("on", true);
    store.SetBool("off", false);
    // The default 5 is neither 1 nor 0, so a write that was lost or kept under another type could
    // not pass for a stored boolean.
    EXPECT_EQ(store.GetInt("on", 5), 1);
    EXPECT_EQ(prefs.GetInt("off", 5), 0);
    EXPECT_TRUE(store.GetBool("on", false));
    EXPECT_FALSE(store.GetBool("off", true));

    // Written behind the store's back to show that reading accepts nonzero integers as true, not
    // just the 1 that SetBool writes.
    prefs.SetInt("seven", 7);
    EXPECT_TRUE(store.GetBool("seven", false));
    EXPECT_TRUE(store.GetBool("absent", true));
    EXPECT_FALSE(store.GetBool("absent", false));
}

TEST_F(PreferencesDataStoreTest, LongsAreDecimalTextAndReadBackWithTheDefaultForAbsentOrBadText) {
    store.SetLong("neg", -5);
    // The minimum has no positive counterpart in 64 bits, so a parser that read the digits first
    // and negated afterwards would overflow on it.
    store.SetLong("big", std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(prefs.GetString("neg"), "-5");
    EXPECT_EQ(store.GetLong("neg", 0), -5);
    EXPECT_EQ(store.GetLong("big", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(store.GetLong("absent", 11), 11);
    prefs.SetString("words", "twelve");
    EXPECT_EQ(store.GetLong("words", 11), 11);
}

TEST_F(PreferencesDataStoreTest, DoublesAreSixteenDecimalTextUnlessThatWouldLoseTheValue) {
    store.SetDouble("half", 0.5);
    EXPECT_EQ(prefs.GetString("half"), "0.5000000000000000");
    EXPECT_EQ(store.GetDouble("half", 9.0), 0.5);
    EXPECT_EQ(store.GetDouble("absent", 9.0), 9.0);
    prefs.SetString("words", "half");
    EXPECT_EQ(store.GetDouble("words", 9.0), 9.0);

    // Fixed-point text with 16 decimals would read these back as other numbers.
    for (double v : {1e-20, 1.0 / 3.0, 123456789.123456789, -2.5e-300, 1e300}) {
        // With 16 decimals 1e-20 would be written as 0.0000000000000000 and come back as 0, so
        // such values need another text form. The comparison is exact on purpose: a near miss
        // counts as a lost value.
        store.SetDouble("v", v);
        EXPECT_EQ(store.GetDouble("v", 0.0), v) << prefs.GetString("v");
    }
    store.SetDouble("nan", std::numeric_limits<double>::quiet_NaN());
    // NaN is unequal to itself, so an equality check would fail even on a correct round trip.
    EXPECT_TRUE(std::isnan(store.GetDouble("nan", 0.0)));
}

TEST_F(PreferencesDataStoreTest, NumberTextDoesNotFollowTheDevicesCulture) {
    {
        Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
        store.SetDouble("d", 1.25);
        store.SetLong("l", -1234567);
        // Read once inside the comma culture and again after it ends. If writer and reader both
        // used a comma, this line would still pass; the check of the raw text below is what rules
        // that out.
        EXPECT_EQ(store.GetDouble("d", 0.0), 1.25);
    }
    EXPECT_EQ(prefs.GetString("d"), "1.2500000000000000");
    EXPECT_EQ(prefs.GetString("l"), "-1234567");
    EXPECT_EQ(store.GetDouble("d", 0.0), 1.25);
    EXPECT_EQ(store.GetLong("l", 0), -1234567);
}

TEST_F(PreferencesDataStoreTest, ShortGettersGiveNoTextOrZeroForAbsentKeys) {
    EXPECT_EQ(IDataStoreExtension::GetString(store, "absent"), std::nullopt);
    EXPECT_EQ(IDataStoreExtension::GetInt(store, "absent"), 0);
    EXPECT_EQ(IDataStoreExtension::GetLong(store, "absent"), 0);
    EXPECT_EQ(IDataStoreExtension::GetFloat(store, "absent"), 0.0f);
    EXPECT_EQ(IDataStoreExtension::GetDouble(store, "absent"), 0.0);
    EXPECT_FALSE(IDataStoreExtension::GetBool(store, "absent"));

    // An empty text is an answer of its own; an entry of another type is no text.
    prefs.SetString("empty", "");
    prefs.SetInt("number", 3);
    EXPECT_EQ(IDataStoreExtension::GetString(store, "empty"), "");
    // The preferences store does not turn the integer 3 into "3" here, unlike the in-memory store,
    // whose integers do read as text.
    EXPECT_EQ(IDataStoreExtension::GetString(store, "number"), std::nullopt);
    EXPECT_EQ(store.GetString("number", "d"), "d");
    store.SetString("text", "value");
    EXPECT_EQ(IDataStoreExtension::GetString(store, "text"), "value");
}

// ReadString gives what GetString with no default gives, into a reused
// text that stays as it was when there is none: the preferences store's own
// form and the one every other store inherits.
TEST_F(PreferencesDataStoreTest, ReadStringAnswersAsGetStringWithNoDefault) {
    RAMDataStore ram;
    IDataStore* stores[] = {&store, &ram};
    for (IDataStore* target : stores) {
        target->SetString("empty", "");
        target->SetInt("number", 3);
        // The lengths 0, 1 and 100 sit on both sides of the 40 characters already in the buffer,
        // so leftover characters or a failure to grow would show up.
        target->SetString("text", std::string(100, 't'));
        target->SetString("short", "s");
        for (const char* key : {"absent", "empty", "number", "text", "short"}) {
            std::string out(40, 'o');
            // The expectation comes from the same store, since the two differ on "number": the
            // preferences store has no text for it, while the in-memory one gives "3".
            const OptionalText expected = target->GetString(key, std::nullopt);
            EXPECT_EQ(target->ReadString(key, out), expected.has_value()) << key;
            EXPECT_EQ(out, expected.value_or(std::string(40, 'o'))) << key;
        }
    }
}

TEST_F(PreferencesDataStoreTest, SynchronizeMakesWritesDurableAndDeleteKeyRemovesThem) {
    store.SetString("kept", "yes");
    store.SetFloat("volume", 0.25f);
    store.SetString("gone", "soon");
    store.DeleteKey("gone");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_TRUE(store.HasKey("kept"));
    // A second store opened on the same directory sees what has been written out, not what the
    // first one holds in memory. Before Synchronize, "kept" is therefore absent.
    EXPECT_FALSE(PreferencesStore(dir.str()).HasKey("kept"));

    store.Synchronize();
    PreferencesStore reread(dir.str());
    EXPECT_EQ(reread.GetString("kept"), "yes");
    EXPECT_EQ(reread.GetFloat("volume"), 0.25f);
    EXPECT_FALSE(reread.HasKey("gone"));
    EXPECT_FALSE(store.IsReadOnly());
}

TEST(PreferencesDataStoreApplication, TheDefaultStoreIsTheApplicationsPreferences) {
    TestSupport::TempDir dir;
    // The path has to be set before the reopen, so that the preferences are opened in the
    // temporary directory.
    Engine::Application::SetPersistentDataPath(dir.str());
    Engine::PlayerPrefs::Reopen();
    {
        PreferencesDataStore store;
        store.SetInt("count", 4);
        store.Synchronize();
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("count"), 4);
    }
    Engine::PlayerPrefs::Reopen();
    EXPECT_EQ(PreferencesDataStore().GetInt("count", 0), 4);
    // Application and PlayerPrefs are reached through static calls, so their state outlasts this
    // test and is put back before the directory goes away.
    Engine::PlayerPrefs::Reopen();
    Engine::Application::ResetForTests();
}

TEST(RAMDataStore, ValuesReadTolerantlyAcrossTypes) {
    RAMDataStore store;
    store.SetInt("three", 3);
    store.SetString("yes", "true");
    store.SetString("text number", "2.5");
    store.SetDouble("double", 4.75);
    store.SetLong("long", std::int64_t{1} << 40);
    EXPECT_EQ(store.GetDouble("three", 0.0), 3.0);
    EXPECT_EQ(store.GetString("three", std::nullopt), "3");
    EXPECT_TRUE(store.GetBool("yes", false));
    // 2.5 gives 2, which fits both cutting off the fraction and rounding halves to even; the test
    // does not settle which one applies.
    EXPECT_EQ(store.GetInt("text number", 0), 2);
    EXPECT_EQ(store.GetFloat("text number", 0.0f), 2.5f);
    // 2^40 is 1099511627776, beyond the 32-bit range, and reads as the maximum 2147483647. Keeping
    // the low 32 bits would give 0 instead.
    EXPECT_EQ(store.GetInt("long", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetInt("absent", -1), -1);
    EXPECT_EQ(store.GetString("absent", std::nullopt), std::nullopt);
    {
        // Stored numbers read the same whatever the device's language.
        Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
        EXPECT_EQ(store.GetDouble("text number", 0.0), 2.5);
        EXPECT_EQ(store.GetFloat("double", 0.0f), 4.75f);
    }
}

TEST(RAMDataStore, ObjectsMayBeNullAndTheMapIsSharedWithItsOwner) {
    auto map = std::make_shared<Engine::ValueMap>();
    RAMDataStore store(map);
    store.SetObject("nothing", Value());
    // A stored null is an entry of its own: GetObject returns it rather than the default, and
    // HasKey is true. GetString below treats the same entry as having no text and falls back to
    // its default.
    EXPECT_TRUE(store.GetObject("nothing", Value("default")).IsNull());
    EXPECT_TRUE(store.HasKey("nothing"));
    EXPECT_EQ(store.GetObject("absent", Value("default")), Value("default"));
    EXPECT_EQ(store.GetString("nothing", "d"), "d");

    store.SetInt("n", 1);
    // Checked in both directions: a write through the store appears in the owner's map, and the
    // owner's later write is read by the store without any reload.
    EXPECT_EQ(*map->Find(Value("n")), Value(std::int32_t{1}));
    map->Set(Value("m"), Value("from owner"));
    EXPECT_EQ(store.GetString("m", std::nullopt), "from owner");
    store.DeleteKey("m");
    // Deleting a key that was never set must pass quietly.
    store.DeleteKey("never there");
    EXPECT_FALSE(map->ContainsKey(Value("m")));

    EXPECT_THROW(
        {
            try {
                RAMDataStore bad(nullptr);
            } catch (const Engine::ArgumentNullException& e) {
                // EXPECT_THROW checks just the type, so the parameter name is compared here and
                // the exception rethrown for the outer macro to see.
                EXPECT_EQ(e.paramName(), "store");
                throw;
            }
        },
        Engine::ArgumentNullException);
}

TEST(RAMDataStore, TheOwnersCallbackRaisesReloadWhileTheStoreLives) {
    IDataStore::ReloadHandler notify;
    ReloadCounter counter;
    {
        // The constructor fills notify, which gives the map's owner a way to raise the store's
        // reload event.
        RAMDataStore store(std::make_shared<Engine::ValueMap>(), notify);
        store.AddOnRequireReload(counter.Handler());
        ASSERT_TRUE(notify);
        notify();
        EXPECT_EQ(counter.count, 1);
        store.RemoveOnRequireReload(counter.Handler());
        notify();
        EXPECT_EQ(counter.count, 1);
        // Subscribed again so that the unchanged count after the block is due to the store's end
        // and not to a missing listener.
        store.AddOnRequireReload(counter.Handler());
    }
    notify();  // the store is gone: nothing to raise
    EXPECT_EQ(counter.count, 1);
}

TEST(PrefixedDataStore, KeysReachTheTargetWithThePrefix) {
    auto target = std::make_shared<RAMDataStore>();
    PrefixedDataStore store(target, "P_");
    store.SetString("A", "a");
    store.SetInt("N", 7);
    EXPECT_EQ(target->GetString("P_A", std::nullopt), "a");
    EXPECT_EQ(store.GetInt("N", 0), 7);
    EXPECT_TRUE(store.HasKey("A"));
    EXPECT_FALSE(target->HasKey("A"));

    // GetKey returns a reference, so equal addresses on two calls show that the prefixed key is
    // kept and not built anew. After DeleteKey the text alone is compared, not the address.
    const std::string* cached = &store.GetKey("A");
    EXPECT_EQ(*cached, "P_A");
    EXPECT_EQ(&store.GetKey("A"), cached);
    store.DeleteKey("A");
    EXPECT_FALSE(target->HasKey("P_A"));
    EXPECT_EQ(store.GetKey("A"), "P_A");
    EXPECT_FALSE(store.HasKey("A"));
}

TEST(PrefixedDataStore, ConstructorChecksAndReloadReRaise) {
    auto target = std::make_shared<RAMDataStore>();
    // Returns the name of the rejected parameter, or "no error" if construction succeeds. The
    // std::string in the last return keeps both return types alike, as the lambda's deduced type
    // requires.
    auto paramOf = [](auto make) {
        try {
            make();
        } catch (const Engine::ArgumentNullException& e) {
            return e.paramName();
        }
        return std::string("no error");
    };
    EXPECT_EQ(paramOf([] { PrefixedDataStore s(nullptr, "p"); }), "targetStore");
    EXPECT_EQ(paramOf([&] { PrefixedDataStore s(target, ""); }), "prefix");
    // With both arguments bad, the target is the one reported, which fixes the order of the
    // checks.
    EXPECT_EQ(paramOf([] { PrefixedDataStore s(nullptr, ""); }), "targetStore");

    IDataStore::ReloadHandler notify;
    auto shared = std::make_shared<RAMDataStore>(std::make_shared<Engine::ValueMap>(), notify);
    ReloadCounter counter;
    {
        // This store dies at the end of the block while its target lives on in shared, so the
        // later notify still reaches a living target.
        PrefixedDataStore store(shared, "p");
        store.AddOnRequireReload(counter.Handler());
        notify();
        EXPECT_EQ(counter.count, 1);
    }
    notify();  // the prefixed store left the target's listeners when it went
    EXPECT_EQ(counter.count, 1);
}

TEST(ProxyDataStore, ForwardsToTheCurrentTargetAndFollowsItsReloads) {
    IDataStore::ReloadHandler notifyX, notifyY;
    auto x = std::make_shared<RAMDataStore>(std::make_shared<Engine::ValueMap>(), notifyX);
    auto y = std::make_shared<RAMDataStore>(std::make_shared<Engine::ValueMap>(), notifyY);
    ReloadCounter counter;
    ProxyDataStore proxy;
    // Subscribed before there is a target. The listener belongs to the proxy and stays through the
    // target changes below without being added again.
    proxy.AddOnRequireReload(counter.Handler());
    EXPECT_THROW(proxy.GetInt("k", 0), Engine::NullReferenceException);
    EXPECT_THROW(proxy.SetString("k", "v"), Engine::NullReferenceException);
    EXPECT_THROW(proxy.Synchronize(), Engine::NullReferenceException);

    proxy.setDataStore(x);
    proxy.SetString("k", "in x");
    notifyX();
    EXPECT_EQ(counter.count, 1);

    proxy.setDataStore(y);
    EXPECT_EQ(proxy.dataStore(), y);
    // Switching targets carries no data over: "k" stays in x and is unknown to y until it is
    // written there.
    EXPECT_FALSE(proxy.HasKey("k"));
    proxy.SetLong("k", 5);
    EXPECT_EQ(y->GetLong("k", 0), 5);
    EXPECT_EQ(x->GetString("k", std::nullopt), "in x");
    // Setting y also unsubscribed the proxy from x, so the count stays at 1.
    notifyX();
    EXPECT_EQ(counter.count, 1);
    notifyY();
    EXPECT_EQ(counter.count, 2);

    proxy.setDataStore(y);  // the same target: still one subscription
    notifyY();
    // A doubled subscription would have raised this to 4.
    EXPECT_EQ(counter.count, 3);

    proxy.setDataStore(nullptr);
    notifyY();
    EXPECT_EQ(counter.count, 3);
}

}  // namespace

namespace {

// Listeners may come and go on other threads while the main thread raises.
TEST(DataStoreReloadThread, ListenersComeAndGoOnOtherThreadsDuringRaises) {
    IDataStore::ReloadHandler notify;
    RAMDataStore store(std::make_shared<Engine::ValueMap>(), notify);
    ReloadCounter steady;
    store.AddOnRequireReload(steady.Handler());

    std::atomic<int> transientCalls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs.
        threads.emplace_back([&, t] {
            // The key made of the store's address and t gives the handler an identity, so that
            // removal can find it. Each thread uses its own t and thus never removes another
            // thread's listener.
            auto handler = IDataStore::ReloadHandler::Keyed(
                &store, static_cast<std::uintptr_t>(t),
                [&transientCalls] { transientCalls.fetch_add(1); });
            for (int i = 0; i < 2000; ++i) {
                store.AddOnRequireReload(handler);
                store.RemoveOnRequireReload(handler);
            }
        });
    }
    constexpr int kRaises = 2000;
    for (int i = 0; i < kRaises; ++i) notify();
    // Joining comes before the checks: the threads use locals by reference, and the last removals
    // must be finished before the final raise.
    for (auto& thread : threads) thread.join();

    // The steady listener stays subscribed throughout, so it must see exactly one call per raise,
    // however the list changes around it.
    EXPECT_EQ(steady.count, kRaises);
    // How many raises hit a transient listener depends on timing, so the test compares the count
    // before and after one more raise instead of expecting a fixed number.
    const int before = transientCalls.load();
    notify();  // every transient listener removed itself
    EXPECT_EQ(transientCalls.load(), before);
    EXPECT_EQ(steady.count, kRaises + 1);
}

}  // namespace
