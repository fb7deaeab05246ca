#include "board/Play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/BoardText.h"

namespace {

class PlayTest : public ::testing::Test {
  protected:
    void Set(const BoardRows& rows, Side side) { play.SetPosition(MakePosition(rows, side)); }
    std::string Board() const { return BoardString(play.position()); }
    void Move(Point from, Point to) {
        ASSERT_EQ(play.Step(from, to).outcome, StepOutcome::TurnOver) << from << "->" << to;
    }
    std::vector<std::string> Earlier() const {
        std::vector<std::string> boards;
        for (const Position& p : play.EarlierPositions())
            boards.push_back(BoardString(p) + ' ' + Letter(p.sideToMove));
        return boards;
    }

    Play play;
};

// Two pieces a side far apart: every move is a plain step.
constexpr BoardRows kQuiet = {"a.......a", ".........", ".........", ".........", "b.......b"};

TEST_F(PlayTest, EarlierPositionsAreThoseSinceTheLastCapture) {
    Set(kQuiet, Side::B);
    const std::string start = Board() + " b";
    EXPECT_TRUE(Earlier().empty());
    Move(36, 27);
    const std::string afterOne = Board() + " a";
    Move(0, 9);
    EXPECT_EQ(Earlier(), (std::vector<std::string>{start, afterOne}));
    EXPECT_EQ(play.history().Count(), 2);

    // Undo shortens them; a half turn turns them with the board, so that they keep matching.
    play.Undo(1);
    EXPECT_EQ(Earlier(), (std::vector<std::string>{start}));
    play.TurnBoard();
    const std::vector<Position> turned = play.EarlierPositions();
    ASSERT_EQ(turned.size(), 1u);
    Position back = turned[0];
    back.RotateHalfTurn();
    EXPECT_EQ(BoardString(back) + " b", start);
    EXPECT_EQ(turned[0].IsTurned(), play.position().IsTurned());

    // A new game and a load empty them.
    play.Load(MakePosition(kQuiet, Side::B));
    EXPECT_TRUE(Earlier().empty());
    Move(36, 27);
    play.NewGame(0);
    EXPECT_TRUE(Earlier().empty());
}

TEST_F(PlayTest, ACaptureEmptiesTheEarlierPositions) {
    // b's 40 takes 22 approaching it; a answers with a plain step.
    Set({"a........", ".........", "....a....", ".........", "....b...."}, Side::B);
    ASSERT_FALSE(play.turn().movable.plainMoves);
    Move(40, 31);
    EXPECT_TRUE(Earlier().empty());
    const std::string afterCapture = Board() + " a";
    Move(0, 1);
    EXPECT_EQ(Earlier(), (std::vector<std::string>{afterCapture}));
}

TEST_F(PlayTest, UndoTakesBackAsAskedAndAShownMoveCountsWithoutBeingPlayed) {
    Set(kQuiet, Side::B);
    const std::string start = Board();
    Move(36, 27);
    // The computer's move is chosen and shown, not played: undo of two drops it and takes
    // back the person's move.
    play.ShowChosenMove({Side::A, {0, 9}, {}});
    EXPECT_EQ(play.history().Count(), 1);
    const Play::Undone undone = play.Undo(2);
    EXPECT_FALSE(undone.cutShort);
    EXPECT_FALSE(play.shownMove());
    EXPECT_EQ(Board(), start);
    EXPECT_EQ(play.position().sideToMove, Side::B);
    EXPECT_TRUE(play.history().IsEmpty());

    // Two moves played, two taken back; fewer recorded than asked takes back what there is.
    Move(36, 27);
    Move(0, 9);
    play.Undo(2);
    EXPECT_EQ(Board(), start);
    EXPECT_EQ(play.position().sideToMove, Side::B);
    Move(36, 27);
    play.Undo(2);
    EXPECT_EQ(Board(), start);
    EXPECT_EQ(play.position().sideToMove, Side::B);
}

// A move that lifted the Vela restriction (its side down to 5) gives it back when it is taken
// back, whole or cut short.
TEST_F(PlayTest, UndoPutsBackARestrictionTheMoveLifted) {
    constexpr BoardRows kSixOfA = {"aaaaa....", ".........", "...a.....", ".........", "...b....b"};
    play.SetMatch(Match{true, Side::B, 0}, true);
    Set(kSixOfA, Side::B);
    ASSERT_EQ(play.Step(39, 30).outcome, StepOutcome::TurnOver);  // takes 21
    ASSERT_FALSE(play.game().velaRestriction());
    play.Undo(1);
    EXPECT_EQ(Board(), Rows(kSixOfA));
    EXPECT_TRUE(play.game().velaRestriction());
    // A move that lifted nothing leaves it as it is.
    play.SetMatch(Match{true, Side::B, 0}, false);
    ASSERT_EQ(play.Step(39, 30).outcome, StepOutcome::TurnOver);
    play.Undo(1);
    EXPECT_FALSE(play.game().velaRestriction());
}

TEST_F(PlayTest, UndoInTheMiddleOfAChainTakesBackOnlyThatTurn) {
    // Side a's 40 takes 22 north, then 34 and 33 east: the chain is open after the first step.
    Set({".........", ".....b...", "....b....", "......bb.", "b...a...."}, Side::A);
    const std::string start = Board();
    ASSERT_EQ(play.Step(40, 31).outcome, StepOutcome::ChainGoesOn);
    const Play::Undone undone = play.Undo(2);
    ASSERT_TRUE(undone.cutShort);
    EXPECT_EQ(undone.cutShort->path, (std::vector<int>{40, 31}));
    EXPECT_EQ(undone.cutShort->captured, (std::vector<int>{22}));
    EXPECT_EQ(Board(), start);
    EXPECT_EQ(play.position().sideToMove, Side::A);
    EXPECT_FALSE(play.TurnInProgress());
    EXPECT_TRUE(play.history().IsEmpty());
}

TEST_F(PlayTest, APositionSetInTheMiddleOfAChainDropsItsUnfinishedMove) {
    Set({".........", ".....b...", "....b....", "......bb.", "b...a...."}, Side::A);
    ASSERT_EQ(play.Step(40, 31).outcome, StepOutcome::ChainGoesOn);
    Set({"a........", ".........", ".........", ".........", "........b"}, Side::B);
    EXPECT_FALSE(play.TurnInProgress());
    EXPECT_TRUE(play.history().IsEmpty());
}

TEST_F(PlayTest, ASideWithoutMovesEndsTheGameAsTheMatchAndThePlayerSay) {
    struct Case {
        const char* name;
        Match match;
        bool computersSide;
        GameEnd::Kind kind;
        Match after;
        Side nextToMove;
    };
    // Side a to move and blocked in its corner; side b keeps 6 pieces.
    const BoardRows blocked = {"ab.......", "bb.......", ".........", ".........", "b.b.b...."};
    const Case cases[] = {
        {"a person loses the Riatra", Match{}, false, GameEnd::Kind::Lost, Match{true, Side::A, 0},
         Side::A},
        {"the Vela side with 6 pieces is freed", Match{true, Side::B, 1}, false,
         GameEnd::Kind::VelaFreed, Match{false, std::nullopt, 0}, Side::A},
        {"a Vela side with 5 pieces or fewer gets no result", Match{true, Side::A, 1}, false,
         GameEnd::Kind::NoResult, Match{true, Side::A, 1}, Side::A},
        {"the computer stuck in the Riatra", Match{}, true, GameEnd::Kind::ComputerStuckRiatra,
         Match{}, Side::B},
        {"the computer stuck in the Vela phase", Match{true, Side::B, 2}, true,
         GameEnd::Kind::ComputerStuckVela, Match{false, Side::B, 2}, Side::B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play.SetMatch(c.match, c.match.velaMatch);
        Set(blocked, Side::A);
        ASSERT_TRUE(play.turn().movable.IsEmpty());
        const GameEnd end = c.computersSide ? play.EndWithoutMoves(true) : *play.CheckNoMoves();
        EXPECT_EQ(end.kind, c.kind);
        EXPECT_EQ(play.match().velaMatch, c.after.velaMatch);
        EXPECT_EQ(play.match().velaSide, c.after.velaSide);
        EXPECT_EQ(play.match().velaLosses, c.after.velaLosses);
        EXPECT_EQ(play.position().sideToMove, c.nextToMove);
        if (c.computersSide) {
            EXPECT_FALSE(play.game().velaRestriction());
        }
    }
}

TEST_F(PlayTest, PassingTheFirstMoveTakesBackAnOpenTurn) {
    // The start layout, where b's 31 may capture at once: a step is made, then the first move
    // is handed over.
    const std::string start = Board();
    const StepResult step = play.Step(play.position().PointLabelled(23), 22);
    ASSERT_NE(step.outcome, StepOutcome::Illegal);
    play.PassFirstMove();
    EXPECT_EQ(Board(), start);
    EXPECT_EQ(play.position().sideToMove, Side::A);
    EXPECT_FALSE(play.TurnInProgress());
    EXPECT_TRUE(play.history().IsEmpty());
}

TEST_F(PlayTest, ALoadKeepsTheOrientationAndTheMatch) {
    play.SetMatch(Match{true, Side::A, 1}, true);
    play.TurnBoard();
    ASSERT_TRUE(play.position().IsTurned());
    play.Load(MakePosition(kQuiet, Side::A));
    EXPECT_TRUE(play.position().IsTurned());
    EXPECT_EQ(Board(), Rows(kQuiet));
    EXPECT_EQ(play.position().sideToMove, Side::A);
    EXPECT_EQ(play.match().velaSide, Side::A);
    EXPECT_TRUE(play.history().IsEmpty());
}

}  // namespace
