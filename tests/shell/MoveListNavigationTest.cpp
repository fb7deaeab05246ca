// The move list's navigation in the window (a click, the keys, "Revenir à la partie", a press
// on the board), "Reprendre d'ici", the question before a game is thrown away, the choice box's
// check box and the "Options" items that answer the questions.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "shell/BoardWidget.h"
#include "shell/MoveList.h"
#include "shell/Settings.h"
#include "shell/SidePanel.h"
#include "tests/shell/ShellTesting.h"

namespace {

// A shorthand for the many UTF-8 literals compared below.
QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The game's start, before its first move.
constexpr int kStart = GameSession::kGameStart;

// Side a on 0, side b on 44 and 36: plain steps only.
constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "b.......b"};
// The literal is split because a hex escape takes in every following hex digit. Written as
// "\xE9c", the 'c' would join the escape. The separate pieces keep each byte exact for
// byte-for-byte log comparison.
constexpr const char* kUndoLine =
    "coup pr\xE9"
    "c\xE9"
    "dent annul\xE9.\r\r\n";

class MoveListNavigation : public ShellTest {
  protected:
    // The side panel's move list; it is queried afresh on each call because OpenWindow can replace
    // the window.
    MoveList* list() const { return window->sidePanel()->moveList(); }
    QPushButton* backToGame() const { return window->sidePanel()->backToGameButton(); }
    QPushButton* resume() const { return window->sidePanel()->resumeButton(); }

    // Two players: b 44->43, a 0->1, b 43->42, a 1->2; side b to move.
    void PlayFourPlainMoves() {
        Run(Command::TwoPlayers);
        // The position is set after the mode is chosen, so two-player play starts from kPlainRows
        // with b to move.
        session().SetPosition(MakePosition(kPlainRows, Side::B));
        for (auto [from, to] :
             {std::pair(44, 43), std::pair(0, 1), std::pair(43, 42), std::pair(1, 2)})
            Drag(from, to);
        // The four drags must each be played as a move, or the tests' move indices would point
        // elsewhere.
        ASSERT_EQ(session().game().history().Count(), 4);
    }
    void ClickMove(int index) {
        QTableWidgetItem* item = list()->itemOfMove(index);
        ASSERT_NE(item, nullptr);
        // The click goes to the viewport at the item's centre, because item views take mouse
        // events on their viewport.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list()->visualItemRect(item).center());
    }
    // Waits for the move list's request to be carried out.
    bool Shows(std::optional<int> index) {
        // Here nullopt means the present game is shown again; the wait gives up after 2000 ms.
        return WaitUntil([&] { return session().pastMoveShown() == index; }, 2000);
    }
    std::string LogBytes() const {
        // Flushing first puts every byte written so far into the file before it is read.
        session().log().Flush();
        return ReadBytes(session().log().Path());
    }
};

// After a game's end, until the next game's first move, the list shows the game that ended,
// each move read-only, its last one too, and the menu's items save and review it.
TEST_F(MoveListNavigation, TheGameThatEndedIsListedSavedAndReviewedUntilTheNextMove) {
    Run(Command::TwoPlayers);
    session().SetPosition(
        MakePosition({"....a....", ".........", "....a....", ".........", "....b...."}, Side::B));
    ModalScript answers({Press(QMessageBox::Ok)});
    Drag(40, 31);  // takes 22
    Drag(4, 13);
    Drag(31, 22);  // takes the last piece of a
    // Waits for the end-of-game box to be answered with Ok and for no modal box to be left.
    ASSERT_TRUE(
        WaitUntil([&] { return answers.handled() == 1 && !QApplication::activeModalWidget(); }));
    // The states are refreshed directly, because no menu is opened here.
    controller().updateCommandStates();
    EXPECT_EQ(window->action(Command::SaveRecord)->text(),
              Utf8("&Enregistrer la partie terminée…"));
    EXPECT_EQ(window->action(Command::Review)->text(), Utf8("A&nalyser la partie terminée"));
    EXPECT_TRUE(window->action(Command::Review)->isEnabled());
    EXPECT_EQ(window->sidePanel()->movesHeadingLabel()->text(),
              Utf8("Coups de la partie terminée"));
    EXPECT_EQ(list()->currentMoveItem(), nullptr);

    // Its last move shows the position it ended on; End comes back to the next game.
    ClickMove(2);
    // Index 2 is the ended game's third and last move.
    ASSERT_TRUE(Shows(2));
    EXPECT_EQ(ContentAt(22), Content::B);
    EXPECT_EQ(ContentAt(13), Content::Empty);
    EXPECT_TRUE(backToGame()->isVisibleTo(window));
    // Resuming from here is not offered on a move of the ended game.
    EXPECT_FALSE(resume()->isEnabled());
    QTest::keyClick(list(), Qt::Key_End);
    ASSERT_TRUE(Shows(std::nullopt));
    EXPECT_EQ(ContentAt(0), Content::A);

    // The next game's first move: the list, the items and the heading are its own.
    Drag(13, 22);
    // If the capture left a chain pending, Escape is sent so the game moves on from it.
    if (interaction() == Interaction::Chain) session().OnKeyRelease(Key::Escape);
    controller().updateCommandStates();
    EXPECT_EQ(window->action(Command::SaveRecord)->text(), Utf8("&Enregistrer la partie…"));
    EXPECT_EQ(window->action(Command::Review)->text(), Utf8("A&nalyser la partie"));
    EXPECT_EQ(window->sidePanel()->movesHeadingLabel()->text(), Utf8("Coups joués"));
    // Only the new game's single move is listed now.
    EXPECT_EQ(list()->rowCount(), 1);
}

