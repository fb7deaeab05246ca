// The computer's turn: logged when chosen, recorded when confirmed; the no-move endings; the
// opening capture of a full board; the worker thread and a stop.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "board/Match.h"
#include "tests/computer/ComputerTesting.h"

namespace {

// Turns each board point of the list into its index, in list order, so a list of captured pieces
// can be compared against plain numbers such as {14, 34, 33, 22}.
std::vector<int> Labels(const PointList& points) {
    std::vector<int> labels;
    for (const BoardPoint* p : points) labels.push_back(p->index);
    return labels;
}

// A game in the middle, heavy enough for a search to be caught running.
constexpr BoardRows kMiddleGame = {"aa.a.aa.a", ".a.aa..a.", "b..a.bab.", ".bb..b.bb", "bb.b..bb."};

// Choosing and confirming are two steps: PlayComputerTurn returns 'O' once a move is chosen, logs
// its line and passes the turn to b, yet leaves the board and the history untouched until
// ApplyChosenMove.
TEST_F(ComputerTest, MoveIsLoggedWhenChosenAndRecordedWhenConfirmed) {
    Position(kThreeStepChain, 'a');
    const std::string before = BoardString(game.board.root);
    ASSERT_EQ(player.PlayComputerTurn(), 'O');
    EXPECT_EQ(session.sideToMove, 'b');
    EXPECT_EQ(LogLines().back(), "joueur a: 40->31->32->23:14,34,33,22,");
    EXPECT_EQ(BoardString(game.board.root), before);
    EXPECT_TRUE(session.history.IsEmpty());
    const ShownMove shown = player.ChosenMove();
    EXPECT_EQ(shown.origin->index, 40);
    EXPECT_EQ(shown.destination->index, 23);
    EXPECT_EQ(shown.path.size(), 4u);

    // Confirming plays the chain: only a's piece on 23 is left, one record is pushed, and the
    // search tree is released (no root, no live nodes or links, no chosen move).
    player.ApplyChosenMove();
    EXPECT_EQ(BoardString(game.board.root), "........./........./.....a.../........./.........");
    ASSERT_EQ(session.history.Count(), 1);
    const MoveRecord& record = session.history.Top();
    EXPECT_EQ(record.start->index, 40);
    EXPECT_EQ(record.end->index, 23);
    EXPECT_EQ(Labels(record.captured), (std::vector<int>{14, 34, 33, 22}));
    EXPECT_EQ(player.treeRoot, nullptr);
    EXPECT_FALSE(player.HasChosenMove());
    EXPECT_EQ(player.LiveNodes(), 0);
    EXPECT_EQ(player.LiveLinks(), 0);
}

// A computer without a move makes PlayComputerTurn return 'S': one message with no caption, the
// match reset to Riatra with velaSide kept, and a fresh game on the initial layout with b to move
// and a new log holding two lines.
TEST_F(ComputerTest, NoMoveEndsTheGameAndStartsTheNext) {
    // a's piece on 0 is walled in by b.
    const BoardRows walledIn = {"abb......", "bb.......", ".........", ".........", "........b"};
    const struct {
        std::uint8_t velaMatch;
        const char* text;
    } cases[] = {{0, match_text::kComputerStuckRiatra}, {1, match_text::kComputerStuckVela}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        session.velaMatch = c.velaMatch;
        session.velaRestriction = 0;
        session.velaSide = 'a';
        Position(walledIn, 'a');
        const std::string oldLog = session.logFile.Path();
        game.platform.TakeMessages();
        EXPECT_EQ(player.PlayComputerTurn(), 'S');
        const auto messages = game.platform.TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(messages[0].caption, "");
        EXPECT_EQ(messages[0].owner, Platform::Owner::None);
        EXPECT_EQ(session.velaMatch, 0);
        EXPECT_EQ(session.velaRestriction, 0);
        EXPECT_EQ(session.velaSide, 'a');
        EXPECT_EQ(session.sideToMove, 'b');
        EXPECT_EQ(BoardString(game.board.root), Rows(kInitialRows));
        EXPECT_TRUE(session.history.IsEmpty());
        EXPECT_EQ(Labels(session.rules.movable), (std::vector<int>{32, 31, 30, 23, 23}));
        EXPECT_NE(session.logFile.Path(), oldLog);
        EXPECT_EQ(LogLines().size(), 2u);
        EXPECT_EQ(player.treeRoot, nullptr);
        EXPECT_EQ(player.LiveNodes(), 0);
    }
}

// On the full initial board the first move comes without a search (nodesCreated stays 0): 13->22
// takes 40 and 31, announced by a single message.
TEST_F(ComputerTest, FullBoardOpensWithTheTableCapture) {
    Position(kInitialRows, 'a');
    ASSERT_EQ(player.PlayComputerTurn(), 'O');
    auto messages = game.platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Sélection du premier coup de l'ordinateur");
    EXPECT_EQ(LogLines().back(), "joueur a: 13->22:40,31,");
    EXPECT_EQ(player.nodesCreated, 0u);
    player.ApplyChosenMove();
    EXPECT_EQ(BoardString(game.board.root),
              Rows({"aaaaaaaaa", "aaaa.aaaa", "babaababa", "bbbb.bbbb", "bbbb.bbbb"}));
    EXPECT_EQ(session.history.Top().end->index, 22);
    EXPECT_EQ(player.LiveNodes(), 0);
}

// When the usual opening captures do not fit, the step 23->22 taking 21 is played, and a second
// message, the victims box, is shown.
TEST_F(ComputerTest, FullBoardFallsBackOnTheWestStepThenOnTheSearch) {
    // 12, 13 and 14 hold b pieces, so only the step from 23 onto the centre fits; it is
    // announced by the victims box.
    const BoardRows westOnly = {"aaaaaaaaa", "aaabbbaaa", "ababVabab", "bbbbbbbbb", "bbbaaabbb"};
    Position(westOnly, 'a');
    ASSERT_EQ(player.PlayComputerTurn(), 'O');
    auto messages = game.platform.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Sélectionnez les Pions à enlever!");
    EXPECT_EQ(messages[1].caption, "Confirmation");
    EXPECT_EQ(messages[1].owner, Platform::Owner::None);
    EXPECT_EQ(LogLines().back(), "joueur a: 23->22:21,");
    // Drops the tree of the first turn before the board is set again for the next case.
    player.ReleaseTree();

    // With 20 of side b too, the west step would take 21 and 20: no entry fits.
    const BoardRows noEntry = {"aaaaaaaaa", "aaabbbaaa", "abbbVabab", "bbbbbbbbb", "bbaaaabbb"};
    // No opening entry fits this board, so the turn falls back on the search: nodes are created
    // and only one message is shown.
    Position(noEntry, 'a');
    ASSERT_EQ(player.PlayComputerTurn(), 'O');
    messages = game.platform.TakeMessages();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_GT(player.nodesCreated, 0u);
}

// WorkerProcedure run on a thread of its own reports its result ('O') through the platform rather
// than as a return value.
TEST_F(ComputerTest, WorkerReportsItsStateFromItsOwnThread) {
    Position(kThreeStepChain, 'a');
    std::thread worker([this] { player.WorkerProcedure(); });
    worker.join();
    EXPECT_EQ(game.platform.TakeReports(), (std::vector<char>{'O'}));
    EXPECT_TRUE(player.HasChosenMove());
    player.ApplyChosenMove();
    EXPECT_EQ(player.LiveNodes(), 0);
}

TEST_F(ComputerTest, StoppedTurnLeavesBoardLogAndReportsUntouched) {
    Position(kMiddleGame, 'a');
    // Sets beginnerLevel to 0 so the search runs on this middle game at the other level.
    session.beginnerLevel = 0;
    const std::string before = BoardString(game.board.root);
    const std::size_t lines = LogLines().size();

    // Stopped while searching (or, on a fast machine, right at its start).
    std::thread worker([this] { player.WorkerProcedure(); });
    // The pause gives the worker time to start its search before the stop; on a fast machine the
    // stop may come right at its start.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    player.RequestStop();
    worker.join();
    // Stopped before it began.
    player.WorkerProcedure();

    // A stopped turn reports nothing, leaves board, side to move and log as they were, keeps no
    // chosen move and frees every node.
    EXPECT_TRUE(game.platform.TakeReports().empty());
    EXPECT_EQ(BoardString(game.board.root), before);
    EXPECT_EQ(session.sideToMove, 'a');
    EXPECT_EQ(LogLines().size(), lines);
    EXPECT_FALSE(player.HasChosenMove());
    EXPECT_EQ(player.LiveNodes(), 0);

    // The stop stays set until cleared; without ClearStop this last turn would be cut short too
    // and report nothing.
    player.ClearStop();
    Position(kThreeStepChain, 'a');
    player.WorkerProcedure();
    EXPECT_EQ(game.platform.TakeReports(), (std::vector<char>{'O'}));
}

}  // namespace
