// The dialogs: the log replay (its list, selection, numbering box and closing), the file
// dialogs of saving, loading and the replay, the About box and the help window.

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextBrowser>
#include <QWindow>
#include <filesystem>
#include <fstream>

#include "shell/AboutDialog.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramText.h"
#include "shell/QtPlatform.h"
#include "shell/ReplayPane.h"
#include "shell/Settings.h"
#include "tests/shell/BoardImages.h"
#include "tests/shell/ShellTesting.h"

namespace {

// A log as the program writes it: Windows-1252, lines ending in CR CR LF.
const std::vector<std::string> kLogLines = {
    "joueur 'a': couleur jaune, joueur 'b': couleur marron",
    "niveau: D\xE9"
    "butant",
    "joueur b: 31->22:13,4,",
    "joueur a: 14->13:",
    "coup pr\xE9"
    "c\xE9"
    "dent annul\xE9"
    ".",
};

// Writes kLogLines to partie.log in the given folder and returns its path. Binary mode keeps each
// "\r\r\n" byte for byte, which text mode might translate on some platforms. Each call truncates
// and rewrites the same file name.
std::string WriteLog(const TempDir& dir) {
    const std::string path = dir.File("partie.log");
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : kLogLines) out << line << "\r\r\n";
    return path;
}

// Does a file dialog's name filter ("Label (*.a *.b)") list a file of this name?
bool Lists(const QString& filter, const QString& name) {
    // Keeps only the text between the first '(' and the next ')'. For "fichiers .log (*.log)" that
    // is "*.log"; for "Tous les fichiers (*)" it is "*".
    const QString patterns = filter.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
    // Skipping empty parts means a doubled space cannot yield an empty pattern. One matching
    // pattern is enough for a true result.
    for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Qt's wildcard conversion anchors the expression, so a pattern must match the whole name:
        // "*.log" accepts "partie.log" but not "partie.log.bak".
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern));
        if (wildcard.match(name).hasMatch()) return true;
    }
    return false;
}

// The last filter of every file dialog lists every file, a name without a dot included.
void ExpectAllFilesListed(const QFileDialog& files) {
    // Only the last filter is checked, so the catch-all must come last. The sample names cover a
    // bare name, two extensions and a leading dot. For example, "*.*" would fail on "partie",
    // while "*" passes all four.
    const QString all = files.nameFilters().constLast();
    for (const char* name : {"partie", "partie.mvl", "partie.log", ".cachee"})
        EXPECT_TRUE(Lists(all, QString::fromLatin1(name))) << all.toStdString() << " " << name;
}

using DialogsTest = ShellTest;

