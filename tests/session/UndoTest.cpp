// The undo command in every state of a turn, with two players and against the computer.

#include "tests/session/SessionTesting.h"

namespace {

using Strings = std::vector<std::string>;

// Side a on 0, side b on 44 and 36: plain steps only.
constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "b.......b"};

// Adds to SessionTest a check of the resting state after an undo, and a helper that plays one
// round against the scripted computer up to its shown move.
class UndoTest : public SessionTest {
  protected:
    // No marks, no selection, a fresh turn in Select.
    void ExpectCleanSelect() {
        EXPECT_EQ(state(), Interaction::Select);
        EXPECT_EQ(session.selected(), kNoPoint);
        EXPECT_TRUE(session.game().turn().path.IsEmpty());
        // '/' separates the rows in Shown(), as the expected string in the last test shows, so any
        // character other than a separator, an empty point or a plain piece counts as a leftover
        // mark.
        for (char c : Shown()) EXPECT_TRUE(c == '/' || c == '.' || c == 'a' || c == 'b');
    }
    // b steps from -> to; the computer answers aFrom -> aTo, which is shown.
    void ComputerRound(int from, int to, int aFrom, int aTo) {
        // The answer is queued before the drag because the drag itself starts the computer's turn,
        // as the ComputerThinking check further down shows.
        choices.push_back(MoveChoice(aFrom, aTo));
        Drag(from, to);
        FinishComputerTurn();
        // The computer's move is only shown here, not played; callers confirm it with Space when
        // they need it played.
        ASSERT_EQ(state(), Interaction::MoveShown);
    }
};

// The whole chain (40 to 31 taking 22, 13 and 4, then on to 32 taking 33 and 34) is one record, so
// a single undo brings back all five pieces and empties the history.
TEST_F(UndoTest, TwoPlayersChainOfFiveCapturesIsTakenBackWhole) {
    Place(kChainRows, Side::B);
    Drag(40, 31);
    // The click on 32 ends the chain's second step and passes the turn to side a.
    Click(32);
    ASSERT_EQ(session.position().sideToMove, Side::A);
    Do(Command::UndoMove);
    EXPECT_EQ(Shown(), Rows(kChainRows));
    EXPECT_EQ(session.position().sideToMove, Side::B);
    EXPECT_TRUE(session.game().history().IsEmpty());
    EXPECT_EQ(GameLines().back(), kUndoLine);
    ExpectCleanSelect();
}

// Undo in the middle of a chain: the first step has already moved the piece and taken three
// pieces, and all of it must be put back.
TEST_F(UndoTest, MidChainLogsTheChainSoFarAfterTheUndoLine) {
    Place(kChainRows, Side::B);
    Drag(40, 31);
    ASSERT_EQ(state(), Interaction::Chain);
    Do(Command::UndoMove);
    // The undo line comes first, then the unfinished chain as a move line whose victims, here
    // 4,13,22, each end with a comma.
    EXPECT_EQ(GameLines(), (Strings{kUndoLine, "joueur b: 40->31:4,13,22,"}));
    EXPECT_EQ(Shown(), Rows(kChainRows));
    EXPECT_EQ(session.position().sideToMove, Side::B);
    ExpectCleanSelect();
}

// From the opening position 23 to 22 leaves a choice between candidates; undo drops both marks and
// logs the unfinished move, with no victims, after the undo line.
TEST_F(UndoTest, MidChoiceRemovesBothCandidateMarks) {
    Drag(23, 22);
    ASSERT_EQ(state(), Interaction::Choice);
    Do(Command::UndoMove);
    EXPECT_EQ(GameLines(), (Strings{kUndoLine, "joueur b: 23->22:"}));
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_EQ(session.position().sideToMove, Side::B);
    EXPECT_TRUE(session.game().history().IsEmpty());
    ExpectCleanSelect();
}

