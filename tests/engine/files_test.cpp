/*
 * Runs the file, folder, path and text writer classes against real files in a temporary folder
 * that each test gets for itself. Most tests make a small set of files, act on it, then check both
 * the outcome and that a refused action left the old contents alone. Two pieces of state reach
 * beyond a single test: the hook called before an atomic rename, which the fixture clears, and the
 * process's file size limit, which the disk-full test lowers and puts back.
 */
#include "engine/system/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <type_traits>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/errors.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Engine::Directory;
using Engine::File;
using Engine::Path;

class FilesTest : public ::testing::Test {
  protected:
    // The hook is static, so one left in place would fire in later tests and refer to locals that
    // are gone.
    void TearDown() override { File::SetBeforeAtomicRenameHook(nullptr); }
    std::string At(const std::string& name) const { return (dir.path() / name).string(); }
    // Reads through a standard stream and not through File, so what a writer has put on disk is
    // seen independently of the code under test.
    static std::string ReadWithStream(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TestSupport::TempDir dir;
};

TEST_F(FilesTest, WriteReadCopyMoveDelete) {
    const std::string a = At("a.txt"), b = At("b.txt"), c = At("c.txt");
    File::WriteAllText(a, "h\xC3\xA9llo\n");
    EXPECT_TRUE(File::Exists(a));
    EXPECT_FALSE(File::Exists(dir.str()));
    EXPECT_EQ(File::ReadAllText(a), "h\xC3\xA9llo\n");  // no byte-order mark
    // The accented letter takes two bytes in UTF-8: 1 + 2 + 3 + 1 for the line end makes 7. A
    // byte-order mark would add three more.
    EXPECT_EQ(File::ReadAllBytes(a).size(), 7u);

    File::Copy(a, b);
    EXPECT_EQ(File::ReadAllText(b), File::ReadAllText(a));
    File::WriteAllText(a, "new");
    // Without the overwrite flag an existing target is an error, and the next line checks that its
    // text was not touched.
    EXPECT_THROW(File::Copy(a, b), Engine::IOException);
    EXPECT_EQ(File::ReadAllText(b), "h\xC3\xA9llo\n");
    File::Copy(a, b, true);
    EXPECT_EQ(File::ReadAllText(b), "new");

    // Move has the same rule as a plain Copy: it does not replace an existing target, and the
    // source stays where it was for the move below.
    EXPECT_THROW(File::Move(a, b), Engine::IOException);
    File::Move(a, c);
    EXPECT_FALSE(File::Exists(a));
    EXPECT_EQ(File::ReadAllText(c), "new");

    File::Delete(c);
    EXPECT_FALSE(File::Exists(c));
    EXPECT_NO_THROW(File::Delete(c));  // already gone
}

TEST_F(FilesTest, AWriteThatFindsNoRoomThrowsDiskFullNamingThePath) {
    const std::string big(200 * 1024, 'x');
    const std::string source = At("big.bin");
    File::WriteAllText(source, big);
    // Past 64 KiB every write fails as on a full disk (SIGXFSZ ignored).
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // The default action of SIGXFSZ would end the whole test process. With the signal ignored, the
    // write itself fails with an error that the code can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit cap = before;
    cap.rlim_cur = 64 * 1024;
    const struct {
        const char* what;
        std::string path;
        std::function<void(const std::string&)> write;
    } cases[] = {
        {"a copy", At("copy.bin"), [&](const std::string& to) { File::Copy(source, to); }},
        {"a copy over a file", At("over.bin"), [&](const std::string& to) { File::Copy(source, to, true); }},
        {"a whole text", At("text.bin"), [&](const std::string& to) { File::WriteAllText(to, big); }},
        {"whole bytes", At("bytes.bin"),
         [&](const std::string& to) {
             File::WriteAllBytes(to, std::vector<std::uint8_t>(big.begin(), big.end()));
         }},
    };
    // Puts a file in place so that the second case copies over an existing target.
    File::WriteAllText(At("over.bin"), "old");
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cap), 0);
    for (const auto& c : cases) {
        // Every expected failure is caught inside the loop, since an exception leaving it would
        // skip the lines that restore the limit and the signal. DiskFullException has to be caught
        // first, because the handler for std::exception would take it as well.
        try {
            c.write(c.path);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const Engine::DiskFullException& e) {
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << c.what << ": " << e.what();
            EXPECT_STREQ(e.kind(), "DiskFullException") << c.what;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.what << ": " << e.what();
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    // A disk full is an input/output error to those who catch only those.
    static_assert(std::is_base_of_v<Engine::IOException, Engine::DiskFullException>);
    EXPECT_EQ(File::ReadAllText(source), big);
    // Overwriting is allowed here so that the copy works whether or not the failed attempt left
    // something at that path. It also shows that writing works again once the limit is lifted.
    File::Copy(source, At("copy.bin"), true);
    EXPECT_EQ(File::ReadAllText(At("copy.bin")), big);
}

TEST_F(FilesTest, ACopyKeepsItsSourcesModeAndNeverCopiesAFileOntoItself) {
    const std::string a = At("a.sh"), b = At("b.sh");
    File::WriteAllText(a, "#!/bin/sh\n");
    // A newly created file normally gets no execute bits, so finding 0750 on the copy shows that
    // the mode was carried over.
    ASSERT_EQ(::chmod(a.c_str(), 0750), 0);
    File::Copy(a, b);
    struct stat info {};
    ASSERT_EQ(::stat(b.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0750u);
    // Refused even with overwriting allowed: opening the target for writing could empty the source
    // before it was read.
    EXPECT_THROW(File::Copy(a, a, true), Engine::IOException);
    EXPECT_EQ(File::ReadAllText(a), "#!/bin/sh\n");
}

TEST_F(FilesTest, MissingThingsThrowTheirKinds) {
    EXPECT_THROW(File::ReadAllText(At("none")), Engine::FileNotFoundException);
    EXPECT_THROW(File::Copy(At("none"), At("x")), Engine::FileNotFoundException);
    EXPECT_THROW(File::Move(At("none"), At("x")), Engine::FileNotFoundException);
    EXPECT_THROW(File::WriteAllText(At("no/such/folder.txt"), "x"),
                 Engine::DirectoryNotFoundException);
    // Deleting a missing file in an existing folder is quiet, but a missing parent folder is an
    // error.
    EXPECT_THROW(File::Delete(At("no/such/file")), Engine::DirectoryNotFoundException);
    EXPECT_THROW(File::GetLastWriteTimeUtc(At("none")), Engine::FileNotFoundException);
    EXPECT_THROW(Directory::GetFiles(At("none")), Engine::DirectoryNotFoundException);
    EXPECT_THROW(Directory::Delete(At("none")), Engine::DirectoryNotFoundException);
    // Catching the base type also shows that a missing file can be handled as an input/output
    // error, with the path in its message.
    try {
        File::ReadAllText(At("none"));
    } catch (const Engine::IOException& error) {
        EXPECT_NE(error.message().find(At("none")), std::string::npos);
    }
}

TEST_F(FilesTest, FoldersAreCreatedWithParentsAndDeletedRecursively) {
    const std::string deep = At("x/y/z");
    Directory::CreateDirectory(deep);
    EXPECT_TRUE(Directory::Exists(deep));
    // Creating a folder that is already there does nothing, whereas a plain file of that name,
    // checked below, is an error.
    EXPECT_NO_THROW(Directory::CreateDirectory(deep));
    File::WriteAllText(deep + "/f.txt", "1");
    File::WriteAllText(At("plain"), "1");
    EXPECT_THROW(Directory::CreateDirectory(At("plain")), Engine::IOException);
    EXPECT_THROW(Directory::Delete(At("x")), Engine::IOException);  // not empty
    EXPECT_TRUE(Directory::Exists(deep));
    Directory::Delete(At("x"), true);
    EXPECT_FALSE(Directory::Exists(At("x")));
    // The file "plain" is still there, but only folders are listed.
    EXPECT_EQ(Directory::GetDirectories(dir.str()).size(), 0u);
}

TEST_F(FilesTest, ListingMatchesStarAndQuestionMarkPatterns) {
    for (const char* name : {"gameLog.txt", "gameLog_2024.12.18_09.41.07_1.txt", "gameLog_x.txt",
                             "gameLog_.txt.bak", "other.txt"}) {
        File::WriteAllText(At(name), "");
    }
    // The folder's name fits the first pattern below, so GetFiles has to leave it out by its kind
    // and not by its name.
    Directory::CreateDirectory(At("gameLog_dir.txt"));
    // Listing order is not fixed by the file system, so names are sorted before they are compared.
    auto names = [](std::vector<std::string> paths) {
        std::vector<std::string> out;
        for (auto& p : paths) out.push_back(Path::GetFileName(p));
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Directory::GetFiles(dir.str(), "gameLog_*.txt")),
              (std::vector<std::string>{"gameLog_2024.12.18_09.41.07_1.txt", "gameLog_x.txt"}));
    // Each question mark stands for exactly one character, so five of them fit "other" but not the
    // longer "gameLog".
    EXPECT_EQ(names(Directory::GetFiles(dir.str(), "?????.txt")),
              (std::vector<std::string>{"other.txt"}));
    EXPECT_EQ(Directory::GetFiles(dir.str()).size(), 5u);
    for (const auto& path : Directory::GetFiles(dir.str())) {
        EXPECT_EQ(Path::GetDirectoryName(path), dir.str());
    }
    // A star may match nothing, as in "ac" against "a*c". For "abcb" against "a*b" the matcher
    // must not settle for the first b, which would leave "cb" over; the star has to take "bc".
    // Letter case counts.
    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"abc", "*", true},       {"abc", "a*c", true}, {"ac", "a*c", true},
        {"abcb", "a*b", true},    {"abc", "a?c", true}, {"ac", "a?c", false},
        {"abc", "*.txt", false},  {"", "*", true},      {"ABC", "abc", false},
        {"a.b.c", "*.*.c", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::MatchesFilePattern(c.name, c.pattern), c.match)
            << c.name << " ~ " << c.pattern;
    }
}

