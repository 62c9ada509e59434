/*
 * Tests reading zip archives from memory and from files, normalising entry names, and extracting
 * into a new folder. Archives are built in memory by the test support code, including entries an
 * ordinary tool would not write, such as parent paths and links. The extraction tests compare
 * three views: the result record, the files on disk and the logged warnings. A refused entry
 * leaves the extraction successful, while a broken limit or unreadable archive fails it whole and
 * leaves nothing behind.
 */
#include "engine/net/archive/zip_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "zip_test_support.h"

namespace {

namespace fs = std::filesystem;
using Engine::ExtractZipToNewFolder;
using NetTests::MakeZip;
using NetTests::ZipItem;
using Kind = ZipItem::Kind;

// Paths relative to the root, with a slash after folders so that an unexpected empty folder shows
// too. Sorted, because directory iteration has no fixed order.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        out.push_back(fs::relative(e.path(), root).string() + (e.is_directory() ? "/" : ""));
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ZipArchive, ListsEntriesAndReadsThem) {
    const auto bytes = MakeZip(
        {{"Deck/Deck.plist", "<plist/>"}, {"Deck/en/", "", Kind::Directory}, {"top.txt", "hello"}});
    std::string error;
    auto zip = Engine::ZipArchive::Open(bytes, &error);
    ASSERT_TRUE(zip) << error;
    ASSERT_EQ(zip->entries().size(), 3u);
    const auto& e0 = zip->entries()[0];
    EXPECT_EQ(e0.fullName, "Deck/Deck.plist");
    EXPECT_EQ(e0.name, "Deck.plist");
    EXPECT_FALSE(e0.isDirectory);
    EXPECT_EQ(e0.length, 8u);
    EXPECT_TRUE(zip->entries()[1].isDirectory);
    // The name is the part after the last slash, so it is empty for "Deck/en/".
    EXPECT_EQ(zip->entries()[1].name, "");
    EXPECT_EQ(zip->entries()[2].name, "top.txt");

    Engine::Bytes body;
    ASSERT_TRUE(zip->ReadEntry(*zip->GetEntry("top.txt"), body));
    EXPECT_EQ(Engine::FromBytes(body), "hello");
    // An entry longer than the caller allows is refused, not cut.
    EXPECT_FALSE(zip->ReadEntry(*zip->GetEntry("top.txt"), body, 4, &error));
    // The refused read, 5 bytes against a limit of 4, left the buffer as the earlier read filled
    // it.
    EXPECT_EQ(Engine::FromBytes(body), "hello");
    EXPECT_EQ(zip->GetEntry("missing"), nullptr);
}

