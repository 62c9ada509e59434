#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "app/content/sample_content.h"
#include "engine/net/archive/zip_archive.h"
#include "tests/app/content/content_tree_support.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace Charadix::SampleContent;
using ContentTest::ReadTree;

GeneratedTree FromSources(const std::string& folder) {
    return Generate(LoadSources(folder), Charadix::ContentSettings{});
}

TEST(ContentGenerator, SameSourcesGiveByteIdenticalTreesAndTheBuildsTreeIsCurrent) {
    TestSupport::TempDir dir;
    WriteTree(FromSources(ContentTest::kSources), (dir.path() / "a").string());
    WriteTree(FromSources(ContentTest::kSources), (dir.path() / "b").string());
    const auto a = ReadTree(dir.path() / "a");
    const auto b = ReadTree(dir.path() / "b");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a) {
        ASSERT_TRUE(b.count(path)) << path;
        EXPECT_TRUE(bytes == b.at(path)) << path << " differs between two runs";
    }
    // The tree the build made (and the game serves) is the one the sources give now.
    EXPECT_EQ(ContentTest::BuiltTree().size(), a.size());
    for (const auto& [path, bytes] : a) {
        ASSERT_TRUE(ContentTest::BuiltTree().count(path)) << path;
        EXPECT_TRUE(bytes == ContentTest::BuiltTree().at(path)) << path << " is stale in the build";
    }
}

TEST(ContentGenerator, RewritingKeepsUnchangedFilesRemovesStaleOnesAndRefusesForeignFolders) {
    TestSupport::TempDir dir;
    const GeneratedTree tree = FromSources(ContentTest::kSources);
    const fs::path out = dir.path() / "tree";
    const WriteSummary first = WriteTree(tree, out.string());
    EXPECT_EQ(first.written, tree.files.size());
    const fs::path version = out / std::string(kVersionPath);
    const auto time = fs::last_write_time(version);
    fs::create_directories(out / "old-folder");
    std::ofstream(out / "old-folder" / "gone.json") << "{}";
    const WriteSummary second = WriteTree(tree, out.string());
    EXPECT_EQ(second.written, 0u);
    EXPECT_EQ(second.unchanged, tree.files.size());
    EXPECT_EQ(second.removed, 1u);
    EXPECT_FALSE(fs::exists(out / "old-folder"));
    EXPECT_EQ(fs::last_write_time(version), time);  // unchanged content keeps its date

    // A folder with files of its own is never emptied into a tree.
    const fs::path foreign = dir.path() / "home";
    fs::create_directories(foreign);
    std::ofstream(foreign / "notes.txt") << "mine";
    EXPECT_THROW(WriteTree(tree, foreign.string()), std::runtime_error);
    EXPECT_TRUE(fs::exists(foreign / "notes.txt"));
}