TEST_F(FilesTest, FileTimesAreUtc) {
    const std::string path = At("t.txt");
    // Two seconds of slack, because a file system may stamp times more coarsely than the clock
    // that is read here.
    const Engine::DateTime before = Engine::DateTime(Engine::SystemUtcTicks()).AddSeconds(-2);
    File::WriteAllText(path, "x");
    const Engine::DateTime written = File::GetLastWriteTimeUtc(path);
    EXPECT_EQ(written.Kind(), Engine::DateTimeKind::Utc);
    EXPECT_GE(written, before);
    EXPECT_LE(File::GetCreationTimeUtc(path), written.AddSeconds(1));
    // The odd 123 milliseconds show that the time survives the round trip with more than whole
    // seconds.
    const Engine::DateTime stamp(2020, 5, 6, 7, 8, 9, 123, Engine::DateTimeKind::Utc);
    File::SetLastWriteTimeUtc(path, stamp);
    EXPECT_EQ(File::GetLastWriteTimeUtc(path), stamp);
}

TEST_F(FilesTest, AtomicReplaceLeavesTheOldFileWholeWhenItDiesBeforeTheRename) {
    const std::string path = At("data.bin");
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 5 + 1 + 7 makes 13.
    File::WriteAtomically(path, std::string("first\0version", 13));
    EXPECT_EQ(File::ReadAllText(path), std::string("first\0version", 13));

    std::string seenTemp;
    // The hook runs when the temporary file is complete but the target is still the old one.
    // Throwing from it stands in for a crash at that point.
    File::SetBeforeAtomicRenameHook([&](const std::string& temp) {
        seenTemp = temp;
        EXPECT_EQ(File::ReadAllText(temp), "second");  // complete before the rename
        throw Engine::IOException("power cut");
    });
    EXPECT_THROW(File::WriteAtomically(path, "second"), Engine::IOException);
    EXPECT_EQ(File::ReadAllText(path), std::string("first\0version", 13));
    // The temporary file has to lie beside its target, since a rename replaces a file in one step
    // only within one file system.
    EXPECT_EQ(Path::GetDirectoryName(seenTemp), dir.str());
    EXPECT_FALSE(File::Exists(seenTemp));
    // Only data.bin is left, so the failed write has removed its temporary file.
    EXPECT_EQ(Directory::GetFiles(dir.str()).size(), 1u);

    File::SetBeforeAtomicRenameHook(nullptr);
    File::WriteAtomically(path, "second");
    EXPECT_EQ(File::ReadAllText(path), "second");
}

