// Whole games in the desktop program: "Enregistrer la partie…" and "Ouvrir une partie…" through
// their file dialogs, the opened game in the move list, the game resumed at the next start (or
// not: a clean start, the option off, a damaged file), and a file named on the command line.

#include <QFileDialog>
#include <fstream>

#include "records/GameRecord.h"
#include "records/SavedGame.h"
#include "shell/Application.h"
#include "shell/MoveList.h"
#include "shell/Settings.h"
#include "shell/SidePanel.h"
#include "tests/shell/ShellTesting.h"

namespace {

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class RecordsAndResume : public ShellTest {
  protected:
    // A new window on the same logs and settings, started as asked.
    void OpenWindowWith(const StartRequest& start) {
        window = nullptr;
        program.reset();
        program =
            std::make_unique<Program>(QString::fromStdString(logs.path()), SettingsFile(), start);
        window = &program->window();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    StartRequest Resuming(bool clean = false) const {
        StartRequest start;
        start.clean = clean;
        start.resumeFile = QString::fromStdString(logs.File("kept.mvlg"));
        return start;
    }
    MoveList* moveList() const { return window->sidePanel()->moveList(); }
    void PlayFirstMove() {
        Run(Command::TwoPlayers);
        Drag(kFirstMoveFrom, kFirstMoveTo);
        if (interaction() == Interaction::Chain) QTest::keyClick(board(), Qt::Key_Escape);
        ASSERT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    }
    void ExpectFirstMoveListed() const {
        ASSERT_EQ(moveList()->rowCount(), 1);
        EXPECT_EQ(moveList()->notationAt(0, 0), QStringLiteral("31->22:4,13,"));
        EXPECT_EQ(moveList()->currentMoveItem(), moveList()->item(0, 0));
    }
};

TEST_F(RecordsAndResume, SavedAndOpenedThroughTheFileItems) {
    const QString name = QString::fromStdString(logs.File("partie"));
    const auto fill = [&](QFileDialog::AcceptMode mode, const QString& file) {
        return [&, mode, file](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->acceptMode(), mode);
            EXPECT_EQ(files->nameFilters(),
                      QStringList({"Parties Morvelan (*.mvlg)", "Tous les fichiers (*)"}));
            files->selectFile(file);
            static_cast<QDialog*>(files)->accept();
        };
    };
    PlayFirstMove();
    {
        ModalScript script({fill(QFileDialog::AcceptSave, name)});
        Run(Command::SaveRecord);
    }
    const std::string saved = logs.File("partie.mvlg");
    ASSERT_TRUE(std::holds_alternative<ReadRecord>(ReadGameRecordFile(saved)));

    Run(Command::NewGame);
    ASSERT_EQ(BoardString(position()), Rows(kInitialRows));
    EXPECT_EQ(moveList()->rowCount(), 0);
    {
        ModalScript script({fill(QFileDialog::AcceptOpen, QString::fromStdString(saved))});
        Run(Command::OpenRecord);
    }
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    EXPECT_EQ(session().mode(), Mode::TwoPlayers);
    ExpectFirstMoveListed();

    // A refused record is told with its line, and the game stays.
    const std::string bad = logs.File("bad.mvlg");
    WriteFileBytes(bad, "morvelan-game 1\ndate: x\n");
    BoxSeen seen;
    {
        ModalScript script({fill(QFileDialog::AcceptOpen, QString::fromStdString(bad)),
                            Press(QMessageBox::Ok, &seen)});
        Run(Command::OpenRecord);
        EXPECT_EQ(script.handled(), 2u);
    }
    EXPECT_TRUE(seen.text.contains(QStringLiteral("ligne 2 : "))) << seen.text.toStdString();
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    ExpectFirstMoveListed();
}

TEST_F(RecordsAndResume, TheGameIsResumedAtTheNextStartUnlessCleanOrSwitchedOff) {
    // The tests' own settings keep no game.
    PlayFirstMove();
    OpenWindow();
    EXPECT_EQ(BoardString(position()), Rows(kInitialRows));

    OpenWindowWith(Resuming());
    EXPECT_TRUE(window->action(Command::ResumeAtStart)->isChecked());
    PlayFirstMove();
    OpenWindowWith(Resuming());
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    EXPECT_EQ(session().mode(), Mode::TwoPlayers);
    ExpectFirstMoveListed();

    // A clean start begins anew, and keeps that game in its place.
    OpenWindowWith(Resuming(true));
    EXPECT_EQ(BoardString(position()), Rows(kInitialRows));
    OpenWindowWith(Resuming());
    EXPECT_EQ(BoardString(position()), Rows(kInitialRows));

    // Switched off (remembered), the next start keeps nothing.
    Run(Command::ResumeAtStart);
    PlayFirstMove();
    OpenWindowWith(Resuming());
    EXPECT_FALSE(window->action(Command::ResumeAtStart)->isChecked());
    EXPECT_EQ(BoardString(position()), Rows(kInitialRows));
}

TEST_F(RecordsAndResume, ADamagedResumeFileIsToldOnceAndANewGameBegins) {
    WriteFileBytes(logs.File("kept.mvlg"), "morvelan-game 1\n");
    BoxSeen seen;
    ModalScript script({Press(QMessageBox::Ok, &seen)});
    OpenWindowWith(Resuming());
    EXPECT_EQ(script.handled(), 1u);
    EXPECT_TRUE(seen.text.startsWith(QString::fromUtf8("La partie gardée pour la reprise")));
    EXPECT_EQ(BoardString(position()), Rows(kInitialRows));
}

// `morvelan FILE`: a record opens with its moves, a saved game loads as "Charger" loads it.
TEST_F(RecordsAndResume, AFileOfTheCommandLineIsOpened) {
    PlayFirstMove();
    const std::string record = logs.File("given.mvlg");
    const std::string saved = logs.File("given.mvl");
    ASSERT_TRUE(WriteGameRecordFile(record, RecordOfGame(session().play(), RecordStart{})));
    WriteFileBytes(saved, EncodeSavedGame(session().position()));

    StartRequest start;
    start.file = record;
    OpenWindowWith(start);
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    ExpectFirstMoveListed();

    start.file = saved;
    OpenWindowWith(start);
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    EXPECT_EQ(moveList()->rowCount(), 0);
}

// Two copies of the program with one home: the first owns the game kept (a lock beside the
// file); the second says once that its game will not be kept and writes nothing there, so that
// the next start resumes the first one's game.
TEST_F(RecordsAndResume, ASecondCopyLeavesTheGameKeptToTheFirst) {
    OpenWindowWith(Resuming());
    PlayFirstMove();
    const std::string kept = logs.File("kept.mvlg");
    const std::string firstGame = ReadBytes(kept);
    ASSERT_TRUE(std::holds_alternative<ReadRecord>(ReadGameRecordFile(kept)));
    BoxSeen seen;
    {
        ModalScript script({Press(QMessageBox::Ok, &seen)});
        Program second(QString::fromStdString(logs.path()), SettingsFile(), Resuming());
        second.window().show();
        EXPECT_EQ(script.handled(), 1u);
        GameSession& other = second.controller().session();
        EXPECT_EQ(BoardString(other.position()), Rows(kInitialRows));
        other.Execute(Command::TwoPlayers);
        other.OnPress(other.position().PointLabelled(kFirstMoveFrom));
        other.OnRelease(other.position().PointLabelled(kFirstMoveTo));
        if (other.interaction() == Interaction::Chain) other.OnKeyRelease(Key::Escape);
        EXPECT_EQ(other.Moves().played.size(), 1u);
        second.window().close();
    }
    EXPECT_EQ(seen.text.toStdString(),
              "Morvelan est déjà ouvert et garde sa partie pour la reprise au démarrage : la "
              "partie de cette fenêtre ne sera pas gardée.");
    EXPECT_EQ(ReadBytes(kept), firstGame);
    // Once the first has closed, the next start owns the file and resumes its game.
    OpenWindowWith(Resuming());
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
}

// `morvelan FILE` while the game resumed has moves asks, as "Nouveau jeu" does: "Non" keeps the
// game (and the game kept), "Oui" opens the file.
TEST_F(RecordsAndResume, AFileGivenAtStartAsksBeforeReplacingTheResumedGame) {
    // The tests' settings do not ask at first; the program's do.
    Settings(SettingsFile()).setAskBeforeAbandoning(true);
    OpenWindowWith(Resuming());
    PlayFirstMove();
    const std::string kept = ReadBytes(logs.File("kept.mvlg"));
    const std::string saved = logs.File("given.mvl");
    WriteFileBytes(saved, EncodeSavedGame(MakePosition(kInitialRows, Side::A)));
    StartRequest start = Resuming();
    start.file = saved;
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        BoxSeen seen;
        ModalScript script({Press(answer, &seen)});
        OpenWindowWith(start);
        EXPECT_EQ(script.handled(), 1u);
        EXPECT_EQ(seen.text, QStringLiteral("Abandonner la partie en cours ?"));
        if (answer == QMessageBox::No) {
            EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
            ExpectFirstMoveListed();
            EXPECT_EQ(ReadBytes(logs.File("kept.mvlg")), kept);
        } else {
            EXPECT_EQ(position().sideToMove, Side::A);
            EXPECT_EQ(moveList()->rowCount(), 0);
        }
    }
}

// A name given on the command line is opened by its bytes, valid UTF-8 or not, as the parser of
// the command line finds it among the options.
TEST_F(RecordsAndResume, AFileWhoseNameIsNotUtf8IsOpenedByItsBytes) {
    const struct {
        std::vector<std::string> arguments;
        std::string file;
    } cases[] = {
        {{"morvelan", "partie-\xE9t\xE9.mvlg"}, "partie-\xE9t\xE9.mvlg"},
        {{"morvelan", "--clean", "--logs-in-data-folder", "\xFF.mvl"}, "\xFF.mvl"},
        {{"morvelan", "--", "-partie.mvlg"}, "-partie.mvlg"},
        {{"morvelan", "-"}, "-"},
        {{"morvelan", "--clean"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const std::string& argument : c.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        EXPECT_EQ(Application::rawFileArgument(static_cast<int>(argv.size()), argv.data()), c.file);
    }

    PlayFirstMove();
    const std::string record = logs.File("partie-\xE9t\xE9.mvlg");
    ASSERT_TRUE(WriteGameRecordFile(record, RecordOfGame(session().play(), RecordStart{})));
    StartRequest start;
    start.file = record;
    OpenWindowWith(start);
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    ExpectFirstMoveListed();
}

}  // namespace
