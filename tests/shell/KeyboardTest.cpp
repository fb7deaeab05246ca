// Playing with the keyboard alone: the arrow keys move a point cursor over the board, Space or
// Return clicks the point under it (a piece, a destination, the next step of a chain), and
// Space plays the computer's shown move; the cursor is drawn while the board has the focus,
// until the mouse is used.

#include "shell/MoveList.h"
#include "shell/SidePanel.h"
#include "tests/shell/ShellTesting.h"

namespace {

TEST(KeyboardPoint, ArrowsFollowRowsAndColumnsAndStopAtTheEdges) {
    const struct {
        Point from;
        Qt::Key key;
        Point to;
    } cases[] = {{22, Qt::Key_Left, 21}, {22, Qt::Key_Right, 23}, {22, Qt::Key_Up, 13},
                 {22, Qt::Key_Down, 31}, {0, Qt::Key_Left, 0},    {0, Qt::Key_Up, 0},
                 {8, Qt::Key_Right, 8},  {44, Qt::Key_Down, 44},  {36, Qt::Key_Down, 36},
                 {9, Qt::Key_Left, 9},   {17, Qt::Key_Right, 17}, {40, Qt::Key_A, 40}};
    for (const auto& c : cases)
        EXPECT_EQ(BoardWidget::pointTowards(c.from, c.key), c.to) << c.from << " " << c.key;
}

class KeyboardPlay : public ShellTest {
  protected:
    KeyboardPlay() {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        board()->setFocus();
    }
    void Key(Qt::Key key) { QTest::keyClick(board(), key); }
    // Moves the cursor to a point with the arrows, row first.
    void GoTo(Point target) {
        while (RowOf(board()->keyboardPoint()) != RowOf(target))
            Key(RowOf(board()->keyboardPoint()) < RowOf(target) ? Qt::Key_Down : Qt::Key_Up);
        while (board()->keyboardPoint() != target)
            Key(ColumnOf(board()->keyboardPoint()) < ColumnOf(target) ? Qt::Key_Right
                                                                      : Qt::Key_Left);
    }
    // A piece picked up and put down with the keys.
    void Play(Point from, Point to, Qt::Key put = Qt::Key_Space) {
        GoTo(from);
        Key(Qt::Key_Space);
        GoTo(to);
        Key(put);
    }
};

TEST_F(KeyboardPlay, MovesChainsAndTheComputersMoveWithoutTheMouse) {
    const QImage before = Grab();
    UseComputer([](const SearchRequest&, SearchControl&) { return ChosenMove(14, 13); });
    GoTo(kFirstMoveFrom);
    EXPECT_TRUE(board()->keyboardPointShown());
    EXPECT_NE(Grab(), before) << "the cursor is drawn";
    Key(Qt::Key_Space);
    EXPECT_EQ(session().selected(), kFirstMoveFrom);
    GoTo(kFirstMoveTo);
    Key(Qt::Key_Return);
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    ASSERT_TRUE(WaitUntil([&] { return interaction() == Interaction::MoveShown; }));
    // Space plays the computer's move, wherever the cursor is.
    Key(Qt::Key_Space);
    EXPECT_EQ(interaction(), Interaction::Select);
    EXPECT_EQ(ContentAt(13), Content::A);
    EXPECT_EQ(position().sideToMove, Side::B);

    // A chain in two players: each step with Space on the next point.
    Run(Command::TwoPlayers);
    session().SetPosition(
        MakePosition({"a........", ".........", "........a", "......a..", "........b"}, Side::B));
    Play(44, 35);
    EXPECT_EQ(interaction(), Interaction::Chain);
    GoTo(34);
    Key(Qt::Key_Space);
    EXPECT_EQ(position().sideToMove, Side::A);
    MoveList* list = window->sidePanel()->moveList();
    // The list names each point once, as for the computer's moves; the log keeps the steps.
    EXPECT_EQ(list->notationAt(list->rowCount() - 1, 0), QStringLiteral("44->35->34:26,33,"));

    // The mouse hides the cursor.
    QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_FALSE(board()->keyboardPointShown());
}

// A game from its last pieces to its end, and the game-end message, without the mouse.
TEST_F(KeyboardPlay, AGameToItsEndWithTheKeysAlone) {
    Run(Command::TwoPlayers);
    session().SetPosition(
        MakePosition({"....a....", ".........", "....a....", ".........", "....b...."}, Side::B));
    QString endText;
    ModalScript answers({[&](QWidget* box) {
        endText = qobject_cast<QMessageBox*>(box)->text();
        QTest::keyClick(box, Qt::Key_Return);
    }});
    Play(40, 31);  // takes 22 by approach
    EXPECT_EQ(ContentAt(22), Content::Empty);
    Play(4, 13);
    Play(31, 22);  // takes the last piece of a
    ASSERT_TRUE(
        WaitUntil([&] { return answers.handled() == 1 && !QApplication::activeModalWidget(); }));
    EXPECT_FALSE(endText.isEmpty());
    // The next game is laid out; until its first move, the list shows the game that ended.
    EXPECT_EQ(window->sidePanel()->moveList()->rowCount(), 2);
    EXPECT_EQ(window->sidePanel()->movesHeadingLabel()->text(),
              QString::fromUtf8("Coups de la partie terminée"));
    EXPECT_EQ(ContentAt(0), Content::A);
}

}  // namespace
