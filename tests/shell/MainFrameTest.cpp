// The main window: its menus and tool bar, the enabling and texts of the commands, its fixed
// size and place, and the status line.

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "tests/shell/ShellTesting.h"

namespace {

// Expected menu entry: its shown text and the command id kept in the action's data; a null text
// stands for a separator, whose id is never compared.
struct Item {
    const char* text;  // nullptr for a separator
    int id;
};
// Expected top-level menu: its title and its entries, in the order the menu holds them.
struct Popup {
    const char* title;
    std::vector<Item> items;
};

// The whole menu bar in order. The test compares counts at both levels, so any entry added to or
// removed from the window must be added here too.
const std::vector<Popup> kMenu = {
    {"&Fichier",
     {{"Nouveau jeu", 32772}, {"Sauver", 32773}, {"Charger", 32774}, {"&Quitter", 57665}}},
    {"Mode", {{"2 joueurs", 32775}, {"Contre ordinateur", 32776}}},
    {"Déplacement", {{"Annuler coup", 32780}, {"Premier coup à l'ordinateur", 32786}}},
    {"Options",
     {{"Niveau", 32782},
      {"Inverser l'Akalana", 32784},
      {"Numéroter les pions", 32785},
      {"Disposition Laha-bela", 32791}}},
    {"Analyse", {{"Rejouer fic .log", 32792}}},
    {"&?", {{"&A propos...", 57664}, {nullptr, 0}, {"Aide", 57670}}},
};

using MainFrameTest = ShellTest;

// Walks the menu bar and each popup by position. For every entry it checks the text, the id in
// data(), and that Action(id) returns that same QAction, so lookup by id and the menu share one
// action per command.
TEST_F(MainFrameTest, MenuCarriesEveryPopupItemTextAndCommandId) {
    const QList<QAction*> popups = frame->menuBar()->actions();
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(kMenu.size()));
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        QAction* popup = popups[static_cast<qsizetype>(i)];
        EXPECT_EQ(popup->text(), QString::fromUtf8(kMenu[i].title));
        ASSERT_NE(popup->menu(), nullptr);
        const QList<QAction*> items = popup->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(kMenu[i].items.size())) << kMenu[i].title;
        for (std::size_t j = 0; j < kMenu[i].items.size(); ++j) {
            const Item& expected = kMenu[i].items[j];
            QAction* item = items[static_cast<qsizetype>(j)];
            if (expected.text == nullptr) {
                EXPECT_TRUE(item->isSeparator());
                continue;
            }
            EXPECT_EQ(item->text(), QString::fromUtf8(expected.text));
            EXPECT_EQ(item->data().toInt(), expected.id) << expected.text;
            EXPECT_EQ(frame->Action(expected.id), item);
        }
    }
    // Only the undo item carries a shortcut in this check; Ctrl+Z is exercised for real in
    // CtrlZTakesBackTheLastMove.
    EXPECT_EQ(frame->Action(command_id::kUndoMove)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
}

// The tool bar holds exactly two buttons, identified by their data ids rather than their text.
// Each needs a tooltip and a non-null icon, and the bar's height is fixed at 30.
TEST_F(MainFrameTest, ToolBarHasUndoAndAboutButtonsWithTheirTips) {
    QToolBar* bar = frame->toolBar();
    EXPECT_EQ(bar->height(), 30);
    const QList<QAction*> buttons = bar->actions();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->data().toInt(), command_id::kUndoMove);
    EXPECT_EQ(buttons[0]->toolTip(), QString::fromUtf8("Annuler Coup"));
    EXPECT_EQ(buttons[1]->data().toInt(), command_id::kAbout);
    EXPECT_EQ(buttons[1]->toolTip(), QString::fromUtf8("A propos de"));
    for (QAction* button : buttons) EXPECT_FALSE(button->icon().isNull());
}

// The level item is enabled against the computer and greyed in two-player mode, where the
// first-move item changes its text but stays enabled.
TEST_F(MainFrameTest, CommandStatesFollowModeAndCaptures) {
    QAction* level = frame->Action(command_id::kLevel);
    QAction* firstMove = frame->Action(command_id::kFirstMove);
    EXPECT_TRUE(level->isEnabled());
    EXPECT_EQ(firstMove->text(), QString::fromUtf8("Premier coup à l'ordinateur"));

    Command(command_id::kTwoPlayers);
    EXPECT_FALSE(level->isEnabled());
    EXPECT_EQ(firstMove->text(), QString::fromUtf8("Passer la première main"));
    EXPECT_TRUE(firstMove->isEnabled());

    // A capture greys the first-move item without any menu being opened.
    Drag(kFirstMoveFrom, kFirstMoveTo);
    // The first move captures the piece on 13 (CtrlZTakesBackTheLastMove shows it coming back),
    // and that capture alone greys the item.
    EXPECT_FALSE(firstMove->isEnabled());
}

