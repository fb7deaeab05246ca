// What the board is to show moving: the computer's move once played, the moves an undo takes
// back, and which step of a chain takes each captured piece.

#include "session/Motion.h"
#include "tests/session/SessionTesting.h"

namespace {

using Steps = std::vector<int>;

// Side a on 0, side b on 36 and 44: plain steps only.
constexpr BoardRows kPlain = {"a........", ".........", ".........", ".........", "b.......b"};

// Each case gives, for every captured point in the order the move lists them, the index of the
// path step that took it. In the first case, the step 40->31 takes 22, 13 and 4 (step 0), and the
// step 31->32 takes 33 and 34 (step 1). A move without captures gives an empty list.
TEST(CaptureSteps, EachVictimGoesToTheStepThatTookIt) {
    const struct {
        const char* name;
        BoardRows rows;
        Move move;
        Steps steps;
    } cases[] = {
        {"approach then approach", kChainRows, Move{Side::B, {40, 31, 32}, {22, 13, 4, 33, 34}},
         Steps{0, 0, 0, 1, 1}},
        {"withdrawal",
         {"....a....", "....a....", "....b....", ".........", "........."},
         Move{Side::B, {22, 31}, {13, 4}},
         Steps{0, 0}},
        // After the first step the line behind 32 (33, 34) is withdrawn from by the second.
        {"approach then withdrawal",
         {"....a....", "....a....", ".........", "..aab.b..", "....b...."},
         Move{Side::B, {31, 22, 32}, {13, 4, 29, 28}},
         Steps{0, 0, 1, 1}},
        {"a plain step", kChainRows, Move{Side::B, {44, 35}, {}}, Steps{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All the moves are side b's, so each position is built with b to move.
        EXPECT_EQ(CaptureSteps(MakePosition(c.rows, Side::B), c.move), c.steps);
    }
}

class MotionTest : public SessionTest {
  protected:
    // The motion taken now leads from its position to the session's, and none is left.
    Motion TakeMotionToTheBoard() {
        // A pending motion is handed out once: the second TakeMotion below must find nothing.
        std::optional<Motion> motion = session.TakeMotion();
        EXPECT_TRUE(motion.has_value());
        // Returning an empty Motion after the failed expectation lets the caller go on without
        // dereferencing an empty optional.
        if (!motion) return Motion{};
        // Replaying every move from the motion's starting position must land on the session's
        // current position, in either direction.
        EXPECT_EQ(motion->After(motion->moves.size()), session.position());
        EXPECT_FALSE(session.TakeMotion().has_value());
        return *motion;
    }
    // Keeps only each move's points, so expectations compare paths and leave capture lists aside.
    static std::vector<std::vector<int>> Paths(const Motion& motion) {
        std::vector<std::vector<int>> paths;
        for (const Move& move : motion.moves) paths.push_back(move.path);
        return paths;
    }
};

TEST_F(MotionTest, ThePersonsMoveIsNotReplayedTheComputersIsOnceItIsPlayed) {
    Place(kPlain, Side::B);
    PlayAgainstTheComputer();
    // The computer's reply 0->1 is queued before the drag that hands it the turn.
    choices.push_back(MoveChoice(0, 1));
    Drag(44, 35);
    // The person's own drag produces no motion.
    EXPECT_FALSE(session.TakeMotion().has_value());
    FinishComputerTurn();
    ASSERT_EQ(state(), Interaction::MoveShown);
    // While the computer's move is only shown, there is still nothing to animate.
    EXPECT_FALSE(session.TakeMotion().has_value());
    // Recorded while the move is only shown, because the played motion must start from this
    // position.
    const Position shown = session.position();

    // Space plays the shown move, and only then does a forward motion appear.
    KeyUp(Key::Space);
    const Motion played = TakeMotionToTheBoard();
    EXPECT_EQ(played.direction, Motion::Direction::Forward);
    EXPECT_EQ(played.before, shown);
    EXPECT_EQ(Paths(played), (std::vector<std::vector<int>>{{0, 1}}));
}

// What one undo takes back depends on the mode and on whether the computer's shown move was
// played. Paths come last move first.
TEST_F(MotionTest, UndoTakesBackWhatWasPlayedOnTheBoard) {
    const struct {
        const char* name;
        Mode mode;
        bool computerMovePlayed;
        std::vector<std::vector<int>> paths;
    } cases[] = {
        {"two players: the last move", Mode::TwoPlayers, false, {{0, 1}}},
        {"computer's move shown: the person's", Mode::AgainstComputer, false, {{44, 35}}},
        {"computer's move played: both, the last first",
         Mode::AgainstComputer,
         true,
         {{0, 1}, {44, 35}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Place(kPlain, Side::B);
        session.SetMode(c.mode);
        choices.push_back(MoveChoice(0, 1));
        Drag(44, 35);
        // With two players, side a answers 0->1 by hand. Against the computer, its 0->1 stays
        // shown, not played, until Space.
        if (c.mode == Mode::AgainstComputer)
            FinishComputerTurn();
        else
            Drag(0, 1);
        if (c.computerMovePlayed) KeyUp(Key::Space);
        // Discards the motion from playing, so the motion taken after the undo is the undo's own.
        session.TakeMotion();
        Do(Command::UndoMove);
        const Motion undone = TakeMotionToTheBoard();
        EXPECT_EQ(undone.direction, Motion::Direction::Backward);
        EXPECT_EQ(Paths(undone), c.paths);
    }
}

TEST_F(MotionTest, UndoInTheMiddleOfAChainTakesBackTheStepsMadeSoFar) {
    Place(kChainRows, Side::B);
    Drag(40, 31);
    // The first capturing step leaves the chain open, with the piece able to capture again.
    ASSERT_EQ(state(), Interaction::Chain);
    Do(Command::UndoMove);
    const Motion undone = TakeMotionToTheBoard();
    EXPECT_EQ(Paths(undone), (std::vector<std::vector<int>>{{40, 31}}));
    // The undone step keeps its three captures (22, 13 and 4, as in the first test), so they can
    // be put back on the board.
    EXPECT_EQ(undone.moves.front().captured.size(), 3u);
}

}  // namespace
