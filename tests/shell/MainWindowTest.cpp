// The main window: its menus and tool bar, the enabling and texts of the commands, its fixed
// size and place, the status line, and the report of a failed allocation.

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include "shell/Application.h"
#include "tests/shell/ShellTesting.h"

namespace {

// One expected menu entry. A null text marks a separator. When submenu, sidePanel, answer or
// animateMoves is set, the menu test compares the item with that accessor instead of
// action(command), and the entry carries Command::About only to fill the field.
struct Item {
    const char* text;  // nullptr for a separator
    Command command;
    bool submenu = false;    // a submenu of its own (no command)
    bool sidePanel = false;  // the side panel's switch (no command)
    // An item that answers a question (no command of its own).
    std::optional<MainWindow::OptionItem> answer = std::nullopt;
    bool animateMoves = false;  // the animation's switch (no command)
};
using Answer = MainWindow::OptionItem;
// One menu-bar entry: its title with its '&' mnemonic, and its items in the order the menu shows
// them.
struct Popup {
    const char* title;
    std::vector<Item> items;
};

// The whole expected bar, in order. The menu test compares it index by index, so any item added,
// removed or moved in the window must be mirrored here. The test of the computer's turn walks it
// too, and reads each item's command.
const std::vector<Popup> kMenu = {
    {"&Fichier",
     {{"&Nouveau jeu", Command::NewGame},
      {"&Sauver", Command::Save},
      {"&Charger", Command::Load},
      {"&Enregistrer la partie…", Command::SaveRecord},
      {"&Ouvrir une partie…", Command::OpenRecord},
      {"&Quitter", Command::Quit}}},
    {"&Mode",
     {{"&2 joueurs", Command::TwoPlayers}, {"&Contre ordinateur", Command::AgainstComputer}}},
    {"&Déplacement",
     {{"&Annuler coup", Command::UndoMove},
      {"&Premier coup à l'ordinateur", Command::FirstMove},
      {"&Conseil", Command::Hint}}},
    {"&Options",
     {{"&Niveau", Command::Level},
      {"Niveau débu&tant", Command::About, false, false, Answer::Beginner},
      {"Niveau a&vancé", Command::About, false, false, Answer::Advanced},
      {"Niveau &expert", Command::ExpertLevel},
      {"&Inverser l'Akalana", Command::InvertBoard},
      {"N&uméroter les pions", Command::Numbering},
      {"Numéro&s des points", Command::About, false, false, Answer::Numbering},
      {"&Montrer les coups possibles", Command::PossibleMoves},
      {"&Animer les coups", Command::About, false, false, std::nullopt, true},
      {"Panneau &latéral", Command::About, false, true},
      {"&Disposition Laha-bela", Command::LayoutVariant},
      {"Lahimbela à &gauche", Command::About, false, false, Answer::LayoutLeft},
      {"Lahimbela à dr&oite", Command::About, false, false, Answer::LayoutRight},
      {"Re&prendre la partie au démarrage", Command::ResumeAtStart},
      {"P&rocesseurs utilisés", Command::About, true}}},
    {"&Analyse",
     {{"&Rejouer fic .log", Command::Replay}, {"A&nalyser la partie", Command::Review}}},
    {"&?", {{"&A propos...", Command::About}, {nullptr, Command::About}, {"A&ide", Command::Help}}},
};

using MainWindowTest = ShellTest;

// The checks run in a fixed order: separator, submenu, animation switch, answer, side panel, and
// then the plain command. Each branch ends with continue, so an item is checked in one way only.
TEST_F(MainWindowTest, MenuCarriesEveryPopupItemTextAndCommand) {
    const QList<QAction*> popups = window->menuBar()->actions();
    // ASSERT rather than EXPECT, because a size mismatch would let popups[i] and items[j] run past
    // their lists.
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
            if (expected.submenu) {
                EXPECT_NE(item->menu(), nullptr) << expected.text;
                continue;
            }
            if (expected.animateMoves) {
                EXPECT_EQ(item, window->animateMovesAction());
                EXPECT_TRUE(item->isCheckable());
                continue;
            }
            if (expected.answer) {
                EXPECT_EQ(item, window->optionItem(*expected.answer)) << expected.text;
                EXPECT_TRUE(item->isCheckable());
                continue;
            }
            if (expected.sidePanel) {
                EXPECT_EQ(item, window->sidePanelDock()->toggleViewAction());
                EXPECT_TRUE(item->isCheckable());
                continue;
            }
            EXPECT_EQ(window->action(expected.command), item) << expected.text;
            // Exactly three command items may be checkable. Any other command item that becomes
            // checkable, or one of these three that stops being checkable, fails here.
            EXPECT_EQ(item->isCheckable(), expected.command == Command::PossibleMoves ||
                                               expected.command == Command::ExpertLevel ||
                                               expected.command == Command::ResumeAtStart)
                << expected.text;
        }
    }
}