TEST_F(FilesTest, TextWriterBuffersAndLetsOthersReadMeanwhile) {
    const std::string path = At("log.txt");
    File::WriteAllText(path, "old contents that are longer");
    // Opened without appending, which cuts the old text at once, and with a buffer of 64 that the
    // short first line does not fill.
    Engine::TextFileWriter writer(path, false, 64);
    writer.WriteLine("line \xE2\x82\xAC");
    EXPECT_EQ(ReadWithStream(path), "");  // still in the buffer, old text gone
    writer.Flush();
    EXPECT_EQ(ReadWithStream(path), "line \xE2\x82\xAC\n");
    writer.Write(std::string(100, 'x'));  // larger than the buffer: written through
    // The first line takes 9 bytes: 5 for "line ", 3 for the euro sign and 1 for the line end.
    EXPECT_EQ(ReadWithStream(path).size(), 9u + 100u);
    writer.Close();
    EXPECT_THROW(writer.Write("late"), Engine::ObjectDisposedException);

    Engine::TextFileWriter appender(path, true);
    appender.Write("+");
    appender.Close();
    EXPECT_EQ(ReadWithStream(path).back(), '+');
    EXPECT_THROW(Engine::TextFileWriter(At("no/folder/log.txt")),
                 Engine::DirectoryNotFoundException);
}