TEST_F(UndoTest, AgainstTheComputerTakesBackItsMoveAndThePersonsInSelectAndOnShow) {
    // The first pass confirms the shown move with Space before the undo, the second undoes while
    // it is still only shown; both must take back the computer's move and the person's.
    for (bool confirmFirst : {true, false}) {
        SCOPED_TRACE(confirmFirst);
        // NewGame at each pass clears what the previous pass left.
        Do(Command::NewGame);
        PlayAgainstTheComputer();
        Place(kPlainRows, Side::B);
        ComputerRound(44, 43, 0, 1);
        if (confirmFirst) KeyUp(Key::Space);
        Do(Command::UndoMove);
        EXPECT_EQ(Shown(), Rows(kPlainRows));
        EXPECT_EQ(session.position().sideToMove, Side::B);
        EXPECT_TRUE(session.game().history().IsEmpty());
        EXPECT_FALSE(session.CurrentShownMove());
        // Unlike an undo in the middle of a turn, the undo line comes after the two moves' lines.
        EXPECT_EQ(GameLines(), (Strings{"joueur b: 44->43:", "joueur a: 0->1:", kUndoLine}));
        ExpectCleanSelect();
    }
}

TEST_F(UndoTest, RepeatedUndoGoesBackTwoByTwoThenSaysThereIsNothing) {
    PlayAgainstTheComputer();
    Place(kPlainRows, Side::B);
    ComputerRound(44, 43, 0, 1);
    KeyUp(Key::Space);
    const std::string afterFirstRound = Shown();
    ComputerRound(43, 42, 1, 2);
    KeyUp(Key::Space);
    // Each undo against the computer removes a pair of moves: first a's 1->2 with b's 43->42, then
    // a's 0->1 with b's 44->43.
    Do(Command::UndoMove);
    EXPECT_EQ(Shown(), afterFirstRound);
    Do(Command::UndoMove);
    EXPECT_EQ(Shown(), Rows(kPlainRows));
    // The line count is kept so the refused third undo can be shown to log nothing.
    const std::size_t lines = GameLines().size();
    Do(Command::UndoMove);
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Il n'y a aucun coup à annuler.");
    EXPECT_EQ(messages[0].caption, "");
    EXPECT_EQ(messages[0].owner, Platform::Owner::None);
    EXPECT_EQ(GameLines().size(), lines);  // nothing logged
}

// With side a to move the person plays a's move by hand, so only one record exists; undo takes
// back that move alone and must not start the computer.
TEST_F(UndoTest, AgainstTheComputerASingleRecordIsTakenBackAlone) {
    PlayAgainstTheComputer();
    Place(kPlainRows, Side::A);  // the person plays side a's first move by hand
    Drag(0, 1);
    ASSERT_EQ(session.position().sideToMove, Side::B);
    Do(Command::UndoMove);
    EXPECT_EQ(Shown(), Rows(kPlainRows));
    EXPECT_EQ(session.position().sideToMove, Side::A);
    ExpectCleanSelect();
    EXPECT_EQ(computerTurns, 0);
}

// While the computer computes, UndoMove is disabled and running it changes nothing: after the turn
// ends, the history and the log are as they would be without it.
TEST_F(UndoTest, DoesNothingWhileTheComputerComputes) {
    PlayAgainstTheComputer();
    Place(kPlainRows, Side::B);
    choices.push_back(MoveChoice(0, 1));
    Drag(44, 43);
    ASSERT_EQ(state(), Interaction::ComputerThinking);
    EXPECT_FALSE(session.IsCommandEnabled(Command::UndoMove));
    Do(Command::UndoMove);
    FinishComputerTurn();
    EXPECT_EQ(state(), Interaction::MoveShown);
    EXPECT_EQ(session.game().history().Count(), 1);
    EXPECT_EQ(GameLines().size(), 2u);
}

TEST_F(UndoTest, TwoPlayersTakesBackOneMoveAtATime) {
    Place(kPlainRows, Side::B);
    Drag(44, 43);
    Drag(0, 1);
    Do(Command::UndoMove);
    EXPECT_EQ(session.position().sideToMove, Side::A);
    // After 0->1 is taken back, side b's second piece still stands on 43, the second-to-last place
    // of the bottom row.
    EXPECT_EQ(Shown(), "a......../........./........./........./b......b.");
    Do(Command::UndoMove);
    EXPECT_EQ(session.position().sideToMove, Side::B);
    EXPECT_EQ(Shown(), Rows(kPlainRows));
}

}  // namespace
