// The side panel: the turn as the board shows it, the pieces left, the match, the mode and the
// level, the computer's count while it thinks, the moves of the game, the panel hidden and shown
// again across runs, and nothing of it cut off at the window's default size.

#include <QProgressBar>
#include <QToolButton>

#include "shell/MoveList.h"
#include "shell/SidePanel.h"
#include "tests/shell/ShellTesting.h"

namespace {

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Enough more height for the sentence on Vela beside everything else in the panel.
constexpr int kRoomForTheSentence = 300;
// How much lower the window is made at each step while looking for a height too low for it.
constexpr int kLowerStep = 10;

class SidePanelTest : public ShellTest {
  protected:
    SidePanel* panel() const { return window->sidePanel(); }

    // The turn, its player ("" when none is shown) and the pieces of a and b.
    void ExpectTurn(Side side, const char* player, int piecesA, int piecesB) const {
        EXPECT_EQ(panel()->turnSide(), side);
        EXPECT_EQ(panel()->turnLabel()->text(), SidePanel::sideName(side));
        EXPECT_EQ(panel()->turnPlayerLabel()->isVisibleTo(panel()), *player != '\0');
        if (*player != '\0') {
            EXPECT_EQ(panel()->turnPlayerLabel()->text(), Utf8(player));
        }
        EXPECT_EQ(panel()->piecesLabel(Side::A)->text(),
                  QStringLiteral("Jaune (a) : %1").arg(piecesA));
        EXPECT_EQ(panel()->piecesLabel(Side::B)->text(),
                  QStringLiteral("Marron (b) : %1").arg(piecesB));
    }
    void ExpectRiatra() const {
        EXPECT_EQ(panel()->matchLabel()->text(), QStringLiteral("Riatra"));
        EXPECT_FALSE(panel()->chancesLabel()->isVisibleTo(panel()));
        EXPECT_FALSE(panel()->handicapLabel()->isVisibleTo(panel()));
        EXPECT_FALSE(panel()->velaExplanationLabel()->isVisibleTo(panel()));
    }
    bool Searching() const { return panel()->busyIndicator()->isVisibleTo(panel()); }
};

TEST_F(SidePanelTest, TheTurnFollowsTheBoardThroughTheComputersTurn) {
    EXPECT_EQ(SidePanel::sideName(Side::A), QStringLiteral("Jaune (a)"));
    EXPECT_EQ(SidePanel::sideName(Side::B), QStringLiteral("Marron (b)"));
    ExpectTurn(Side::B, "vous", 22, 22);
    ExpectRiatra();
    EXPECT_EQ(panel()->modeLabel()->text(), Utf8("Contre l'ordinateur"));
    EXPECT_EQ(panel()->levelLabel()->text(), Utf8("Niveau de l'ordinateur : Débutant"));
    EXPECT_FALSE(Searching());
    // The status line's icon of the side to move agrees with the panel.
    const auto icon = [&] { return window->statusPart(2)->pixmap().toImage(); };
    const QImage brown = icon();

    std::atomic<bool> release{false};
    UseComputer([&](const SearchRequest&, SearchControl& control) {
        control.nodes.store(48213);
        return WaitForStop(control, &release, ChosenMove(14, 13));
    });
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_EQ(interaction(), Interaction::ComputerThinking);
    ExpectTurn(Side::A, "l'ordinateur", 20, 22);
    const QImage yellow = icon();
    EXPECT_NE(yellow, brown);
    EXPECT_TRUE(Searching());
    EXPECT_EQ(panel()->busyIndicator()->maximum(), 0) << "a busy indicator, not a measure";
    EXPECT_TRUE(WaitUntil([&] {
        return panel()->progressLabel()->text().startsWith(Utf8("48\u00A0213 positions · "));
    })) << panel()->progressLabel()->text().toStdString();

    // Its move shown is still the computer's turn, until it is played.
    release = true;
    ASSERT_TRUE(WaitUntil([&] { return interaction() == Interaction::MoveShown; }));
    ExpectTurn(Side::A, "l'ordinateur", 20, 22);
    EXPECT_EQ(icon(), yellow);
    window->sidePanelDock()->toggleViewAction()->trigger();
    EXPECT_TRUE(window->firstPartText().contains(Utf8("au tour de jaune")));
    window->sidePanelDock()->toggleViewAction()->trigger();
    EXPECT_FALSE(Searching());
    QTest::keyClick(board(), Qt::Key_Space);
    ASSERT_EQ(interaction(), Interaction::Select);
    ExpectTurn(Side::B, "vous", 20, 22);
    EXPECT_EQ(icon(), brown);

    // Two players: no player named; the level stays written, greyed.
    Run(Command::TwoPlayers);
    ExpectTurn(Side::B, "", 20, 22);
    EXPECT_EQ(panel()->modeLabel()->text(), Utf8("2 joueurs"));
    EXPECT_FALSE(panel()->levelLabel()->isEnabled());
    ModalScript answers({Press(QMessageBox::Yes)});
    Run(Command::AgainstComputer);
    Run(Command::Level);
    EXPECT_EQ(panel()->levelLabel()->text(), Utf8("Niveau de l'ordinateur : Avancé"));
}

TEST_F(SidePanelTest, TheMatchAfterAGameEndAndEveryVelaChance) {
    // Side b takes a's last piece: a has lost the Riatra and must free itself, moving first
    // in the next game, which the person plays for the computer.
    const BoardRows lastPiece = {".........", "....a....", ".........", "....b....", "........."};
    session().SetPosition(MakePosition(lastPiece, Side::B));
    ModalScript answers({Press(QMessageBox::Ok), Press(QMessageBox::Ok), Press(QMessageBox::Ok)});
    Drag(31, 22);
    ASSERT_GE(answers.handled(), 1u);
    ExpectTurn(Side::A, "vous, à la place de l'ordinateur", 22, 22);
    EXPECT_EQ(panel()->matchLabel()->text(), Utf8("Vela : Jaune (a) doit s'affranchir"));
    EXPECT_TRUE(panel()->velaToggle()->isVisibleTo(panel()));
    EXPECT_TRUE(panel()->velaExplanationLabel()->text().startsWith(Utf8("Au Vela, le perdant")));
    // Through every step of that move: 21 to the centre takes by approach or by withdrawal.
    {
        ModalScript choiceBox({Press(QMessageBox::Ok)});
        Drag(21, 22);
    }
    ASSERT_EQ(interaction(), Interaction::Choice);
    ExpectTurn(Side::A, "vous, à la place de l'ordinateur", 22, 22);

    const struct {
        int losses;
        bool restriction;
        const char* chances;
        const char* handicap;
    } cases[] = {{0, true, "Chances restantes : ●●●", "Handicap en cours"},
                 {1, true, "Chances restantes : ●●○", "Handicap en cours"},
                 {2, false, "Chances restantes : ●○○", "Handicap levé"},
                 {3, true, "Chances restantes : ○○○", "Handicap en cours"},
                 {4, true, "Chances restantes : ○○○", "Handicap en cours"}};
    for (const auto& c : cases) {
        Match match = session().game().match();
        match.velaLosses = c.losses;
        session().SetMatch(match, c.restriction);
        QTest::keyClick(board(), Qt::Key_A);  // any key refreshes what is shown
        EXPECT_EQ(panel()->chancesLabel()->text(), Utf8(c.chances)) << c.losses;
        EXPECT_EQ(panel()->handicapLabel()->text(), Utf8(c.handicap)) << c.losses;
        EXPECT_TRUE(panel()->chancesLabel()->isVisibleTo(panel()));
    }

    // Freed: the Riatra again.
    session().SetMatch(Match{false, std::nullopt, 0}, false);
    QTest::keyClick(board(), Qt::Key_A);
    ExpectRiatra();
}

// The sentence on Vela is shown through the first Vela match met, then no longer, in this run or
// the next, also when the program was closed during that match; the match label's tooltip
// always has it. (In a window with room for it: see the next test.)
TEST_F(SidePanelTest, TheVelaSentenceOnlyThroughTheFirstVelaMatch) {
    const QSize roomy = window->size() + QSize(0, kRoomForTheSentence);
    const auto open = [&] {
        OpenWindow();
        window->resize(roomy);
    };
    window->resize(roomy);
    const Match vela{true, Side::B, 1};
    const Match riatra{false, std::nullopt, 0};
    const auto show = [this](const Match& match) {
        session().SetMatch(match, match.velaMatch);
        QTest::keyClick(board(), Qt::Key_A);  // any key refreshes what is shown
    };
    const auto explained = [this] {
        EXPECT_TRUE(panel()->matchLabel()->toolTip().startsWith(Utf8("Au Vela, le perdant")));
        return panel()->velaExplanationLabel()->isVisibleTo(panel());
    };
    const struct {
        const char* step;
        bool reopen;
        const Match& match;
        bool sentence;
    } steps[] = {
        {"the first Vela match", false, vela, true}, {"its later games", false, vela, true},
        {"its end", false, riatra, false},           {"a second Vela match", false, vela, false},
        {"the next run", true, vela, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.reopen) open();
        show(s.match);
        EXPECT_EQ(explained(), s.sentence);
    }
    // Closed during the first Vela match met: the next run has no sentence.
    Settings(SettingsFile()).setVelaExplained(false);
    open();
    show(vela);
    EXPECT_TRUE(explained());
    open();
    show(vela);
    EXPECT_FALSE(explained());
}

// Where the panel has no room for it without scrolling, as at the default size, the sentence
// folds away ("Le Vela expliqué" unfolds it); it comes back by itself where there is room, until
// the player folds or unfolds it.
TEST_F(SidePanelTest, TheVelaSentenceFoldsAwayWhereTheRoomIsShort) {
    session().SetMatch(Match{true, Side::B, 1}, true);
    QTest::keyClick(board(), Qt::Key_A);
    QCoreApplication::processEvents();
    QToolButton* toggle = panel()->velaToggle();
    const auto sentenceShown = [&] {
        QCoreApplication::processEvents();
        EXPECT_EQ(toggle->isChecked(), panel()->velaExplanationLabel()->isVisibleTo(panel()));
        return panel()->velaExplanationLabel()->isVisibleTo(panel());
    };
    const auto scrolls = [&] {
        const QWidget* viewport = panel()->parentWidget();
        return panel()->heightForWidth(viewport->width()) > viewport->height();
    };
    EXPECT_TRUE(toggle->isVisibleTo(panel()));
    EXPECT_EQ(toggle->text(), Utf8("Le Vela expliqué"));
    EXPECT_TRUE(toggle->toolTip().startsWith(Utf8("Au Vela, le perdant")));
    // At the default size it has room.
    EXPECT_TRUE(sentenceShown());
    EXPECT_FALSE(scrolls());

    // Lower, it folds away rather than make the panel scroll, and comes back with the room.
    const QSize full = window->size();
    QSize low = full;
    while (sentenceShown() && full.height() - low.height() < kRoomForTheSentence) {
        low -= QSize(0, kLowerStep);
        window->resize(low);
    }
    EXPECT_FALSE(sentenceShown());
    EXPECT_FALSE(scrolls());
    window->resize(full);
    EXPECT_TRUE(sentenceShown());
    window->resize(low);
    EXPECT_FALSE(sentenceShown());

    // The player's choice holds, the panel scrolling if need be.
    toggle->click();
    EXPECT_TRUE(sentenceShown());
    EXPECT_TRUE(scrolls());
    toggle->click();
    window->resize(full);
    EXPECT_FALSE(sentenceShown());
}

TEST_F(SidePanelTest, HiddenFromTheMenuAndRememberedAcrossRuns) {
    QDockWidget* dock = window->sidePanelDock();
    QAction* toggle = dock->toggleViewAction();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_FALSE(dock->isVisible());
    window->close();
    OpenWindow();
    EXPECT_FALSE(window->sidePanelDock()->isVisible());
    EXPECT_FALSE(window->sidePanelDock()->toggleViewAction()->isChecked());
    window->sidePanelDock()->toggleViewAction()->trigger();
    window->close();
    OpenWindow();
    EXPECT_TRUE(window->sidePanelDock()->isVisible());
}

TEST_F(SidePanelTest, NothingIsCutOffAtTheDefaultSize) {
    // The Vela texts are the longest.
    session().SetMatch(Match{true, Side::B, 1}, session().game().velaRestriction());
    QTest::keyClick(board(), Qt::Key_A);
    QCoreApplication::processEvents();
    // The panel scrolls only where the window is lower; the moves have room for 8 rows.
    EXPECT_GE(panel()->parentWidget()->height(), panel()->minimumSizeHint().height());
    EXPECT_GE(panel()->moveList()->viewport()->height(),
              MoveList::kLeastRows * panel()->moveList()->fontMetrics().height());
    for (QLabel* label : panel()->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(panel())) continue;
        EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->text().toStdString();
    }
    EXPECT_EQ(board()->size(), QSize(990, 526));
}

