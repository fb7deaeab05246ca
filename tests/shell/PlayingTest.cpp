// Playing in the window: the guidance line and the prompts in the status line, moves by two
// clicks, the possible moves and the pieces that must capture drawn over the board, the choice
// box set clear of the marked pieces, Qt's own texts in French, and the settings remembered from
// one run to the next.

#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include "shell/BoxPlacement.h"
#include "tests/shell/ShellTesting.h"

namespace {

using Playing = ShellTest;

// Over the side panel when it leaves the marks clear, else in a corner of the board clear of
// them, else beside the window; nowhere when nothing is clear on the screen.
TEST(BoxPlacement, ClearOfTheMarkedPieces) {
    const QSize box(300, 120);
    const QRect window(100, 100, 1270, 650);
    const QRect board(100, 150, 990, 526);
    const QRect panel(1095, 150, 275, 526);
    const QRect room(0, 0, 1920, 1040);
    const auto mark = [](int x, int y) { return QRect(x - 24, y - 24, 48, 48); };
    const std::vector<QRect> corners = {mark(1070, 170), mark(120, 170), mark(1070, 660),
                                        mark(120, 660)};
    const struct {
        const char* name;
        BoxPlacement::Scene scene;
        std::optional<QPoint> place;
    } kCases[] = {
        {"over the panel",
         {{mark(600, 400), mark(700, 400)}, panel, board, window, room},
         QPoint(1082, 352)},
        {"the panel hidden: the board's top right corner",
         {{mark(600, 400)}, {}, board, window, room},
         QPoint(782, 158)},
        {"a mark there: the top left one",
         {{mark(1000, 200)}, {}, board, window, room},
         QPoint(108, 158)},
        {"a mark in each corner: beside the window",
         {corners, {}, board, window, room},
         QPoint(1378, 364)},
        {"no room beside it", {corners, {}, board, window, window}, std::nullopt},
    };
    for (const auto& c : kCases) EXPECT_EQ(BoxPlacement::clearOf(box, c.scene), c.place) << c.name;
}

// The box that comes with a choice hides neither of the two pieces to choose from.
TEST_F(Playing, TheChoiceBoxHidesNoMarkedPiece) {
    Run(Command::TwoPlayers);
    QRect boxFrame;
    {
        ModalScript script({[&](QWidget* widget) {
            boxFrame = widget->frameGeometry();
            qobject_cast<QMessageBox*>(widget)->button(QMessageBox::Ok)->click();
        }});
        Drag(23, 22);
        ASSERT_EQ(script.handled(), 1u);
    }
    ASSERT_EQ(interaction(), Interaction::Choice);
    for (const Point victim : {21, 24}) {
        const QPoint centre = board()->mapToGlobal(PositionOf(victim));
        EXPECT_FALSE(boxFrame.contains(centre)) << victim;
        EXPECT_FALSE(boxFrame.intersects(QRect(centre - QPoint(20, 20), QSize(40, 40)))) << victim;
    }
}

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

TEST_F(Playing, TheGuidanceFollowsTheGameAndCountsTheComputersPositions) {
    EXPECT_EQ(window->firstPartText(),
              Utf8("Faites glisser un pion, ou cliquez-le puis sa destination"));
    // Without the side panel, whose turn it is in which mode, and the match.
    window->sidePanelDock()->toggleViewAction()->trigger();
    EXPECT_EQ(window->firstPartText(),
              Utf8("Faites glisser un pion, ou cliquez-le puis sa destination · Contre "
                   "l'ordinateur, à vous (marron) · Riatra"));
    window->sidePanelDock()->toggleViewAction()->trigger();
    QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(kFirstMoveFrom));
    EXPECT_TRUE(window->firstPartText().startsWith(Utf8("Cliquez la destination du pion choisi")));

