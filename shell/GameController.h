#pragma once

// The game in the desktop program: owns the game session and the platform it talks through,
// makes the board widget and puts it in the main window (Program puts the two together), runs the
// commands the window's actions trigger (the replay and About dialogs among them), rebuilds the
// status line and the command states whenever the session asks, and while the computer searches
// (its move or a hint) shows its count in the guidance a few times a second. It starts the session
// with the remembered level, numbering and layout, resumes the game kept at the last exit and opens
// a file given on the command line (StartRequest), keeps the game for the next start while
// "Reprendre la partie au démarrage" is on, and remembers the options, the possible moves and the
// file dialogs' folders as they change.
//
// The computer's worker hands its result over through a task context that this controller
// destroys, once the worker is joined, before the session: a task still queued then is dropped
// with it and never runs on a dead session.

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "session/GameSession.h"
#include "shell/QtPlatform.h"

class BoardWidget;
class MainWindow;
class QLockFile;
class ReplayPane;
class Settings;

// How the program starts its game: the game kept at the last exit resumed (when
// "Reprendre la partie au démarrage" is on and the start is not clean), then a file given on the
// command line opened (a game record, or a saved game).
struct StartRequest {
    bool clean = false;
    // The name's bytes as the command line gave them, so that a name that is not UTF-8 is
    // opened as it is; empty for none.
    std::string file;
    // Where the game is kept between runs; empty for the settings' own (Settings::resumeFile).
    QString resumeFile;
};

class GameController : public QObject {
    Q_OBJECT

  public:
    // Opens the first game's log in logDirectory (the working directory when empty) and lays
    // out the first game on the board widget it puts in the window.
    GameController(MainWindow& window, Settings& settings, const QString& logDirectory,
                   const StartRequest& start = StartRequest{});
    ~GameController() override;

    GameSession& session() { return session_; }
    BoardWidget& boardWidget() const { return *boardWidget_; }
    // The folder where the game logs are written, as an absolute path.
    QString logFolder() const;

    // Runs a command of the menu; Quit closes the window.
    void execute(Command command);
    // Rebuilds the status line from the session, then the command states.
    void refreshStatusLine();
    void updateCommandStates();
    // Closing: stops and joins a running computer turn, keeps the game for the next start and
    // closes the game log.
    void shutDown();
    // The Expert's endgame tables: read from the user's cache folder on a thread of their own,
    // or built there when missing or damaged (under a minute on two cores), then handed to the
    // session. Closing gives a build up. The program calls it once at start; the tests do not.
    void loadEndgameTables();

    // The replay's pane on the log the session has open, beside the board, wired to the
    // session: selecting a line shows it, the box numbers the points, and closing the pane ends
    // the replay (the window then deletes the pane).
    ReplayPane* openReplayPane(const QString& path);

  private:
    void runReplay();
    void showAbout();

    void showPossibleMoves(bool on);
    // "Reprendre la partie au démarrage" on: the game is kept in the resume file from now on.
    void keepGameBetweenRuns(bool on);
    // The side panel's move list and the "Options" items that answer the questions.
    void connectMoveList();
    void connectOptionItems();
    void stopLoadingTables();
    void showComputerProgress();
    void showVelaExplanation();

    MainWindow& window_;
    Settings& settings_;
    QString logDirectory_;
    QString resumeFile_;
    // Reads the computer's count while it searches.
    QTimer progressTimer_;
    // A Vela match has been on show in this run.
    bool velaMet_ = false;
    std::unique_ptr<QObject> taskContext_;
    // Held while this copy owns the resume file (keepGameBetweenRuns).
    std::unique_ptr<QLockFile> resumeLock_;
    std::thread tablesWorker_;
    std::atomic<bool> tablesStop_{false};
    BoardWidget* boardWidget_;  // the window's
    QtPlatform platform_;       // outlives the session and its worker
    GameSession session_;
};
