// Names from the content server never lead a write or a delete out of the
// data folder, nor onto the data folder itself.

#include "game/content/deckfiles/deck_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/system/application.h"
#include "tests/support/temp_dir.h"

namespace {

using Charadix::DeckPaths;
namespace fs = std::filesystem;

// Builds a data folder holding one real deck, a sibling folder named outside, and two links
// leading there: one directly in the data folder, one inside the deck. A check that only compares
// text accepts a path through either link, while one that resolves links refuses it, so the tests
// can tell the two kinds apart.
class DeckPathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "data" / "com.acme.Deck.Ok" / "Additions");
        fs::create_directories(dir.path() / "outside");
        fs::create_symlink(dir.path() / "outside", dir.path() / "data" / "escape");
        fs::create_symlink(dir.path() / "outside",
                           dir.path() / "data" / "com.acme.Deck.Ok" / "linked");
        // The data path is shared by the whole process, so the old value is kept before it is
        // replaced and TearDown puts it back; otherwise later tests would run against this
        // fixture's folder.
        previous = Engine::Application::PersistentDataPath();
        Engine::Application::SetPersistentDataPath(data());
    }
    void TearDown() override { Engine::Application::SetPersistentDataPath(previous); }
    std::string data() const { return (dir.path() / "data").string(); }

    TestSupport::TempDir dir;
    std::string previous;
};

