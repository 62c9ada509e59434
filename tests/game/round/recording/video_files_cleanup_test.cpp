// Deleting the recorded videos: at once, or once the copy to the movies
// folder that runs has ended; a deletion that waits can be dropped, and
// files that go away take nothing with them.

#include "game/round/recording/video_files_cleanup.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/game/round/state/round_fixture.h"
#include "tests/support/scene_fixture.h"

namespace Charadix {
namespace {

using Files = RoundTests::FakeVideoFiles;

// Checks VideoFilesCleanup against fake video files that count deletions and expose the event
// ending a save. A request deletes at once when no save runs; otherwise the cleanup listens to
// that event and deletes when it fires. Counting the listeners shows whether a wait was really
// dropped, beyond what pending() reports.
class VideoFilesCleanupTest : public TestSupport::SceneFixture {};

TEST_F(VideoFilesCleanupTest, DeletesAtOnceUnlessACopyRuns) {
    Files files;
    VideoFilesCleanup cleanup;
    cleanup.Request();  // no files: nothing to do
    cleanup.SetFiles(&files);
    cleanup.Request();
    EXPECT_EQ(files.deletions, 1);

    files.saving = true;
    // Two requests during one save share a single listener, so the end of the save raises the
    // count from 1 to 2, not 3.
    cleanup.Request();
    cleanup.Request();
    EXPECT_EQ(files.deletions, 1);
    EXPECT_TRUE(cleanup.pending());
    EXPECT_EQ(files.saveEnded.Count(), 1u);
    files.EndSave();
    EXPECT_EQ(files.deletions, 2);
    EXPECT_FALSE(cleanup.pending());
    EXPECT_EQ(files.saveEnded.Count(), 0u);
}

TEST_F(VideoFilesCleanupTest, AWaitingDeletionCanBeDropped) {
    struct Case {
        const char* how;
        void (*drop)(VideoFilesCleanup&, Files& other);
    };
    for (const Case& c :
         {Case{"cancelled", [](VideoFilesCleanup&v, Files&) { v.CancelPending(); }},
          Case{"other files", [](VideoFilesCleanup&v, Files&other) { v.SetFiles(&other); }}}) {
        SCOPED_TRACE(c.how);
        Files files, other;
        files.saving = true;
        VideoFilesCleanup cleanup;
        cleanup.SetFiles(&files);
        cleanup.Request();
        c.drop(cleanup, other);
        // The listener goes as soon as the wait is dropped, so ending the save below deletes
        // nothing. Switching files doesn't carry the waiting deletion over to the new ones either.
        EXPECT_EQ(files.saveEnded.Count(), 0u);
        files.EndSave();
        EXPECT_EQ(files.deletions, 0);
        EXPECT_EQ(other.deletions, 0);
    }
}

TEST_F(VideoFilesCleanupTest, NeitherSideOutlivingTheOtherLeavesAHook) {
    {
        Files files;
        files.saving = true;
        {
            // The inner scope destroys the cleanup while its files still live, so their listener
            // count can be read afterwards.
            VideoFilesCleanup cleanup;
            cleanup.SetFiles(&files);
            cleanup.Request();
        }
        EXPECT_EQ(files.saveEnded.Count(), 0u);
    }
    auto files = std::make_unique<Files>();
    files->saving = true;
    VideoFilesCleanup cleanup;
    cleanup.SetFiles(files.get());
    cleanup.Request();
    // Here the files go first, with a deletion still waiting and no SetFiles call to announce it.
    // The calls that follow must cope without reaching the destroyed object.
    files.reset();
    cleanup.Request();
    cleanup.CancelPending();
    EXPECT_FALSE(cleanup.pending());
}

}  // namespace
}  // namespace Charadix
