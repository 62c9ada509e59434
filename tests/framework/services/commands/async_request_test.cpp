/*
 * Pins down how asynchronous requests end, in success, failure or disposal, and how that outcome
 * travels between them. A single request calls its waiters and can forward its outcome to another.
 * A batch gathers outcomes upwards from its requests, while a group hands one outcome down to the
 * requests it holds; in a master and slave group that outcome comes from the master. Nothing here
 * runs in the background: tests complete requests by hand, and waiters run inside that call, so
 * their order can be compared exactly. Several tests also let an object go out of scope while
 * pending and check what that disposes.
 */
#include "framework/services/commands/async_request.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/services/commands/async_request_batch.h"
#include "framework/services/commands/async_request_group.h"

namespace {

using Tavrix::AsyncRequest;
using Tavrix::AsyncRequestBatch;
using Tavrix::AsyncRequestExtensions;
using Tavrix::AsyncRequestGroup;
using Lines = std::vector<std::string>;

// A typed request as the game would declare one.
class TextRequest : public Tavrix::AsyncRequestT<TextRequest, std::string> {};
using TextGroup = Tavrix::AsyncRequestGroupT<TextRequest, std::string>;
using SharedText = Tavrix::AsyncMasterSlaveRequestGroup<TextRequest, TextRequest, std::string>;

// Shared, because redirects, batches and groups take their requests as shared_ptr.
std::shared_ptr<AsyncRequest> Pending() {
    return std::make_shared<AsyncRequest>();
}

// The outcome of a request, a batch or a group as one word.
template <class R>
std::string Outcome(const R& r) {
    // A request disposed after it succeeded still reads as "disposed", because disposal clears the
    // success.
    if (r.IsSucceed()) return "succeeded";
    if (r.IsFailed()) return "failed: " + r.FailDescription();
    if (r.IsDisposed()) return "disposed";
    return "pending";
}

// Records each waiter call of a request under a label.
struct Waiters {
    // The callbacks keep a pointer to this object, so it must stay in place and outlive any call
    // still to come.
    Lines calls;
    AsyncRequest::Callback On(std::string label) {
        // The outcome is read while the waiter runs, which shows that the request has its final
        // state before it calls anyone.
        return [this, label](AsyncRequest& r) { calls.push_back(label + " " + Outcome(r)); };
    }
    // Batch and group waiters get no argument, so just the label is kept.
    Engine::Delegate<void()> OnBatch(std::string label) {
        return [this, label] { calls.push_back(label); };
    }
};

enum class End { Succeed, Fail, Dispose };
// The description matters for Fail alone. Its default is a text of its own, so a forwarded failure
// can be told from the request's built-in text.
void Finish(AsyncRequest& r, End e, const std::string& description = "no disk") {
    switch (e) {
        case End::Succeed:
            r.NotifySucceed();
            break;
        case End::Fail:
            r.NotifyFailed(description);
            break;
        case End::Dispose:
            r.Dispose();
            break;
    }
}

// ---- requests ----

TEST(AsyncRequest, WaitersRunOnceInOrderAndAtOnceOnACompletedRequest) {
    Waiters w;
    auto r = Pending();
    r->Wait(w.On("first"));
    r->Wait(w.On("second"));
    // Kept in a variable so that Wait and CancelWait get the same callback.
    auto cancelled = w.On("cancelled");
    r->Wait(cancelled);
    r->CancelWait(cancelled);
    r->NotifySucceed();
    // The first outcome stands, so this second call reaches nobody.
    r->NotifySucceed();
    r->NotifyFailed("late");  // ignored once completed
    EXPECT_EQ(w.calls, (Lines{"first succeeded", "second succeeded"}));
    // Runs inside Wait itself, as the request is already complete.
    r->Wait(w.On("after"));
    EXPECT_EQ(w.calls.back(), "after succeeded");

    // Disposing after success leaves only the disposal and calls nobody.
    w.calls.clear();
    r->Dispose();
    EXPECT_FALSE(r->IsSucceed());
    EXPECT_TRUE(r->IsDisposed());
    EXPECT_TRUE(r->IsCompleted());
    EXPECT_TRUE(w.calls.empty());
}

TEST(AsyncRequest, FailureTextDefaultsWhenEmpty) {
    auto a = Pending();
    a->NotifyFailed("");
    EXPECT_EQ(a->FailDescription(), "Some error occur.");
    auto b = Pending();
    b->NotifyFailed();
    EXPECT_EQ(b->FailDescription(), "Some error occur.");
    auto c = Pending();
    c->NotifyFailed("no disk");
    // A success after a failure is ignored. The disposal further down then empties the failure
    // text.
    c->NotifySucceed();
    EXPECT_EQ(Outcome(*c), "failed: no disk");
    c->Dispose();
    EXPECT_EQ(c->FailDescription(), "");
}

TEST(AsyncRequest, NullArgumentsAreRefusedByName) {
    auto r = Pending();
    // Turns the expected exception into the name of the refused parameter, so that each call needs
    // one comparison.
    auto paramOf = [](auto&& call) {
        try {
            call();
        } catch (const Engine::ArgumentNullException& e) {
            return e.paramName();
        }
        // Spelled as std::string because both returns of the lambda must deduce to one type.
        return std::string("no error");
    };
    EXPECT_EQ(paramOf([&] { r->Wait(nullptr); }), "callback");
    EXPECT_EQ(paramOf([&] { r->CancelWait(nullptr); }), "callback");
    EXPECT_EQ(paramOf([&] { r->Redirect(nullptr); }), "request");
}

TEST(AsyncRequest, RedirectPassesEveryOutcomeOn) {
    for (End e : {End::Succeed, End::Fail, End::Dispose}) {
        // A source that is already complete passes its outcome on inside Redirect; a pending one
        // leaves the target pending until it ends. With three outcomes this makes six
        // combinations.
        for (bool completedFirst : {false, true}) {
            auto source = Pending();
            auto target = Pending();
            if (completedFirst) Finish(*source, e);
            source->Redirect(target);
            if (!completedFirst) {
                EXPECT_FALSE(target->IsCompleted());
                Finish(*source, e);
            }
            // Outcome includes the failure text, so this also checks that the description is
            // forwarded.
            EXPECT_EQ(Outcome(*target), Outcome(*source));
        }
    }
}

TEST(AsyncRequest, AWaiterMayDropTheLastReference) {
    auto r = Pending();
    // The waiter gets the address of r and not a copy. A copy would be a reference of its own, and
    // the reset would not drop the last one.
    std::shared_ptr<AsyncRequest>* holder = &r;
    bool later = false;
    r->Wait([holder](AsyncRequest&) { holder->reset(); });
    // Runs after the reset, so the request has to stay alive until its waiters are through.
    // Otherwise self would refer to a destroyed object.
    r->Wait([&later](AsyncRequest& self) { later = self.IsSucceed(); });
    r->NotifySucceed();
    EXPECT_TRUE(later);
    EXPECT_EQ(r, nullptr);
}

TEST(AsyncRequestT, CarriesItsResultAndHandsWaitersTheConcreteClass) {
    auto r = std::make_shared<TextRequest>();
    std::string seen;
    // The waiter takes a TextRequest, so it can read the result without a cast.
    r->Wait([&](TextRequest& t) { seen = t.Result(); });
    auto forwarded = std::make_shared<TextRequest>();
    r->Redirect(forwarded);
    r->NotifySucceed("deck list");
    EXPECT_EQ(seen, "deck list");
    EXPECT_EQ(forwarded->Result(), "deck list");
    // Disposal drops the result, just as it drops a failure text.
    r->Dispose();
    EXPECT_EQ(r->Result(), "");

    auto made = AsyncRequestExtensions::CreateSucceedRequest<TextRequest>(std::string("ready"));
    EXPECT_TRUE(made->IsSucceed());
    EXPECT_EQ(made->Result(), "ready");
    // An empty description is replaced here by the same default that NotifyFailed uses.
    auto failed = AsyncRequestExtensions::CreateFailedRequest<TextRequest>("");
    EXPECT_EQ(Outcome(*failed), "failed: Some error occur.");
}

// ---- batches ----

TEST(AsyncRequestBatch, DefaultsOverACompletedAndAPendingRequest) {
    struct Case {
        End second;
        std::string outcome;
    };
    // By default all requests have to succeed, and a already has, so the outcome rests on b. A
    // failure is reported with the batch's own text and not with the "no disk" of the request.
    for (const Case& k : {Case{End::Succeed, "succeeded"},
                          Case{End::Fail, "failed: At least one of batched requests failed."},
                          Case{End::Dispose, "disposed"}}) {
        auto a = Pending();
        // Completed before the batch exists, so the batch must count it when it is built. Waiting
        // for a further call from it would leave the batch pending for good.
        a->NotifySucceed();
        auto b = Pending();
        AsyncRequestBatch batch({a, b});
        Waiters w;
        batch.Wait(w.OnBatch("done"));
        EXPECT_FALSE(batch.IsCompleted());
        Finish(*b, k.second);
        EXPECT_EQ(Outcome(batch), k.outcome);
        EXPECT_EQ(w.calls, (Lines{"done"}));
    }
}

TEST(AsyncRequestBatch, WithoutRequireAllAndWithoutCancelOnDisposalTheBestOutcomeWins) {
    struct Case {
        End first, second;
        std::string outcome;
    };
    // Success outranks failure, and failure outranks disposal. The outcome depends on both
    // requests, so the batch is still pending after the first one ends.
    for (const Case& k :
         {Case{End::Fail, End::Succeed, "succeeded"},
          Case{End::Fail, End::Dispose, "failed: At least one of batched requests failed."},
          Case{End::Dispose, End::Dispose, "disposed"}}) {
        auto a = Pending();
        auto b = Pending();
        AsyncRequestBatch batch({a, b}, false, false);
        Finish(*a, k.first);
        EXPECT_FALSE(batch.IsCompleted());
        Finish(*b, k.second);
        EXPECT_EQ(Outcome(batch), k.outcome);
    }
}

TEST(AsyncRequestBatch, OneFailedCancelAllDisposesTheOthersBeforeFailing) {
    Waiters w;
    auto a = Pending();
    auto b = Pending();
    auto c = Pending();
    b->Wait(w.On("b"));
    c->Wait(w.On("c"));
    // The last argument lets one failure end the whole batch. When a fails, b and c are disposed
    // and their waiters called, and then the batch fails and calls its own.
    AsyncRequestBatch batch({a, b, c}, true, true, true);
    batch.Wait(w.OnBatch("batch"));
    a->NotifyFailed("x");
    EXPECT_EQ(w.calls, (Lines{"b disposed", "c disposed", "batch"}));
    EXPECT_EQ(Outcome(batch), "failed: At least one of batched requests failed.");
}

TEST(AsyncRequestBatch, DisposalReachesTheRequestsWaitersBeforeTheBatchs) {
    Waiters w;
    auto a = Pending();
    auto b = Pending();
    a->NotifySucceed();
    b->Wait(w.On("b"));
    AsyncRequestBatch batch({a, b});
    batch.Wait(w.OnBatch("batch"));
    batch.Dispose();
    EXPECT_EQ(w.calls, (Lines{"b disposed", "batch"}));
    EXPECT_TRUE(a->IsSucceed());  // complete ones are left as they are
    b->NotifySucceed();           // let go of: ignored by the batch
    EXPECT_TRUE(batch.IsDisposed());
}

TEST(AsyncRequestBatch, CompletedRequestsCompleteTheBatchInsideItsConstructor) {
    auto a = Pending();
    a->NotifySucceed();
    auto b = Pending();
    b->NotifySucceed();
    AsyncRequestBatch batch({a, b});
    EXPECT_TRUE(batch.IsSucceed());
    bool called = false;
    // Called at once, as with a completed request. A batch that completes in its constructor has
    // no earlier moment at which anyone could wait on it.
    batch.Wait([&] { called = true; });
    EXPECT_TRUE(called);

    auto gone = Pending();
    gone->Dispose();
    // One disposed request is enough to end this batch, though the other is still pending.
    AsyncRequestBatch disposed({Pending(), gone});
    EXPECT_TRUE(disposed.IsDisposed());
}

TEST(AsyncRequestBatch, ARequestListedTwiceCountsTwice) {
    auto a = Pending();
    auto b = Pending();
    // There are three entries to fill: b takes one, and the single success of a takes the other
    // two.
    AsyncRequestBatch batch({a, a, b});
    b->NotifySucceed();
    EXPECT_FALSE(batch.IsCompleted());
    a->NotifySucceed();
    EXPECT_TRUE(batch.IsSucceed());
}

TEST(AsyncRequestBatch, BadRequestListsAreRefused) {
    // The constructor is what throws, so the batch is built inside the lambda, where the message
    // can be returned for comparison.
    auto messageOf = [](std::vector<std::shared_ptr<AsyncRequest>> list) {
        try {
            AsyncRequestBatch batch(list);
        } catch (const Engine::ArgumentException& e) {
            return e.message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf({}), "Empty requests collection.");
    EXPECT_EQ(messageOf({Pending(), nullptr}), "Requests contains null reference.");
}

TEST(AsyncRequestBatch, ABatchThatGoesAwayWhilePendingDisposesItsPendingRequests) {
    auto a = Pending();
    { AsyncRequestBatch batch({a}); }
    // The batch ended with the block above, and its destruction disposes the request it was still
    // waiting for.
    EXPECT_TRUE(a->IsDisposed());
}

TEST(AsyncRequestBatchT, WaitsOnTypedRequests) {
    auto a = std::make_shared<TextRequest>();
    auto b = std::make_shared<TextRequest>();
    Tavrix::AsyncRequestBatchT<TextRequest, std::string> batch({a, b});
    a->NotifySucceed("x");
    b->NotifyFailed("y");
    // The text is the batch's own, not the "y" given to the request.
    EXPECT_EQ(Outcome(batch), "failed: At least one of batched requests failed.");
}

// ---- groups ----

TEST(AsyncRequestGroup, ARequestDisposedByItsHolderLeavesAndTheRestShareTheOutcome) {
    // A group works the other way round from a batch: it is completed from outside and hands its
    // outcome to the requests it holds.
    AsyncRequestGroup group;
    auto a = Pending();
    auto b = Pending();
    group.AddRequest(a);
    group.AddRequest(b);
    Waiters w;
    group.Wait(w.OnBatch("group"));
    // Takes a out of the group, so the success below no longer concerns it. The group stays
    // pending because b is left.
    a->Dispose();
    EXPECT_FALSE(group.IsCompleted());
    group.NotifySucceed();
    EXPECT_EQ(Outcome(*a), "disposed");
    EXPECT_EQ(Outcome(*b), "succeeded");
    EXPECT_EQ(w.calls, (Lines{"group"}));
}

TEST(AsyncRequestGroup, FailureGoesToEveryRequestEachWithItsOwnDefaultText) {
    AsyncRequestGroup group;
    auto a = Pending();
    group.AddRequest(a);
    group.NotifyFailed("");
    // The group keeps the description as it was given; the default is filled in by the request
    // when it is failed in turn.
    EXPECT_EQ(group.FailDescription(), "");
    EXPECT_EQ(Outcome(*a), "failed: Some error occur.");
}

TEST(AsyncRequestGroup, ARequestAddedToACompletedGroupGetsItsOutcomeAtOnce) {
    AsyncRequestGroup failed;
    // Completed while it holds no request; the outcome is kept for those that are added later.
    failed.NotifyFailed("offline");
    auto a = Pending();
    failed.AddRequest(a);
    EXPECT_EQ(Outcome(*a), "failed: offline");

    AsyncRequestGroup disposed;
    disposed.Dispose();
    auto b = Pending();
    disposed.AddRequest(b);
    EXPECT_TRUE(b->IsDisposed());

    TextGroup succeeded;
    succeeded.NotifySucceed("cards");
    auto c = std::make_shared<TextRequest>();
    // The typed group keeps its result as well as its state, so the late request gets both.
    succeeded.AddRequest(c);
    EXPECT_EQ(c->Result(), "cards");
}

TEST(AsyncRequestGroup, ExplicitRemovalStopsTheGroupHearingTheRequest) {
    int lastOut = 0;
    // A local class cannot use the test's local variables, so the counter comes in by pointer. It
    // is declared outside the block and outlives the group.
    struct Counting : AsyncRequestGroup {
        int* lastOut;
        explicit Counting(int* p) : lastOut(p) {}
        void OnLastRequestDisposed() override { ++*lastOut; }
    };
    auto a = Pending();
    {
        Counting group(&lastOut);
        group.AddRequest(a);
        group.RemoveRequest(a);
        // Taking out the last request calls OnLastRequestDisposed, although a itself is still
        // pending.
        EXPECT_EQ(lastOut, 1);
        // Completes the group after the removal, so neither this outcome nor the end of the group
        // reaches a.
        group.NotifySucceed();
    }
    EXPECT_FALSE(a->IsCompleted());
    a->NotifySucceed();  // the group is gone and no longer waits on it
    EXPECT_EQ(lastOut, 1);
}

TEST(AsyncRequestGroup, NullRequestsAreRefused) {
    AsyncRequestGroup group;
    try {
        group.AddRequest(nullptr);
        // Reached when nothing was thrown; FAIL() ends the test there. An exception of another
        // type would escape the catch and fail the test too.
        FAIL();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "");
    }
    try {
        // The cast passes a null of the raw pointer type, where the removal test passes a
        // shared_ptr.
        group.RemoveRequest(static_cast<AsyncRequest*>(nullptr));
        FAIL();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "request");
    }
}

