#include "records/LogReplay.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "tests/records/RecordsTesting.h"
#include "tests/support/BoardText.h"

using namespace std::string_literals;

namespace {

using Kind = LogReplay::LineKind;

const std::string kHeader = "joueur 'a': couleur jaune, joueur 'b': couleur marron";
const std::string kUndo = "coup précédent annulé.";

// Positions of the hand-made game below (variant 0).
constexpr BoardRows kAfterFirst = {"aaaa.aaaa", "aaaa.aaaa", "bababbaba", "bbbb.bbbb", "bbbbbbbbb"};
constexpr BoardRows kAfterSecond = {"aaaa.aaaa", "aaa.aaaaa", "bababbaba", "bbbb.bbbb",
                                    "bbbbbbbbb"};
constexpr BoardRows kAfterThird = {"aa.abaaaa", "aaa.aaaaa", "baba.baba", "bbbb.bbbb", "bbbbbbbbb"};
constexpr BoardRows kAfterFifth = {"aaaaaaaaa", "aaaaaaaaa", "bababbaba", "bbb.bbbbb", "bbbbbbbbb"};

class LogReplayTest : public ::testing::Test {
  protected:
    void SetUp() override { board.Build(); }

    LogReplay::Selection Select(int sel) { return replay.Select(sel, rules, shown); }

