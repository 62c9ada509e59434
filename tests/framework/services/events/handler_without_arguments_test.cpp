#include <gtest/gtest.h>

#include "framework/services/events/handler.h"

namespace {

using Tavrix::Handler;

TEST(HandlerWithoutArguments, RunsOnTheLastExpectedCallOnly) {
    int runs = 0;
    Handler<> join(Engine::Delegate<void()>([&] { ++runs; }));
    join.Collect().Collect();
    join.Handle();
    EXPECT_EQ(runs, 0);
    join.Handle();
    EXPECT_EQ(runs, 1);
    join.Handle();  // more calls than announced
    EXPECT_EQ(runs, 1);
}

TEST(HandlerWithoutArguments, NeverRunsWithoutCollectAndToleratesANullCallback) {
    int runs = 0;
    Handler<> early(Engine::Delegate<void()>([&] { ++runs; }));
    early.Handle();
    early.Collect();
    early.Handle();  // the count went below zero first, so this cannot reach it
    EXPECT_EQ(runs, 0);

    Handler<> empty(nullptr);
    empty.Collect();
    EXPECT_NO_THROW(empty.Handle());
}

}  // namespace
