#pragma once

// The main window: a window of fixed size around the board, with the menu, a tool bar with
// the undo and About buttons, and a status line of five parts (a free text, "TOUR :", the
// side to move shown as its piece icon, the level and the match phase). Its actions are made
// in one place, createActions(); each carries its menu command id as data and stands for one
// of the session's commands. The GameController it owns plays the game: it makes the board
// widget, runs the commands the actions trigger and fills the status line.

#include <QMainWindow>
#include <QMap>
#include <QPixmap>
#include <array>
#include <functional>
#include <memory>

#include "session/GameSession.h"

class GameController;
class QAction;
class QLabel;
class QToolBar;

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // The outer size the window is placed for.
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 635;
    static constexpr int kStatusParts = 5;

    // Builds the window and its game (logs in logDirectory, the working directory when empty),
    // centred on the screen.
    explicit MainWindow(const QString& logDirectory = QString(), QWidget* parent = nullptr);
    ~MainWindow() override;

    GameController& controller() const { return *controller_; }
    QAction* action(Command command) const { return actions_.value(command, nullptr); }
    QToolBar* toolBar() const { return toolBar_; }
    // A part of the status line, 0 to 4.
    QLabel* statusPart(int part) const { return statusParts_.at(static_cast<size_t>(part)); }

    // The top-left corner for a screen of the given size: centred, or 0 in a dimension where
    // the screen is not larger than the window.
    static QPoint placeOnScreen(const QSize& screen);
    // The first-move item's text: handing the first move to the computer, or passing it.
    static QString firstMoveText(Mode mode);

    void showStatusLine(const StatusLine& line);
    // Enables each command as isEnabled says; the first-move item is named after the mode.
    void showCommandStates(const std::function<bool(Command)>& isEnabled, Mode mode);

  signals:
    void commandTriggered(Command command);
    // A menu is about to open: the command states are to be brought up to date.
    void menuAboutToShow();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusLine();

    QToolBar* toolBar_ = nullptr;
    std::array<QLabel*, kStatusParts> statusParts_{};
    // The icons of the side to move: side a (yellow), side b (brown).
    std::array<QPixmap, 2> sideIcons_;
    QMap<Command, QAction*> actions_;
    std::unique_ptr<GameController> controller_;
};