TEST_F(MoveListNavigation, AClickAndTheKeysGoThroughThePastAndBack) {
    PlayFourPlainMoves();
    EXPECT_FALSE(backToGame()->isVisibleTo(window));
    ClickMove(1);
    ASSERT_TRUE(Shows(1));
    // After a 0->1: a on 1, b on 43 and 36; read-only and drawn with its move.
    EXPECT_EQ(ContentAt(1), Content::A);
    EXPECT_EQ(ContentAt(2), Content::Empty);
    EXPECT_EQ(ContentAt(43), Content::B);
    EXPECT_TRUE(session().View().shownMove.has_value());
    EXPECT_EQ(list()->pastItem(), list()->itemOfMove(1));
    EXPECT_TRUE(backToGame()->isVisibleTo(window));
    EXPECT_TRUE(window->firstPartText().contains(Utf8("lecture seule")));

    ASSERT_TRUE(list()->hasFocus());
    struct Step {
        Qt::Key key;
        std::optional<int> shown;
    };
    // Left from 0 shows the start, and a further Left stays there. Right from 2 returns to the
    // present, because the last move's position is the game itself. Left from the present then
    // shows 2.
    for (const Step step :
         {Step{Qt::Key_Left, 0}, Step{Qt::Key_Left, kStart}, Step{Qt::Key_Left, kStart},
          Step{Qt::Key_Right, 0}, Step{Qt::Key_Right, 1}, Step{Qt::Key_Right, 2},
          Step{Qt::Key_Right, std::nullopt}, Step{Qt::Key_Home, kStart},
          Step{Qt::Key_End, std::nullopt}, Step{Qt::Key_Left, 2}}) {
        QTest::keyClick(list(), step.key);
        EXPECT_TRUE(Shows(step.shown)) << step.key;
    }
    // Home shows the start, before the first move, with nothing drawn.
    QTest::keyClick(list(), Qt::Key_Home);
    ASSERT_TRUE(Shows(kStart));
    EXPECT_EQ(BoardString(position()), Rows(kPlainRows));
    // The start has no move leading to it, so nothing is drawn.
    EXPECT_FALSE(session().View().shownMove.has_value());
    EXPECT_TRUE(window->firstPartText().startsWith(Utf8("Position de départ de la partie")));
    backToGame()->click();
    ASSERT_TRUE(Shows(std::nullopt));
    EXPECT_FALSE(backToGame()->isVisibleTo(window));
    EXPECT_EQ(ContentAt(2), Content::A);
    EXPECT_EQ(list()->pastItem(), nullptr);
}

// A step along the list shows its move moving on the board, back or forth; a jump does not.
TEST_F(MoveListNavigation, AStepAlongTheListMovesOnTheBoardAJumpDoesNot) {
    PlayFourPlainMoves();
    ClickMove(1);
    ASSERT_TRUE(Shows(1));
    // Clicking a row from the present is a jump, so no animation runs.
    EXPECT_FALSE(board()->animation().running()) << "a jump from the game";
    using Direction = Motion::Direction;
    const struct {
        Qt::Key key;
        std::optional<int> shown;
        std::optional<Direction> moving;
    } steps[] = {
        {Qt::Key_Right, 2, Direction::Forward}, {Qt::Key_Right, std::nullopt, Direction::Forward},
        {Qt::Key_Left, 2, Direction::Backward}, {Qt::Key_Home, kStart, std::nullopt},
        {Qt::Key_Right, 0, Direction::Forward}, {Qt::Key_End, std::nullopt, std::nullopt},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        // Any running animation is ended first, so each step's running state is its own.
        board()->finishAnimation();
        QTest::keyClick(list(), step.key);
        QCoreApplication::processEvents();
        EXPECT_EQ(session().pastMoveShown(), step.shown);
        // ASSERT here, so motion() is read only while an animation runs. Home and End jump, so
        // they do not animate.
        ASSERT_EQ(board()->animation().running(), step.moving.has_value());
        if (step.moving) {
            EXPECT_EQ(board()->animation().motion().direction, *step.moving);
        }
    }
}

