/*
 * Tests the saved game format: one side letter, then one byte per point label, with marked pieces
 * written in capitals. Positions are encoded and decoded in memory, and written to and read from
 * files in a per-test ScratchFolder. The tests check that marks, side and board survive a round
 * trip, also after a half turn of the board. They also check that malformed bytes and non-files
 * are refused, and that saving replaces a file or fails without leaving entries behind.
 */
#include "records/SavedGame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/records/RecordsTesting.h"
#include "tests/support/BoardText.h"

namespace {

// A position, and a marked piece of each side in it, as in a capture chain or a choice.
constexpr BoardRows kPlaces = {"a.aaaaaaa", "aaaa.aaaa", "babbVbaba", "bbbbbbbb.", "bbbbbbbbb"};
// Marks are point labels: label 4 holds an a piece and label 31 a b piece, so their bytes become
// 'A' and 'B'.
const std::vector<Point> kMarkedPlaces = {4, 31};
std::string MarkedBytes(Side side) {
    return EncodeSavedGame(MakePosition(kPlaces, side), kMarkedPlaces);
}
class SavedGameTest : public ::testing::Test {
  protected:
    // Each placement lands on a full initial layout, so any point that PlaceSavedGame left
    // untouched would show in the board comparisons.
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
        // Byte 0 is the side to move and byte 1 + k is the content of label k.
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
    // The encoding follows the picture, not the turned labels. With five rows of nine points,
    // label k reads as 44 − k, so 4 becomes 40 and 31 becomes 13, listed ascending.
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
    // Each corrupt case is the valid encoding with one byte changed, so only that byte makes it
    // fail.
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
    // Every case rewrites the same file, so reading a file must refuse exactly what decoding
    // refuses.
    for (const auto& c : cases) {
        EXPECT_FALSE(DecodeSavedGame(c.bytes)) << c.name;
        EXPECT_FALSE(ReadSavedGameFile(folder.Write("refused.mvl", c.bytes))) << c.name;
    }
    EXPECT_FALSE(ReadSavedGameFile(folder.Path())) << "a folder";
    EXPECT_FALSE(ReadSavedGameFile(folder.File("missing.mvl"))) << "a missing file";
}

TEST_F(SavedGameTest, SavingOverAFileReplacesIt) {
    const std::string path = folder.File("game.mvl");
    // The old 100 bytes are no saved game, so replacing must not depend on the previous content.
    ASSERT_TRUE(WriteSavedGameFile(path, std::string(100, 'x')));
    const std::string bytes = MarkedBytes(Side::B);
    ASSERT_TRUE(WriteSavedGameFile(path, bytes));
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.mvl"});
}

TEST_F(SavedGameTest, SavingWhereNoFileCanBeFails) {
    const std::string bytes = MarkedBytes(Side::B);
    // Missing parent folders are not created, and a failed save leaves nothing in the scratch
    // folder.
    EXPECT_FALSE(WriteSavedGameFile(folder.File("no/such/folder.mvl"), bytes));
    EXPECT_TRUE(folder.Entries().empty());
    // A folder in the way is not replaced.
    std::filesystem::create_directories(folder.File("taken.mvl/inside"));
    EXPECT_FALSE(WriteSavedGameFile(folder.File("taken.mvl"), bytes));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("taken.mvl/inside")));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken.mvl"});
}

}  // namespace
