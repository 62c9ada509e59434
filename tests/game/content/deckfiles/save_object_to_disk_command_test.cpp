/*
 * Runs the command that writes a JSON object to a file and checks both the file and the success or
 * failure it reports. Each test builds the command on a path under a temporary data folder,
 * subscribes a counter, then executes it. Stepping frames afterwards lets a delayed report arrive.
 */
#include "game/content/deckfiles/save_object_to_disk_command.h"

#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "framework/presentation/actions/action_manager.h"
#include "tests/game/content/deckfiles/deck_folder_maker.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Charadix;

class SaveObject : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::SceneObject::Create("Actions")->AddComponent<Tavrix::ActionManager>();
    }
    DeckFolders::DataFolder folder;
};

TEST_F(SaveObject, WritesTheJsonAndReportsAtOnceOrAfterTheDelay) {
    const std::string path = (folder.data() / "object.json").string();
    for (float delay : {0.0f, 0.5f}) {
        // The keys are out of alphabetical order on purpose: the file must keep b before a, which
        // a sorting JSON object would swap.
        auto command = std::make_shared<SaveObjectToDiskCommand>(
            path, Engine::OrderedJson{{"b", 1}, {"a", "x"}}, delay);
        ASSERT_TRUE(command->IsValid());
        int successes = 0;
        command->onSuccess += [&](Tavrix::BaseCommand&) { ++successes; };
        command->Execute();
        // Read before any frame has run, so the delay holds back only the report and never the
        // write.
        EXPECT_EQ(Engine::File::ReadAllText(path), R"({"b":1,"a":"x"})");
        EXPECT_EQ(successes, delay > 0 ? 0 : 1) << delay;
        // Ten frames of 0.1 make 1.0, past the 0.5 delay; the count must then be exactly 1, so an
        // immediate report is not repeated either.
        Frames(10, 0.1f);
        EXPECT_EQ(successes, 1) << delay;
    }
    EXPECT_FALSE(SaveObjectToDiskCommand("", Engine::OrderedJson::object()).IsValid());
}

TEST_F(SaveObject, AWriteErrorFailsWithItsMessage) {
    // The parent folder does not exist and the command does not create it, so the write fails.
    auto command = std::make_shared<SaveObjectToDiskCommand>(
        (folder.data() / "no-such-folder" / "object.json").string(), Engine::OrderedJson{{"a", 1}});
    TestSupport::LogCapture log;
    int fails = 0;
    command->onFail += [&](Tavrix::BaseCommand&) { ++fails; };
    command->Execute();
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Can't save data. "));
}

}  // namespace