TEST_F(DeckPathsTest, OnlyPlainNamesBecomeChildrenOfTheDataFolder) {
    struct Case {
        std::string name;
        bool accepted;
    };
    // The explicit length 3 keeps the embedded NUL in the name. Built from the bare literal, the
    // string would end at the NUL and become the plain name "a".
    const Case cases[] = {
        {"com.acme.Deck.Ok", true},
        {"com.acme.Deck.New", true},  // need not exist yet
        {"com.acme.Deck.Ok.json", true},
        {"..hidden", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/abs", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"escape", false},  // a link that leads out
    };
    for (const Case& c : cases) {
        auto child = DeckPaths::InDataFolder(c.name);
        EXPECT_EQ(child.has_value(), c.accepted) << "name: " << c.name;
        if (child) {
            // The returned path has its links resolved, so the expected parent must be resolved
            // too; the raw text would differ wherever the temporary folder is itself reached
            // through a link.
            EXPECT_EQ(fs::path(*child).parent_path(), fs::weakly_canonical(data()));
        }
    }
}

TEST_F(DeckPathsTest, StrictlyInsideRefusesTheFolderItselfAndItsNeighbours) {
    const std::string d = data();
    EXPECT_FALSE(DeckPaths::StrictlyInside(d, d));
    EXPECT_FALSE(DeckPaths::StrictlyInside(d, d + "/"));
    // Resolves back to the data folder itself, so it counts as the folder and not as something
    // inside it.
    EXPECT_FALSE(DeckPaths::StrictlyInside(d, d + "/x/.."));
    // Shares every character of the data folder's path but names a neighbour, data2, so a bare
    // prefix comparison would wrongly accept it.
    EXPECT_FALSE(DeckPaths::StrictlyInside(d, d + "2/x"));
    EXPECT_FALSE(DeckPaths::StrictlyInside(d, d + "/../outside"));
    EXPECT_FALSE(DeckPaths::StrictlyInside(d, d + "/escape/file"));
    EXPECT_FALSE(DeckPaths::StrictlyInside("", d + "/x"));
    EXPECT_TRUE(DeckPaths::StrictlyInside(d, d + "/x/y"));
    EXPECT_TRUE(DeckPaths::StrictlyInside(d + "/", d + "/x"));
}

TEST_F(DeckPathsTest, DeckFolderPartsAreCheckedOneByOne) {
    auto mp3 = DeckPaths::InDeckFolder("com.acme.Deck.Ok", {"Additions", "mp3"});
    ASSERT_TRUE(mp3);
    EXPECT_EQ(*mp3, (fs::weakly_canonical(data()) / "com.acme.Deck.Ok/Additions/mp3").string());
    // With no parts the result is the deck's own folder, which is allowed.
    EXPECT_TRUE(DeckPaths::InDeckFolder("com.acme.Deck.Ok", {}));
    EXPECT_FALSE(DeckPaths::InDeckFolder("com.acme.Deck.Ok", {"Additions", "../../x"}));
    // Additions/.. would land on the deck's folder, still within the data folder, yet the part is
    // refused for what it is and not for where it leads.
    EXPECT_FALSE(DeckPaths::InDeckFolder("com.acme.Deck.Ok", {"Additions", ".."}));
    // Both parts are plain names; the refusal comes from the link, which leads to the outside
    // folder.
    EXPECT_FALSE(DeckPaths::InDeckFolder("com.acme.Deck.Ok", {"linked", "font"}));
    EXPECT_FALSE(DeckPaths::InDeckFolder("a/b", {"Additions"}));
    EXPECT_FALSE(DeckPaths::InDeckFolder("", {"Additions"}));
    EXPECT_FALSE(DeckPaths::InDeckFolder("escape", {}));
}

// The checks of every start's reads look at nothing on disk: a deck's folder
// is the data folder joined with a plain id, inside it by construction.
TEST_F(DeckPathsTest, DeckFoldersOfTheReadsAreCheckedLexically) {
    struct Case {
        std::string id;
        bool accepted;
    };
    // Stricter on names than InDataFolder, which takes "..hidden": here a leading dot is enough to
    // refuse. The last two rows fix the length limit, 255 characters passing and 256 not.
    const Case cases[] = {
        {"com.acme.Deck.Ok", true},
        {"com.acme.Deck.New", true},  // need not exist
        {"net.charadix.Deck-2_b", true},
        {"escape", true},  // a link: refused when the folder is opened, not here
        {"", false},
        {".", false},
        {"..", false},
        {"..hidden", false},
        {".unzip-x", false},  // the data folder's own working folders
        {"a/b", false},
        {"/abs", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {std::string(256, 'x'), false},
        {std::string(255, 'x'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto folder = DeckPaths::DeckFolderOf(c.id);
        EXPECT_EQ(folder.has_value(), c.accepted);
        if (folder) {
            // Compared with the unresolved data path, since this form joins text and follows no
            // links.
            EXPECT_EQ(*folder, data() + "/" + c.id);
        }
        // The form for a data folder looked up once refuses the same ids.
        EXPECT_EQ(DeckPaths::DeckFolderIn(data(), c.id), folder);
    }
    EXPECT_FALSE(DeckPaths::DeckFolderIn("", "com.acme.Deck.Ok")) << "no data folder, no deck";
}

TEST_F(DeckPathsTest, PathsInsideAFolderAreTakenApartComponentByComponent) {
    const std::string d = data() + "/com.acme.Deck.Ok";
    struct Case {
        std::string path;
        bool inside;
    };
    // Nothing is normalized before the check: "/./Back.png" and "//Back.png" would open the same
    // file as the first row, yet an empty, "." or ".." component refuses the path.
    const Case cases[] = {
        {d + "/Back.png", true},
        {d + "/Additions/scrolling-banner@2x~ipad.png", true},
        {d + "/en.lproj/CoverOverlay.png", true},
        {d, false},
        {d + "/", false},
        {d + "2/Back.png", false},
        {d + "/../Back.png", false},
        {d + "/Additions/../../x", false},
        {d + "/./Back.png", false},
        {d + "//Back.png", false},
        {d + "/Additions/", false},
        {"/etc/passwd", false},
        {"Back.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DeckPaths::LexicallyInside(d, c.path), c.inside);
        // A trailing slash on the folder must not change any answer. For "//Back.png" it must not
        // absorb one of the two slashes and let the path through.
        EXPECT_EQ(DeckPaths::LexicallyInside(d + "/", c.path), c.inside);
    }
}

}  // namespace