class MoveListTest : public SidePanelTest {
  protected:
    MoveList* list() const { return panel()->moveList(); }
    QString Header(int column) const { return list()->horizontalHeaderItem(column)->text(); }
    bool At(const QTableWidgetItem* item, int row, int column) const {
        return item != nullptr && item->row() == row && item->column() == column;
    }
};

TEST_F(MoveListTest, TheComputersShownMoveIsMarkedUntilPlayedAndUndoTakesMovesAway) {
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(list()->currentMoveItem(), nullptr);
    UseComputer([](const SearchRequest&, SearchControl&) {
        return ChosenMove(14, 13, {}, {14, 13});
    });
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_TRUE(WaitUntil([&] { return interaction() == Interaction::MoveShown; }));
    // The person moved first: b's column comes first.
    EXPECT_EQ(list()->firstSide(), Side::B);
    EXPECT_EQ(Header(0), QStringLiteral("Marron (b)"));
    EXPECT_EQ(Header(1), QStringLiteral("Jaune (a)"));
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    EXPECT_EQ(list()->notationAt(0, 0), QStringLiteral("31->22:4,13,"));
    EXPECT_TRUE(At(list()->currentMoveItem(), 0, 0));
    ASSERT_TRUE(At(list()->proposedItem(), 0, 1));
    EXPECT_EQ(list()->notationAt(0, 1), QStringLiteral("14->13:"));
    EXPECT_TRUE(list()->proposedItem()->text().endsWith(Utf8(" (proposé)")));
    EXPECT_TRUE(list()->proposedItem()->font().italic());

    QTest::keyClick(board(), Qt::Key_Space);
    EXPECT_EQ(list()->proposedItem(), nullptr);
    EXPECT_TRUE(At(list()->currentMoveItem(), 0, 1));
    EXPECT_FALSE(list()->item(0, 1)->text().contains(Utf8("proposé")));

    // One undo against the computer takes back its move and the person's.
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(list()->currentMoveItem(), nullptr);
}

