/*
 * Drives Play through turns. Step moves the piece on one point to a neighbour and reports an
 * outcome: Illegal with nothing changed, ChainGoesOn while the same piece may capture again,
 * ChooseVictim when a step both approaches and withdraws, TurnOver, or GameOver. An open turn is
 * closed by ChooseVictim, EndChain, Undo or AbandonTurn, and each move becomes one history record.
 * The tests also cover the Vela handicap and games ended by a side with no movable piece. They
 * also cover whole moves through PlayMove and PlaysStepByStep, and the Riatra-then-Vela match
 * bookkeeping of RecordGameResult.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/Play.h"
#include "tests/support/BoardText.h"

namespace {

// Set replaces Play's position; SetVela opens a Vela match with no losses and passes true, which
// switches the restriction on.
class TurnTest : public ::testing::Test {
  protected:
    void Set(const BoardRows& rows, Side side) { play.SetPosition(MakePosition(rows, side)); }
    std::string Board() const { return BoardString(play.position()); }
    void SetVela(Side velaSide) { play.SetMatch(Match{true, velaSide, 0}, true); }

    Play play;
};

// Side a to move, its piece on 40 and side b's on 22, 33, 34 and 14 (and 36): 40 takes 22
// going north, then 34 and 33 going east, then 14 going north.
constexpr BoardRows kThreeStepChain = {".........", ".....b...", "....b....", "......bb.",
                                       "b...a...."};

// b on 31 has no capture, so its single step north ends the turn, leaving a to move with its lone
// piece on 0 as the only movable one.
TEST_F(TurnTest, AStepThatCapturesNothingEndsTheTurn) {
    Set({"a........", ".........", ".........", "....b....", "........."}, Side::B);
    ASSERT_TRUE(play.turn().movable.plainMoves);
    const StepResult r = play.Step(31, 22);
    ASSERT_EQ(r.outcome, StepOutcome::TurnOver);
    EXPECT_EQ(r.move.side, Side::B);
    EXPECT_EQ(r.move.path, (std::vector<int>{31, 22}));
    EXPECT_TRUE(r.move.captured.empty());
    EXPECT_EQ(play.position().sideToMove, Side::A);
    EXPECT_EQ(Board(), Rows({"a........", ".........", "....b....", ".........", "........."}));
    ASSERT_EQ(play.history().Count(), 1);
    EXPECT_EQ(play.history().Top().start, 31);
    EXPECT_EQ(play.history().Top().end, 22);
    EXPECT_FALSE(play.TurnInProgress());
    EXPECT_EQ(std::vector<int>(play.turn().movable.begin(), play.turn().movable.end()),
              (std::vector<int>{0}));
}

TEST_F(TurnTest, IllegalStepsChangeNothing) {
    // Only 22 can capture (approaching 20 westward); 37 has plain steps but may not take them.
    const BoardRows rows = {".........", ".........", "..a.b....", ".........", ".b......."};
    struct Case {
        const char* name;
        Point from, to;
    };
    // Set runs inside the loop, so each refused step is tried on the same fresh board; the last
    // case aims at kNoPoint.
    for (const Case& c : {Case{"an enemy piece", 20, 19}, Case{"a piece that may not move", 37, 28},
                          Case{"to an occupied point", 22, 22}, Case{"not to a neighbour", 22, 20},
                          Case{"a plain step while a capture exists", 22, 31},
                          Case{"off the board", 22, kNoPoint}}) {
        SCOPED_TRACE(c.name);
        Set(rows, Side::B);
        EXPECT_EQ(play.Step(c.from, c.to).outcome, StepOutcome::Illegal);
        EXPECT_EQ(Board(), Rows(rows));
        EXPECT_TRUE(play.history().IsEmpty());
    }
}

TEST_F(TurnTest, AChainNamesEachPointItStoodOnOnce) {
    Set(kThreeStepChain, Side::A);
    EXPECT_EQ(play.Step(40, 31).outcome, StepOutcome::ChainGoesOn);
    EXPECT_EQ(play.turn().moving, 31);  // the turn names its moving piece
    EXPECT_EQ(play.Step(31, 32).outcome, StepOutcome::ChainGoesOn);
    const StepResult r = play.Step(32, 23);
    ASSERT_EQ(r.outcome, StepOutcome::TurnOver);
    EXPECT_EQ(r.move.side, Side::A);
    EXPECT_EQ(r.move.path, (std::vector<int>{40, 31, 32, 23}));
    EXPECT_EQ(r.move.captured, (std::vector<int>{22, 34, 33, 14}));
    EXPECT_EQ(Board(), Rows({".........", ".........", ".....a...", ".........", "b........"}));
    // One record for the whole move, with its side, its path and its notation.
    ASSERT_EQ(play.history().Count(), 1);
    EXPECT_EQ(play.history().Top().side, Side::A);
    EXPECT_EQ(play.history().Top().path, r.move.path);
    EXPECT_EQ(play.history().Top().notation, MoveNotation::Steps);
    // Undo puts everything back.
    play.Undo(1);
    EXPECT_EQ(play.position().sideToMove, Side::A);
    EXPECT_EQ(Board(), Rows(kThreeStepChain));
}

TEST_F(TurnTest, AChainMayNotStepBackNorApproachAgainInTheDirectionItCame) {
    // b on 21 withdraws east from 20; from 22 an approach east toward 24 is refused, as are a
    // step back onto 21 and a step of another piece; a withdrawal north from 31 is allowed.
    Set({"b........", ".........", "..ab..a..", "....a....", "........."}, Side::B);
    ASSERT_EQ(play.Step(21, 22).outcome, StepOutcome::ChainGoesOn);
    EXPECT_EQ(play.Step(22, 23).outcome, StepOutcome::Illegal);
    EXPECT_EQ(play.Step(22, 21).outcome, StepOutcome::Illegal);
    // During a chain only the piece that moved may step; b's piece on 0 is refused though it has
    // an empty neighbour.
    EXPECT_EQ(play.Step(0, 1).outcome, StepOutcome::Illegal);
    // 22 to 13 goes north, away from the a on 31, so it is a withdrawal, and the turn ends with
    // it.
    const StepResult r = play.Step(22, 13);
    ASSERT_EQ(r.outcome, StepOutcome::TurnOver);
    EXPECT_EQ(r.move.path, (std::vector<int>{21, 22, 13}));
    EXPECT_EQ(r.move.captured, (std::vector<int>{20, 31}));
}

TEST_F(TurnTest, EndingAChainByHandPassesTheTurn) {
    Set(kThreeStepChain, Side::A);
    ASSERT_EQ(play.Step(40, 31).outcome, StepOutcome::ChainGoesOn);
    // a stops after taking 22 although 33, 34 and 14 are still in reach; EndChain closes the
    // record at 31 and passes the turn to b.
    const Move move = play.EndChain();
    EXPECT_EQ(move.path, (std::vector<int>{40, 31}));
    EXPECT_EQ(move.captured, (std::vector<int>{22}));
    EXPECT_EQ(play.position().sideToMove, Side::B);
    EXPECT_EQ(Letter(play.position().At(31)), 'a');
    EXPECT_EQ(play.history().Top().end, 31);
}

TEST_F(TurnTest, ApproachAndWithdrawalAtOnceWaitForTheChoice) {
    // b on 21 steps east to 22: approaches 23 and withdraws from 20.
    const BoardRows rows = {".........", ".........", "..ab.aa..", ".........", "........b"};
    Set(rows, Side::B);
    const StepResult r = play.Step(21, 22);
    ASSERT_EQ(r.outcome, StepOutcome::ChooseVictim);
    EXPECT_EQ(r.approachVictim, 23);
    EXPECT_EQ(r.withdrawalVictim, 20);
    // The piece has already moved to 22, but neither 20 nor the 23, 24 line has been taken yet.
    EXPECT_EQ(Board(), Rows({".........", ".........", "..a.baa..", ".........", "........b"}));
    EXPECT_TRUE(play.turn().choosing);
    EXPECT_EQ(play.turn().moving, 22);
    // While the choice is pending, further steps are refused.
    EXPECT_EQ(play.Step(22, 13).outcome, StepOutcome::Illegal);
    // 24 lies in the approached line but is not one of the two offered victims, so it is refused.
    EXPECT_EQ(play.ChooseVictim(24).outcome, StepOutcome::Illegal);

    const StepResult chosen = play.ChooseVictim(23);
    ASSERT_EQ(chosen.outcome, StepOutcome::TurnOver);
    // Choosing the approach takes the whole line, farthest first, and ends the turn.
    EXPECT_EQ(chosen.move.captured, (std::vector<int>{24, 23}));
    EXPECT_EQ(Board(), Rows({".........", ".........", "..a.b....", ".........", "........b"}));

    Set(rows, Side::B);
    play.Step(21, 22);
    // Choosing 20 withdraws instead; 19 behind it is empty, so the line stops after one piece.
    EXPECT_EQ(play.ChooseVictim(20).move.captured, (std::vector<int>{20}));
    EXPECT_EQ(Board(), Rows({".........", ".........", "....baa..", ".........", "........b"}));
}

TEST_F(TurnTest, AWholeMoveIsCheckedStepByStep) {
    const BoardRows choice = {".........", ".........", "..ab.aa..", ".........", "........b"};
    struct Case {
        const char* name;
        const BoardRows& rows;
        Side side;
        std::vector<int> path, captured;
        bool plays;
    };
    // A chain may stop early, but a step that captures may not be left without its capture. A step
    // must go to a neighbour, a move needs at least one step, and a chosen line must be taken
    // whole.
    const Case cases[] = {
        {"a whole chain", kThreeStepChain, Side::A, {40, 31, 32, 23}, {22, 34, 33, 14}, true},
        {"a chain ended early", kThreeStepChain, Side::A, {40, 31, 32}, {22, 34, 33}, true},
        {"a capture left out", kThreeStepChain, Side::A, {40, 31}, {}, false},
        {"a jump", kThreeStepChain, Side::A, {40, 22}, {22}, false},
        {"no step", kThreeStepChain, Side::A, {40}, {}, false},
        {"the approach of a choice", choice, Side::B, {21, 22}, {24, 23}, true},
        {"the withdrawal of a choice", choice, Side::B, {21, 22}, {20}, true},
        {"half a line", choice, Side::B, {21, 22}, {23}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.rows, c.side);
        const std::string before = Board();
        EXPECT_EQ(play.PlaysStepByStep(Move{c.side, c.path, c.captured}), c.plays);
        // PlaysStepByStep only checks: the board is the same afterwards.
        EXPECT_EQ(Board(), before);
    }
    // The whole chain, but named as the other side's move.
    Set(kThreeStepChain, Side::A);
    // The mover named in the move must be the side to move.
    EXPECT_FALSE(play.PlaysStepByStep(Move{Side::B, {40, 31, 32, 23}, {22, 34, 33, 14}}));
}

TEST_F(TurnTest, AnOpenTurnIsFinishedOrAbandonedWhereItStands) {
    const BoardRows rows = {".........", ".........", "..ab.aa..", ".........", "........b"};
    Set(rows, Side::B);
    play.Step(21, 22);
    // Undo finishes a pending choice where it stands, capturing nothing, and takes it back.
    const std::optional<Move> move = play.Undo(1).cutShort;
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->path, (std::vector<int>{21, 22}));
    EXPECT_TRUE(move->captured.empty());
    EXPECT_EQ(Board(), Rows(rows));
    EXPECT_TRUE(play.history().IsEmpty());
    EXPECT_FALSE(play.turn().choosing);
    EXPECT_EQ(play.position().sideToMove, Side::B);

    Set(kThreeStepChain, Side::A);
    play.Step(40, 31);
    // AbandonTurn after one capture puts 22 back as well as the piece on 40.
    play.AbandonTurn();
    EXPECT_EQ(Board(), Rows(kThreeStepChain));
    EXPECT_TRUE(play.history().IsEmpty());
    EXPECT_FALSE(play.TurnInProgress());
    EXPECT_EQ(play.position().sideToMove, Side::A);
}

TEST_F(TurnTest, TheVelaSideTakesOnePieceAndStops) {
    SetVela(Side::B);
    Set({"...b.aaaa", "....a....", "aaaaaaa..", ".........", "........b"}, Side::B);
    const StepResult r = play.Step(3, 4);
    ASSERT_EQ(r.outcome, StepOutcome::TurnOver);
    EXPECT_EQ(r.move.captured, (std::vector<int>{5}));
    // a still has 11 pieces, more than 5, so the restriction stays.
    EXPECT_TRUE(play.handicap().restriction);
    // The restricted side moves one piece one step.
    EXPECT_TRUE(play.turn().movable.plainMoves);
}

TEST_F(TurnTest, TheHandicapIsLiftedWhenTheRestrictedSideIsDownToFive) {
    SetVela(Side::B);
    // Side a has 6 pieces. b takes 30 alone (not 31 behind it) and leaves a with 5: the
    // handicap is lifted at once, so b's chain goes on under the ordinary rules (a withdrawal
    // north from 38) instead of ending after one capture.
    Set({"a.a.a....", ".........", ".........", ".b.aa....", "..a......"}, Side::B);
    // b steps east from 28 to 29, toward 30 with 31 behind it.
    const StepResult r = play.Step(28, 29);
    EXPECT_EQ(r.outcome, StepOutcome::ChainGoesOn);
    EXPECT_FALSE(play.handicap().restriction);
    // The capture is already in the history record while the chain is still open.
    EXPECT_EQ(play.history().Top().captured, (std::vector<int>{30}));
}

TEST_F(TurnTest, TakingTheLastPieceEndsTheGameBeforeTheMoveIsFinished) {
    Set({".........", ".........", "..a.b....", ".........", "........."}, Side::B);
    // b on 22 approaches 20 westward and takes a's only piece.
    const StepResult r = play.Step(22, 21);
    ASSERT_EQ(r.outcome, StepOutcome::GameOver);
    EXPECT_EQ(r.end.kind, GameEnd::Kind::Lost);
    EXPECT_EQ(r.end.news.kind, MatchNews::Kind::RiatraLost);
    EXPECT_EQ(r.end.news.loser, Side::A);
    EXPECT_EQ(play.position().sideToMove, Side::A);  // the loser moves first next game
    EXPECT_TRUE(play.match().velaMatch);
    EXPECT_EQ(play.history().Top().end, 21);  // recorded whole, though never finished
    // NextGame starts the Vela game with the initial layout, the restriction switched on, an empty
    // history and the loser a moving first.
    play.NextGame();
    EXPECT_EQ(Board(), Rows(kInitialRows));
    EXPECT_TRUE(play.handicap().restriction);
    EXPECT_TRUE(play.history().IsEmpty());
    EXPECT_EQ(play.position().sideToMove, Side::A);
}

TEST_F(TurnTest, NoMovablePieceEndsTheGameAsTheMatchSays) {
    struct Case {
        const char* name;
        Match match;
        BoardRows rows;
        Side toMove;
        GameEnd::Kind kind;
        Side nextToMove;
        Match after;
    };
    // No point is empty, so neither side can move.
    const BoardRows blocked = {"aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "bbbbbbbbb", "bbbbbbbbb"};
    // b has 5 pieces and no capture in reach.
    const BoardRows fiveB = {"aaaaaaaaa", "aaaaaaaaa", ".........", ".........", "bbbbb...."};
    // In the Riatra, the blocked side to move loses and becomes the Vela side. In the Vela, a
    // blocked non-Vela side frees the Vela side and resets the match. A restricted Vela side with
    // 5 pieces and no capture ends the game with no result and leaves the match unchanged.
    const std::vector<Case> cases = {
        {"Riatra: the side to move loses", Match{}, blocked, Side::B, GameEnd::Kind::Lost, Side::B,
         Match{true, Side::B, 0}},
        {"Vela: the Vela side is freed", Match{true, Side::B, 1}, blocked, Side::A,
         GameEnd::Kind::VelaFreed, Side::A, Match{false, std::nullopt, 0}},
        {"Vela: no result with 5 pieces", Match{true, Side::B, 2}, fiveB, Side::B,
         GameEnd::Kind::NoResult, Side::B, Match{true, Side::B, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play.SetMatch(c.match, false);
        Set(c.rows, c.toMove);
        // Side b under the Vela may only capture.
        if (c.kind == GameEnd::Kind::NoResult) play.SetMatch(c.match, true);
        // CheckNoMoves ends the game when the side to move has no movable piece, and sets the next
        // side to move and the match as the case expects.
        const std::optional<GameEnd> end = play.CheckNoMoves();
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->kind, c.kind);
        EXPECT_EQ(play.position().sideToMove, c.nextToMove);
        EXPECT_EQ(play.match().velaMatch, c.after.velaMatch);
        EXPECT_EQ(play.match().velaSide, c.after.velaSide);
        EXPECT_EQ(play.match().velaLosses, c.after.velaLosses);
    }
    Set(kInitialRows, Side::B);
    EXPECT_FALSE(play.CheckNoMoves().has_value());
}

TEST_F(TurnTest, AWholeMoveIsRecordedAndPassesTheTurn) {
    Set(kInitialRows, Side::A);
    // a's 13 steps south to 22 and approaches 31 and 40, listed farthest first.
    const StepResult r = play.PlayMove(Move{Side::A, {13, 22}, {40, 31}});
    ASSERT_EQ(r.outcome, StepOutcome::TurnOver);
    EXPECT_EQ(r.move.path, (std::vector<int>{13, 22}));
    EXPECT_EQ(r.move.captured, (std::vector<int>{40, 31}));
    EXPECT_EQ(play.position().sideToMove, Side::B);
    EXPECT_EQ(play.history().Top().side, Side::A);
    EXPECT_EQ(play.history().Top().path, (std::vector<int>{13, 22}));
    // A move played whole is recorded with Whole notation, unlike Steps for a move built step by
    // step.
    EXPECT_EQ(play.history().Top().notation, MoveNotation::Whole);
    EXPECT_EQ(Board(), Rows({"aaaaaaaaa", "aaaa.aaaa", "babaababa", "bbbb.bbbb", "bbbb.bbbb"}));
    play.Undo(1);
    EXPECT_EQ(Board(), Rows(kInitialRows));

    Set({".........", ".........", "..a.b....", ".........", "........."}, Side::A);
    // a's whole move takes b's last piece, so b, the loser, moves first next.
    EXPECT_EQ(play.PlayMove(Move{Side::A, {20, 21}, {22}}).outcome, StepOutcome::GameOver);
    EXPECT_EQ(play.position().sideToMove, Side::B);
}

TEST(MatchTest, RiatraThenVelaGames) {
    Match match;
    // The first loss is a Riatra loss that makes A the Vela side; each further loss by A counts
    // down its chances, 2 then 1, and then gives AllVelaLost.
    EXPECT_EQ(RecordGameResult(match, Side::A, Side::B).kind, MatchNews::Kind::RiatraLost);
    EXPECT_EQ(match.velaSide, Side::A);
    for (int chances : {2, 1}) {
        const MatchNews news = RecordGameResult(match, Side::A, Side::B);
        EXPECT_EQ(news.kind, MatchNews::Kind::VelaLost);
        EXPECT_EQ(news.chancesLeft, chances);
    }
    EXPECT_EQ(RecordGameResult(match, Side::A, Side::B).kind, MatchNews::Kind::AllVelaLost);
    // The phase goes on; the chances left are never negative.
    const MatchNews later = RecordGameResult(match, Side::A, Side::B);
    EXPECT_EQ(later.kind, MatchNews::Kind::VelaLost);
    EXPECT_EQ(later.chancesLeft, 0);
    // With the arguments swapped, the Vela side A is freed and the match resets to no Vela side
    // and no losses.
    EXPECT_EQ(RecordGameResult(match, Side::B, Side::A).kind, MatchNews::Kind::Freed);
    EXPECT_FALSE(match.velaMatch);
    EXPECT_FALSE(match.velaSide.has_value());
    EXPECT_EQ(match.velaLosses, 0);
}

// The positions since the last capture are the moves at the top of the history that took
// nothing, taken back one by one; a record left unfinished (a position put in place in the
// middle of a turn) ends the walk, since it cannot be taken back.
TEST_F(TurnTest, EarlierPositionsStopAtAnUnfinishedRecord) {
    const BoardRows quiet = {"a.......a", ".........", ".........", ".........", "b.......b"};
    // A step waiting for its choice has captured nothing yet.
    Set({".........", ".........", "..ab.aa..", ".........", "........b"}, Side::B);
    // This choice is still pending when Set replaces the position, so its record is left
    // unfinished.
    ASSERT_EQ(play.Step(21, 22).outcome, StepOutcome::ChooseVictim);
    Set(quiet, Side::B);
    ASSERT_EQ(play.Step(36, 27).outcome, StepOutcome::TurnOver);
    // Taking back the quiet step gives the quiet board with b to move; the unfinished record below
    // ends the walk, so only one position comes back.
    const std::vector<Position> earlier = play.EarlierPositions();
    ASSERT_EQ(earlier.size(), 1u);
    EXPECT_EQ(BoardString(earlier[0]), Rows(quiet));
    EXPECT_EQ(earlier[0].sideToMove, Side::B);
}

}  // namespace