TEST_F(DialogsTest, ReplayListsTheLogAndSelectingALineChangesTheBoard) {
    // A move is played before the replay opens, so the board differs from the log's opening. That
    // shows whether a selection replaces the displayed position or leaves the game's.
    const std::string path = WriteLog(logs);
    Run(Command::TwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    // The session is put into replay before the pane is opened on the same path; every replay case
    // here keeps that order.
    ASSERT_TRUE(session().BeginReplay(path));
    ReplayPane* dialog = controller().openReplayPane(QString::fromStdString(path));

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Rejouer"));
    EXPECT_EQ(dialog->pathLabel()->toolTip(), QString::fromStdString(path));
    // The log's lines, then its end.
    ASSERT_EQ(dialog->lines()->count(), 6);
    // The row text is compared as Unicode, so the pane must decode the log's bytes rather than
    // show them raw.
    EXPECT_EQ(dialog->lines()->item(1)->text(), QString::fromUtf8("niveau: Débutant"));
    EXPECT_EQ(dialog->lines()->item(2)->text(), QStringLiteral("joueur b: 31->22:13,4,"));
    EXPECT_EQ(dialog->lines()->item(4)->text(), QString::fromUtf8("coup précédent annulé."));
    // No line is selected at first: the board still shows the game.
    EXPECT_TRUE(dialog->lines()->selectedItems().isEmpty());
    // With no row selected, the board still holds the position after the drag, not the log's
    // opening.
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    EXPECT_EQ(dialog->numbering()->text(), QString::fromUtf8("Numéroter les pions :"));
    EXPECT_FALSE(dialog->numbering()->isChecked());
    // Right-to-left layout puts the box after its label text.
    EXPECT_EQ(dialog->numbering()->layoutDirection(), Qt::RightToLeft);

    // The first move line: the opening position with the move drawn over it, its piece marked
    // in the picture only.
    dialog->lines()->setCurrentRow(2);
    // Row 2 is b's move 31->22. Selecting it shows the position before that move (the opening)
    // with the move drawn rather than played.
    EXPECT_EQ(interaction(), Interaction::MoveShown);
    EXPECT_EQ(BoardString(position()), Rows(kInitialRows));
    const QImage opening = Grab();
    // The probe sits 30% of the way from 31's centre towards 22's, on the arrow and clear of both
    // pieces. For example, centres (100,100) and (200,50) give (130,85).
    const QPoint onArrow = PositionOf(31) + (PositionOf(22) - PositionOf(31)) * 0.3;
    EXPECT_EQ(opening.pixelColor(onArrow), kShownMoveColour);
    // 13 and 4 are the numbers after the colon in b's line; their a pieces are drawn marked along
    // with b's moving piece.
    for (const auto& [place, drawn] : {std::pair{31, kMarkedB}, {13, kMarkedA}, {4, kMarkedA}})
        EXPECT_TRUE(PieceDrawnAt(opening, place, drawn));

    // The arrow keys step through the lines: b's move played, a's shown.
    QTest::keyClick(dialog->lines(), Qt::Key_Down);
    EXPECT_EQ(dialog->lines()->currentRow(), 3);
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    EXPECT_EQ(session().CurrentShownMove()->origin, 14);
    EXPECT_EQ(ContentAt(14), Content::A);
    EXPECT_TRUE(PieceDrawnAt(Grab(), 14, kMarkedA));

    // The undo line takes both moves back.
    QTest::keyClick(dialog->lines(), Qt::Key_Down);
    // Row 4 is the undo line. It takes back both moves above it, so the board returns to the
    // opening and no move is drawn.
    EXPECT_EQ(interaction(), Interaction::Select);
    EXPECT_EQ(BoardString(position()), Rows(kInitialRows));
    // Its end: the position after its last line (here the undo's), nothing drawn.
    QTest::keyClick(dialog->lines(), Qt::Key_Down);
    EXPECT_EQ(dialog->lines()->currentItem()->text(), QString::fromUtf8("Fin du journal"));
    EXPECT_EQ(BoardString(position()), Rows(kInitialRows));
    // On the end row no move is shown, and Suivant is disabled because no later row exists.
    EXPECT_FALSE(session().CurrentShownMove());
    EXPECT_FALSE(dialog->next()->isEnabled());

    // The click turns numbering on in the session. Focus staying on the list keeps the arrow keys
    // working.
    dialog->numbering()->click();
    EXPECT_TRUE(session().numbering());
    EXPECT_EQ(dialog->focusWidget(), dialog->lines());
}

TEST_F(DialogsTest, ReplayClosesByEnterEscapeOrCloseBoxBackToTheGame) {
    const std::string path = WriteLog(logs);
    // The game's log path is taken before any replay, so each close can be checked for restoring
    // it.
    const std::string gameLog = session().log().Path();
    const struct {
        const char* how;
        std::function<void(ReplayPane&)> close;
    } ways[] = {
        {"Enter", [](ReplayPane& d) { QTest::keyClick(d.lines(), Qt::Key_Return); }},
        {"Esc", [](ReplayPane& d) { QTest::keyClick(d.lines(), Qt::Key_Escape); }},
        {"close box", [](ReplayPane& d) { d.close(); }},
    };
    // Every way of closing gets its own replay and pane, so a close must leave the session able to
    // begin a replay again.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ASSERT_TRUE(session().BeginReplay(path));
        // QPointer turns null when the pane is deleted, so the wait below can detect deletion
        // without touching a freed object.
        const QPointer<ReplayPane> dialog =
            controller().openReplayPane(QString::fromStdString(path));
        // Selecting row 3 and turning numbering on change both the board and the session. The
        // checks after closing therefore test real restores, not values that never moved.
        dialog->lines()->setCurrentRow(3);
        dialog->numbering()->click();
        way.close(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        // The pane goes; the board has the keys again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
        EXPECT_TRUE(board()->hasFocus());
        EXPECT_FALSE(session().IsReplayOpen());
        // Numbering was off before the replay, so the click made inside it must be undone by the
        // close.
        EXPECT_FALSE(session().numbering());
        EXPECT_EQ(interaction(), Interaction::Select);
        EXPECT_EQ(BoardString(position()), Rows(kInitialRows));
        EXPECT_EQ(session().log().Path(), gameLog);
        EXPECT_TRUE(window->action(Command::NewGame)->isEnabled());
    }
}

// "Précédent" and "Suivant" step through the lines like the arrow keys, each unavailable at its
// end; the pane stands beside the board, never over it.
TEST_F(DialogsTest, ReplayPaneStepsWithItsButtonsBesideTheBoard) {
    const std::string path = WriteLog(logs);
    ASSERT_TRUE(session().BeginReplay(path));
    ReplayPane* pane = controller().openReplayPane(QString::fromStdString(path));
    // Geometry is compared only once the window is exposed, when layout has given the widgets real
    // sizes.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Maps a widget's rectangle into window coordinates, so widgets under different parents can be
    // compared.
    const auto inWindow = [this](const QWidget* w) {
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    };
    EXPECT_TRUE(pane->isVisible());
    EXPECT_FALSE(inWindow(pane).intersects(inWindow(board())));
    // Making room for the pane may narrow the board, but not below a third of its nominal width.
    EXPECT_GE(board()->width(), BoardWidget::kWidth / 3);
    EXPECT_EQ(pane->previous()->text(), QString::fromUtf8("Précédent"));
    EXPECT_EQ(pane->next()->text(), QString::fromUtf8("Suivant"));

    // Each step gives the button to press (empty for none), the row then selected (-1 for none),
    // the interaction, the board, and whether Précédent and Suivant are enabled.
    const struct {
        const char* press;
        int row;
        Interaction shows;
        BoardRows board;
        bool previous, next;
    } steps[] = {
        {"", -1, Interaction::Select, kInitialRows, false, true},
        {"Suivant", 0, Interaction::Select, kInitialRows, false, true},
        {"Suivant", 1, Interaction::Select, kInitialRows, true, true},
        {"Suivant", 2, Interaction::MoveShown, kInitialRows, true, true},
        {"Suivant", 3, Interaction::MoveShown, kAfterFirstMove, true, true},
        {"Précédent", 2, Interaction::MoveShown, kInitialRows, true, true},
        {"Suivant", 3, Interaction::MoveShown, kAfterFirstMove, true, true},
        {"Suivant", 4, Interaction::Select, kInitialRows, true, true},
        // The log's end.
        {"Suivant", 5, Interaction::Select, kInitialRows, true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.press) + " to " + std::to_string(step.row));
        // The first step presses nothing and records the state before any click.
        if (*step.press != '\0') {
            // The step's label is compared with Suivant's text; any other label means Précédent.
            QPushButton* button = QString::fromUtf8(step.press) == pane->next()->text()
                                      ? pane->next()
                                      : pane->previous();
            QTest::mouseClick(button, Qt::LeftButton);
        }
        const QList<QListWidgetItem*> selected = pane->lines()->selectedItems();
        // The row is read from the selection rather than currentRow, so "nothing selected" shows
        // up as -1.
        EXPECT_EQ(selected.isEmpty() ? -1 : pane->lines()->row(selected.first()), step.row);
        EXPECT_EQ(interaction(), step.shows);
        EXPECT_EQ(BoardString(position()), Rows(step.board));
        EXPECT_EQ(pane->previous()->isEnabled(), step.previous);
        EXPECT_EQ(pane->next()->isEnabled(), step.next);
    }
    // The list keeps the keys after a button.
    EXPECT_TRUE(pane->lines()->hasFocus());
    pane->close();
    EXPECT_FALSE(session().IsReplayOpen());
}

