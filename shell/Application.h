#pragma once

// The application: names the program, speaks French in Qt's own texts too (buttons, file
// dialogs), reads its command line, creates and shows the main window (and with it the game and
// its first log), and reports a failed allocation.
//
// The command line is `morvelan [--logs-in-data-folder] [--clean] [FILE]`: FILE, a game
// record (.mvlg) or a saved game (.mvl), is opened once the game is begun; --clean begins a new
// game instead of resuming the one kept at the last exit. Started from a terminal, the program
// writes its game logs in the working folder; the desktop entry passes --logs-in-data-folder, and
// the logs then go to the "logs" folder of the user's data folder ($XDG_DATA_HOME/morvelan/logs, by
// default ~/.local/share/morvelan/logs), so that a start from the menu litters no folder.

#include <QApplication>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "shell/GameController.h"

class Program;

// The message of a failed allocation.
inline constexpr const char* kAllocationFailureText = "Erreur d'allocation mémoire!";

// The option of the desktop entry: the logs go to the user's data folder.
inline constexpr const char* kLogsInDataFolderOption = "logs-in-data-folder";
// Begins a new game instead of resuming the one kept at the last exit.
inline constexpr const char* kCleanOption = "clean";
// The name the system knows the program by; its data folder is named after it. No organisation
// is set, so that the folder is $XDG_DATA_HOME/morvelan and not one level deeper.
inline constexpr const char* kSystemName = "morvelan";
// The folder of the logs inside the user's data folder.
inline constexpr const char* kLogsFolderName = "logs";

class Application : public QApplication {
    Q_OBJECT

  public:
    // Reads the command line: an unknown option is reported on stderr and ends the process with
    // status 1.
    Application(int& argc, char** argv);
    ~Application() override;

    // Before the application: a command line that asks for the help or the version is answered
    // on stdout and ends the process, so that both work without a display.
    static void answerHelpOrVersion(int& argc, char** argv);
    // Sets the names the system knows the program by (data folder, desktop entry) and its
    // version.
    static void nameProgram();
    // The folder the game logs go to for a command line (the program first): empty for the
    // working folder; with --logs-in-data-folder, the "logs" folder of the user's data folder,
    // created when missing (a folder that cannot be made is reported when the log cannot be
    // opened in it). Reads the data folder from the environment and the program's name.
    static QString logFolderFor(const QStringList& arguments);
    const QString& logFolder() const { return logFolder_; }

    void showMainWindow();

    // Qt's own texts in French, from the translations of the Qt installation (none when they
    // are not installed), and French as the default locale. True when the translations loaded.
    static bool speakFrench(QCoreApplication& application);

    // The file named on a command line (Qt's own options taken out), as the bytes given, so
    // that a name that is not valid UTF-8 still names its file; empty for none.
    static std::string rawFileArgument(int argc, char** argv);

    // The handler main() installs with std::set_new_handler: shows the allocation failure
    // message (captioned with the application title; also written on stderr) and ends the
    // process with a failure status (EXIT_FAILURE). From another thread the message is shown on
    // the user-interface thread first.
    [[noreturn]] static void reportAllocationFailure();

  private:
    QString logFolder_;
    StartRequest start_;
    std::unique_ptr<Program> program_;
};
