// Replacing the game's files on POSIX systems (records/ReplaceFilePosix.cpp), through the saved
// game and the record that are written so: what a failed save keeps, saving through links, the
// permissions kept, and read-only files.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "records/GameRecord.h"
#include "records/SavedGame.h"
#include "tests/records/RecordsTesting.h"

namespace {

// A file may be cut short by the file size limit at this many bytes.
constexpr rlim_t kShortFileLimit = 10;

// A saved game of the initial layout, with either side to move.
std::string SavedBytes(Side side) {
    Position position;
    position.LayOut(0);
    position.sideToMove = side;
    return EncodeSavedGame(position);
}

class ReplaceFilePosixTest : public ::testing::Test {
  protected:
    ScratchFolder folder{"replace-file"};
};

// A save that fails on the way keeps the previous file byte for byte and leaves no temporary
// file behind.
TEST_F(ReplaceFilePosixTest, AFailedSaveKeepsThePreviousFile) {
    const std::string previous = SavedBytes(Side::A);
    Position initial;
    initial.LayOut(1);
    const std::string next = EncodeSavedGame(initial);
    const std::string path = folder.File("game.mvl");

    struct Fault {
        const char* name;
        std::function<bool()> arm;  // false: the fault cannot be made on this machine
        std::function<void()> disarm;
    };
    rlimit savedLimit{};
    const Fault faults[] = {
        {"the file size limit cuts the write short",
         [&] {
             std::signal(SIGXFSZ, SIG_IGN);
             ::getrlimit(RLIMIT_FSIZE, &savedLimit);
             rlimit small = savedLimit;
             small.rlim_cur = kShortFileLimit;
             return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
         },
         [&] { ::setrlimit(RLIMIT_FSIZE, &savedLimit); }},
        {"the folder is read-only",
         [&] {
             std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                          std::filesystem::perm_options::remove);
             // The superuser writes anyway.
             return ::access(folder.Path().c_str(), W_OK) != 0;
         },
         [&] {
             std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                          std::filesystem::perm_options::add);
         }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        ASSERT_TRUE(WriteSavedGameFile(path, previous));
        const bool armed = fault.arm();
        const bool written = armed && WriteSavedGameFile(path, next);
        fault.disarm();
        if (!armed) continue;
        EXPECT_FALSE(written);
        EXPECT_EQ(ReadFile(path), previous);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.mvl"});
    }
}

std::filesystem::perms PermissionsOf(const std::string& path) {
    return std::filesystem::status(path).permissions();
}

// Saving over a link writes the file it leads to, in that file's folder, and the link stays;
// the file replaced keeps its permissions.
TEST_F(ReplaceFilePosixTest, SavingThroughLinksKeepsThemAndThePermissions) {
    namespace fs = std::filesystem;
    using fs::perms;
    const std::string bytes = SavedBytes(Side::B);
    fs::create_directory(folder.File("games"));
    const struct {
        const char* name;
        std::string link;    // saved to
        std::string target;  // the file written
        perms mode;          // of the target before, none when it does not exist yet
        std::vector<std::pair<std::string, std::string>> links;  // link, what it names
    } cases[] = {
        {"no link, a private file",
         folder.File("private.mvl"),
         folder.File("private.mvl"),
         perms::owner_read | perms::owner_write,
         {}},
        {"no link, a shared file",
         folder.File("shared.mvl"),
         folder.File("shared.mvl"),
         perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
             perms::others_read | perms::others_write,
         {}},
        {"a relative link into another folder",
         folder.File("link.mvl"),
         folder.File("games/target.mvl"),
         perms::owner_read | perms::owner_write | perms::group_read,
         {{folder.File("link.mvl"), "games/target.mvl"}}},
        {"a link to a link",
         folder.File("first.mvl"),
         folder.File("games/last.mvl"),
         perms::owner_read | perms::owner_write,
         {{folder.File("first.mvl"), folder.File("games/second.mvl")},
          {folder.File("games/second.mvl"), "last.mvl"}}},
        {"a link to a file not made yet",
         folder.File("new-link.mvl"),
         folder.File("games/new.mvl"),
         perms::none,
         {{folder.File("new-link.mvl"), "games/new.mvl"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [link, names] : c.links) fs::create_symlink(names, link);
        if (c.mode != perms::none) {
            ASSERT_TRUE(WriteSavedGameFile(c.target, std::string(kSavedGameSize, 'V')));
            fs::permissions(c.target, c.mode);
        }
        ASSERT_TRUE(WriteSavedGameFile(c.link, bytes));
        EXPECT_EQ(ReadFile(c.target), bytes);
        for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(link.first)) << link.first;
        if (c.mode != perms::none) {
            EXPECT_EQ(PermissionsOf(c.target), c.mode);
        }
    }
    // No temporary file is left anywhere.
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// A read-only file is kept as it is, for the superuser too; so is the file a link leads to.
TEST_F(ReplaceFilePosixTest, AReadOnlyFileIsNotReplaced) {
    namespace fs = std::filesystem;
    const std::string previous = SavedBytes(Side::A);
    const std::string next = SavedBytes(Side::B);
    const std::string path = folder.File("kept.mvl");
    ASSERT_TRUE(WriteSavedGameFile(path, previous));
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    fs::permissions(path, readOnly);
    fs::create_symlink("kept.mvl", folder.File("link.mvl"));
    for (const std::string& saved : {path, folder.File("link.mvl")}) {
        SCOPED_TRACE(saved);
        EXPECT_FALSE(WriteSavedGameFile(saved, next));
        EXPECT_EQ(ReadFile(path), previous);
        EXPECT_EQ(PermissionsOf(path), readOnly);
        EXPECT_TRUE(fs::is_symlink(folder.File("link.mvl")));
        EXPECT_EQ(folder.Entries().size(), 2u);
    }
    // A loop of links names no file.
    fs::create_symlink("loop-b.mvl", folder.File("loop-a.mvl"));
    fs::create_symlink("loop-a.mvl", folder.File("loop-b.mvl"));
    EXPECT_FALSE(WriteSavedGameFile(folder.File("loop-a.mvl"), next));
    EXPECT_TRUE(fs::is_symlink(folder.File("loop-a.mvl")));
}

// A record written over a file keeps that file's permissions too.
TEST_F(ReplaceFilePosixTest, ARecordWrittenOverAFileKeepsItsPermissions) {
    const auto decoded = DecodeGameRecord(
        "morvelan-game 1\ndate: 2019-03-05 14:07:09\nmode: two-players\nlevel: debutant\n"
        "layout: 0\nphase: riatra\nvela-side: b\nvela-losses: 0\nvela-restriction: 0\n"
        "side: b\njoueur b: 31->22:13,4,\nmoves: 1\n");
    ASSERT_TRUE(std::holds_alternative<ReadRecord>(decoded));
    const ReadRecord& read = std::get<ReadRecord>(decoded);
    const std::string path = folder.Write("game.mvlg", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteGameRecordFile(path, read.record));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