TEST_F(DialogsTest, ReplayCommandAsksForAnExistingLogThenShowsIt) {
    const std::string path = WriteLog(logs);
    int listed = 0;
    // The step receives the modal widget the command opens and fails at once unless it is a file
    // dialog.
    ModalScript script({[&](QWidget* w) {
        auto* files = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->nameFilters(),
                  QStringList({"fichiers .log (*.log)", "Tous les fichiers (*)"}));
        ExpectAllFilesListed(*files);
        // ExistingFile mode accepts only a file already on disk, which is why the log is written
        // first.
        EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFile);
        files->selectFile(QString::fromStdString(path));
        // QFileDialog's accept is protected, so it is reached through QDialog. Virtual dispatch
        // still runs the file dialog's own accept, which commits the selection.
        static_cast<QDialog*>(files)->accept();
    }});
    Run(Command::Replay);
    EXPECT_EQ(script.handled(), 1u);
    // The pane stays open beside the board while the game waits.
    auto* replay = window->findChild<ReplayPane*>();
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(session().IsReplayOpen());
    EXPECT_EQ(replay->pathLabel()->toolTip(), QString::fromStdString(path));
    listed = replay->lines()->count();
    // Focus reaches the list after the dialog returns, through events, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->focusWidget() == replay->lines(); }));
    QTest::keyClick(replay->lines(), Qt::Key_Escape);
    // The count was read while the pane was open; the comparison comes after closing so that
    // Escape runs whatever the count.
    EXPECT_EQ(listed, 6);
    EXPECT_FALSE(session().IsReplayOpen());
}

