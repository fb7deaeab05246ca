// The dialogs: the log replay (its list, selection, numbering box and closing), the file
// dialogs of saving, loading and the replay, the About box and the help window.

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QListWidget>
#include <QTextBrowser>
#include <fstream>

#include "shell/CAboutDlg.h"
#include "shell/CReplayDlg.h"
#include "shell/HelpWindow.h"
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

std::string WriteLog(const TempDir& dir) {
    const std::string path = dir.File("partie.log");
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : kLogLines) out << line << "\r\r\n";
    return path;
}

using DialogsTest = ShellTest;

TEST_F(DialogsTest, ReplayListsTheLogAndSelectingALineChangesTheBoard) {
    const std::string path = WriteLog(logs);
    Command(command_id::kTwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    logic().BeginReplay(path);
    CReplayDlg dialog(*view(), QString::fromStdString(path), frame.get());
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), QString::fromStdString(path));
    ASSERT_EQ(dialog.lines()->count(), 5);
    EXPECT_EQ(dialog.lines()->item(1)->text(), QString::fromUtf8("niveau: Débutant"));
    EXPECT_EQ(dialog.lines()->item(2)->text(), QStringLiteral("joueur b: 31->22:13,4,"));
    EXPECT_EQ(dialog.lines()->item(4)->text(), QString::fromUtf8("coup précédent annulé."));
    // No line is selected at first: the board still shows the game.
    EXPECT_TRUE(dialog.lines()->selectedItems().isEmpty());
    EXPECT_EQ(ContentOf(kFirstMoveTo), 'b');
    EXPECT_EQ(dialog.numbering()->text(), QString::fromUtf8("Numéroter les pions :"));
    EXPECT_FALSE(dialog.numbering()->isChecked());
    EXPECT_EQ(dialog.numbering()->layoutDirection(), Qt::RightToLeft);

    // The first move line: the opening position with the move drawn over it.
    dialog.lines()->setCurrentRow(2);
    EXPECT_EQ(logic().state, 'O');
    EXPECT_EQ(ContentOf(31), 'B');
    EXPECT_EQ(ContentOf(22), kEmpty);
    const QPoint middle = (PositionOf(31) + PositionOf(22)) / 2 + QPoint(5, 0);
    EXPECT_EQ(Grab().pixelColor(middle), QColor(200, 200, 20));

    // The arrow keys step through the lines: b's move played, a's shown.
    QTest::keyClick(dialog.lines(), Qt::Key_Down);
    EXPECT_EQ(dialog.lines()->currentRow(), 3);
    EXPECT_EQ(ContentOf(31), kEmpty);
    EXPECT_EQ(ContentOf(22), 'b');
    EXPECT_EQ(ContentOf(4), kEmpty);
    EXPECT_EQ(ContentOf(14), 'A');

    // The undo line takes both moves back.
    QTest::keyClick(dialog.lines(), Qt::Key_Down);
    EXPECT_EQ(logic().state, 'S');
    EXPECT_EQ(ContentOf(31), 'b');
    EXPECT_EQ(ContentOf(22), kEmpty);
    EXPECT_EQ(ContentOf(13), 'a');

    dialog.numbering()->click();
    EXPECT_TRUE(logic().NumberingShown());
    EXPECT_EQ(dialog.focusWidget(), dialog.lines());
}