// Data files are ours: nothing planted at their names is followed, waited on
// or written through.
TEST_F(FilesTest, DataFilesRefuseLinksFifosAndFoldersWithoutBlocking) {
    const fs::path target = dir.path() / "target.txt";
    File::WriteAllText(target.string(), "keep");
    const fs::path link = dir.path() / "link.txt";
    fs::create_symlink(target, link);
    // Opening a FIFO with nobody at the other end normally waits, so a plain open would hang the
    // test here.
    const fs::path fifo = dir.path() / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = dir.path() / "folder";
    fs::create_directory(folder);
    std::string text;
    // The link points to a readable, writable file, so following it would succeed. The exceptions
    // show that the link itself is refused, for replacing, appending and reading alike.
    for (const fs::path& path : {link, fifo, folder}) {
        SCOPED_TRACE(path.string());
        EXPECT_THROW(Engine::TextFileWriter(path.string()), Engine::IOException);
        EXPECT_THROW(Engine::TextFileWriter(path.string(), true), Engine::IOException);
        EXPECT_THROW(File::ReadOwnFile(path.string(), 100, text), Engine::IOException);
    }
    EXPECT_EQ(File::ReadAllText(target.string()), "keep");
    EXPECT_THROW(File::ReadOwnFile((dir.path() / "none").string(), 100, text),
                 Engine::FileNotFoundException);

    // The limit is inclusive: the 4 bytes of "keep" fit a limit of 4. With a limit of 3 the answer
    // is false and no exception, unlike a missing file.
    ASSERT_TRUE(File::ReadOwnFile(target.string(), 4, text));
    EXPECT_EQ(text, "keep");
    EXPECT_FALSE(File::ReadOwnFile(target.string(), 3, text));
    {
        // There is no Close here, so leaving the block has to write out what is still buffered.
        Engine::TextFileWriter writer(target.string(), true);
        writer.Write("!");
    }
    EXPECT_EQ(File::ReadAllText(target.string()), "keep!");
    {
        Engine::TextFileWriter writer(target.string());
        writer.Write("new");
    }
    EXPECT_EQ(File::ReadAllText(target.string()), "new");
}

TEST_F(FilesTest, PathParts) {
    EXPECT_EQ(Path::Combine("a", "b"), "a/b");
    EXPECT_EQ(Path::Combine("a/", "b"), "a/b");
    // An absolute second part replaces the first instead of being joined to it.
    EXPECT_EQ(Path::Combine("a", "/b"), "/b");
    EXPECT_EQ(Path::Combine("", "b"), "b");
    EXPECT_EQ(Path::Combine("a", ""), "a");
    EXPECT_EQ(Path::GetFileName("/x/y.tar.gz"), "y.tar.gz");
    EXPECT_EQ(Path::GetExtension("/x/y.tar.gz"), ".gz");
    // A dot in a folder's name does not make an extension; only the last part of the path counts.
    EXPECT_EQ(Path::GetExtension("/x.d/y"), "");
    EXPECT_EQ(Path::GetFileNameWithoutExtension("/x/y.tar.gz"), "y.tar");
    EXPECT_EQ(Path::GetDirectoryName("/x/y.txt"), "/x");
    // Directly under the root the folder is "/" itself, while a bare name below has no folder and
    // gives an empty text.
    EXPECT_EQ(Path::GetDirectoryName("/y.txt"), "/");
    EXPECT_EQ(Path::GetDirectoryName("y.txt"), "");
}

}  // namespace