TEST_F(DialogsTest, SaveAndLoadUseTheSavedGameDialogs) {
    const QString name = QString::fromStdString(logs.File("position"));
    // Builds one step per accept mode, so the save and load dialogs are held to the same filters
    // and suffix. mode is captured by value because the step outlives the call to fill.
    const auto fill = [&](QFileDialog::AcceptMode mode) {
        return [&, mode](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->acceptMode(), mode);
            EXPECT_EQ(files->nameFilters(),
                      QStringList({"Morvelan (*.mvl)", "Tous les fichiers (*)"}));
            ExpectAllFilesListed(*files);
            // With "mvl" as default suffix, choosing "position" writes position.mvl, which is the
            // file read back below.
            EXPECT_EQ(files->defaultSuffix(), QStringLiteral("mvl"));
            files->selectFile(name);
            static_cast<QDialog*>(files)->accept();
        };
    };
    Run(Command::TwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    {
        ModalScript script({fill(QFileDialog::AcceptSave)});
        Run(Command::Save);
    }
    // The exact size pins the saved content; an empty or partial save would differ.
    EXPECT_EQ(ReadBytes(logs.File("position.mvl")).size(), 46u);

    // A new game resets the board to the opening, so the loaded position can only come from the
    // file.
    Run(Command::NewGame);
    ASSERT_EQ(BoardString(position()), Rows(kInitialRows));
    {
        ModalScript script({fill(QFileDialog::AcceptOpen)});
        Run(Command::Load);
    }
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    // After b's first move it is a's turn, so loading must restore the side to move as well as the
    // pieces.
    EXPECT_EQ(position().sideToMove, Side::A);
}

