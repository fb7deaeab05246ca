// Moves that move: the frames of a motion (a chain played and taken back, its captured pieces
// fading step by step), the computer's move and undo shown moving on the board, any input
// finishing an animation at once, and "Animer les coups" turning it off, remembered.

#include <QAction>
#include <set>

#include "shell/MoveAnimation.h"
#include "tests/shell/BoardImages.h"
#include "tests/shell/ShellTesting.h"
#include "tests/support/BoardText.h"

namespace {

// Side b's piece on 40 takes 22, 13 and 4 stepping to 31, then 33 and 34 stepping on to 32.
constexpr BoardRows kChain = {"a...a....", "....a....", "....a....", "......aa.", "....b...b"};
const Move kChainMove{Side::B, {40, 31, 32}, {22, 13, 4, 33, 34}};

TEST(MotionFrames, ThePieceGoesStepByStepAndEachStepsVictimsFade) {
    const Position before = MakePosition(kChain, Side::B);
    const Position after = MovedBy(before, kChainMove, Motion::Direction::Forward);
    using Places = std::set<Point>;
    const struct {
        const char* name;
        Motion::Direction direction;
        double elapsed;
        Point from, to;
        Places fading;
        double opacity;
        Places victimsStanding;
    } cases[] = {
        {"played, first step", Motion::Direction::Forward, 0.5, 40, 31, {22, 13, 4}, 0.5, {33, 34}},
        {"played, second step", Motion::Direction::Forward, 1.25, 31, 32, {33, 34}, 0.75, {}},
        {"played, at the end", Motion::Direction::Forward, 2, 31, 32, {33, 34}, 0, {}},
        {"taken back, last step first",
         Motion::Direction::Backward,
         0.25,
         32,
         31,
         {33, 34},
         0.25,
         {}},
        {"taken back, then the first",
         Motion::Direction::Backward,
         1.5,
         31,
         40,
         {22, 13, 4},
         0.5,
         {33, 34}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool forward = c.direction == Motion::Direction::Forward;
        const Motion motion{forward ? before : after, {kChainMove}, c.direction};
        EXPECT_EQ(TotalSteps(motion), 2);
        const MotionFrame frame = FrameOf(motion, c.elapsed);
        EXPECT_EQ(frame.moving, Content::B);
        EXPECT_EQ(frame.from, c.from);
        EXPECT_EQ(frame.to, c.to);
        Places fading;
        for (const MotionFrame::Fading& piece : frame.fading) {
            fading.insert(piece.place);
            EXPECT_EQ(piece.content, Content::A);
            EXPECT_DOUBLE_EQ(piece.opacity, c.opacity);
        }
        EXPECT_EQ(fading, c.fading);
        for (Point victim : {22, 13, 4, 33, 34}) {
            EXPECT_EQ(frame.still.At(victim) == Content::A, c.victimsStanding.count(victim) == 1)
                << victim;
        }
        // The moving piece is not also standing anywhere.
        EXPECT_EQ(frame.still.At(40), Content::Empty);
        EXPECT_EQ(frame.still.At(32), Content::Empty);
    }
}

using Animation = ShellTest;

// The computer's move, shown and then played, slides, and a key finishes it; undo slides its
// moves back, and a command finishes that.
TEST_F(Animation, TheComputersMoveAndUndoMoveAndAnyInputFinishesThem) {
    UseComputer([](const SearchRequest&, SearchControl&) { return ChosenMove(14, 13); });
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_TRUE(WaitUntil([&] { return interaction() == Interaction::MoveShown; }));
    EXPECT_FALSE(board()->animation().running());
    const Position beforeUndo = position();

    QTest::keyClick(board(), Qt::Key_Space);
    ASSERT_EQ(ContentAt(13), Content::A);
    ASSERT_TRUE(board()->animation().running());
    // Half way the piece stands on neither point; the rest is the new position.
    board()->animation().pauseAt(MoveAnimation::kStepMs / 2);
    const QImage halfWay = Grab();
    EXPECT_FALSE(PieceDrawnAt(halfWay, 13, Content::A));
    EXPECT_FALSE(PieceDrawnAt(halfWay, 14, Content::A));
    EXPECT_TRUE(PieceDrawnAt(halfWay, kFirstMoveTo, Content::B));
    QTest::keyClick(board(), Qt::Key_Right);
    EXPECT_FALSE(board()->animation().running());
    board()->clearFocus();
    EXPECT_EQ(Grab(), ExpectedBoard(position()));

    Run(Command::UndoMove);
    ASSERT_TRUE(board()->animation().running());
    EXPECT_EQ(board()->animation().motion().moves.size(), 2u);
    EXPECT_NE(position(), beforeUndo);
    Run(Command::PossibleMoves);
    EXPECT_FALSE(board()->animation().running());
}

TEST_F(Animation, TurnedOffNothingMovesAndTheChoiceIsRemembered) {
    QAction* option = window->animateMovesAction();
    ASSERT_TRUE(option->isChecked());
    option->trigger();
    UseComputer([](const SearchRequest&, SearchControl&) { return ChosenMove(14, 13); });
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_TRUE(WaitUntil([&] { return interaction() == Interaction::MoveShown; }));
    QTest::keyClick(board(), Qt::Key_Space);
    EXPECT_FALSE(board()->animation().running());

    OpenWindow();
    EXPECT_FALSE(window->animateMovesAction()->isChecked());
    EXPECT_FALSE(board()->animatesMoves());
}

}  // namespace
