// The move list's navigation (the position after a past move, read-only) and "Reprendre d'ici",
// which takes the game back there through undo.

#include <functional>
#include <tuple>
#include <utility>

#include "tests/session/SessionTesting.h"

namespace {

using Strings = std::vector<std::string>;

// Side a on 0, side b on 44 and 36: plain steps only.
constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "b.......b"};

class PastMoves : public SessionTest {
  protected:
    // b 44->43, a 0->1, b 43->42, a 1->2; side b to move.
    void PlayFourPlainMoves() {
        // Drags run in the order given, alternating sides from b. This leaves a on 2 and b on 36
        // and 42.
        Place(kPlainRows, Side::B);
        for (auto [from, to] :
             {std::pair(44, 43), std::pair(0, 1), std::pair(43, 42), std::pair(1, 2)})
            Drag(from, to);
        // An ASSERT in this helper returns only from the helper, not from the calling test.
        ASSERT_EQ(session.game().history().Count(), 4);
    }
    // Gives the labels of the drawn move's origin and destination, or an empty list when no move
    // is drawn. The labels are read through LabelAt of the position shown.
    std::vector<int> ShownMoveLabels() const {
        const BoardView view = session.View();
        if (!view.shownMove) return {};
        std::vector<int> labels{session.position().LabelAt(view.shownMove->origin)};
        labels.push_back(session.position().LabelAt(view.shownMove->destination));
        return labels;
    }
};

// The board after the four moves: a on 2, b on 36 and 42, with rows separated by '/'.
constexpr const char* kPresent = "..a....../........./........./........./b.....b..";

TEST_F(PastMoves, EachPastMoveShowsThePositionAfterItWithTheMoveDrawn) {
    PlayFourPlainMoves();
    struct Case {
        int index;
        const char* board;
        std::vector<int> move;  // origin, destination
        Side toMove;
    };
    // Index kGameStart is the position before any move, and index i is the position after move i.
    // Index 3, the last move, is the present and is checked after the loop.
    const Case cases[] = {
        {GameSession::kGameStart, "a......../........./........./........./b.......b", {}, Side::B},
        {0, "a......../........./........./........./b......b.", {44, 43}, Side::A},
        {1, ".a......./........./........./........./b......b.", {0, 1}, Side::B},
        {2, ".a......./........./........./........./b.....b..", {43, 42}, Side::A},
    };
    // Kept to prove below that looking at the past writes nothing to the game log.
    const Strings log = GameLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        session.ShowPastMove(c.index);
        EXPECT_EQ(session.pastMoveShown(), c.index);
        EXPECT_EQ(BoardString(session.position()), c.board);
        EXPECT_EQ(session.position().sideToMove, c.toMove);
        EXPECT_EQ(session.StatusLineContents().sideToMove, c.toMove);
        EXPECT_EQ(ShownMoveLabels(), c.move);
        // Read-only: nothing to pick up, the moved piece drawn marked, the guidance says so.
        // The start: nothing drawn.
        EXPECT_TRUE(session.MovablePieces().empty());
        // Only the destination of the drawn move is marked, which is the piece that moved. The
        // start marks nothing.
        EXPECT_EQ(session.View().marked,
                  c.move.empty() ? std::vector<Point>{} : std::vector<Point>{At(c.move[1])});
        EXPECT_EQ(session.Guidance().step, c.move.empty() ? text::GuidanceFacts::Step::GameStart
                                                          : text::GuidanceFacts::Step::PastMove);
    }
    // The last move is the present.
    session.ShowPastMove(3);
    // Asking for the last move shows the present, so no past move is reported as shown.
    EXPECT_FALSE(session.pastMoveShown());
    EXPECT_EQ(Shown(), kPresent);
    EXPECT_EQ(GameLines(), log);
}