// The fake computer spins until released or stopped, so the state stays 'M' for every check below.
// It chooses 14 -> 13 only if not stopped.
TEST_F(MainFrameTest, WhileTheComputerComputesOnlyHarmlessCommandsAreEnabled) {
    std::atomic<bool> release{false};
    UseFakeComputer([&](FakeComputer& computer) {
        while (!release && !computer.stop) QThread::msleep(1);
        if (!computer.stop) computer.ChooseMove(14, 13);
    });
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_EQ(logic().state, 'M');
    EXPECT_EQ(view()->cursor().shape(), Qt::WaitCursor);

    // Emitting aboutToShow on each popup runs the enabling refresh the menus do when opened,
    // without showing them.
    for (QAction* popup : frame->menuBar()->actions()) emit popup->menu()->aboutToShow();
    const std::vector<int> enabled = {command_id::kNumbering, command_id::kAbout, command_id::kHelp,
                                      command_id::kQuit};
    // Every command action in the menu bar is checked: separators, submenu holders and actions
    // without an id in data() are skipped. Those in the list must be enabled, and all the others
    // disabled.
    for (QAction* action : frame->menuBar()->findChildren<QAction*>()) {
        if (action->isSeparator() || action->menu() != nullptr || !action->data().isValid())
            continue;
        const int id = action->data().toInt();
        const bool expected = std::find(enabled.begin(), enabled.end(), id) != enabled.end();
        EXPECT_EQ(action->isEnabled(), expected) << action->text().toStdString();
    }

    // Once released the computer plays; the state reaches 'O', undo is enabled again and the wait
    // cursor goes.
    release = true;
    ASSERT_TRUE(WaitUntil([&] { return logic().state == 'O'; }));
    EXPECT_TRUE(frame->Action(command_id::kUndoMove)->isEnabled());
    EXPECT_NE(view()->cursor().shape(), Qt::WaitCursor);
}

TEST_F(MainFrameTest, WindowHasAFixedSizeAroundTheBoardPicture) {
    EXPECT_EQ(view()->size(), QSize(990, 526));
    // Equal minimum and maximum sizes are what make the window unresizable.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Morvelan ")));
    EXPECT_FALSE(frame->windowIcon().isNull());
}

// Each axis is placed on its own: centred when the screen is larger, else at 0. For 1920x1080 that
// gives (1920-1000)/2 = 460 and (1080-636)/2 = 222. For 1280x600 it gives 140 across, while the
// height is too small, so 0 down. The case 1001x636 gives (1001-1000)/2 = 0 by integer division.
TEST(MainFramePlacement, CentredOnLargerScreensElseAtZero) {
    const struct {
        QSize screen;
        QPoint place;
    } cases[] = {{{1920, 1080}, {460, 222}}, {{1001, 636}, {0, 0}},   {{1000, 635}, {0, 0}},
                 {{800, 600}, {0, 0}},       {{1280, 600}, {140, 0}}, {{900, 1000}, {0, 182}}};
    for (const auto& c : cases)
        EXPECT_EQ(CMainFrame::PlaceOnScreen(c.screen), c.place)
            << c.screen.width() << "x" << c.screen.height();
}

TEST_F(MainFrameTest, StatusLineFollowsTheSession) {
    // Widths of parts 0 to 3; part 4 is checked by its text only.
    const int widths[] = {650, 50, 50, 150};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame->StatusPart(i)->width(), widths[i]) << i;
    EXPECT_TRUE(frame->StatusPart(0)->text().contains(QStringLiteral("Morvelan")));
    EXPECT_EQ(frame->StatusPart(1)->text(), QStringLiteral("TOUR :"));
    EXPECT_EQ(frame->StatusPart(3)->text(), QString::fromUtf8("Niveau \"Débutant\"."));
    EXPECT_EQ(frame->StatusPart(4)->text(), QStringLiteral("RIATRA"));

    // The piece in the hand is yellow for side a, brown for side b.
    const auto pieceShown = [&] {
        // Looks only at the opaque pixels of the icon's lower third and compares their summed
        // green to red. A ratio above 0.62 is read as side a's yellow, anything below as side b's
        // brown.
        const QImage icon =
            frame->StatusPart(2)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        double red = 0, green = 0;
        for (int y = icon.height() * 2 / 3; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) > 128) {
                    red += qRed(icon.pixel(x, y));
                    green += qGreen(icon.pixel(x, y));
                }
        EXPECT_GT(red, 0);
        return green / red > 0.62 ? 'a' : 'b';
    };
    EXPECT_EQ(pieceShown(), 'b');

    // Choosing the level asks a question; the script answers Yes, which moves Débutant to Avancé.
    ModalScript answers({Press(QMessageBox::Yes)});
    Command(command_id::kLevel);
    EXPECT_EQ(frame->StatusPart(3)->text(), QString::fromUtf8("Niveau \"Avancé\"."));

    Command(command_id::kTwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    EXPECT_EQ(session().sideToMove, 'a');
    EXPECT_EQ(pieceShown(), 'a');

    // Set directly on the session, the match does not refresh the status line by itself.
    session().velaMatch = 1;
    QTest::keyClick(view(), Qt::Key_A);  // any key release refreshes the status line
    EXPECT_EQ(frame->StatusPart(4)->text(), QStringLiteral("VELA"));
}

// Quit asks nothing, hides the window and leaves the session's log file closed.
TEST_F(MainFrameTest, QuitClosesTheWindowWithoutAQuestion) {
    Command(command_id::kQuit);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(session().logFile.IsOpen());
}

TEST_F(MainFrameTest, CtrlZTakesBackTheLastMove) {
    Command(command_id::kTwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_EQ(ContentOf(kFirstMoveFrom), kEmpty);
    // Sent to the frame, not the board, so it goes through the window's shortcut. The moved piece
    // goes back to its point and the captured piece on 13 reappears.
    QTest::keyClick(frame.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ContentOf(kFirstMoveFrom), 'b');
    EXPECT_EQ(ContentOf(kFirstMoveTo), kEmpty);
    EXPECT_EQ(ContentOf(13), 'a');
}

}  // namespace