// Sources that break their rules stop the generator with the file named.
TEST(ContentGenerator, BrokenSourcesAreReportedWithTheirFile) {
    struct Case {
        const char* name;
        const char* file;  // the file the message must name
        std::function<void(const fs::path&)> breakIt;
    };
    auto write = [](const fs::path& path, const std::string& text) { std::ofstream(path) << text; };
    const Case cases[] = {
        {"deck without a folder", "catalogue.json",
         [](const fs::path& src) { fs::remove_all(src / "decks" / "Jobs"); }},
        {"empty word list", "en.txt",
         [&](const fs::path& src) { write(src / "decks" / "Music" / "en.txt", "\n  \n"); }},
        {"colour that is not hex", "deck.json",
         [&](const fs::path& src) {
             write(src / "decks" / "Music" / "deck.json",
                   R"({"colors": {"base": "red", "accent": "#000000", "ink": "#FFFFFF"},
                       "languages": {"en": {"title": "Music"}}})");
         }},
        {"asset named but not listed", "bundles.json",
         [](const fs::path& src) {
             std::ifstream in(src / "config" / "bundles.json");
             std::string text((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
             text.replace(text.find("starter-front.png"), 17, "missing-art.png");
             std::ofstream(src / "config" / "bundles.json") << text;
         }},
        {"category naming an unknown deck", "categories.json",
         [&](const fs::path& src) {
             write(
                 src / "config" / "categories.json",
                 R"({"categories": {"x": {"theme": 0, "decks": {"a": ["net.charadix.Deck.Nope"]}}}})");
         }},
        {"malformed JSON", "weekly-specials.json",
         [&](const fs::path& src) {
             write(src / "config" / "weekly-specials.json", "{\"index\": ");
         }},
        {"short id with a path in it", "catalogue.json",
         [&](const fs::path& src) {
             write(src / "catalogue.json",
                   R"({"version": {"version": "0.1.0"}, "decks": ["../Animals"]})");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        const fs::path src = dir.path() / "src";
        fs::copy(ContentTest::kSources, src, fs::copy_options::recursive);
        c.breakIt(src);
        try {
            FromSources(src.string());
            ADD_FAILURE() << "no error";
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
    }
}

// The build-your-own record stands for its numbered slots: the configuration
// may name any of them, and a number past the last (or not two digits) is no
// deck of the list.
TEST(ContentGenerator, CategoriesMayNameTheNumberedBuildYourOwnSlotsOnly) {
    struct Case {
        const char* slot;
        bool accepted;
    };
    const Case cases[] = {
        {"BuildYourOwn01", true}, {"BuildYourOwn07", true}, {"BuildYourOwn50", true},
        {"BuildYourOwn00", false}, {"BuildYourOwn51", false}, {"BuildYourOwn1", false},
        {"BuildYourOwnSponsor01", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        TestSupport::TempDir dir;
        const fs::path src = dir.path() / "src";
        fs::copy(ContentTest::kSources, src, fs::copy_options::recursive);
        std::ofstream(src / "config" / "categories.json")
            << R"({"categories": {"MyDecks": {"theme": -1, "decks": {"en": ["net.charadix.Deck.)"
            << c.slot << R"("]}}}})";
        if (c.accepted) {
            EXPECT_NO_THROW(FromSources(src.string()));
        } else {
            try {
                FromSources(src.string());
                ADD_FAILURE() << "no error";
            } catch (const SourceError& e) {
                EXPECT_NE(std::string(e.what()).find("categories.json"), std::string::npos)
                    << e.what();
            }
        }
    }
}

// One edit to a word list changes that deck's zip and nothing else.
TEST(ContentGenerator, AWordListEditChangesOnlyItsDeck) {
    TestSupport::TempDir dir;
    const fs::path src = dir.path() / "src";
    fs::copy(ContentTest::kSources, src, fs::copy_options::recursive);
    std::ofstream(src / "decks" / "Music" / "en.txt", std::ios::app) << "Tap dance\n";
    const GeneratedTree after = FromSources(src.string());
    const std::string musicZip = DeckZipPath(Charadix::ContentSettings{}, "Music");
    const auto& before = ContentTest::BuiltTree();
    for (const auto& [path, bytes] : after.files) {
        ASSERT_TRUE(before.count(path)) << path;
        EXPECT_EQ(bytes == before.at(path), path != musicZip) << path;
    }
}

