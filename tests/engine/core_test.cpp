/*
 * Checks the core library's basic pieces one by one, without a scene: delegates and callback
 * lists, text encodings, type names, dynamic values, logging and exceptions. The tests build their
 * own objects and share no fixture. What they do share is process-wide state: log subscribers,
 * which the tests remove again, and the registered type name, which stays set. The two threaded
 * log tests join their threads before they end, so no thread outlives the locals it uses.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/delegate.h"
#include "engine/core/encoding.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/core/value.h"
#include "tests/support/log_capture.h"

namespace {

// Two methods with the same signature but different effects, so a delegate has to tell them apart
// by the method itself.
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
};

// A delegate to a method is identified by its receiver and method, a keyed one by its receiver and
// number. A plain lambda has neither, so it equals only copies of the same delegate.
TEST(Delegate, SameReceiverAndOperationAreEqual) {
    Counter a, b;
    Engine::Delegate<void()> d1(&a, &Counter::Hit), d2(&a, &Counter::Hit);
    EXPECT_TRUE(d1 == d2);
    EXPECT_FALSE(d1 == Engine::Delegate<void()>(&b, &Counter::Hit));
    EXPECT_FALSE(d1 == Engine::Delegate<void()>(&a, &Counter::Other));
    // The two lambdas are of different types; the delegates are equal because both carry &a and 7.
    auto k1 = Engine::Delegate<void()>::Keyed(&a, 7, [] {});
    auto k2 = Engine::Delegate<void()>::Keyed(&a, 7, [] {});
    EXPECT_TRUE(k1 == k2);
    Engine::Delegate<void()> l1([] {}), l2([] {});
    EXPECT_FALSE(l1 == l2);
    EXPECT_TRUE(l1 == Engine::Delegate<void()>(l1));
}

TEST(CallbackList, RemoveTakesOutTheLastEqualEntry) {
    std::vector<int> order;
    Counter c;
    Engine::CallbackList<> list;
    list.Add(Engine::Delegate<void()>::Keyed(&c, 1, [&] { order.push_back(1); }));
    list.Add(Engine::Delegate<void()>::Keyed(&c, 2, [&] { order.push_back(2); }));
    list.Add(Engine::Delegate<void()>::Keyed(&c, 1, [&] { order.push_back(3); }));
    // The first and third entries share the key (&c, 1). The later one goes, so 3 is missing from
    // the order below. The lambda passed here plays no part in the match.
    EXPECT_TRUE(list.Remove(Engine::Delegate<void()>::Keyed(&c, 1, [] {})));
    list.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(list.Remove(Engine::Delegate<void()>::Keyed(&c, 9, [] {})));
}

TEST(CallbackList, RaiseUsesTheListAsItStoodWhenItBegan) {
    Engine::CallbackList<> list;
    int added = 0, first = 0;
    Engine::Delegate<void()> late([&] { ++added; });
    Engine::Delegate<void()> adder([&] {
        ++first;
        // Adds to the list while it is being raised. The first Raise therefore calls only adder.
        // The second also calls the one late entry added before it, while the entry added during
        // it has to wait.
        list.Add(late);
    });
    list.Add(adder);
    list.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    list.Raise();
    EXPECT_EQ(added, 1);
    Engine::CallbackList<int> empty;
    empty.Raise(3);  // nothing to call, no error
}

// Decoding: whitespace anywhere is skipped, padding only at the end, and a
// refused text leaves the output as it was.
TEST(Encoding, Base64DecodeAcceptsAndRefuses) {
    struct Case {
        const char* text;
        bool valid;
        const char* decoded;
    };
    // Base64 works in groups of four characters, counted without whitespace. Two characters and
    // "==" give one byte, three and "=" give two. A single character carries 6 bits, too few for a
    // byte, so "Y===" is refused, and so is a group with no padding to complete it. Nothing but
    // whitespace may follow padding.
    const Case cases[] = {
        {"", true, ""},
        {"YWJq", true, "abj"},
        {"YWI=", true, "ab"},
        {"YQ==", true, "a"},
        {"YWJqYWJqYQ==", true, "abjabja"},
        {" Y W\tJ\nq\r\n", true, "abj"},
        {"YWJq\nYWI=\n", true, "abjab"},
        {"YWJ", false, ""},
        {"YWJ q=", false, ""},
        {"YQ==YWJq", false, ""},
        {"YWI=YWI=", false, ""},
        {"Y===", false, ""},
        {"====", false, ""},
        {"YW=q", false, ""},
        {"YWJ*", false, ""},
        {"YWJ\x80", false, ""},
        {"YQ=A", false, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so that both a changed output after a refusal and leftovers after a
        // success would show.
        Engine::Bytes out{1, 2, 3};
        EXPECT_EQ(Engine::TryBase64Decode(c.text, out), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(Engine::FromBytes(out), c.decoded) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(out, (Engine::Bytes{1, 2, 3})) << '"' << c.text << '"';
        }
        // Longer than any decoded text here. After a success it must equal the decoded text
        // exactly, so the call also cuts the buffer to length.
        Engine::Bytes buffer(100, 7);
        EXPECT_EQ(Engine::TryBase64DecodeInto(c.text, buffer), c.valid);
        if (c.valid) {
            EXPECT_EQ(Engine::FromBytes(buffer), c.decoded);
        }
    }
    // Every byte value and length through both directions.
    Engine::Bytes all;
    // Encodes before each byte is added, so the lengths run from 0 to 299 and end on every kind of
    // padding. As 37 is odd, the first 256 bytes added are all different.
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(Engine::Base64Decode(Engine::Base64Encode(all)), all) << all.size() << " bytes";
        all.push_back(static_cast<std::uint8_t>(i * 37));
    }
}

TEST(Encoding, Vectors) {
    EXPECT_EQ(Engine::Base64Encode(std::string_view("abj")), "YWJq");
    EXPECT_EQ(Engine::Base64Encode(std::string_view("ab")), "YWI=");
    EXPECT_EQ(Engine::FromBytes(Engine::Base64Decode("YWI=")), "ab");
    Engine::Bytes out;
    EXPECT_FALSE(Engine::TryBase64Decode("!!!", out));
    EXPECT_FALSE(Engine::TryBase64Decode("YW=I", out));
    auto md5 = Engine::Md5(std::string_view(""));
    EXPECT_EQ(Engine::HexString(md5.data(), md5.size()), "d41d8cd98f00b204e9800998ecf8427e");
    // A lead byte without its second byte becomes one replacement character.
    EXPECT_EQ(Engine::Utf8ToUtf16("\xC3"), u"\uFFFD");
    // The literal is split because "b" is also a hex digit and would be read as part of the \xFF
    // escape.
    EXPECT_EQ(Engine::Utf8ToUtf16("a\xFF"
                                  "b"),
              u"a\uFFFDb");
    // The length counts UTF-16 units, not bytes or characters: a two-byte sequence is one unit,
    // while a four-byte one needs a surrogate pair and counts as two.
    EXPECT_EQ(Engine::Utf16Length("\xC3\xA9"), 1u);
    EXPECT_EQ(Engine::Utf16Length("\xF0\x9F\x98\x80"), 2u);
    EXPECT_EQ(Engine::Utf16ToUtf8(Engine::Utf8ToUtf16("\xF0\x9F\x98\x80\xC3\xA9")),
              "\xF0\x9F\x98\x80\xC3\xA9");
    // Half a surrogate pair has no UTF-8 form, so it becomes U+FFFD, which is EF BF BD in bytes.
    EXPECT_EQ(Engine::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

namespace Outer {
struct Thing {};
}  // namespace Outer

TEST(TypeName, FullNamesUseDots) {
    // Has to come before SetTypeName, which replaces this derived name for later lookups.
    EXPECT_EQ(Engine::TypeName<Outer::Thing>(), "(anonymous namespace).Outer.Thing");
    Engine::SetTypeName(typeid(Outer::Thing), "Tavrix.Outer+Thing");
    EXPECT_EQ(Engine::TypeName<Outer::Thing>(), "Tavrix.Outer+Thing");
    // In the registered name the short part begins after the "+", not after the last dot.
    EXPECT_EQ(Engine::ShortTypeName(typeid(Outer::Thing)), "Thing");
}

TEST(Value, KindsTextAndEquality) {
    EXPECT_EQ(Engine::Value(true).ToString(), "True");
    EXPECT_EQ(Engine::Value(0.5).ToString(), "0.5");
    EXPECT_EQ(Engine::Value(1e20).ToString(), "1E+20");
    EXPECT_EQ(Engine::Value(std::int32_t(5)), Engine::Value(std::int32_t(5)));
    // The kind is part of equality: the same number as 32 and as 64 bits is not equal.
    EXPECT_FALSE(Engine::Value(std::int32_t(5)) == Engine::Value(std::int64_t(5)));
    auto list = Engine::Value::NewList({1, "x"});
    // Copying a value shares its list, so the item added through the copy makes the original three
    // long.
    auto copy = list;
    copy.AsList().push_back(nullptr);
    EXPECT_EQ(list.AsList().size(), 3u);
    EXPECT_THROW(list.AsString(), Engine::InvalidCastException);
    Engine::ValueMap m;
    m.Set("b", 1);
    m.Set("a", 2);
    // Setting a key again replaces its value but keeps its place, so "b" stays first. Add, unlike
    // Set, refuses a key that is already there.
    m.Set("b", 3);
    ASSERT_EQ(m.Count(), 2u);
    EXPECT_EQ(m.Entries()[0].first.AsString(), "b");
    EXPECT_EQ(m.At("b"), Engine::Value(3));
    EXPECT_THROW(m.Add("a", 1), Engine::ArgumentException);
}

TEST(Log, WorkerThreadMessageReachesSubscriberOnThatThread) {
    std::thread::id seen;
    std::string msg, stack;
    Engine::LogType type = Engine::LogType::Log;
    Engine::LogMessageHandler h([&](const std::string& m, const std::string& s, Engine::LogType t) {
        seen = std::this_thread::get_id();
        msg = m;
        stack = s;
        type = t;
    });
    Engine::Debug::AddLogMessageReceivedThreaded(h);
    std::thread::id worker;
    std::thread t([&] {
        worker = std::this_thread::get_id();
        Engine::Debug::LogError("boom");
    });
    // The handler runs on the worker thread and writes these locals without a lock. They may be
    // read only after the join, which guarantees the writes are finished and visible.
    t.join();
    // Comes off before the locals it writes to go out of scope.
    Engine::Debug::RemoveLogMessageReceivedThreaded(h);
    EXPECT_EQ(seen, worker);
    EXPECT_EQ(msg, "boom");
    EXPECT_EQ(type, Engine::LogType::Error);
    EXPECT_FALSE(stack.empty());
}

TEST(Log, SubscribingWhileOtherThreadsLogIsClean) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> loggers;
    for (int i = 0; i < 3; ++i)
        loggers.emplace_back([&] {
            while (!stop) Engine::Debug::Log("tick");
        });
    // All twenty captures are alive together before the first is deleted, and three threads log
    // throughout. Nothing is compared: the test passes by reaching its end without a crash or a
    // deadlock.
    TestSupport::LogCapture* captures[20];
    for (auto& c : captures) c = new TestSupport::LogCapture;
    for (auto& c : captures) delete c;
    // Has to be set before the joins, as the loggers run until they see it.
    stop = true;
    for (auto& t : loggers) t.join();
}

TEST(Log, FormatIndexed) {
    // Doubled braces come out as single ones and are not taken for a placeholder.
    EXPECT_EQ(Engine::FormatIndexed("{0} Registered '{1}'. {{x}}", {"tag", 5}),
              "tag Registered '5'. {x}");
    // Index 2 with a single argument is an error and is not left in the text.
    EXPECT_THROW(Engine::FormatIndexed("{2}", {1}), Engine::FormatException);
}

TEST(Errors, KindsAndParamNames) {
    Engine::ArgumentNullException e("text");
    EXPECT_EQ(e.paramName(), "text");
    EXPECT_STREQ(e.kind(), "ArgumentNullException");
    // Takes the message first and the parameter name second, whereas ArgumentNullException above
    // is given only the name.
    Engine::ArgumentException a("is empty", "tags");
    EXPECT_EQ(a.message(), "is empty");
    try {
        throw Engine::InvalidOperationException("Event is not cancelable.");
    } catch (const Engine::Exception& ex) {
        EXPECT_EQ(ex.message(), "Event is not cancelable.");
        // Caught as the base type, the exception still reports the kind that was thrown.
        EXPECT_STREQ(ex.kind(), "InvalidOperationException");
    }
}

}  // namespace