TEST_F(MoveListNavigation, PlayingOnThePastBringsThePresentBackFirst) {
    PlayFourPlainMoves();
    // A snapshot of the log, used to prove that the first press writes nothing.
    const std::string log = LogBytes();
    ClickMove(0);
    ASSERT_TRUE(Shows(0));
    // The press only brings the game back: nothing is played on the position shown.
    Drag(42, 41);
    EXPECT_FALSE(session().pastMoveShown());
    EXPECT_EQ(LogBytes(), log);
    EXPECT_EQ(ContentAt(42), Content::B);
    Drag(42, 41);
    EXPECT_EQ(ContentAt(41), Content::B);
    // A command that changes the game comes back first, then runs.
    ClickMove(0);
    ASSERT_TRUE(Shows(0));
    // The count is five after the move played above, so undo brings it back to four.
    Run(Command::UndoMove);
    EXPECT_FALSE(session().pastMoveShown());
    EXPECT_EQ(session().game().history().Count(), 4);
}

TEST_F(MoveListNavigation, ResumeFromHereLogsOneUndoLineATakenBackMove) {
    PlayFourPlainMoves();
    const std::string log = LogBytes();
    ClickMove(1);
    ASSERT_TRUE(Shows(1));
    ASSERT_TRUE(resume()->isEnabled());
    // Resuming from move 1 takes back moves 3 and 2, writes one undo line each, and leaves two
    // moves.
    resume()->click();
    ASSERT_TRUE(WaitUntil([&] { return session().game().history().Count() == 2; }));
    EXPECT_EQ(LogBytes(), log + kUndoLine + kUndoLine);
    EXPECT_FALSE(session().pastMoveShown());
    EXPECT_EQ(ContentAt(1), Content::A);
    EXPECT_EQ(ContentAt(43), Content::B);
    // The list's context menu offers it too.
    ClickMove(0);
    ASSERT_TRUE(Shows(0));
    // The context menu runs its own event loop, so the answer is scheduled before the event is
    // sent and fires inside that loop.
    QTimer::singleShot(50, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().front()->text(), Utf8("Reprendre d'ici"));
        menu->setActiveAction(menu->actions().front());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at = list()->visualItemRect(list()->itemOfMove(0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list()->viewport(), &event);
    ASSERT_TRUE(WaitUntil([&] { return session().game().history().Count() == 1; }));
    // Resuming from move 0 takes back move 1, so a third undo line is written and one move is
    // left.
    EXPECT_EQ(LogBytes(), log + kUndoLine + kUndoLine + kUndoLine);
}

TEST_F(MoveListNavigation, AgainstTheComputerResumeIsOfferedWhereYouAreToMove) {
    session().SetPosition(MakePosition(kPlainRows, Side::B));
    int next = 0;
    const std::vector<ComputerChoice> answers = {ChosenMove(0, 1), ChosenMove(1, 2)};
    // The computer's answers are given out in order; at() throws if a third is asked for.
    UseComputer([&](const SearchRequest&, SearchControl&) { return answers.at(next++); });
    for (auto [from, to] : {std::pair(44, 43), std::pair(43, 42)}) {
        Drag(from, to);
        ASSERT_TRUE(WaitUntil([&] { return interaction() == Interaction::MoveShown; }));
        // Space moves on from the computer's move on show before the next drag.
        QTest::keyClick(board(), Qt::Key_Space);
    }
    // After move 0 or 2 (b's moves), the computer is to move. Only after its move 1 is b, the
    // player here, to move.
    for (int index : {0, 1, 2}) {
        ClickMove(index);
        ASSERT_TRUE(Shows(index));
        EXPECT_EQ(resume()->isEnabled(), index == 1) << index;
    }
}

// The question before "Nouveau jeu" throws a game with moves away.
TEST_F(MoveListNavigation, AbandonQuestionNoKeepsTheGameYesWithItsCheckBoxSticks) {
    // The setting is written before the window opens, so the new window reads it.
    Settings(SettingsFile()).setAskBeforeAbandoning(true);
    OpenWindow();
    Run(Command::TwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    const std::string log = session().log().Path();
    const std::string bytes = LogBytes();
    const auto answer = [](QMessageBox::StandardButton button, bool check) {
        return [button, check](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), Utf8("Abandonner la partie en cours ?"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Morvelan"));
            ASSERT_NE(box->checkBox(), nullptr);
            EXPECT_EQ(box->checkBox()->text(), Utf8("Ne plus demander"));
            EXPECT_FALSE(box->checkBox()->isChecked());
            box->checkBox()->setChecked(check);
            box->button(button)->click();
        };
    };
    {
        // Each script is scoped, so its count is checked before the next script takes over.
        ModalScript script({answer(QMessageBox::No, false)});
        Run(Command::NewGame);
        EXPECT_EQ(script.handled(), 1u);
    }
    EXPECT_EQ(session().log().Path(), log);
    EXPECT_EQ(LogBytes(), bytes);
    EXPECT_EQ(session().game().history().Count(), 1);
    {
        ModalScript script({answer(QMessageBox::Yes, true)});
        Run(Command::NewGame);
        EXPECT_EQ(script.handled(), 1u);
    }
    // Yes starts a new game with a log file of its own.
    EXPECT_NE(session().log().Path(), log);
    EXPECT_TRUE(session().game().history().IsEmpty());
    EXPECT_FALSE(Settings(SettingsFile()).startOptions().askBeforeAbandoning);
    // Remembered: the next window does not ask either.
    OpenWindow();
    Run(Command::TwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    // Any modal box at all counts as a failure here.
    ModalScript unexpected({[](QWidget* widget) {
        ADD_FAILURE() << "asked again";
        widget->close();
    }});
    Run(Command::NewGame);
    EXPECT_TRUE(session().game().history().IsEmpty());
    EXPECT_EQ(unexpected.handled(), 0u);
}

TEST_F(MoveListNavigation, TheChoiceBoxCheckBoxIsRemembered) {
    {
        ModalScript script({[](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), Utf8("Sélectionnez les Pions à enlever!"));
            ASSERT_NE(box->checkBox(), nullptr);
            EXPECT_EQ(box->checkBox()->text(), Utf8("Ne plus afficher ce message"));
            EXPECT_FALSE(box->checkBox()->isChecked());
            box->checkBox()->setChecked(true);
            box->button(QMessageBox::Ok)->click();
        }});
        // 23->22 leads to a choice, and a message box asks for the pieces to be picked.
        Drag(23, 22);
        EXPECT_EQ(script.handled(), 1u);
    }
    ASSERT_EQ(interaction(), Interaction::Choice);
    EXPECT_FALSE(Settings(SettingsFile()).startOptions().choiceMessage);
    OpenWindow();
    ModalScript unexpected({[](QWidget* widget) {
        ADD_FAILURE() << "shown again";
        widget->close();
    }});
    Drag(23, 22);
    EXPECT_EQ(interaction(), Interaction::Choice);
    // Gives a box time to appear before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(unexpected.handled(), 0u);
}

TEST_F(MoveListNavigation, OptionsItemsAnswerTheQuestionsAndAreRemembered) {
    using Item = MainWindow::OptionItem;
    EXPECT_TRUE(window->optionItem(Item::Beginner)->isChecked());
    EXPECT_TRUE(window->optionItem(Item::LayoutLeft)->isChecked());
    const std::string firstLog = session().log().Path();
    window->optionItem(Item::Advanced)->trigger();
    EXPECT_EQ(session().level(), Level::Advanced);
    // The search starts at byte 20, so the line has to come after the log's first 20 bytes.
    EXPECT_NE(LogBytes().find("niveau: Avanc\xE9\r\r\n", 20), std::string::npos);
    window->optionItem(Item::Numbering)->trigger();
    EXPECT_TRUE(session().numbering());
    // A layout change starts a new log. The old log's last 20 bytes are exactly the line it ended
    // with.
    window->optionItem(Item::LayoutRight)->trigger();
    EXPECT_EQ(session().game().middleRowVariant(), 1);
    EXPECT_NE(session().log().Path(), firstLog);
    const std::string left = ReadBytes(firstLog);
    EXPECT_EQ(left.substr(left.size() - 20), "Lahimbela: droite\r\r\n") << left;

    const StartOptions remembered = Settings(SettingsFile()).startOptions();
    EXPECT_EQ(remembered.fixedLevel, Level::Advanced);
    EXPECT_TRUE(remembered.numbering);
    EXPECT_EQ(remembered.middleRowVariant, 1);
    // The question's answer moves the items too; the level's need the computer.
    ModalScript script({Press(QMessageBox::No)});
    // Answering No to the numbering question unchecks its item as well.
    Run(Command::Numbering);
    EXPECT_FALSE(window->optionItem(Item::Numbering)->isChecked());
    Run(Command::TwoPlayers);
    // In two-player mode, the level items are greyed.
    EXPECT_FALSE(window->optionItem(Item::Advanced)->isEnabled());
}

}  // namespace
