#include "records/SavedGame.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "tests/records/RecordsTesting.h"
#include "tests/support/BoardText.h"

namespace {

// A position, and a marked piece of each side in it, as in a capture chain or a choice.
constexpr BoardRows kPlaces = {"a.aaaaaaa", "aaaa.aaaa", "babbVbaba", "bbbbbbbb.", "bbbbbbbbb"};
const std::vector<Point> kMarkedPlaces = {4, 31};
std::string MarkedBytes(Side side) {
    return EncodeSavedGame(MakePosition(kPlaces, side), kMarkedPlaces);
}
// A file may be cut short by the file size limit at this many bytes.
constexpr rlim_t kShortFileLimit = 10;

class SavedGameTest : public ::testing::Test {
  protected:
    void SetUp() override { loaded.LayOut(0); }

    Position loaded;
    ScratchFolder folder{"saved-game"};
};

TEST_F(SavedGameTest, RoundTripKeepsMarksAndSide) {
    const Position position = MakePosition(kPlaces, Side::A);
    const std::string bytes = MarkedBytes(Side::A);
    ASSERT_EQ(bytes.size(), kSavedGameSize);
    EXPECT_EQ(bytes[0], 'a');
    for (int k = 0; k < kPointCount; ++k) {
        const char letter = Letter(position.At(position.PointLabelled(k)));
        EXPECT_EQ(bytes[1 + k], k == 4 ? 'A' : k == 31 ? 'B' : letter) << k;
    }
    // A mark on an empty point is no piece to write.
    EXPECT_EQ(EncodeSavedGame(position, {1}), EncodeSavedGame(position));

    const std::string path = folder.File("game.mvl");
    ASSERT_TRUE(WriteSavedGameFile(path, bytes));
    EXPECT_EQ(ReadFile(path), bytes);
    const auto saved = ReadSavedGameFile(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sideToMove, Side::A);
    PlaceSavedGame(loaded, *saved);
    EXPECT_EQ(BoardString(loaded), Rows(kPlaces));
    EXPECT_EQ(MarkedPlaces(*saved), kMarkedPlaces);
    EXPECT_EQ(loaded.sideToMove, Side::A);
    EXPECT_FALSE(loaded.IsTurned());
}

TEST_F(SavedGameTest, AfterAHalfTurnASaveAndLoadTurnThePositionOnThePicture) {
    Position turned;
    turned.RotateHalfTurn();
    SetBoard(turned, kPlaces);
    const auto saved = DecodeSavedGame(EncodeSavedGame(turned, kMarkedPlaces));
    ASSERT_TRUE(saved);
    const BoardRows onThePicture = {"bbbbbbbbb", ".bbbbbbbb", "ababVbbab", "aaaa.aaaa",
                                    "aaaaaaa.a"};
    // The marks follow their pieces: labels 40 and 13.
    EXPECT_EQ(MarkedPlaces(*saved), (std::vector<Point>{13, 40}));
    PlaceSavedGame(loaded, *saved);
    EXPECT_EQ(BoardString(loaded), Rows(onThePicture));
    // Loaded on the turned board itself, the labels put every piece back where it was.
    PlaceSavedGame(turned, *saved);
    EXPECT_EQ(BoardString(turned), Rows(onThePicture));
    EXPECT_TRUE(turned.IsTurned());
}

TEST_F(SavedGameTest, AnEmptyBoardIsAPosition) {
    const auto saved = DecodeSavedGame("b" + std::string(kPointCount, 'V'));
    ASSERT_TRUE(saved);
    PlaceSavedGame(loaded, *saved);
    EXPECT_EQ(BoardString(loaded),
              Rows({".........", ".........", ".........", ".........", "........."}));
    EXPECT_EQ(loaded.sideToMove, Side::B);
}

TEST_F(SavedGameTest, RefusedFiles) {
    Position initial;
    initial.LayOut(0);
    const std::string good = EncodeSavedGame(initial);
    auto with = [&](std::size_t at, char c) {
        std::string bytes = good;
        bytes[at] = c;
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte short", good.substr(0, kSavedGameSize - 1)},
        {"one byte long", good + "V"},
        {"twice as long", good + good},
        {"side c", with(0, 'c')},
        {"side marked", with(0, 'B')},
        {"side empty", with(0, 'V')},
        {"content x", with(1, 'x')},
        {"content zero", with(23, '\0')},
        {"content v", with(45, 'v')},
    };
    ASSERT_TRUE(DecodeSavedGame(good));
    for (const auto& c : cases) {
        EXPECT_FALSE(DecodeSavedGame(c.bytes)) << c.name;
        EXPECT_FALSE(ReadSavedGameFile(folder.Write("refused.mvl", c.bytes))) << c.name;
    }
    EXPECT_FALSE(ReadSavedGameFile(folder.Path())) << "a folder";
    EXPECT_FALSE(ReadSavedGameFile(folder.File("missing.mvl"))) << "a missing file";
}

TEST_F(SavedGameTest, SavingOverAFileReplacesIt) {
    const std::string path = folder.File("game.mvl");
    ASSERT_TRUE(WriteSavedGameFile(path, std::string(100, 'x')));
    const std::string bytes = MarkedBytes(Side::B);
    ASSERT_TRUE(WriteSavedGameFile(path, bytes));
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.mvl"});
}

// A save that fails on the way keeps the previous file byte for byte and leaves no temporary
// file behind.
TEST_F(SavedGameTest, AFailedSaveKeepsThePreviousFile) {
    const std::string previous = MarkedBytes(Side::A);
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
TEST_F(SavedGameTest, SavingThroughLinksKeepsThemAndThePermissions) {
    namespace fs = std::filesystem;
    using fs::perms;
    const std::string bytes = MarkedBytes(Side::B);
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
TEST_F(SavedGameTest, AReadOnlyFileIsNotReplaced) {
    namespace fs = std::filesystem;
    const std::string previous = MarkedBytes(Side::A);
    const std::string next = MarkedBytes(Side::B);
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

TEST_F(SavedGameTest, SavingWhereNoFileCanBeFails) {
    const std::string bytes = MarkedBytes(Side::B);
    EXPECT_FALSE(WriteSavedGameFile(folder.File("no/such/folder.mvl"), bytes));
    EXPECT_TRUE(folder.Entries().empty());
    // A folder in the way is not replaced.
    std::filesystem::create_directories(folder.File("taken.mvl/inside"));
    EXPECT_FALSE(WriteSavedGameFile(folder.File("taken.mvl"), bytes));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("taken.mvl/inside")));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken.mvl"});
}

}  // namespace
