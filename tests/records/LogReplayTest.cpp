#include "records/LogReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    ReplayState Select(int sel) {
        const ReplayView view = replay.Select(sel, start, variant);
        position = view.position;
        shown = view.shown;
        return view.state;
    }
    std::string Board() const { return BoardString(position); }

    // The board the replay starts from (its orientation and side to move) and the layout.
    Position start;
    int variant = 0;
    Position position;
    ReplayedMove shown;
    LogReplay replay;
};

// A label of the shown move, -1 for none.
int LabelOr(std::optional<int> label) {
    return label.value_or(-1);
}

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

std::string Repeated(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
}

TEST(LogReplayReading, KindsOfLines) {
    const struct {
        std::string line;
        Kind kind;
    } cases[] = {
        {"joueur b: 31->22:4,13,\r\n", Kind::Move},
        {"joueur a: 12->13:\r\n", Kind::Move},
        {"joueur a:", Kind::Unreadable},
        {"joueur b: 99->100:5,\r\n", Kind::Unreadable},
        // More captured points than the board has pieces, a longer path than any move's.
        {"joueur b: 31->22:" + Repeated("4,", 45) + "\r\n", Kind::Move},
        {"joueur b: 31->22:" + Repeated("4,", 46) + "\r\n", Kind::Unreadable},
        {"joueur b: 31" + Repeated("->22", 90) + ":\r\n", Kind::Move},
        {"joueur b: 31" + Repeated("->22", 91) + ":\r\n", Kind::Unreadable},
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
        {"niveau: Expert\r\n", Kind::Other},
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
        {"plain CR LF on disk", " 31->22:4,\n", kOneCapture, 31, 22, {4}, {31, 22}},
        {"no line end", " 31->22:4,", kOneCapture, 31, 22, {4}, {31, 22}},
        {"blanks before the line end", " 31->22:4,  \r\n", kOneCapture, 31, 22, {4}, {31, 22}},
        {"two digits with a zero", " 31->22:04,\r\n", kOneCapture, 31, 22, {4}, {31, 22}},
        // A line that cannot be read whole is not played, taken back or shown at all.
        {"text after the line end", " 31->22:4\r\n13,", kInitialRows, -1, -1, {}, {}},
        {"zero byte",
         " 31->22:4,\0"
         "13,\r\n"s,
         kInitialRows,
         -1,
         -1,
         {},
         {}},
        {"end off the board", " 31->45:4,\r\n", kInitialRows, -1, -1, {}, {}},
        {"capture off the board", " 31->22:99,4,\r\n", kInitialRows, -1, -1, {}, {}},
        {"points off the board", " 99->100:5,\r\n", kInitialRows, -1, -1, {}, {}},
        {"huge origin", " 99999999999999999999->22:4,\r\n", kInitialRows, -1, -1, {}, {}},
        {"three digits", " 031->22:4,\r\n", kInitialRows, -1, -1, {}, {}},
        {"a sign", " 31->22:-4,\r\n", kInitialRows, -1, -1, {}, {}},
        {"no blank before the origin", "31->22:4,\r\n", kInitialRows, -1, -1, {}, {}},
        {"two blanks before the origin", "  31->22:4,\r\n", kInitialRows, -1, -1, {}, {}},
        {"no path", " 31:4,\r\n", kInitialRows, -1, -1, {}, {}},
        {"an empty path point", " 31->->22:4,\r\n", kInitialRows, -1, -1, {}, {}},
        {"no colon", " 31->22\r\n", kInitialRows, -1, -1, {}, {}},
        {"a capture without its comma", " 31->22:4,13\r\n", kInitialRows, -1, -1, {}, {}},
        {"an empty capture", " 31->22:,4,\r\n", kInitialRows, -1, -1, {}, {}},
        {"a word after the captures", " 31->22:4, fin\r\n", kInitialRows, -1, -1, {}, {}},
        {"nothing", "\r\n", kInitialRows, -1, -1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Position position;
        position.LayOut(0);
        LogReplay::PlayMoveLine(c.text, Side::B, position);
        EXPECT_EQ(BoardString(position), Rows(c.played));
        LogReplay::RevertMoveLine(c.text, Side::B, position);
        EXPECT_EQ(BoardString(position), Rows(kInitialRows));

        const ReplayedMove move = LogReplay::ShowMoveLine(c.text);
        EXPECT_EQ(LabelOr(move.origin), c.origin);
        EXPECT_EQ(LabelOr(move.destination), c.destination);
        EXPECT_EQ(move.captured, c.captured);
        EXPECT_EQ(move.path, c.path);
        EXPECT_EQ(move.Drawable(), c.origin >= 0 && c.destination >= 0);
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
    constexpr ReplayState kUnchanged = ReplayState::Unchanged;
    constexpr ReplayState kShowing = ReplayState::ShowingMove;
    constexpr ReplayState kSelecting = ReplayState::Selecting;
    const struct {
        BoardRows rows;
        ReplayState state;
        int origin, destination;
        std::vector<int> captured, path;
    } expected[] = {
        {kInitialRows, kUnchanged, -1, -1, {}, {}},
        {kInitialRows, kUnchanged, -1, -1, {}, {}},
        {kInitialRows, kShowing, 31, 22, {4, 13}, {31, 22}},
        {kAfterFirst, kShowing, 12, 13, {}, {12, 13}},
        {kAfterSecond, kShowing, 22, 4, {2}, {22, 12, 12, 4}},
        {kAfterThird, kShowing, 3, 2, {}, {3, 2}},
        {kAfterSecond, kSelecting, -1, -1, {}, {}},
        {kInitialRows, kSelecting, -1, -1, {}, {}},
        {kInitialRows, kSelecting, -1, -1, {}, {}},
        {kInitialRows, kSelecting, -1, -1, {}, {}},
        {kInitialRows, kSelecting, -1, -1, {}, {}},
        {kInitialRows, kShowing, 30, 22, {}, {30, 22}},
        {kAfterFifth, kShowing, -1, -1, {}, {}},
    };
    // Stepping down the list: a line that is no move line shows nothing, whatever was shown
    // before.
    for (int sel = 0; sel < 13; ++sel) {
        SCOPED_TRACE(sel);
        const auto& e = expected[sel];
        EXPECT_EQ(Select(sel), e.state);
        EXPECT_EQ(Board(), Rows(e.rows));
        EXPECT_EQ(LabelOr(shown.origin), e.origin);
        EXPECT_EQ(LabelOr(shown.destination), e.destination);
        EXPECT_EQ(shown.captured, e.captured);
        EXPECT_EQ(shown.path, e.path);
        EXPECT_EQ(shown.Drawable(), e.origin >= 0);
    }
    // Selecting nothing, or past the end, lays out and plays what exists.
    EXPECT_EQ(Select(-1), ReplayState::Unchanged);
    EXPECT_EQ(Board(), Rows(kInitialRows));
    Select(40);
    EXPECT_FALSE(shown.Drawable());
    EXPECT_EQ(Board(), Rows(kAfterFifth));
}

// A damaged move line changes nothing, selected or not, and an undo line does not take it back.
TEST_F(LogReplayTest, UnreadableMoveLinesChangeNothing) {
    replay.Read(LogBytes({
        kHeader,                   // 0
        "joueur b: 31->22:4,13,",  // 1
        "joueur b: 99->100:5,",    // 2: points off the board
        "joueur a: 12->13:",       // 3
        kUndo,                     // 4: takes back 3 and 2
        "joueur a: 12->1",         // 5: cut short
    }));
    ASSERT_EQ(LogReplay::KindOf(replay.Lines()[2]), Kind::Unreadable);
    const struct {
        int sel;
        ReplayState state;
        BoardRows rows;
        bool drawn;
    } cases[] = {
        {2, ReplayState::Unreadable, kAfterFirst, false},
        {3, ReplayState::ShowingMove, kAfterFirst, true},
        {4, ReplayState::Selecting, kAfterFirst, false},
        {5, ReplayState::Unreadable, kAfterFirst, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sel);
        EXPECT_EQ(Select(c.sel), c.state);
        EXPECT_EQ(Board(), Rows(c.rows));
        EXPECT_EQ(shown.Drawable(), c.drawn);
        EXPECT_EQ(shown.path.empty(), !c.drawn);
    }
}

TEST_F(LogReplayTest, LayoutLinesAreNotReadTheGameVariantIsUsed) {
    replay.Read(LogBytes(
        {kHeader, "niveau: Débutant", "Lahimbela: gauche", "joueur b: 31->22:4,13,", kHeader}));
    variant = 1;
    start.sideToMove = Side::A;
    Select(4);
    EXPECT_EQ(Board(), Rows({"aaaa.aaaa", "aaaa.aaaa", "ababbabab", "bbbb.bbbb", "bbbbbbbbb"}));
    // The side to move is the starting board's.
    EXPECT_EQ(position.sideToMove, Side::A);
}

// The Expert level line as the game writes it, at the start and between moves: the replay
// lists it as written and plays around it; selected, it draws no move and leaves the board
// and the state as the line before it left them.
TEST_F(LogReplayTest, ExpertLevelsAreListedAndIgnored) {
    ScratchFolder folder("expert");
    GameLog log;
    log.SetDirectory(folder.Path());
    ASSERT_TRUE(log.Open(Level::Expert));
    ASSERT_TRUE(log.WriteMove(Move{Side::B, {31, 22}, {4, 13}}, MoveNotation::Whole));
    ASSERT_TRUE(log.WriteLevel(Level::Expert));
    ASSERT_TRUE(log.WriteLevel(Level::Advanced));
    ASSERT_TRUE(log.WriteMove(Move{Side::A, {12, 13}, {}}, MoveNotation::Whole));
    const std::string path = log.Path();
    log.Close();

    ASSERT_TRUE(replay.Open(path));
    const std::string expertLine = "niveau: Expert\r\n";
    ASSERT_EQ(replay.Lines().size(), 6u);
    EXPECT_EQ(replay.Lines()[1], expertLine);
    EXPECT_EQ(replay.Lines()[3], expertLine);
    EXPECT_EQ(LogReplay::KindOf(expertLine), Kind::Other);
    const struct {
        int line;
        ReplayState state;
        BoardRows rows;
        bool drawn;
    } cases[] = {
        {1, ReplayState::Unchanged, kInitialRows, false},
        {2, ReplayState::ShowingMove, kInitialRows, true},
        {3, ReplayState::ShowingMove, kAfterFirst, false},
        {4, ReplayState::ShowingMove, kAfterFirst, false},
        {5, ReplayState::ShowingMove, kAfterFirst, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Select(c.line), c.state);
        EXPECT_EQ(Board(), Rows(c.rows));
        EXPECT_EQ(shown.Drawable(), c.drawn);
    }
    EXPECT_EQ(LabelOr(shown.origin), 12);
    EXPECT_EQ(LabelOr(shown.destination), 13);
}

TEST_F(LogReplayTest, UndoLinesWithAPlainCrLfOnDiskAreNotUndoLines) {
    replay.Read(LogBytes(
        {kHeader, "niveau: Débutant", "joueur b: 31->22:4,13,", "joueur a: 12->13:", kUndo}, true));
    ASSERT_EQ(replay.Lines().size(), 5u);
    EXPECT_EQ(LogReplay::KindOf(replay.Lines()[3]), Kind::Move);
    EXPECT_EQ(LogReplay::KindOf(replay.Lines()[4]), Kind::Other);
    EXPECT_EQ(Select(4), ReplayState::ShowingMove);
    EXPECT_EQ(Board(), Rows(kAfterSecond));
    EXPECT_FALSE(shown.Drawable());
}

TEST_F(LogReplayTest, LongLinesAreReadWhole) {
    // 600 bytes: longer than a line the program writes, shorter than the line buffer.
    const std::string padded = "joueur b: 31->22:4,13," + std::string(600, ' ');
    // Cut into three entries; only the first begins like a move line.
    const std::string cut = "joueur b: 31->22:" + std::string(2500, '4') + ",13,";
    replay.Read(LogBytes({kHeader, padded, "joueur a: 12->13:", cut, kHeader}));
    ASSERT_EQ(replay.Lines().size(), 7u);
    EXPECT_EQ(replay.Lines()[1].size(), padded.size() + 2);

    Select(1);
    EXPECT_TRUE(shown.Drawable());
    EXPECT_EQ(shown.captured, (std::vector<int>{4, 13}));
    // The first entry of the cut line names a capture off the board: it cannot be read.
    EXPECT_EQ(Select(3), ReplayState::Unreadable);
    EXPECT_FALSE(shown.Drawable());
    Select(6);
    EXPECT_EQ(Board(), Rows({"aaaa.aaaa", "aaa.aaaaa", "bababbaba", "bbbb.bbbb", "bbbbbbbbb"}));
}

TEST_F(LogReplayTest, LabelsNameThePointsWhereverTheBoardWasTurned) {
    start.RotateHalfTurn();
    replay.Read(LogBytes({kHeader, "joueur b: 31->22:4,13,", kHeader}));
    Select(2);
    EXPECT_TRUE(position.IsTurned());
    EXPECT_EQ(Board(), Rows({"aaaaaaaaa", "aaaa.aaaa", "bababbaba", "bbbb.bbbb", "bbbb.bbbb"}));
}

// A log of a game that began from a loaded position starts from its position line, by label,
// whatever the middle-row variant; the marks of the saved game are not pieces of their own.
TEST_F(LogReplayTest, APositionLineGivesTheStart) {
    constexpr BoardRows kLoaded = {"a........", ".........", "....b....", ".........", "........b"};
    constexpr BoardRows kAfterStep = {"a........", ".........", ".........", "....b....",
                                      "........b"};
    constexpr BoardRows kAfterBoth = {".a.......", ".........", ".........", "....b....",
                                      "........b"};
    const std::string saved = EncodeSavedGame(MakePosition(kLoaded, Side::B), {22});
    ASSERT_EQ(saved.substr(23, 1), "B");
    replay.Read(LogBytes({
        kHeader,               // 0
        "niveau: Avancé",      // 1
        "position: " + saved,  // 2
        "joueur b: 22->31:",   // 3
        "joueur a: 0->1:",     // 4
        "position: " + saved,  // 5: after a move, no start
        kUndo,                 // 6: takes back 4 (5 is no move)
    }));
    ASSERT_TRUE(replay.StartPosition());
    variant = 1;
    const struct {
        int sel;
        BoardRows rows;
    } cases[] = {{0, kLoaded},    {2, kLoaded},    {3, kLoaded}, {4, kAfterStep},
                 {5, kAfterBoth}, {6, kAfterStep}, {-1, kLoaded}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sel);
        Select(c.sel);
        EXPECT_EQ(Board(), Rows(c.rows));
    }
    // The side to move stays the starting board's; labels are found on a turned board.
    start.RotateHalfTurn();
    Select(5);
    EXPECT_EQ(position.sideToMove, Side::B);
    Position turned = MakePosition(kAfterBoth, Side::B);
    turned.RotateHalfTurn();
    EXPECT_EQ(position, turned);
}

// Only a whole position line before the first move or undo line gives the start; any other
// log replays from the initial layout, as logs always did.
TEST_F(LogReplayTest, OtherLogsStartFromTheInitialLayout) {
    const std::string saved = EncodeSavedGame(MakePosition(kAfterFirst, Side::A));
    const struct {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"no position line", {kHeader, "niveau: Débutant"}},
        {"after an undo line", {kHeader, kUndo, "position: " + saved}},
        {"after an unreadable move line", {kHeader, "joueur b: 99->1:", "position: " + saved}},
        {"45 characters", {kHeader, "position: " + saved.substr(0, 45)}},
        {"47 characters", {kHeader, "position: " + saved + "V"}},
        {"a bad side", {kHeader, "position: V" + saved.substr(1)}},
        {"a bad content", {kHeader, "position: " + saved.substr(0, 45) + "x"}},
        {"no blank", {kHeader, "position:" + saved}},
        {"a trailing blank", {kHeader, "position: " + saved + " "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        for (const std::string& line : c.lines) bytes += LogBytes({line});
        replay.Read(bytes);
        EXPECT_FALSE(replay.StartPosition());
        Select(static_cast<int>(c.lines.size()) - 1);
        EXPECT_EQ(Board(), Rows(kInitialRows));
    }
    // A position line read with any line end, or none, is one.
    for (const char* end : {"\r\r\n", "\n", ""}) {
        replay.Read("position: " + saved + std::string(end));
        EXPECT_TRUE(replay.StartPosition());
    }
}

// Junk never leaves the board with anything but unmarked pieces and empty points, and the
// shown move names only points of the board.
TEST_F(LogReplayTest, JunkGivesValidPositions) {
    std::mt19937 random(7);
    const std::string pieces[] = {"joueur a:", "joueur b: ", "->", ":",  ",",  "\r\r\n", "\n",
                                  "\r",        "\0"s,        "-1", "44", "45", "7",      "coup"};
    auto onBoard = [](int label) { return label >= 0 && label < kPointCount; };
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
            Select(sel);
            ASSERT_TRUE(std::all_of(shown.path.begin(), shown.path.end(), onBoard));
            ASSERT_TRUE(std::all_of(shown.captured.begin(), shown.captured.end(), onBoard));
            ASSERT_TRUE(onBoard(shown.origin.value_or(0)) &&
                        onBoard(shown.destination.value_or(0)));
        }
    }
}

}  // namespace