TEST_F(DialogsTest, ReplayClosesByEnterEscapeOrCloseBoxIntoANewGame) {
    const std::string path = WriteLog(logs);
    const struct {
        const char* how;
        std::function<void(CReplayDlg&)> close;
    } ways[] = {
        {"Enter", [](CReplayDlg& d) { QTest::keyClick(d.lines(), Qt::Key_Return); }},
        {"Esc", [](CReplayDlg& d) { QTest::keyClick(d.lines(), Qt::Key_Escape); }},
        {"close box", [](CReplayDlg& d) { d.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        logic().BeginReplay(path);
        CReplayDlg dialog(*view(), QString::fromStdString(path), frame.get());
        dialog.show();
        dialog.lines()->setCurrentRow(3);
        dialog.numbering()->click();
        way.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(logic().IsReplayOpen());
        EXPECT_FALSE(logic().NumberingShown());
        EXPECT_EQ(logic().state, 'S');
        EXPECT_EQ(ContentOf(31), 'b');
        EXPECT_EQ(ContentOf(22), kEmpty);
        EXPECT_TRUE(frame->Action(command_id::kNewGame)->isEnabled());
    }
}

TEST_F(DialogsTest, ReplayCommandAsksForAnExistingLogThenShowsIt) {
    const std::string path = WriteLog(logs);
    int listed = 0;
    ModalScript script(
        {[&](QWidget* w) {
             auto* files = qobject_cast<QFileDialog*>(w);
             ASSERT_NE(files, nullptr);
             EXPECT_EQ(files->nameFilters(), QStringList({"fichiers .log (*.log)", "All (*)"}));
             EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFile);
             files->selectFile(QString::fromStdString(path));
             static_cast<QDialog*>(files)->accept();
         },
         [&](QWidget* w) {
             auto* replay = qobject_cast<CReplayDlg*>(w);
             ASSERT_NE(replay, nullptr);
             EXPECT_EQ(replay->windowTitle(), QString::fromStdString(path));
             listed = replay->lines()->count();
             QTest::keyClick(replay->lines(), Qt::Key_Escape);
         }});
    Command(command_id::kReplay);
    EXPECT_EQ(script.handled(), 2u);
    EXPECT_EQ(listed, 5);
    EXPECT_FALSE(logic().IsReplayOpen());
}

TEST_F(DialogsTest, SaveAndLoadUseTheSavedGameDialogs) {
    const QString name = QString::fromStdString(logs.File("position"));
    const auto fill = [&](QFileDialog::AcceptMode mode) {
        return [&, mode](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->acceptMode(), mode);
            EXPECT_EQ(files->nameFilters(), QStringList({"Morvelan (*.mvl)", "All Files (*.*)"}));
            EXPECT_EQ(files->defaultSuffix(), QStringLiteral("mvl"));
            files->selectFile(name);
            static_cast<QDialog*>(files)->accept();
        };
    };
    Command(command_id::kTwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    {
        ModalScript script({fill(QFileDialog::AcceptSave)});
        Command(command_id::kSave);
    }
    EXPECT_EQ(ReadBytes(logs.File("position.mvl")).size(), 46u);

    Command(command_id::kNewGame);
    ASSERT_EQ(ContentOf(kFirstMoveTo), kEmpty);
    {
        ModalScript script({fill(QFileDialog::AcceptOpen)});
        Command(command_id::kLoad);
    }
    EXPECT_EQ(ContentOf(kFirstMoveTo), 'b');
    EXPECT_EQ(session().sideToMove, 'a');
}

class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

TEST_F(DialogsTest, AboutBoxLinksOpenHelpTheLogFolderAndTheCurrentLog) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    CAboutDlg about(*view(), frame.get());
    about.show();
    for (int i = 0; i < CAboutDlg::kLinks; ++i) {
        const QString html = about.Link(i)->text();
        const QString target = html.section(QLatin1Char('"'), 1, 1);
        emit about.Link(i)->linkActivated(target);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    auto* help = frame->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), QString::fromStdString(logs.path()));
    EXPECT_EQ(catcher.opened[1].toLocalFile(), QString::fromStdString(session().logFile.Path()));
}

TEST_F(DialogsTest, HelpCommandShowsTheFrenchHelpDocument) {
    Command(command_id::kHelp);
    auto* help = frame->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QString text = help->browser()->toPlainText();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Déplacer un pion")))
        << text.left(200).toStdString();
    Command(command_id::kHelp);
    EXPECT_EQ(frame->findChildren<HelpWindow*>().size(), 1);
}

}  // namespace

#include "DialogsTest.moc"