TEST(ZipArchive, RefusesBytesThatAreNoArchive) {
    std::string error;
    // The second sample begins with the signature of a local file header but has no central
    // directory, so a matching start is not enough.
    for (const auto& bad : {Engine::Bytes{}, Engine::ToBytes("PK\x03\x04 not really"),
                            Engine::ToBytes("plain text")}) {
        EXPECT_EQ(Engine::ZipArchive::Open(bad, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// A file-backed archive reads the same entries as its bytes in memory, and
// a missing, empty or damaged file is refused with a reason.
TEST(ZipArchive, OpensFromAFileLikeFromBytes) {
    TestSupport::TempDir dir;
    const auto bytes = MakeZip({{"a/one.txt", "first"}, {"two.txt", "second"}});
    const fs::path good = dir.path() / "good.zip";
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // it is opened as an archive.
    std::ofstream(good, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    std::string error;
    auto zip = Engine::ZipArchive::OpenFile(good.string(), &error);
    ASSERT_TRUE(zip) << error;
    ASSERT_EQ(zip->entries().size(), 2u);
    Engine::Bytes body;
    ASSERT_TRUE(zip->ReadEntry(*zip->GetEntry("a/one.txt"), body));
    EXPECT_EQ(Engine::FromBytes(body), "first");

    std::ofstream(dir.path() / "empty.zip").flush();
    // A zip's directory sits at its end, so the first half alone has lost the index of its
    // entries.
    Engine::Bytes cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    std::ofstream(dir.path() / "cut.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(cut.data()), std::streamsize(cut.size()));
    for (const char* name : {"missing.zip", "empty.zip", "cut.zip"}) {
        SCOPED_TRACE(name);
        error.clear();
        EXPECT_EQ(Engine::ZipArchive::OpenFile((dir.path() / name).string(), &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(ZipEntryNames, NormaliseOrRefuse) {
    // Empty and "." parts are dropped, while a ".." part refuses the name even where it would stay
    // inside, as in "a/..". Only a whole part counts, so "..foo" passes. Backslashes, drive
    // letters, a leading slash and embedded zero bytes are refused, as is a name with nothing
    // left, such as "./". The zero-byte case gives its length explicitly, since a plain literal
    // would end at "a".
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"a/b.txt", "a/b.txt"},
        {"a/./b.txt", "a/b.txt"},
        {"a//b", "a/b"},
        {"dir/", "dir"},
        {"../x", std::nullopt},
        {"a/../../x", std::nullopt},
        {"a/..", std::nullopt},
        {"/abs", std::nullopt},
        {"c\\d", std::nullopt},
        {"C:x", std::nullopt},
        {"c:/x", std::nullopt},
        {"", std::nullopt},
        {"./", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
        {"..foo/bar", "..foo/bar"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Engine::NormalizeZipEntryName(name), expected);
    }
}

TEST(ZipExtractor, WritesOnlySafeRegularFilesInsideItsFolder) {
    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    const auto bytes = MakeZip({{"a/b.txt", "inside"},
                                {"../x", "escape"},
                                {"/abs", "absolute"},
                                {"c\\d", "backslash"},
                                {"link", "/etc/passwd", Kind::Symlink},
                                {"emptydir/", "", Kind::Directory}});
    // Of six entries one is written and four are refused. The empty directory is neither: no
    // folder is made for it and no warning is logged, because folders appear only where a file
    // needs them.
    const auto r = ExtractZipToNewFolder(bytes, dir.str());
    ASSERT_TRUE(r.ok) << r.error;
    const fs::path out = r.folder;
    EXPECT_EQ(out.parent_path(), dir.path());
    EXPECT_EQ(FilesUnder(out), (std::vector<std::string>{"a/", "a/b.txt"}));
    EXPECT_EQ(ReadFile(out / "a/b.txt"), "inside");
    EXPECT_EQ(r.written, (std::vector<std::string>{"a/b.txt"}));
    // "inside" is 6 bytes; the contents of the refused entries are left out.
    EXPECT_EQ(r.bytes, std::string("inside").size()) << "only what was written counts";
    EXPECT_EQ(r.refused, (std::vector<std::string>{"../x", "/abs", "c\\d", "link"}));
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Zip entry refused"), 4u);
    // Nothing escaped next to the folder or above it.
    EXPECT_FALSE(fs::exists(dir.path() / "x"));
    EXPECT_FALSE(fs::exists(dir.path() / "abs"));
    EXPECT_FALSE(fs::is_symlink(out / "link"));
}

TEST(ZipExtractor, SecondEntryOfTheSameNameNeverOverwritesTheFirst) {
    TestSupport::TempDir dir;
    // Both names normalise to "a.txt", so the clash shows only after normalising. The refused list
    // keeps the name as the archive spells it.
    const auto bytes = MakeZip({{"a.txt", "first"}, {"./a.txt", "second"}});
    const auto r = ExtractZipToNewFolder(bytes, dir.str());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(ReadFile(fs::path(r.folder) / "a.txt"), "first");
    EXPECT_EQ(r.refused, (std::vector<std::string>{"./a.txt"}));
}

// The file asked for first is written (and heard) before the others, each
// heard only once it is whole on disk; the rest keep the archive's order,
// and of two entries naming that file the archive's first is still the one.
TEST(ZipExtractor, WritesTheFileAskedForFirstAndTellsOfEachOnceItIsWhole) {
    // Each case gives the entries, the file asked for first, and the order in which files must be
    // reported. That order must also be the order of the written list.
    struct Case {
        const char* name;
        std::vector<ZipItem> items;
        std::string first;
        std::vector<std::string> heard;
        std::string coverText;  // what "Cover.png" holds; empty: no such file
    };
    const Case cases[] = {
        {"the file moves to the front",
         {{"Additions/a.plist", "a"}, {"Back.png", "b"}, {"Cover.png", "c"}, {"Deck.plist", "d"}},
         "Cover.png",
         {"Cover.png", "Additions/a.plist", "Back.png", "Deck.plist"},
         "c"},
        {"the archive's first of two entries naming it",
         {{"Back.png", "b"}, {"./Cover.png", "first"}, {"Cover.png", "second"}},
         "Cover.png",
         {"Cover.png", "Back.png"},
         "first"},
        {"a link of that name is still refused",
         {{"Cover.png", "/etc/passwd", Kind::Symlink}, {"Back.png", "b"}},
         "Cover.png",
         {"Back.png"},
         ""},
        {"nothing asked: the archive's order",
         {{"b.txt", "b"}, {"a.txt", "a"}},
         "",
         {"b.txt", "a.txt"},
         ""},
    };
    // A fresh folder and log for each case, so files of one case cannot satisfy the checks of the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        TestSupport::LogCapture log;
        std::vector<std::string> heard;
        std::map<std::string, std::string> whenHeard;
        const auto r = ExtractZipToNewFolder(
            MakeZip(c.items), dir.str(), {},
            [&](const std::string& folder, const std::string& name) {
                heard.push_back(name);
                // Reads the file during the callback, so a file reported before its last byte was
                // written would differ from the one compared after extraction.
                whenHeard[name] = ReadFile(fs::path(folder) / name);
            },
            c.first);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(heard, c.heard);
        // In the second case "./Cover.png" is reported as "Cover.png": names are reported
        // normalised, and the later duplicate is in neither list.
        EXPECT_EQ(r.written, c.heard);
        // Each file was whole when it was heard of.
        for (const std::string& name : heard)
            EXPECT_EQ(whenHeard[name], ReadFile(fs::path(r.folder) / name)) << name;
        // Covers the refused link as well: being asked for first does not get it past the check,
        // and the extraction still succeeds.
        if (c.coverText.empty()) {
            EXPECT_FALSE(fs::exists(fs::path(r.folder) / "Cover.png"));
        } else {
            EXPECT_EQ(whenHeard["Cover.png"], c.coverText);
        }
    }
}

TEST(ZipExtractor, BombStopsAtTheCapAndLeavesNoFolder) {
    TestSupport::TempDir dir;
    const auto bomb = NetTests::MakeZeroBomb(1ull << 30);
    ASSERT_LT(bomb.size(), 8u << 20);  // a real bomb: small outside, 1 GB inside
    Engine::ZipExtractLimits limits;
    // The cap is 16 MiB against 1 GiB of content, so extraction has to stop partway and then
    // remove what it had already written.
    limits.maxTotalBytes = 16u << 20;
    const auto r = ExtractZipToNewFolder(bomb, dir.str(), limits);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("more than the allowed size"), std::string::npos) << r.error;
    EXPECT_TRUE(r.folder.empty());
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(ZipExtractor, EntryCountCapAndDamagedArchivesFailWhole) {
    TestSupport::TempDir dir;
    std::vector<ZipItem> many;
    for (int i = 0; i < 5; ++i) many.push_back({"f" + std::to_string(i), "x"});
    Engine::ZipExtractLimits limits;
    // Five entries against a limit of four: the archive is refused as a whole, not cut to its
    // first four files.
    limits.maxEntries = 4;
    auto r = ExtractZipToNewFolder(MakeZip(many), dir.str(), limits);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(fs::is_empty(dir.path()));

    r = ExtractZipToNewFolder(Engine::ToBytes("not a zip"), dir.str());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(fs::is_empty(dir.path()));

    // The parent folder has to exist already; it is not created, and the call fails.
    r = ExtractZipToNewFolder(MakeZip(many), (dir.path() / "missing").string());
    EXPECT_FALSE(r.ok);
}

}  // namespace