// A dialog's folder is remembered once a file chosen there has been saved or read, not when
// the save or the load failed.
TEST_F(DialogsTest, OnlyAFolderThatWorkedIsRemembered) {
    // Picks the path and accepts, with no checks on the dialog itself.
    const auto choose = [](const std::string& path) {
        return [path](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(files, nullptr);
            files->selectFile(QString::fromStdString(path));
            static_cast<QDialog*>(files)->accept();
        };
    };
    const auto folderOf = [](const std::string& path) {
        return QFileInfo(QString::fromStdString(path)).absolutePath();
    };
    std::filesystem::create_directories(logs.File("good"));
    std::filesystem::create_directories(logs.File("bad"));
    const std::string good = logs.File("good/partie.mvl");
    // The bad folder holds a read-only file, which a save is expected to fail on, and a one-byte
    // file, which a load is expected to reject.
    const std::string readOnly = logs.File("bad/lecture-seule.mvl");
    const std::string refused = logs.File("bad/abime.mvl");
    // The temporary stream is flushed and closed at the end of the full expression, before the
    // permission change.
    std::ofstream(readOnly) << std::string(46, 'V');
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    std::ofstream(refused) << "b";
    BoxSeen error;
    const struct {
        const char* name;
        Command command;
        Platform::FileChoice choice;
        std::string path;
        bool works;
    } cases[] = {
        {"saved", Command::Save, Platform::FileChoice::SaveGame, good, true},
        {"save refused", Command::Save, Platform::FileChoice::SaveGame, readOnly, false},
        {"loaded", Command::Load, Platform::FileChoice::LoadGame, good, true},
        {"load refused", Command::Load, Platform::FileChoice::LoadGame, refused, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failing case expects a second modal, the error box, which is answered Ok and recorded
        // in error.
        ModalScript script(c.works ? std::vector<ModalScript::Step>{choose(c.path)}
                                   : std::vector<ModalScript::Step>{
                                         choose(c.path), Press(QMessageBox::Ok, &error)});
        Run(c.command);
        EXPECT_EQ(script.handled(), c.works ? 1u : 2u);
        // After every case the stored folder is good's. The successful case of each kind runs
        // before its failing one, so after "save refused" the save folder still ends in "good".
        EXPECT_EQ(program->settings().folder(c.choice), folderOf(good));
    }
    EXPECT_EQ(error.caption, QStringLiteral("Erreur"));
}

// Closing the replay gives back the numbering in force before it, which the settings still
// hold; while it is open, the status line follows the selected line.
TEST_F(DialogsTest, ReplayKeepsTheNumberingAndTheStatusLineInStep) {
    // The last line names places the replay cannot apply, so it is listed but reported as
    // unreadable.
    const std::string path = logs.File("abime.log");
    {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& line :
             {kLogLines[0], kLogLines[1], kLogLines[2], std::string("joueur b: 99->100:5,")})
            out << line << "\r\r\n";
    }
    {
        // Answering Yes to the numbering question turns numbering on before the replay starts.
        ModalScript script({Press(QMessageBox::Yes)});
        Run(Command::Numbering);
    }
    ASSERT_TRUE(session().numbering());
    ASSERT_TRUE(session().BeginReplay(path));
    ReplayPane* dialog = controller().openReplayPane(QString::fromStdString(path));
    // Row 3 is the unreadable line; the status line reports it, and the picture is taken with the
    // numbers shown.
    dialog->lines()->setCurrentRow(3);
    const QImage numbered = Grab();
    EXPECT_EQ(window->firstPartText(), QString::fromUtf8("Ligne illisible : elle ne change rien."));
    // Going back to a readable move puts the status line back to its prompt.
    dialog->lines()->setCurrentRow(2);
    EXPECT_EQ(window->firstPartText(),
              QString::fromUtf8("Relecture du journal : choisissez une ligne"));
    // The box starts as the numbers show, checked: its first click hides them.
    EXPECT_TRUE(dialog->numbering()->isChecked());
    dialog->numbering()->click();
    EXPECT_FALSE(session().numbering());
    EXPECT_FALSE(Grab() == numbered);
    // Meanwhile the game's numbering, which closing puts back, cannot be changed.
    QAction* numberingItem = window->optionItem(MainWindow::OptionItem::Numbering);
    EXPECT_FALSE(window->action(Command::Numbering)->isEnabled());
    EXPECT_FALSE(numberingItem->isEnabled());
    // A disabled action ignores trigger, so the stored start option stays on.
    numberingItem->trigger();
    EXPECT_TRUE(program->settings().startOptions().numbering);
    dialog->close();
    // Closing gives back the numbering that was on before, although the box turned it off inside
    // the replay.
    EXPECT_TRUE(session().numbering());
    EXPECT_TRUE(program->settings().startOptions().numbering);
    EXPECT_TRUE(window->action(Command::Numbering)->isEnabled());
    EXPECT_TRUE(numberingItem->isEnabled());
    EXPECT_TRUE(numberingItem->isChecked());
}