TEST(AsyncRequestGroup, AGroupThatGoesAwayWhilePendingDisposesItsRequests) {
    auto a = Pending();
    auto b = std::make_shared<TextRequest>();
    {
        AsyncRequestGroup group;
        // Both groups are still pending when the block ends, so each disposes the request it
        // holds, typed or not.
        group.AddRequest(a);
        TextGroup typed;
        typed.AddRequest(b);
    }
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_TRUE(b->IsDisposed());
}

// ---- master and slaves ----

TEST(AsyncMasterSlaveRequestGroup, TheMasterSucceedingSucceedsEverySlaveWithItsResult) {
    SharedText group;
    auto master = std::make_shared<TextRequest>();
    auto s1 = std::make_shared<TextRequest>();
    auto s2 = std::make_shared<TextRequest>();
    group.AddRequest(s1);
    group.AddRequest(s2);
    // Set after the slaves have joined. From here the group hears the master and passes its
    // outcome to the slaves and to itself.
    group.SetMasterRequest(master);
    master->NotifySucceed("zip");
    EXPECT_EQ(s1->Result(), "zip");
    EXPECT_EQ(s2->Result(), "zip");
    EXPECT_EQ(group.Result(), "zip");
    EXPECT_TRUE(group.IsSucceed());
}

TEST(AsyncMasterSlaveRequestGroup, AFailedOrDisposedMasterEndsTheSlavesAlike) {
    SharedText failing;
    auto m1 = std::make_shared<TextRequest>();
    auto s1 = std::make_shared<TextRequest>();
    failing.AddRequest(s1);
    failing.SetMasterRequest(m1);
    // The description goes unchanged to the slave and to the group, without a text of the group's
    // own as a batch would give.
    m1->NotifyFailed("timeout");
    EXPECT_EQ(Outcome(*s1), "failed: timeout");
    EXPECT_EQ(Outcome(failing), "failed: timeout");

    SharedText cancelled;
    auto m2 = std::make_shared<TextRequest>();
    auto s2 = std::make_shared<TextRequest>();
    cancelled.AddRequest(s2);
    cancelled.SetMasterRequest(m2);
    m2->Dispose();
    EXPECT_TRUE(s2->IsDisposed());
    EXPECT_TRUE(cancelled.IsDisposed());
}