// Only a move to an adjacent index animates its single move. Index -1 is the start and index 3 is
// the present. For example, 3->2 takes back move 3 (1->2) as a backward motion, while 3->0, -1->2
// and 3->3 give no motion.
TEST_F(PastMoves, AStepToTheNextOrThePreviousMoveIsShownMovingAJumpIsNot) {
    PlayFourPlainMoves();
    using Direction = Motion::Direction;
    struct Case {
        int from;  // 3: the present
        int to;    // -1: the start, before the first move
        std::optional<Direction> direction;
        std::vector<int> path;  // of the move shown moving
    };
    const Case cases[] = {
        {3, 2, Direction::Backward, {1, 2}},
        {2, 1, Direction::Backward, {43, 42}},
        {1, 2, Direction::Forward, {43, 42}},
        {2, 3, Direction::Forward, {1, 2}},
        {1, 0, Direction::Backward, {0, 1}},
        {0, 1, Direction::Forward, {0, 1}},
        {0, -1, Direction::Backward, {44, 43}},
        {-1, 0, Direction::Forward, {44, 43}},
        {-1, 2, std::nullopt, {}},
        {3, 0, std::nullopt, {}},
        {0, 2, std::nullopt, {}},
        {1, 3, std::nullopt, {}},
        {2, -1, std::nullopt, {}},
        {3, 3, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        session.ShowPastMove(c.from);
        const Position before = session.position();
        // Throws away any motion produced by reaching `from`, so the next motion taken belongs to
        // the step from `from` to `to`.
        session.TakeMotion();
        session.ShowPastMove(c.to);
        const std::optional<Motion> motion = session.TakeMotion();
        EXPECT_FALSE(session.TakeMotion()) << "given once";
        ASSERT_EQ(motion.has_value(), c.direction.has_value());
        if (!motion) continue;
        EXPECT_EQ(motion->direction, *c.direction);
        ASSERT_EQ(motion->moves.size(), 1u);
        EXPECT_EQ(motion->moves[0].path, c.path);
        // The motion starts on the position that was shown before the step.
        EXPECT_EQ(motion->before, before);
        // Applying the one move lands on the newly shown position, forward or backward.
        EXPECT_EQ(motion->After(1), session.position());
    }
}

TEST_F(PastMoves, EveryPastPositionIsTheOneTheGameHadOnTheTurnedBoardToo) {
    // b 36->27, a 0->9, b 27->18 taking 9, a 8->7: the capture comes back under the moves shown.
    Place({"a.......a", ".........", ".........", ".........", "b.......b"}, Side::B);
    std::vector<std::string> had;  // by label, after each move
    // Reads the contents by point label, not by screen position, and appends the side to move. The
    // same string then describes a position whatever way the board is drawn.
    const auto byLabel = [this] {
        std::string s;
        for (int label = 0; label < kPointCount; ++label) s += Letter(ContentAt(label));
        return s + Letter(session.position().sideToMove);
    };
    for (auto [from, to] :
         {std::pair(36, 27), std::pair(0, 9), std::pair(27, 18), std::pair(8, 7)}) {
        Drag(from, to);
        // Each move, including the capture 27->18, ends its turn without opening a chain.
        ASSERT_EQ(state(), Interaction::Select);
        had.push_back(byLabel());
    }
    // Confirms that move 2 took 9, so the past position at index 2 must show 9 empty.
    ASSERT_EQ(session.game().history().Records()[2].captured, std::vector<int>{9});
    // The second pass inverts the board. Positions read by label must still match the game's own
    // positions.
    for (bool turned : {false, true}) {
        if (turned) Do(Command::InvertBoard);
        // Index 3 is the present, not a past move, so only indices 0 to 2 are compared.
        for (int index = 0; index < 3; ++index) {
            session.ShowPastMove(index);
            EXPECT_EQ(byLabel(), had[static_cast<std::size_t>(index)])
                << index << (turned ? " turned" : "");
        }
    }
}

TEST_F(PastMoves, ABoardPressOrAPlayingKeyOnlyBringsThePresentBack) {
    PlayFourPlainMoves();
    const Strings log = GameLines();
    // Each way back, and whether it leaves the past.
    const std::vector<std::pair<const char*, std::function<void()>>> inputs = {
        {"drag", [this] { Drag(42, 41); }},
        {"press off the board", [this] { PressOffBoard(); }},
        {"Space", [this] { KeyUp(Key::Space); }},
        {"Escape", [this] { KeyUp(Key::Escape); }},
    };
    for (const auto& [name, input] : inputs) {
        SCOPED_TRACE(name);
        session.ShowPastMove(1);
        input();
        EXPECT_FALSE(session.pastMoveShown());
        EXPECT_EQ(Shown(), kPresent);
        EXPECT_EQ(session.position().sideToMove, Side::B);
        EXPECT_EQ(GameLines(), log);
    }
    // Another key leaves the past on show; the drag then plays in the present.
    session.ShowPastMove(1);
    // A key other than Space or Escape is ignored by the past view.
    KeyUp(Key::Other);
    EXPECT_EQ(session.pastMoveShown(), 1);
    session.ShowPresent();
    Drag(42, 41);
    // Once back in the present, the same drag is played and logged.
    EXPECT_EQ(GameLines().back(), "joueur b: 42->41:");
}

TEST_F(PastMoves, ACommandThatChangesTheGameComesBackFirstTheNumberingDoesNot) {
    PlayFourPlainMoves();
    session.ShowPastMove(0);
    // The platform's next question is answered yes before the numbering command runs.
    platform.Answer(true);
    Do(Command::Numbering);
    // Renumbering does not change the game, so the past move stays shown.
    EXPECT_EQ(session.pastMoveShown(), 0);
    // Undo changes the game: it first returns to the present and then takes back the last move,
    // leaving three moves.
    Do(Command::UndoMove);
    EXPECT_FALSE(session.pastMoveShown());
    EXPECT_EQ(GameLines().back(), kUndoLine);
    EXPECT_EQ(session.game().history().Count(), 3);
}

TEST_F(PastMoves, NoPastDuringATurnAndOnlyTheStartBeforeASingleMove) {
    Place(kPlainRows, Side::B);
    Drag(44, 43);
    // With one move in the history, index 0 is the present, so nothing past is shown.
    session.ShowPastMove(0);
    EXPECT_FALSE(session.pastMoveShown()) << "a single move is the present";
    session.ShowPastMove(GameSession::kGameStart);
    EXPECT_EQ(session.pastMoveShown(), GameSession::kGameStart) << "before it, the start";
    session.ShowPresent();
    Drag(0, 1);
    EXPECT_TRUE(session.CanShowPastMoves());
    // The history is kept: b's chain opens after those two moves.
    Place(kChainRows, Side::B);
    Drag(40, 31);
    ASSERT_EQ(state(), Interaction::Chain);
    EXPECT_FALSE(session.CanShowPastMoves());
    session.ShowPastMove(0);
    EXPECT_FALSE(session.pastMoveShown());
}

TEST_F(PastMoves, AGameEndWhileThePastIsShownBringsTheNewGame) {
    PlayAgainstTheComputer();
    Place(kPlainRows, Side::B);
    choices.push_back(MoveChoice(0, 1));
    Drag(44, 43);
    FinishComputerTurn();
    KeyUp(Key::Space);
    // No move for the computer: after b's 43->42 it cannot reply.
    choices.push_back(NoMoveChoice());
    Drag(43, 42);
    ASSERT_EQ(state(), Interaction::ComputerThinking);
    // The past is opened while the computer is still thinking.
    session.ShowPastMove(0);
    ASSERT_EQ(session.pastMoveShown(), 0);
    FinishComputerTurn();  // the computer cannot move: the person wins, a new game begins
    Messages();
    EXPECT_FALSE(session.pastMoveShown());
    // The new game's initial position replaces both the past view and the finished game.
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_NE(session.Guidance().step, text::GuidanceFacts::Step::PastMove);
}

TEST_F(PastMoves, ResumeWithTwoPlayersTakesEachLaterMoveBackAsAnUndo) {
    PlayFourPlainMoves();
    session.ShowPastMove(1);
    const std::string past = BoardString(session.position());
    const Strings before = GameLines();
    // Every index before the present can be resumed from with two players. The present cannot.
    for (int index = 0; index < 3; ++index) EXPECT_TRUE(session.CanResumeFrom(index)) << index;
    EXPECT_FALSE(session.CanResumeFrom(3)) << "the present";
    // Resuming from move 1 logs one undo for each later move: moves 2 and 3 go, leaving two moves
    // and b to move.
    session.ResumeFrom(1);
    EXPECT_FALSE(session.pastMoveShown());
    EXPECT_EQ(Shown(), past);
    EXPECT_EQ(session.position().sideToMove, Side::B);
    EXPECT_EQ(session.game().history().Count(), 2);
    Strings expected = before;
    expected.insert(expected.end(), {kUndoLine, kUndoLine});
    EXPECT_EQ(GameLines(), expected);
}

TEST_F(PastMoves, ResumeAgainstTheComputerOnlyWhereThePersonIsToMove) {
    PlayAgainstTheComputer();
    Place(kPlainRows, Side::B);
    for (auto [from, to, aFrom, aTo] : {std::tuple(44, 43, 0, 1), std::tuple(43, 42, 1, 2)}) {
        choices.push_back(MoveChoice(aFrom, aTo));
        Drag(from, to);
        FinishComputerTurn();
        ASSERT_EQ(state(), Interaction::MoveShown);
        KeyUp(Key::Space);
    }
    // Moves are b 44->43, a 0->1, b 43->42 and a 1->2. Only index 1 leaves the person (b) to move
    // before the present. Index 3 is refused because it is the present.
    EXPECT_EQ((std::vector<bool>{session.CanResumeFrom(0), session.CanResumeFrom(1),
                                 session.CanResumeFrom(2), session.CanResumeFrom(3)}),
              (std::vector<bool>{false, true, false, false}));
    // With the computer's next move shown, its last played move may be resumed from too.
    choices.push_back(MoveChoice(2, 3));
    Drag(36, 27);
    FinishComputerTurn();
    ASSERT_EQ(state(), Interaction::MoveShown);
    // With the computer's 2->3 only shown, the last played move (index 3) is no longer the
    // present, so it may be resumed from.
    EXPECT_TRUE(session.CanResumeFrom(3));
    EXPECT_TRUE(session.CanResumeFrom(1));
    const Strings before = GameLines();
    session.ResumeFrom(1);
    Strings expected = before;
    // Two undo lines are logged, yet the board returns to just after move 1 (a on 1, b on 36 and
    // 43). Against the computer one undo can take back more than one move, as MotionTest also
    // shows.
    expected.insert(expected.end(), {kUndoLine, kUndoLine});
    EXPECT_EQ(GameLines(), expected);
    EXPECT_EQ(Shown(), ".a......./........./........./........./b......b.");
    EXPECT_EQ(session.position().sideToMove, Side::B);
    EXPECT_EQ(state(), Interaction::Select);
}

}  // namespace