// Many decks for measuring: the word decks repeat under new ids, the
// originals stay as they are, and each copy looks like its original.
TEST(ContentGenerator, RepeatedDecksGetNewIdsAndTheirOriginalsLooks) {
    const Sources sources = LoadSources(ContentTest::kSources);
    std::size_t zips = 0, words = 0;
    for (const DeckSource& deck : sources.decks) {
        zips += deck.hasZip;
        words += deck.hasZip && !deck.custom;
    }
    ASSERT_GT(words, 0u);

    // Past two rounds of copies: every id once, each copy an original's id
    // with a number, in the originals' order.
    const std::size_t many = zips + 2 * words + 1;
    const Sources repeated = WithDeckCount(sources, many);
    std::set<std::string> ids;
    std::size_t repeatedZips = 0;
    for (const DeckSource& deck : repeated.decks) {
        EXPECT_TRUE(ids.insert(deck.shortId).second) << deck.shortId;
        repeatedZips += deck.hasZip;
    }
    EXPECT_EQ(repeatedZips, many);
    ASSERT_GT(repeated.decks.size(), sources.decks.size() + words);
    const DeckSource& firstCopy = repeated.decks[sources.decks.size()];
    const DeckSource& thirdRound = repeated.decks[sources.decks.size() + words];
    for (const DeckSource* copy : {&firstCopy, &thirdRound}) {
        EXPECT_FALSE(copy->custom);
        EXPECT_TRUE(copy->hasZip);
    }
    const auto original = std::find_if(sources.decks.begin(), sources.decks.end(),
                                       [](const DeckSource& d) { return d.hasZip && !d.custom; });
    EXPECT_EQ(firstCopy.shortId, original->shortId + "2");
    EXPECT_EQ(thirdRound.shortId, original->shortId + "3");
    EXPECT_EQ(firstCopy.languages.size(), original->languages.size());

    // Sources that already hold as many come back unchanged.
    for (std::size_t count : {std::size_t{0}, zips}) {
        const Sources same = WithDeckCount(sources, count);
        ASSERT_EQ(same.decks.size(), sources.decks.size());
        for (std::size_t i = 0; i < same.decks.size(); ++i)
            EXPECT_EQ(same.decks[i].shortId, sources.decks[i].shortId);
    }

    // The served tree: the originals' files are the built tree's, and a
    // copy's zip holds its original's pictures under the copy's own id.
    const Charadix::ContentSettings settings{};
    const GeneratedTree tree = Generate(WithDeckCount(sources, zips + 1), settings);
    for (const auto& [path, bytes] : ContentTest::BuiltTree()) {
        // The deck list names the copy too; the stamp is the folder's, not the tree's.
        if (path == DeckListPath(settings) || path == kStampName) continue;
        ASSERT_TRUE(tree.files.count(path)) << path;
        EXPECT_TRUE(tree.files.at(path) == bytes) << path;
    }
    const std::string list = ContentTest::Text(tree.files.at(DeckListPath(settings)));
    EXPECT_NE(list.find(DeckId(settings, firstCopy.shortId)), std::string::npos);
    const auto copyZip =
        Engine::ZipArchive::Open(tree.files.at(DeckZipPath(settings, firstCopy.shortId)));
    const auto originalZip =
        Engine::ZipArchive::Open(tree.files.at(DeckZipPath(settings, original->shortId)));
    ASSERT_TRUE(copyZip && originalZip);
    // Pictures are shared by look only: decks that look different keep
    // covers of their own.
    std::set<std::string> looks;
    // Held as text: g++ 12 at -O3 warns falsely on comparing byte vectors.
    std::set<std::string> covers;
    for (const DeckSource& deck : sources.decks) {
        if (!deck.hasZip || deck.custom) continue;
        looks.insert(std::to_string(deck.base.r) + "," + std::to_string(deck.base.g) + "," +
                     std::to_string(deck.base.b) + "," + std::to_string(deck.accent.r) + "," +
                     std::to_string(deck.accent.g) + "," + std::to_string(deck.accent.b) + "," +
                     std::to_string(deck.ink.r) + "," + std::to_string(deck.ink.g) + "," +
                     std::to_string(deck.ink.b) + "," + deck.motif);
        const auto zip =
            Engine::ZipArchive::Open(tree.files.at(DeckZipPath(settings, deck.shortId)));
        ASSERT_TRUE(zip) << deck.shortId;
        Engine::Bytes cover;
        ASSERT_TRUE(zip->GetEntry("Cover.png") &&
                    zip->ReadEntry(*zip->GetEntry("Cover.png"), cover));
        covers.insert(std::string(cover.begin(), cover.end()));
    }
    EXPECT_EQ(covers.size(), looks.size());
    for (const char* picture : {"Cover.png", "Back.png", "en.lproj/CoverOverlay.png"}) {
        SCOPED_TRACE(picture);
        const Engine::ZipEntry* a = copyZip->GetEntry(picture);
        const Engine::ZipEntry* b = originalZip->GetEntry(picture);
        ASSERT_TRUE(a && b);
        Engine::Bytes copyBytes, originalBytes;
        ASSERT_TRUE(copyZip->ReadEntry(*a, copyBytes));
        ASSERT_TRUE(originalZip->ReadEntry(*b, originalBytes));
        EXPECT_TRUE(copyBytes == originalBytes);
    }
}

}  // namespace
