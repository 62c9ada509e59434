// One image file into image content: a missing file makes the command
// invalid, an unreadable one still succeeds without a texture.

#include "game/content/deckassets/load_texture_command.h"

#include <gtest/gtest.h>

#include "tests/game/content/deckfiles/deck_folder_maker.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Charadix;
using DeckFolders::DataFolder;
namespace fs = std::filesystem;

// The temporary data folder is a member, so each test starts with an empty one, and the
// application's earlier path comes back when the fixture object goes.
class TextureCommands : public TestSupport::SceneFixture {
  protected:
    DataFolder folder;
};

TEST_F(TextureCommands, ValidOnlyForAnExistingFile) {
    DeckFolders::Write(folder.root() / "a.png", DeckFolders::Png(4, 2));
    // A folder with an image's name exists on disk, so a check for mere existence would let it
    // through; the command has to want a regular file.
    fs::create_directories(folder.root() / "folder.png");
    EXPECT_FALSE(LoadTextureCommand().IsValid());
    EXPECT_FALSE(LoadTextureCommand((folder.root() / "missing.png").string()).IsValid());
    EXPECT_FALSE(LoadTextureCommand((folder.root() / "folder.png").string()).IsValid());
    EXPECT_TRUE(LoadTextureCommand((folder.root() / "a.png").string()).IsValid());
}

// Execute is called without asking IsValid, so a path that the other test calls invalid still has
// to end in success.
TEST_F(TextureCommands, ReadsTheImageOrSucceedsWithoutOne) {
    DeckFolders::Write(folder.root() / "a.png", DeckFolders::Png(4, 2));
    DeckFolders::Write(folder.root() / "empty.png", std::string());
    struct Case {
        std::string file;
        bool texture;
    };
    for (const Case& c : {Case{"a.png", true}, Case{"empty.png", false}, Case{"missing.png", false},
                          Case{"", false}}) {
        // An empty name is passed on as it is; joined to the root it would name the folder itself
        // and test something else.
        auto command = std::make_shared<LoadTextureCommand>(
            c.file.empty() ? "" : (folder.root() / c.file).string());
        int successes = 0;
        command->onSuccess += [&](Tavrix::BaseCommand&) { ++successes; };
        command->onFail += [&](Tavrix::BaseCommand&) { ADD_FAILURE() << c.file; };
        command->Execute();
        // The count is read right after Execute, so the command has to report before Execute
        // returns, and just once.
        EXPECT_EQ(successes, 1) << c.file;
        EXPECT_EQ(command->texture() != nullptr, c.texture) << c.file;
        if (c.texture) {
            ASSERT_TRUE(command->texture()->activeTexture2D());
            // Width and height differ, so swapped sides would show.
            EXPECT_EQ(command->texture()->activeTexture2D()->width(), 4);
            EXPECT_EQ(command->texture()->activeTexture2D()->height(), 2);
        }
    }
}

}  // namespace
