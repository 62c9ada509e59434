// A round's results: the video path and its one-shot notice, and what
// Clear empties before a restart.

#include "game/round/cards/gameplay_session_result.h"

#include <gtest/gtest.h>

namespace Charadix {
namespace {

TEST(GameplaySessionResultTest, TheVideoNoticeRunsOncePerSubscription) {
    GameplaySessionResult session;
    EXPECT_FALSE(session.IsVideoReady());
    int ready = 0;
    session.onVideoReady.Add([&ready] { ++ready; });
    session.setPreviewFileUrl("/videos/round1.mp4");
    EXPECT_TRUE(session.IsVideoReady());
    EXPECT_EQ(session.previewFileUrl(), "/videos/round1.mp4");
    EXPECT_EQ(ready, 1);
    session.setPreviewFileUrl("/videos/round2.mp4");
    EXPECT_EQ(ready, 1);

    // Subscribed after the path was written: only the next write runs it.
    session.onVideoReady.Add([&ready] { ready += 10; });
    EXPECT_EQ(ready, 1);
    session.setPreviewFileUrl("/videos/round3.mp4");
    EXPECT_EQ(ready, 11);

    // A notice that subscribes again is kept for the write after.
    session.onVideoReady.Add([&] {
        ++ready;
        session.onVideoReady.Add([&ready] { ready += 100; });
    });
    session.setPreviewFileUrl("a");
    session.setPreviewFileUrl("b");
    EXPECT_EQ(ready, 112);

    // Two waiting for one path (the replay row and an automatic save) both run, once.
    int save = 0, play = 0;
    session.onVideoReady.Add([&save] { ++save; });
    session.onVideoReady.Add([&play] { ++play; });
    session.setPreviewFileUrl("c");
    session.setPreviewFileUrl("d");
    EXPECT_EQ(save, 1);
    EXPECT_EQ(play, 1);
}

TEST(GameplaySessionResultTest, ClearEmptiesAllButTheReplayFlag) {
    GameplaySessionResult session;
    session.hasReplay = true;
    auto result = std::make_shared<GameplayPasswordResult>("Giraffe");
    EXPECT_FALSE(result->isCorrect);
    session.results.push_back(result);
    session.setPreviewFileUrl("/videos/round.mp4");
    int ready = 0;
    session.onVideoReady.Add([&ready] { ++ready; });

    session.Clear();
    EXPECT_TRUE(session.results.empty());
    EXPECT_FALSE(session.IsVideoReady());
    EXPECT_EQ(session.previewFileUrl(), "");
    EXPECT_TRUE(session.hasReplay);
    session.setPreviewFileUrl("/videos/next.mp4");
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(session.IsVideoReady());
}

}  // namespace
}  // namespace Charadix