TEST(AsyncMasterSlaveRequestGroup, TheLastSlaveLeavingCancelsTheMasterUnlessToldOtherwise) {
    struct Case {
        // True leaves the constructor's two flags at their defaults, false passes false for both.
        bool flagsOn;
        bool masterDisposed;
    };
    for (const Case& k : {Case{true, true}, Case{false, false}}) {
        // The pointer gives both constructor calls one type, so the checks below serve both cases.
        auto group =
            k.flagsOn ? std::make_unique<SharedText>() : std::make_unique<SharedText>(false, false);
        auto master = std::make_shared<TextRequest>();
        auto s1 = std::make_shared<TextRequest>();
        auto s2 = std::make_shared<TextRequest>();
        group->AddRequest(s1);
        group->AddRequest(s2);
        group->SetMasterRequest(master);
        // One slave is left, so the master has to go on. Once the second leaves too, nobody is
        // waiting for the result: with the flags on, the master and the group are disposed, and
        // with them off both stay as they are.
        s1->Dispose();
        EXPECT_FALSE(master->IsCompleted());
        s2->Dispose();
        EXPECT_EQ(master->IsDisposed(), k.masterDisposed);
        EXPECT_EQ(group->IsDisposed(), k.masterDisposed);
    }
}

TEST(AsyncMasterSlaveRequestGroup, OnlyOneMasterAndOnlyTheMasterCompletes) {
    SharedText group;
    group.SetMasterRequest(std::make_shared<TextRequest>());
    auto messageOf = [](auto&& call) {
        try {
            call();
        } catch (const Engine::InvalidOperationException& e) {
            return e.message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf([&] { group.SetMasterRequest(std::make_shared<TextRequest>()); }),
              "Master is set.");
    // The outcome comes from the master, so the group refuses to be completed by hand even though
    // it is still pending.
    EXPECT_EQ(messageOf([&] { group.NotifySucceed("x"); }), "Not allowed.");
    EXPECT_EQ(messageOf([&] { group.NotifyFailed("x"); }), "Not allowed.");

    SharedText disposed;
    disposed.Dispose();
    auto late = std::make_shared<TextRequest>();
    // A master that arrives after the disposal is disposed at once, so it does not go on working
    // for a group that has ended.
    disposed.SetMasterRequest(late);
    EXPECT_TRUE(late->IsDisposed());
}

TEST(AsyncMasterSlaveRequestGroup, DisposingTheGroupDisposesTheSlavesThenTheMaster) {
    Lines order;
    auto master = std::make_shared<TextRequest>();
    auto slave = std::make_shared<TextRequest>();
    // Both waiters write to one list, so it shows the order across the two requests. The list is
    // declared before them because the callbacks refer to it.
    master->Wait([&](TextRequest& r) { order.push_back("master " + Outcome(r)); });
    slave->Wait([&](TextRequest& r) { order.push_back("slave " + Outcome(r)); });
    {
        SharedText group;
        group.AddRequest(slave);
        group.SetMasterRequest(master);
    }  // going away while pending
    // The test holds its own references to both requests, so these calls come from the group
    // disposing them and not from their own destruction.
    EXPECT_EQ(order, (Lines{"slave disposed", "master disposed"}));
}

}  // namespace