// Tabbed with the side panel, the pane's short title leaves the panel's tab its whole label; the
// log's long path stands in the pane, shortened in the middle, whole in its tooltip.
TEST_F(DialogsTest, ReplayPaneTabsKeepTheirLabelsAndThePathFitsThePane) {
    // A folder name of 120 characters makes the full path too wide for the pane, forcing the label
    // to shorten it.
    const std::string folder = logs.File(std::string(120, 'd'));
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/journal.log";
    std::filesystem::copy_file(WriteLog(logs), path);
    ASSERT_TRUE(session().BeginReplay(path));
    ReplayPane* pane = controller().openReplayPane(QString::fromStdString(path));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Pending layout and resize events run here, so the label has its final width before it is
    // measured.
    QCoreApplication::processEvents();
    QLabel* label = pane->pathLabel();
    EXPECT_TRUE(label->isVisible());
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    // U+2026 is the horizontal ellipsis that middle elision inserts; the file name at the end must
    // survive.
    EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("journal.log")));
    EXPECT_EQ(label->toolTip(), QString::fromStdString(path));
    const QList<QTabBar*> bars = window->findChildren<QTabBar*>();
    ASSERT_FALSE(bars.isEmpty());
    QStringList tabs;
    // Every tab of every tab bar in the window must be at least as wide as its text, the panel's
    // tab included.
    for (QTabBar* bar : bars)
        for (int i = 0; i < bar->count(); ++i) {
            tabs << bar->tabText(i);
            const int needed = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
            EXPECT_GE(bar->tabRect(i).width(), needed) << bar->tabText(i).toStdString();
        }
    EXPECT_TRUE(tabs.contains(QStringLiteral("Rejouer"))) << tabs.join(',').toStdString();
}

// A question box is wide enough for its title bar to show the title whole.
TEST_F(DialogsTest, TheNumberingQuestionShowsItsTitleWhole) {
    int width = 0;
    int needed = 0;
    ModalScript script({[&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Option de numérotation"));
        // The values are kept so the comparison runs after the box has closed and Run has
        // returned.
        width = box->width();
        // The width the platform needs to show this title in the box's own font.
        needed = QtPlatform::widthForCaption(box->windowTitle(), box->font());
        // Answering No leaves the numbering as it was.
        box->button(QMessageBox::No)->click();
    }});
    Run(Command::Numbering);
    EXPECT_EQ(script.handled(), 1u);
    EXPECT_GE(width, needed);
}

// Stands in for the desktop when registered as a URL handler: Qt calls the named slot with each
// URL instead of opening it. The slot is found by name at run time, so it needs Q_OBJECT and the
// moc include at the end of the file.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

TEST_F(DialogsTest, AboutBoxLinksOpenHelpTheLogFolderAndTheCurrentLog) {
    UrlCatcher catcher;
    // The handler is removed right after Run, so it cannot outlive the local catcher.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    ModalScript script({[](QWidget* w) {
        auto* about = qobject_cast<AboutDialog*>(w);
        ASSERT_NE(about, nullptr);
        for (int i = 0; i < AboutDialog::kLinks; ++i) {
            const QString html = about->link(i)->text();
            // The target is the text between the first pair of double quotes in the label's HTML,
            // the href value: for <a href="x">, section 1 gives x.
            const QString target = html.section(QLatin1Char('"'), 1, 1);
            // Emitting linkActivated stands in for a click without needing the link's on-screen
            // position.
            emit about->link(i)->linkActivated(target);
        }
        about->accept();
    }});
    Run(Command::About);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    EXPECT_EQ(script.handled(), 1u);
    auto* help = window->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // Only the folder and log links produce file URLs, in that order; the help link opens the help
    // window instead.
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), QString::fromStdString(logs.path()));
    EXPECT_EQ(catcher.opened[1].toLocalFile(), QString::fromStdString(session().log().Path()));
}