    Board board;
    SessionState game;
    Rules rules{board, game};
    ShownMove shown;
    LogReplay replay;
};

TEST(LogReplayReading, CrLfPairsBecomeLfAndLinesStopAtLfOr1023Bytes) {
    const std::string x1022(1022, 'x');
    const std::string x1023(1023, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty file", "", {}},
        {"disk line end", "ab\r\r\ncd\r\r\n", {"ab\r\n", "cd\r\n"}},
        {"plain CR LF and LF", "ab\r\ncd\n", {"ab\n", "cd\n"}},
        {"lone CRs stay", "a\rb\r", {"a\rb\r"}},
        {"no final line end", "ab\r\r\ncd", {"ab\r\n", "cd"}},
        {"1023 bytes with the LF", x1022 + "\r\n", {x1022 + "\n"}},
        {"LF after 1023 bytes", x1023 + "\n", {x1023, "\n"}},
        {"any length",
         std::string(2500, 'y'),
         {std::string(1023, 'y'), std::string(1023, 'y'), std::string(454, 'y')}},
        {"zero bytes kept", "a\0b\r\n"s, {"a\0b\n"s}},
    };
    for (const Case& c : cases) {
        LogReplay replay;
        replay.Read(c.bytes);
        EXPECT_EQ(replay.Lines(), c.lines) << c.name;
    }
}

TEST(LogReplayReading, OpenReadsAFileAndAnUnreadableOneGivesAnEmptyTable) {
    ScratchFolder folder("open");
    const std::string log = folder.Write("game.log", LogBytes({kHeader, "niveau: Avancé"}));
    LogReplay replay;
    ASSERT_TRUE(replay.Open(log));
    EXPECT_EQ(replay.Lines(), (std::vector<std::string>{GameLog::ToWindows1252(kHeader + "\r\n"),
                                                        "niveau: Avanc\xE9\r\n"}));
    EXPECT_FALSE(replay.Open(folder.File("missing.log")));
    EXPECT_TRUE(replay.Lines().empty());
    ASSERT_TRUE(replay.Open(log));
    EXPECT_FALSE(replay.Open(folder.Path()));
    EXPECT_TRUE(replay.Lines().empty());
    ASSERT_TRUE(replay.Open(log));
    replay.Close();
    EXPECT_TRUE(replay.Lines().empty());
}

TEST(LogReplayReading, KindsOfLines) {
    const struct {
        std::string line;
        Kind kind;
    } cases[] = {
        {"joueur b: 31->22:4,13,\r\n", Kind::Move},
        {"joueur a:", Kind::Move},
        {"joueur a", Kind::Other},
        {"joueur c: 1->2:\r\n", Kind::Other},
        {"Joueur a: 1->2:\r\n", Kind::Other},
        {"joueur 'a': couleur jaune, joueur 'b': couleur marron\r\n", Kind::Other},
        {"coup pr\xE9"
         "c\xE9"
         "dent annul\xE9.\r\n",
         Kind::Undo},
        {"coup pr\xE9"
         "c\xE9"
         "dent annul\xE9.\n",
         Kind::Other},
        {"coup pr\xE9"
         "c\xE9"
         "dent annul\xE9. \r\n",
         Kind::Other},
        {"coup précédent annulé.\r\n", Kind::Other},  // UTF-8 is not what the log holds
        {"niveau: D\xE9"
         "butant\r\n",
         Kind::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(LogReplay::KindOf(c.line), c.kind) << c.line;
}

// Each move text is played from the initial position, then taken back, then only shown.
TEST_F(LogReplayTest, MoveLineOperations) {
    constexpr BoardRows kChain = {"aaaa.aaaa", "aaaabaaaa", "baba.baba", "bbbb.bbbb", "bbbbbbbbb"};
    constexpr BoardRows kOneCapture = {"aaaa.aaaa", "aaaaaaaaa", "bababbaba", "bbbb.bbbb",
                                       "bbbbbbbbb"};
    const struct {
        const char* name;
        std::string text;
        BoardRows played;
        int origin, destination;
        std::vector<int> captured, path;
    } cases[] = {
        {"approach", " 31->22:4,13,\r\n", kAfterFirst, 31, 22, {4, 13}, {31, 22}},
        {"repeated points", " 31->22->22->13:4,13,\r\n", kChain, 31, 13, {4, 13}, {31, 22, 22, 13}},
        {"no repetitions", " 31->22->13:4,13,\r\n", kChain, 31, 13, {4, 13}, {31, 22, 13}},
        {"no capture", " 30->22:\r\n", kAfterFifth, 30, 22, {}, {30, 22}},
        {"line end stops", " 31->22:4\r\n13,", kOneCapture, 31, 22, {4}, {31, 22}},
        {"zero byte stops",
         " 31->22:4,\0"
         "13,\r\n"s,
         kOneCapture,
         31,
         22,
         {4},
         {31, 22}},
        {"end off the board",
         " 31->45:99,4,\r\n",
         {"aaaa.aaaa", "aaaaaaaaa", "babaVbaba", "bbbb.bbbb", "bbbbbbbbb"},
         31,
         -1,
         {4},
         {31}},
        {"huge origin",
         " 99999999999999999999->22:4,\r\n",
         {"aaaa.aaaa", "aaaaaaaaa", "bababbaba", "bbbbbbbbb", "bbbbbbbbb"},
         -1,
         22,
         {4},
         {22}},
        {"nothing", "\r\n", kInitialRows, -1, -1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board.LayOut(0);
        LogReplay::ReplayMoveLine(c.text, 'b', false, board, shown);
        EXPECT_EQ(BoardString(board.root), Rows(c.played));
        LogReplay::RevertMoveLine(c.text, 'b', 'a', board);
        EXPECT_EQ(BoardString(board.root), Rows(kInitialRows));

        shown = {board.byIndex[0], board.byIndex[1], {}, {}};
        LogReplay::ReplayMoveLine(c.text, 'b', true, board, shown);
        EXPECT_EQ(BoardString(board.root), Rows(kInitialRows));
        EXPECT_EQ(LabelOf(shown.origin), c.origin);
        EXPECT_EQ(LabelOf(shown.destination), c.destination);
        EXPECT_EQ(LabelsOf(shown.captured), c.captured);
        EXPECT_EQ(LabelsOf(shown.path), c.path);
    }
}

TEST_F(LogReplayTest, SelectionOfEveryLineOfAHandMadeLog) {
    replay.Read(LogBytes({
        kHeader,                       // 0
        "niveau: Débutant",            // 1
        "joueur b: 31->22:4,13,",      // 2
        "joueur a: 12->13:",           // 3
        "joueur b: 22->12->12->4:2,",  // 4: a chain as a person's move writes it
        "joueur a: 3->2:",             // 5
        kUndo,                         // 6: takes back 5 and 4
        kUndo,                         // 7: and 3 and 2
        kUndo,                         // 8: would take back 1 and 0, which are no moves
        kUndo,                         // 9: would take back lines before the first
        "niveau: Avancé",              // 10
        "joueur b: 30->22:",           // 11
        "Lahimbela: droite",           // 12: after a move, draws nothing
    }));
    ASSERT_EQ(replay.Lines().size(), 13u);
    const struct {
        BoardRows rows;
        char state;
        bool draw;
        int origin, destination;
        std::vector<int> captured, path;
    } expected[] = {
        {kInitialRows, 0, false, -1, -1, {}, {}},
        {kInitialRows, 0, false, -1, -1, {}, {}},
        {kInitialRows, 'O', true, 31, 22, {4, 13}, {31, 22}},
        {kAfterFirst, 'O', true, 12, 13, {}, {12, 13}},
        {kAfterSecond, 'O', true, 22, 4, {2}, {22, 12, 12, 4}},
        {kAfterThird, 'O', true, 3, 2, {}, {3, 2}},
        {kAfterSecond, 'S', false, 3, 2, {}, {}},
        {kInitialRows, 'S', false, 3, 2, {}, {}},
        {kInitialRows, 'S', false, 3, 2, {}, {}},
        {kInitialRows, 'S', false, 3, 2, {}, {}},
        {kInitialRows, 'S', false, 3, 2, {}, {}},
        {kInitialRows, 'O', true, 30, 22, {}, {30, 22}},
        {kAfterFifth, 'O', false, 30, 22, {}, {}},
    };
    // Stepping down the list: the shown move keeps its origin and end between selections.
    for (int sel = 0; sel < 13; ++sel) {
        SCOPED_TRACE(sel);
        const auto& e = expected[sel];
        const LogReplay::Selection s = Select(sel);
        EXPECT_EQ(BoardString(board.root), Rows(e.rows));
        EXPECT_EQ(s.state, e.state);
        EXPECT_EQ(s.drawMove, e.draw);
        EXPECT_EQ(LabelOf(shown.origin), e.origin);
        EXPECT_EQ(LabelOf(shown.destination), e.destination);
        EXPECT_EQ(LabelsOf(shown.captured), e.captured);
        EXPECT_EQ(LabelsOf(shown.path), e.path);
    }
    // Selecting nothing, or past the end, lays out and plays what exists.
    EXPECT_EQ(Select(-1).state, 0);
    EXPECT_EQ(BoardString(board.root), Rows(kInitialRows));
    EXPECT_FALSE(Select(40).drawMove);
    EXPECT_EQ(BoardString(board.root), Rows(kAfterFifth));
}

TEST_F(LogReplayTest, LayoutLinesAreNotReadTheGameVariantIsUsed) {
    replay.Read(LogBytes({kHeader, "niveau: Débutant", "Lahimbela: gauche"}));
    game.middleRowVariant = 1;
    game.velaMatch = 1;
    Select(2);
    EXPECT_EQ(BoardString(board.root),
              Rows({"aaaaaaaaa", "aaaaaaaaa", "ababVabab", "bbbbbbbbb", "bbbbbbbbb"}));
    EXPECT_EQ(game.velaRestriction, 1);
}

TEST_F(LogReplayTest, UndoLinesWithAPlainCrLfOnDiskAreNotUndoLines) {
    replay.Read(LogBytes(
        {kHeader, "niveau: Débutant", "joueur b: 31->22:4,13,", "joueur a: 12->13:", kUndo}, true));
    ASSERT_EQ(replay.Lines().size(), 5u);
    EXPECT_EQ(LogReplay::KindOf(replay.Lines()[3]), Kind::Move);
    EXPECT_EQ(LogReplay::KindOf(replay.Lines()[4]), Kind::Other);
    const LogReplay::Selection s = Select(4);
    EXPECT_EQ(BoardString(board.root), Rows(kAfterSecond));
    EXPECT_EQ(s.state, 'O');
    EXPECT_FALSE(s.drawMove);
}

TEST_F(LogReplayTest, LongLinesAreReadWhole) {
    // 600 bytes: longer than a line the program writes, shorter than the line buffer.
    const std::string padded = "joueur b: 31->22:4,13," + std::string(600, ' ');
    // Cut into three entries; only the first begins like a move line.
    const std::string cut = "joueur b: 31->22:" + std::string(2500, '4') + ",13,";
    replay.Read(LogBytes({kHeader, padded, "joueur a: 12->13:", cut, kHeader}));
    ASSERT_EQ(replay.Lines().size(), 7u);
    EXPECT_EQ(replay.Lines()[1].size(), padded.size() + 2);

    EXPECT_TRUE(Select(1).drawMove);
    EXPECT_EQ(LabelsOf(shown.captured), (std::vector<int>{4, 13}));
    EXPECT_TRUE(Select(3).drawMove);
    EXPECT_TRUE(shown.captured.empty());
    Select(6);
    EXPECT_EQ(BoardString(board.root),
              Rows({"aaaa.aaaa", "aaa.aaaaa", "bababbaba", "bbbb.bbbb", "bbbbbbbbb"}));
}

TEST_F(LogReplayTest, LabelsNameThePointsWhereverTheBoardWasTurned) {
    TurnLabelsHalfRound(board);
    replay.Read(LogBytes({kHeader, "joueur b: 31->22:4,13,", kHeader}));
    Select(2);
    EXPECT_EQ(BoardString(board.root),
              Rows({"aaaaaaaaa", "aaaa.aaaa", "bababbaba", "bbbb.bbbb", "bbbb.bbbb"}));
}

// Junk never leaves the board with anything but the five contents, and a move is only to be
// drawn when its origin and end are known.
TEST_F(LogReplayTest, JunkGivesValidPositions) {
    std::mt19937 random(7);
    const std::string pieces[] = {"joueur a:", "joueur b: ", "->", ":",  ",",  "\r\r\n", "\n",
                                  "\r",        "\0"s,        "-1", "44", "45", "7",      "coup"};
    for (int file = 0; file < 20; ++file) {
        std::string bytes;
        for (int i = 0; i < 400; ++i) {
            if (random() % 3 == 0)
                bytes += static_cast<char>(random() % 256);
            else
                bytes += pieces[random() % std::size(pieces)];
        }
        bytes += LogBytes({kUndo, kUndo, kUndo});
        replay.Read(bytes);
        for (int sel = 0; sel < static_cast<int>(replay.Lines().size()); ++sel) {
            const LogReplay::Selection s = Select(sel);
            ASSERT_TRUE(s.state == 0 || s.state == 'O' || s.state == 'S');
            ASSERT_TRUE(!s.drawMove || (shown.origin && shown.destination));
            Board::ForEachByPlace(board.root, [](BoardPoint* p) {
                ASSERT_NE(std::string("abV").find(p->content), std::string::npos);
            });
        }
    }
}

}  // namespace