// The mnemonic of a menu text: the letter after its '&', lower case; empty when none.
QString Mnemonic(const QString& text) {
    // indexOf finds only the first '&', so a later one is ignored.
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    // For example, "&Nouveau jeu" gives "n" and "Niveau débu&tant" gives "t". A text with no '&',
    // or one that ends in '&', gives an empty string, and the mnemonic test fails on that.
    return at < 0 || at + 1 >= text.size() ? QString() : text.mid(at + 1, 1).toLower();
}

// Every menu of the bar and every item of a menu, submenus included, is reached by its own
// mnemonic, whatever the mode.
TEST_F(MainWindowTest, EveryMenuAndItemHasAMnemonicOfItsOwnWithinItsMenu) {
    // Checks one level at a time: every non-separator sibling needs a mnemonic, and no two
    // siblings may share one. Letters are compared in lower case, so "&A" and "&a" clash.
    const auto expectDistinct = [](const QList<QAction*>& actions, const QString& where) {
        QStringList seen;
        for (QAction* action : actions) {
            if (action->isSeparator()) continue;
            const QString mnemonic = Mnemonic(action->text());
            EXPECT_FALSE(mnemonic.isEmpty()) << action->text().toStdString();
            EXPECT_FALSE(seen.contains(mnemonic))
                << action->text().toStdString() << " in " << where.toStdString();
            seen << mnemonic;
        }
    };
    // Both modes are run because texts change with the mode. The first-move item goes from
    // "&Premier coup à l'ordinateur" to "&Passer la première main", both 'p', so a clash could
    // appear in one mode only.
    for (Command mode : {Command::AgainstComputer, Command::TwoPlayers}) {
        Run(mode);
        expectDistinct(window->menuBar()->actions(), QStringLiteral("the menu bar"));
        for (QAction* popup : window->menuBar()->actions())
            expectDistinct(popup->menu()->actions(), popup->text());
    }
}