    std::atomic<bool> release{false};
    UseComputer([&](const SearchRequest&, SearchControl& control) {
        control.nodes.store(48213);
        return WaitForStop(control, &release, ChosenMove(14, 13));
    });
    QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(kFirstMoveTo));
    ASSERT_EQ(interaction(), Interaction::ComputerThinking);
    // Read a few times a second while the search runs.
    EXPECT_TRUE(WaitUntil([&] {
        return window->firstPartText().startsWith(
            Utf8("L'ordinateur réfléchit… 48\u00A0213 positions examinées, "));
    })) << window->firstPartText().toStdString();
    release = true;
    ASSERT_TRUE(WaitUntil([&] { return interaction() == Interaction::MoveShown; }));
    EXPECT_TRUE(window->firstPartText().startsWith(
        Utf8("Cliquez ou appuyez sur Espace pour jouer son coup")));
}

// The prompts of the undo and About commands, as the tool bar's buttons and the menu's items
// are hovered; the guidance comes back afterwards.
TEST_F(Playing, HoveringUndoOrAboutShowsItsPromptInTheStatusLine) {
    const QString guidance = window->firstPartText();
    const struct {
        Command command;
        const char* prompt;
    } cases[] = {{Command::UndoMove, "Annule le dernier coup exécuté par le joueur"},
                 {Command::About, "Affiche des informations sur le programme et sa version"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        QWidget* button = window->toolBar()->widgetForAction(window->action(c.command));
        ASSERT_NE(button, nullptr);
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(window->firstPartText(), Utf8(c.prompt));
        EXPECT_TRUE(window->statusPart(0)->text().startsWith(Utf8(c.prompt).left(20)));
        EXPECT_EQ(window->statusPart(1)->text(), QStringLiteral("TOUR :"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        EXPECT_EQ(window->firstPartText(), guidance);

        // The same item in its menu.
        QMenu* menu = nullptr;
        for (QAction* popup : window->menuBar()->actions())
            if (popup->menu()->actions().contains(window->action(c.command))) menu = popup->menu();
        ASSERT_NE(menu, nullptr);
        menu->popup(QPoint(0, 0));
        menu->setActiveAction(window->action(c.command));
        EXPECT_EQ(window->firstPartText(), Utf8(c.prompt));
        menu->close();
    }
}

TEST_F(Playing, APieceMovesByAClickOnItThenOnItsDestination) {
    Run(Command::TwoPlayers);
    QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(kFirstMoveFrom));
    EXPECT_EQ(session().MarkedPoints(), std::vector<Point>{kFirstMoveFrom});
    QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(kFirstMoveTo));
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    EXPECT_EQ(position().sideToMove, Side::A);
}

// The colour of the shown board at a point of the picture.
QColor ColourAt(const QImage& image, QPointF onPicture) {
    return image.pixelColor(onPicture.toPoint());
}

TEST_F(Playing, PossibleMovesAreDrawnOverTheBoardWhenAsked) {
    const QImage plain = Grab();
    Run(Command::PossibleMoves);
    ASSERT_TRUE(window->action(Command::PossibleMoves)->isChecked());
    ASSERT_TRUE(board()->showsPossibleMoves());
    const QImage shown = Grab();
    // A ring at the right of each piece that may move (the opening's capturers), none
    // elsewhere.
    const QPointF ringRight(22.5, 0.5);
    for (Point place : {23, 30, 31, 32}) {
        const QPointF at = BoardWidget::positionOnPicture(place) + ringRight;
        EXPECT_NE(ColourAt(shown, at), ColourAt(plain, at)) << place;
    }
    for (Point place : {40, 13, 27}) {
        const QPointF at = BoardWidget::positionOnPicture(place) + ringRight;
        EXPECT_EQ(ColourAt(shown, at), ColourAt(plain, at)) << place;
    }
    // The chosen piece's destination gets a light dot.
    const QPointF centre = BoardWidget::positionOnPicture(kFirstMoveTo) + QPointF(0.5, 0.5);
    EXPECT_EQ(ColourAt(shown, centre), ColourAt(plain, centre));
    QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(kFirstMoveFrom));
    EXPECT_GT(ColourAt(Grab(), centre).lightness(), ColourAt(plain, centre).lightness() + 20);

    Run(Command::PossibleMoves);
    EXPECT_FALSE(board()->showsPossibleMoves());
}

