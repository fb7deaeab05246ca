#include "records/SavedGame.h"

#include <gtest/gtest.h>

#include "tests/records/RecordsTesting.h"
#include "tests/support/BoardText.h"

namespace {

// A position with a marked piece of each side, as in a capture chain or a choice.
constexpr BoardRows kMarked = {"a.aaAaaaa", "aaaa.aaaa", "babbVbaba", "bbbbBbbb.", "bbbbbbbbb"};

class SavedGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        board.Build();
        loaded.Build();
        loaded.LayOut(0);
    }

    Board board;
    Board loaded;
    ScratchFolder folder{"saved-game"};
};

TEST_F(SavedGameTest, RoundTripKeepsMarksAndSide) {
    SetBoard(board, kMarked);
    const std::string bytes = EncodeSavedGame(board, 'a');
    ASSERT_EQ(bytes.size(), kSavedGameSize);
    EXPECT_EQ(bytes[0], 'a');
    for (int k = 0; k < kPointCount; ++k) EXPECT_EQ(bytes[1 + k], board.byIndex[k]->content) << k;

    const std::string path = folder.File("game.mvl");
    ASSERT_TRUE(WriteSavedGameFile(path, bytes));
    const auto position = ReadSavedGameFile(path);
    ASSERT_TRUE(position);
    EXPECT_EQ(position->sideToMove, 'a');
    PlaceSavedContents(loaded, *position);
    EXPECT_EQ(BoardString(loaded.root), Rows(kMarked));
}

TEST_F(SavedGameTest, AfterAHalfTurnASaveAndLoadTurnThePositionOnThePicture) {
    SetBoard(board, kMarked);
    TurnLabelsHalfRound(board);
    const auto position = DecodeSavedGame(EncodeSavedGame(board, 'b'));
    ASSERT_TRUE(position);
    PlaceSavedContents(loaded, *position);
    EXPECT_EQ(BoardString(loaded.root),
              Rows({"bbbbbbbbb", ".bbbBbbbb", "ababVbbab", "aaaa.aaaa", "aaaaAaa.a"}));
}

TEST_F(SavedGameTest, AnEmptyBoardIsAPosition) {
    const auto position = DecodeSavedGame("b" + std::string(kPointCount, 'V'));
    ASSERT_TRUE(position);
    PlaceSavedContents(loaded, *position);
    EXPECT_EQ(BoardString(loaded.root),
              Rows({".........", ".........", ".........", ".........", "........."}));
}

TEST_F(SavedGameTest, RefusedFiles) {
    const std::string good = EncodeSavedGame(board, 'b');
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

TEST_F(SavedGameTest, WritingToAFolderThatDoesNotExistFails) {
    EXPECT_FALSE(
        WriteSavedGameFile(folder.File("no/such/folder.mvl"), EncodeSavedGame(board, 'b')));
}

}  // namespace