TEST_F(MainWindowTest, TheCommonShortcutsAndNoOthersOfTheirKind) {
    const struct {
        Command command;
        QKeySequence keys;
    } cases[] = {
        {Command::NewGame, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {Command::Load, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {Command::Save, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {Command::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {Command::Help, QKeySequence(Qt::Key_F1)},
        {Command::UndoMove, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {Command::Hint, QKeySequence(Qt::Key_H)},
        {Command::SaveRecord, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {Command::OpenRecord, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
    };
    // Each listed command must carry exactly its key sequence; on failure the message prints the
    // keys.
    for (const auto& c : cases)
        EXPECT_EQ(window->action(c.command)->shortcut(), c.keys) << c.keys.toString().toStdString();
    // Each shortcut belongs to its command alone.
    for (QAction* action : window->findChildren<QAction*>())
        for (const auto& c : cases) {
            // findChildren searches recursively, so actions that belong to the menus or the tool
            // bar are checked too. The pointer comparison exempts only the command that owns the
            // keys.
            if (action != window->action(c.command)) {
                EXPECT_NE(action->shortcut(), c.keys) << action->text().toStdString();
            }
        }

    // Ctrl+N from the board starts a new game.
    Run(Command::TwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    // The keys go to the board widget and not to the window, so the shortcut must work while the
    // board has focus.
    QTest::keyClick(board(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(BoardString(position()), Rows(kInitialRows));
}

TEST_F(MainWindowTest, ToolBarHasUndoAndAboutButtonsWithTheirTips) {
    QToolBar* bar = window->toolBar();
    // The tool bar's height is fixed at exactly 30 pixels.
    EXPECT_EQ(bar->height(), 30);
    const QList<QAction*> buttons = bar->actions();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0], window->action(Command::UndoMove));
    EXPECT_EQ(buttons[0]->toolTip(), QString::fromUtf8("Annuler Coup"));
    EXPECT_EQ(buttons[1], window->action(Command::About));
    EXPECT_EQ(buttons[1]->toolTip(), QString::fromUtf8("A propos de"));
    // A button with a null icon fails, whichever of the two it is.
    for (QAction* button : buttons) EXPECT_FALSE(button->icon().isNull());
}

TEST_F(MainWindowTest, CommandStatesFollowModeAndCaptures) {
    QAction* level = window->action(Command::Level);
    QAction* firstMove = window->action(Command::FirstMove);
    // The window opens against the computer, as the texts at both ends of this test show, and the
    // level is enabled only in that mode.
    EXPECT_TRUE(level->isEnabled());
    EXPECT_EQ(firstMove->text(), QString::fromUtf8("&Premier coup à l'ordinateur"));

    Run(Command::TwoPlayers);
    EXPECT_FALSE(level->isEnabled());
    // The same QAction is given a new text rather than being swapped for another, so the pointers
    // taken above stay valid across modes.
    EXPECT_EQ(firstMove->text(), QString::fromUtf8("&Passer la première main"));
    EXPECT_TRUE(firstMove->isEnabled());

    // A capture greys the first-move item without any menu being opened.
    Drag(kFirstMoveFrom, kFirstMoveTo);
    // The enabled state changes on the capture itself, with no aboutToShow, which is what the
    // comment above means.
    EXPECT_FALSE(firstMove->isEnabled());

    Run(Command::AgainstComputer);
    EXPECT_EQ(firstMove->text(), QString::fromUtf8("&Premier coup à l'ordinateur"));
}

TEST_F(MainWindowTest, WhileTheComputerComputesOnlyHarmlessCommandsAreEnabled) {
    std::atomic<bool> release{false};
    // The fake search cannot finish until release is set, so the window stays in ComputerThinking
    // for every check below. It then returns ChosenMove(14, 13).
    UseComputer([&](const SearchRequest&, SearchControl& control) {
        return WaitForStop(control, &release, ChosenMove(14, 13));
    });
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_EQ(interaction(), Interaction::ComputerThinking);
    EXPECT_EQ(board()->cursor().shape(), Qt::WaitCursor);

    // Emitting aboutToShow on every popup runs any refresh hooked to the menus' opening, so the
    // states are read as a user would see them.
    for (QAction* popup : window->menuBar()->actions()) emit popup->menu()->aboutToShow();
    const std::vector<Command> enabled = {Command::Numbering,     Command::PossibleMoves,
                                          Command::ResumeAtStart, Command::About,
                                          Command::Help,          Command::Quit};
    for (const Popup& popup : kMenu)
        for (const Item& item : popup.items) {
            // Answer and animation items are not skipped. They look up action(Command::About),
            // which is in the enabled list. Submenus and the side panel's switch have no command,
            // so they are skipped.
            if (item.text == nullptr || item.submenu || item.sidePanel) continue;
            const bool expected =
                std::find(enabled.begin(), enabled.end(), item.command) != enabled.end();
            EXPECT_EQ(window->action(item.command)->isEnabled(), expected) << item.text;
        }
    EXPECT_FALSE(window->threadsMenu()->isEnabled());

    // The flag is atomic because this thread writes it while the search callback reads it.
    release = true;
    // Once the computer's move is on show, the submenu and Undo come back and the wait cursor
    // goes.
    ASSERT_TRUE(WaitUntil([&] { return interaction() == Interaction::MoveShown; }));
    EXPECT_TRUE(window->threadsMenu()->isEnabled());
    EXPECT_TRUE(window->action(Command::UndoMove)->isEnabled());
    EXPECT_NE(board()->cursor().shape(), Qt::WaitCursor);
}

TEST_F(MainWindowTest, WindowOpensAroundTheBoardPictureAtItsOriginalSizeAndMayBeResized) {
    EXPECT_EQ(board()->size(), QSize(990, 526));
    EXPECT_EQ(window->centralWidget(), board());
    // Different minimum and maximum sizes mean the window is not fixed and can be resized.
    EXPECT_NE(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Morvelan ")));
    EXPECT_FALSE(window->windowIcon().isNull());
}

// The expected places fit a window of 1000 by 636, centred as (screen - window) / 2 on each axis
// and clamped at 0. For example, 1920 gives (1920-1000)/2 = 460 and 1080 gives 222. A 1280x600
// screen gives x 140 but y 0, and 1001x636 rounds down to 0,0.
TEST(MainWindowPlacement, CentredOnLargerScreensElseAtZero) {
    const struct {
        QSize screen;
        QPoint place;
    } cases[] = {{{1920, 1080}, {460, 222}}, {{1001, 636}, {0, 0}},   {{1000, 635}, {0, 0}},
                 {{800, 600}, {0, 0}},       {{1280, 600}, {140, 0}}, {{900, 1000}, {0, 182}}};
    for (const auto& c : cases)
        EXPECT_EQ(MainWindow::placeOnScreen(c.screen), c.place)
            << c.screen.width() << "x" << c.screen.height();
}

TEST_F(MainWindowTest, StatusLineFollowsTheSession) {
    // The guidance takes what the other parts leave, and only it grows with the window.
    const int widths[] = {50, 50, 150, 100};
    // Checks that each fixed part keeps its width and returns the sum of all parts, the guidance
    // part 0 included.
    const auto partsFit = [&] {
        int total = 0;
        for (int i = 1; i < MainWindow::kStatusParts; ++i) {
            EXPECT_EQ(window->statusPart(i)->width(), widths[i - 1]) << i;
            total += window->statusPart(i)->width();
        }
        return total + window->statusPart(0)->width();
    };
    const int original = partsFit();
    // The guidance part gets at least 630 pixels at the opening size.
    EXPECT_GE(window->statusPart(0)->width(), 630);
    window->resize(window->size() + QSize(200, 0));
    // processEvents lets the layout apply the resize before the widths are read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(partsFit(), original + 200);
    // The window returns to its opening size before the texts below are read.
    window->resize(window->size() - QSize(200, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->firstPartText(),
              QString::fromUtf8("Faites glisser un pion, ou cliquez-le puis sa destination · "
                                "Contre l'ordinateur, à vous (marron) · Riatra"));
    EXPECT_EQ(window->statusPart(1)->text(), QStringLiteral("TOUR :"));
    EXPECT_EQ(window->statusPart(3)->text(), QString::fromUtf8("Niveau \"Débutant\"."));
    EXPECT_EQ(window->statusPart(4)->text(), QStringLiteral("RIATRA"));

    // The piece in the hand is yellow for side a, brown for side b.
    const auto pieceShown = [&] {
        const QImage icon =
            window->statusPart(2)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        double red = 0, green = 0;
        // Only the bottom third of the icon is read; a 30-pixel icon, for example, gives rows 20
        // to 29. Only pixels more than half opaque count.
        for (int y = icon.height() * 2 / 3; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) > 128) {
                    red += qRed(icon.pixel(x, y));
                    green += qGreen(icon.pixel(x, y));
                }
        EXPECT_GT(red, 0);
        // Yellow has green close to red, and brown has much less. For example, red 200 with green
        // 180 gives 0.9, which is above 0.62, so side A.
        return green / red > 0.62 ? Side::A : Side::B;
    };
    EXPECT_EQ(pieceShown(), Side::B);

    // The level command asks a question, and pressing Yes moves the level from Débutant to Avancé.
    ModalScript answers({Press(QMessageBox::Yes)});
    Run(Command::Level);
    EXPECT_EQ(window->statusPart(3)->text(), QString::fromUtf8("Niveau \"Avancé\"."));

    Run(Command::TwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    // After side b's first move it is side a's turn, so the piece in the hand turns yellow.
    EXPECT_EQ(position().sideToMove, Side::A);
    EXPECT_EQ(pieceShown(), Side::A);

    // This is a copy of the match: it is changed and then handed back through SetMatch.
    Match vela = session().game().match();
    vela.velaMatch = true;
    session().SetMatch(vela, false);
    QTest::keyClick(board(), Qt::Key_A);  // any key release refreshes the status line
    EXPECT_EQ(window->statusPart(4)->text(), QStringLiteral("VELA"));
}

TEST_F(MainWindowTest, QuitClosesTheWindowWithoutAQuestion) {
    Run(Command::Quit);
    // The window is hidden and no modal box is left open, and the session has closed its log.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(session().log().IsOpen());
}

TEST_F(MainWindowTest, CtrlZTakesBackTheLastMove) {
    Run(Command::TwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    // Unlike the Ctrl+N check, the keys here go to the window itself. The move is taken back and
    // side b is to move again.
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BoardString(position()), Rows(kInitialRows));
    EXPECT_EQ(position().sideToMove, Side::B);
}

#if defined(__SANITIZE_ADDRESS__)
// This is defined when building with AddressSanitizer, either through GCC's macro or through
// Clang's __has_feature.
#define MORVELAN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVELAN_ADDRESS_SANITIZER 1
#endif
#endif

TEST(AllocationFailureDeathTest, ShowsItsMessageThenEndsWithAFailureStatus) {
#ifdef MORVELAN_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address checker's allocator ends the process itself";
#else
    // More than any machine gives.
    constexpr std::size_t kImpossible = std::size_t(1) << 46;
    // The threadsafe style runs the child by re-executing the test binary instead of a bare fork,
    // so the Qt state built in the child starts fresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child installs the handler and then requests an impossible block. The handler must show
    // its box and end the process with EXIT_FAILURE, and the regex matches the box line printed to
    // stderr.
    EXPECT_EXIT(
        {
            TestApplication();
            std::set_new_handler(&Application::reportAllocationFailure);
            ModalScript answers({[](QWidget* widget) {
                // Any modal widget that is not a message box is left alone.
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box == nullptr) return;
                // Prints the title and the text in brackets, so the death test's regex can match
                // them. The brackets are escaped in that pattern.
                std::fprintf(stderr, "box [%s] [%s]\n", box->windowTitle().toUtf8().constData(),
                             box->text().toUtf8().constData());
                box->button(QMessageBox::Ok)->click();
            }});
            void* volatile block = ::operator new(kImpossible);
            ::operator delete(block);
            // Never reached: a status of its own.
            std::exit(3);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "box \\[Morvelan\\] \\[Erreur d'allocation m");
#endif
}

}  // namespace
