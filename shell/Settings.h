#pragma once

// What the desktop program remembers across runs: the computer's level (the one the "Niveau"
// question chose, and "Niveau expert" checked or not), the numbering of the points, the
// middle-row layout, the boxes declined ("Ne plus afficher ce message", "Ne plus demander"), the
// possible moves shown or not, the moves animated or not, whether the game is resumed at start,
// the processors the computer's searches use, the window's place and size, and the last folder of
// each file dialog. Kept by QSettings in the user's configuration, or in a file of one's choice
// (tests never touch the user's own).

#include <QByteArray>
#include <QString>
#include <memory>

#include "session/GameSession.h"

class QSettings;

class Settings {
  public:
    // The user's own settings when file is empty; else that INI file.
    explicit Settings(const QString& file = QString());
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The level, numbering and layout a session starts with, and the boxes the person has
    // declined; saved from the session.
    StartOptions startOptions() const;
    void saveOptionsOf(const GameSession& session);
    // Only the declined boxes, when they changed (looked at after every change of the session).
    void saveDeclinedBoxesOf(const GameSession& session);
    // "Abandonner la partie en cours ?" asked or not (asked by default).
    void setAskBeforeAbandoning(bool ask);

    // On by default.
    bool showPossibleMoves() const;
    void setShowPossibleMoves(bool on);

    // "Reprendre la partie au démarrage": on by default.
    bool resumeAtStart() const;
    void setResumeAtStart(bool on);
    // Where the game is kept between runs: in the application's data folder for the user's own
    // settings; none (empty) for settings in a file of one's choice, so that the tests start
    // clean and never reach the user's data.
    QString resumeFile() const;

    // "Animer les coups": on by default.
    bool animateMoves() const;
    void setAnimateMoves(bool on);

    // The panel's sentence on Vela has been shown through a Vela match (it is shown during the
    // first one met): false at first.
    bool velaExplained() const;
    void setVelaExplained(bool done);

    // The side panel: shown by default.
    bool sidePanelShown() const;
    void setSidePanelShown(bool on);

    // "Processeurs utilisés": the threads of the computer's searches; by default the cores of
    // the machine.
    int threads() const;
    // The cores of the machine, 1 to 64 (as many as a search takes).
    static int processorCount();
    void setThreads(int threads);

    // QWidget::saveGeometry's bytes; empty when none was saved.
    QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray& geometry);

    // The folder a file dialog last went to; empty when none.
    QString folder(Platform::FileChoice choice) const;
    void setFolder(Platform::FileChoice choice, const QString& folder);

  private:
    bool ownSettings_;
    std::unique_ptr<QSettings> store_;
};