TEST_F(MoveListTest, TheFirstColumnIsTheSideThatMovedFirstAndAChoiceIsListedAsTaken) {
    Run(Command::TwoPlayers);
    Run(Command::FirstMove);  // side a moves first
    Drag(13, 22);
    EXPECT_EQ(Header(0), QStringLiteral("Jaune (a)"));
    EXPECT_EQ(Header(1), QStringLiteral("Marron (b)"));
    EXPECT_EQ(list()->notationAt(0, 0), QStringLiteral("13->22:40,31,"));
    EXPECT_TRUE(At(list()->currentMoveItem(), 0, 0));

    // b steps from 22 to 23 between two pieces of a and takes the one approached.
    Run(Command::NewGame);
    session().SetPosition(
        MakePosition({"a........", ".........", "...ab.a..", ".........", "........."}, Side::B));
    ModalScript answers({Press(QMessageBox::Ok)});
    Drag(22, 23);
    ASSERT_EQ(interaction(), Interaction::Choice);
    EXPECT_EQ(list()->rowCount(), 0) << "a turn in progress is not listed";
    QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(24));
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(Header(0), QStringLiteral("Marron (b)"));
    EXPECT_EQ(list()->notationAt(0, 0), QStringLiteral("22->23:24,"));
}

}  // namespace