// The paths the links open are shown as text too; the help link closes the box, and the help
// window then answers (no modal box holds it).
TEST_F(DialogsTest, AboutBoxShowsThePathsAndGivesWayToTheHelp) {
    // Read inside the step, because the box is gone once Run returns.
    QString folderText;
    QString logText;
    bool selectable = false;
    bool closedByHelp = false;
    ModalScript script({[&](QWidget* w) {
        auto* about = qobject_cast<AboutDialog*>(w);
        ASSERT_NE(about, nullptr);
        folderText = about->placeText(0)->text();
        logText = about->placeText(1)->text();
        selectable =
            about->placeText(0)->textInteractionFlags().testFlag(Qt::TextSelectableByMouse) &&
            about->placeText(1)->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
        const QString target = about->link(0)->text().section(QLatin1Char('"'), 1, 1);
        emit about->link(0)->linkActivated(target);
        // Checked right after the link fires: the box must already have closed itself.
        closedByHelp = !about->isVisible();
        // The fallback accept lets Run return if the box stayed open, so the check on closedByHelp
        // fails instead of the run hanging.
        if (!closedByHelp) about->accept();
    }});
    Run(Command::About);
    EXPECT_EQ(script.handled(), 1u);
    EXPECT_EQ(folderText, QString::fromStdString(logs.path()));
    EXPECT_EQ(logText, QString::fromStdString(session().log().Path()));
    EXPECT_TRUE(selectable);
    EXPECT_TRUE(closedByHelp);
    auto* help = window->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // No modal widget is left, so nothing blocks input to the help window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DialogsTest, FileMenuOpensTheLogFolder) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    window->openLogFolderAction()->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), QString::fromStdString(logs.path()));
}

// While the Expert's endgame tables are prepared the status line and the About box say so; once
// they have come, the status line says nothing more and the box that they are ready. The About
// box has the licence with the version.
TEST_F(DialogsTest, TheEndgameTablesBeingPreparedAreToldAndTheAboutBoxHasTheLicence) {
    // release decides when the loader returns. The loader polls every millisecond and also returns
    // if stop is raised, so a close can end it too.
    std::atomic<bool> release{false};
    // The test carries on while the loader function runs, which is why the flags it shares are
    // atomics.
    controller().loadEndgameTables([&](const std::atomic<bool>& stop) {
        while (!release.load() && !stop.load()) QThread::msleep(1);
        computer_detail::EndgameLoad load;
        load.tables = computer_detail::BuildEndgameTables(2);
        return load;
    });
    // Opens the About box, checks the licence line against the program's version, and returns the
    // endgame text it showed.
    const auto aboutSays = [&] {
        QString tables;
        QString licence;
        ModalScript script({[&](QWidget* w) {
            auto* about = qobject_cast<AboutDialog*>(w);
            ASSERT_NE(about, nullptr);
            tables = about->endgameTablesText()->text();
            licence = about->licenceText()->text();
            about->accept();
        }});
        Run(Command::About);
        EXPECT_EQ(licence, QString::fromUtf8("Morvelan %1 est un logiciel libre, sous licence "
                                             "GPL-3.0-or-later.")
                               .arg(program_text::version()));
        return tables;
    };
    QLabel* note = window->statusLine()->note();
    EXPECT_TRUE(note->isVisibleTo(window));
    EXPECT_EQ(note->text(), QString::fromUtf8("Tables de finale de l'Expert en préparation…"));
    EXPECT_EQ(aboutSays(), QString::fromUtf8("Tables de finale de l'Expert : en préparation (il "
                                             "joue sans elles en attendant)"));
    // Letting the loader return; WaitUntil then polls until the loader reports Ready.
    release = true;
    ASSERT_TRUE(WaitUntil(
        [&] { return controller().endgameTables().state() == EndgameTablesLoader::State::Ready; }));
    EXPECT_FALSE(note->isVisibleTo(window));
    EXPECT_EQ(aboutSays(), QString::fromUtf8("Tables de finale de l'Expert : prêtes"));
}