TEST_F(Playing, PressingAPieceThatMayNotMoveOutlinesThoseThatMustCapture) {
    const QImage plain = Grab();
    QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(40));
    ASSERT_TRUE(session().MustCaptureShown());
    EXPECT_TRUE(window->firstPartText().startsWith(Utf8("Prise obligatoire")));
    const QImage outlined = Grab();
    for (Point place : {23, 30, 31, 32}) {
        const QColor ring =
            ColourAt(outlined, BoardWidget::positionOnPicture(place) + QPointF(22.5, 0.5));
        EXPECT_GT(ring.red(), ring.green() + 80) << place;  // a bold red ring
    }
    QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(31));
    EXPECT_FALSE(session().MustCaptureShown());
}

TEST_F(Playing, QtsOwnTextsAreFrench) {
    QString yes, no;
    ModalScript answers({[&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        yes = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
        box->button(QMessageBox::No)->click();
    }});
    Run(Command::Level);
    EXPECT_EQ(yes.remove(QLatin1Char('&')), QStringLiteral("Oui"));
    EXPECT_EQ(no.remove(QLatin1Char('&')), QStringLiteral("Non"));

    QString title;
    QStringList buttons;
    ModalScript files({[&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons << button->text().remove(QLatin1Char('&'));
        dialog->reject();
    }});
    Run(Command::Save);
    EXPECT_EQ(title, QStringLiteral("Enregistrer sous"));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Annuler"))) << buttons.join(',').toStdString();
}

TEST_F(Playing, SettingsAreRememberedFromOneRunToTheNext) {
    // A first run with fresh settings: the possible moves are shown.
    {
        QTemporaryDir fresh;
        Program first(QString::fromStdString(logs.path()),
                      fresh.filePath(QStringLiteral("fresh.ini")));
        EXPECT_TRUE(first.window().action(Command::PossibleMoves)->isChecked());
        EXPECT_TRUE(first.controller().boardWidget().showsPossibleMoves());
    }

    const QString folder = QString::fromStdString(logs.File("parties"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ModalScript answers(
        {Press(QMessageBox::Yes), Press(QMessageBox::Yes), Press(QMessageBox::No), [&](QWidget* w) {
             auto* dialog = qobject_cast<QFileDialog*>(w);
             ASSERT_NE(dialog, nullptr);
             dialog->selectFile(folder + QStringLiteral("/position.mvl"));
             static_cast<QDialog*>(dialog)->accept();
         }});
    Run(Command::Level);          // Avancé
    Run(Command::Numbering);      // on
    Run(Command::LayoutVariant);  // No: Lahimbela on the right, the second middle row
    Run(Command::Save);
    ASSERT_EQ(answers.handled(), 4u);
    ASSERT_FALSE(board()->showsPossibleMoves());  // switched off for this test, and remembered
    window->resize(1200, 700);
    QCoreApplication::processEvents();
    const QSize size = window->size();
    window->close();

    OpenWindow();
    EXPECT_EQ(session().level(), Level::Advanced);
    EXPECT_TRUE(session().numbering());
    EXPECT_EQ(session().game().middleRowVariant(), 1);
    EXPECT_EQ(BoardString(position()).substr(20, 9), "abab.abab");
    EXPECT_FALSE(window->action(Command::PossibleMoves)->isChecked());
    EXPECT_FALSE(board()->showsPossibleMoves());
    EXPECT_EQ(window->size(), size);
    // The first log of the run names the remembered level.
    session().log().Flush();
    EXPECT_NE(ReadBytes(session().log().Path()).find("niveau: Avanc\xE9"), std::string::npos);
    QString opened;
    ModalScript save({[&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        opened = dialog->directory().absolutePath();
        dialog->reject();
    }});
    Run(Command::Save);
    EXPECT_EQ(opened, folder);
}

}  // namespace
