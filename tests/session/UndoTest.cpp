// The undo command in every state of a turn, with two players and against the computer.

#include "tests/session/ViewTesting.h"

namespace {

// Side a on 0, side b on 44 and 36: plain steps only.
constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "b.......b"};

class UndoTest : public ViewTest {
  protected:
    // No marks, no selection, a fresh turn in 'S'.
    void ExpectCleanSelect() {
        EXPECT_EQ(view.state, 'S');
        EXPECT_EQ(session.selected, nullptr);
        EXPECT_TRUE(session.rules.chainPath.IsEmpty());
        for (char c : Shown()) EXPECT_TRUE(c == '/' || c == '.' || c == 'a' || c == 'b');
    }
    // b steps 44 -> 43; the computer answers 0 -> 1.
    void ComputerRound(int from, int to, int aFrom, int aTo) {
        computer.moves.push_back({aFrom, aTo, {}});
        Drag(from, to);
        FinishComputerTurn();
        ASSERT_EQ(view.state, 'O');
    }
};

TEST_F(UndoTest, TwoPlayersChainOfFiveCapturesIsTakenBackWhole) {
    Position(kChainRows, 'b');
    Drag(40, 31);
    Click(32);
    ASSERT_EQ(session.sideToMove, 'a');
    view.OnUndoMove();
    EXPECT_EQ(Shown(), Rows(kChainRows));
    EXPECT_EQ(session.sideToMove, 'b');
    EXPECT_TRUE(session.history.IsEmpty());
    EXPECT_EQ(GameLines().back(), kUndoLine);
    ExpectCleanSelect();
}

TEST_F(UndoTest, MidChainLogsTheChainSoFarAfterTheUndoLine) {
    Position(kChainRows, 'b');
    Drag(40, 31);
    ASSERT_EQ(view.state, 'C');
    view.OnUndoMove();
    EXPECT_EQ(GameLines(), (std::vector<std::string>{kUndoLine, "joueur b: 40->31:4,13,22,"}));
    EXPECT_EQ(Shown(), Rows(kChainRows));
    EXPECT_EQ(session.sideToMove, 'b');
    ExpectCleanSelect();
}

TEST_F(UndoTest, MidChoiceRemovesBothCandidateMarks) {
    Drag(23, 22);
    ASSERT_EQ(view.state, 'A');
    view.OnUndoMove();
    EXPECT_EQ(GameLines(), (std::vector<std::string>{kUndoLine, "joueur b: 23->22:"}));
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_EQ(session.sideToMove, 'b');
    EXPECT_TRUE(session.history.IsEmpty());
    ExpectCleanSelect();
}

TEST_F(UndoTest, AgainstTheComputerTakesBackItsMoveAndThePersonsInSelectAndOnShow) {
    for (bool confirmFirst : {true, false}) {
        view.OnNewGame();
        PlayAgainstScript();
        Position(kPlainRows, 'b');
        ComputerRound(44, 43, 0, 1);
        if (confirmFirst) view.OnKeyUp(kKeySpace);
        view.OnUndoMove();
        EXPECT_EQ(Shown(), Rows(kPlainRows)) << confirmFirst;
        EXPECT_EQ(session.sideToMove, 'b');
        EXPECT_TRUE(session.history.IsEmpty());
        EXPECT_FALSE(computer.HasChosenMove());
        EXPECT_EQ(GameLines(),
                  (std::vector<std::string>{"joueur b: 44->43:", "joueur a: 0->1:", kUndoLine}));
        ExpectCleanSelect();
    }
}

TEST_F(UndoTest, RepeatedUndoGoesBackTwoByTwoThenSaysThereIsNothing) {
    PlayAgainstScript();
    Position(kPlainRows, 'b');
    ComputerRound(44, 43, 0, 1);
    view.OnKeyUp(kKeySpace);
    const std::string afterFirstRound = Shown();
    ComputerRound(43, 42, 1, 2);
    view.OnKeyUp(kKeySpace);
    view.OnUndoMove();
    EXPECT_EQ(Shown(), afterFirstRound);
    view.OnUndoMove();
    EXPECT_EQ(Shown(), Rows(kPlainRows));
    const std::size_t lines = GameLines().size();
    view.OnUndoMove();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Il n'y a aucun coup à annuler."});
    EXPECT_EQ(GameLines().size(), lines);  // nothing logged
}

TEST_F(UndoTest, AgainstTheComputerASingleRecordIsTakenBackAlone) {
    PlayAgainstScript();
    Position(kPlainRows, 'a');  // the person plays side a's first move by hand
    Drag(0, 1);
    ASSERT_EQ(session.sideToMove, 'b');
    view.OnUndoMove();
    EXPECT_EQ(Shown(), Rows(kPlainRows));
    EXPECT_EQ(session.sideToMove, 'a');
    ExpectCleanSelect();
}

TEST_F(UndoTest, DoesNothingWhileTheComputerComputes) {
    PlayAgainstScript();
    Position(kPlainRows, 'b');
    computer.moves.push_back({0, 1, {}});
    Drag(44, 43);
    ASSERT_EQ(view.state, 'M');
    EXPECT_FALSE(view.IsCommandEnabled(command_id::kUndoMove));
    view.OnUndoMove();
    FinishComputerTurn();
    EXPECT_EQ(view.state, 'O');
    EXPECT_EQ(session.history.Count(), 1);
    EXPECT_EQ(GameLines().size(), 2u);
}

TEST_F(UndoTest, TwoPlayersTakesBackOneMoveAtATime) {
    Position(kPlainRows, 'b');
    Drag(44, 43);
    Drag(0, 1);
    view.OnUndoMove();
    EXPECT_EQ(session.sideToMove, 'a');
    EXPECT_EQ(Shown(), "a......../........./........./........./b......b.");
    view.OnUndoMove();
    EXPECT_EQ(session.sideToMove, 'b');
    EXPECT_EQ(Shown(), Rows(kPlainRows));
}

}  // namespace