// The loader hands the session the whole load: tables rebuilt in place of a damaged file are
// told, in French, under "Erreur". Closing while tables are prepared gives the load up and
// waits for it; nothing comes afterwards.
TEST_F(DialogsTest, TheTablesLoadIsToldWholeAndClosingGivesItUp) {
    BoxSeen told;
    {
        // The error box appears only once the load finishes, so the script is kept alive until it
        // has handled the box.
        ModalScript script({Press(QMessageBox::Ok, &told)});
        controller().loadEndgameTables([](const std::atomic<bool>&) {
            computer_detail::EndgameLoad load;
            load.tables = computer_detail::BuildEndgameTables(2);
            // A Damaged fault with a path: the message names the file, and the rebuilt tables are
            // still used (Ready below).
            load.fault = computer_detail::EndgameFault::Damaged;
            load.path = "/cache/endgame-5.mvt";
            return load;
        });
        ASSERT_TRUE(WaitUntil([&] { return script.handled() == 1u; }));
    }
    EXPECT_EQ(told.caption, QStringLiteral("Erreur"));
    EXPECT_EQ(told.text,
              QString::fromUtf8("Les tables de finale de l'ordinateur ont dû être refaites : le "
                                "fichier /cache/endgame-5.mvt est abîmé.\nL'ordinateur s'en sert "
                                "dès maintenant."));
    EXPECT_EQ(controller().endgameTables().state(), EndgameTablesLoader::State::Ready);

    OpenWindow();
    std::atomic<bool> begun{false};
    std::atomic<bool> givenUp{false};
    // This loader returns only when stop is raised, so only a close can end it.
    controller().loadEndgameTables([&](const std::atomic<bool>& stop) {
        begun = true;
        while (!stop.load()) QThread::msleep(1);
        givenUp = true;
        computer_detail::EndgameLoad load;
        load.tables = computer_detail::BuildEndgameTables(2);
        return load;
    });
    // Waiting for the start makes the close happen during the load.
    ASSERT_TRUE(WaitUntil([&] { return begun.load(); }));
    window->close();
    OpenWindow();
    // Checked without waiting: closing must already have raised stop and waited for the loader to
    // return.
    EXPECT_TRUE(givenUp.load());
    QCoreApplication::processEvents();
    // Anything the abandoned load queued is processed first; its result must still be discarded,
    // leaving the loader Idle.
    EXPECT_EQ(controller().endgameTables().state(), EndgameTablesLoader::State::Idle);
}

TEST_F(DialogsTest, HelpCommandShowsTheFrenchHelpDocument) {
    Run(Command::Help);
    auto* help = window->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QString text = help->browser()->toPlainText();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Déplacer un pion")))
        << text.left(200).toStdString();
    // It names the message of every game that ends with a side unable to move, and where the
    // logs go.
    for (const char* said :
         {text::kComputerStuckRiatra, text::kComputerStuckVela, text::kComputerWon,
          text::kPersonFreed, text::kComputerFreed, "--logs-in-data-folder",
          "~/.local/share/morvelan/logs", "Ouvrir le dossier des journaux"}) {
        // The shown message may carry line breaks, while the browser's plain text flows them as
        // spaces, so newlines are replaced before searching.
        const QString shown = QtPlatform::messageText(said).replace(QLatin1Char('\n'), ' ');
        EXPECT_TRUE(text.contains(shown)) << said;
    }
    Run(Command::Help);
    // Running Help again reuses the open window instead of adding a second.
    EXPECT_EQ(window->findChildren<HelpWindow*>().size(), 1);

    // Échap and Ctrl+W close it, wherever its focus is.
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        // Help is re-run each time because the previous key closed it. The same help pointer is
        // reused, so closing must hide the window rather than delete it.
        Run(Command::Help);
        // Activation goes through the window system and arrives later, hence the wait.
        help->windowHandle()->requestActivate();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == help; }));
        // Focus is put in the browser, so the keys must close the window even from inside a child
        // widget.
        help->browser()->setFocus();
        QTest::keyClick(help->browser(), keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(help->isVisible()) << QKeySequence(keys).toString().toStdString();
    }
}

}  // namespace

#include "DialogsTest.moc"
