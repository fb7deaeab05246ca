#pragma once

// The main window around the board, with the menu, a tool bar with the undo and About buttons,
// the side panel on the right (SidePanel, in a dock the player may hide) and a status line
// (StatusLineView: the guidance line, then, while the panel is hidden, "TOUR :", the side to move
// shown as its piece icon, the level and the match phase). It opens at its original size, centred,
// or where it was left; it may be resized and maximised, the board following. Its actions are made
// in one place, createActions(); each stands for one of the session's commands. Hovering an item or
// a button with a prompt shows the prompt in the first part of the status line, in place of the
// guidance. The window knows nothing of the game: the GameController (put together with it by
// Program) makes the board widget, runs the commands the actions trigger and fills the status line
// and the panel.

#include <QMainWindow>
#include <QMap>
#include <array>
#include <functional>
#include <memory>

#include "session/GameSession.h"
#include "shell/StatusLineView.h"

class Settings;
class SidePanel;
class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // The outer size the window opens with and is placed for.
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 635;
    static constexpr int kStatusParts = StatusLineView::kParts;

    // Builds the window's menus, tool bar, panel and status line, with the settings it
    // remembers its place, size and panel in.
    explicit MainWindow(Settings& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens where it was left, or at the board's original size (once the board is in it),
    // centred; never larger than the screen's available area.
    void placeWindow();
    QAction* action(Command command) const { return actions_.value(command, nullptr); }
    QToolBar* toolBar() const { return toolBar_; }
    // The side panel on the right, in a dock that "Options" → "Panneau latéral" shows or hides
    // (remembered).
    SidePanel* sidePanel() const { return sidePanel_; }
    QDockWidget* sidePanelDock() const { return sidePanelDock_; }
    // Docks a pane beside the board, on the right, tabbed with the side panel when it is shown,
    // and brings it to the front.
    void showReplayPane(QDockWidget* pane);
    // "Options" → "Animer les coups", checkable; the controller applies and remembers it.
    QAction* animateMovesAction() const { return animateMoves_; }
    // "Fichier" → "Ouvrir le dossier des journaux"; the controller opens the folder.
    QAction* openLogFolderAction() const { return openLogFolder_; }
    // The player shows the side panel (it may stand behind the replay's tab).
    bool sidePanelShown() const;
    // A part of the status line, 0 to 4.
    QLabel* statusPart(int part) const { return statusLine_->part(part); }
    StatusLineView* statusLine() const { return statusLine_; }

    // The first-move item's text: handing the first move to the computer, or passing it.
    static QString firstMoveText(Mode mode);

    void showStatusLine(const StatusLine& line, const QString& guidance);
    // The first part alone, while the computer searches.
    void showGuidance(const QString& guidance);
    // The text the first part holds in full (it is shortened to fit).
    QString firstPartText() const { return statusLine_->firstPartText(); }
    // Enables each command as isEnabled says; the first-move item is named after the mode, and
    // "Niveau expert" is checked at the Expert level.
    void showCommandStates(const std::function<bool(Command)>& isEnabled, Mode mode,
                           bool expertLevel);
    // The items of "Options" that give the answers of the questions "Niveau", "Numéroter les
    // pions" and "Disposition Laha-bela" (enabled as those commands): radio items for the two
    // fixed levels and the two layouts, a check-mark item for the numbering.
    enum class OptionItem { Beginner, Advanced, Numbering, LayoutLeft, LayoutRight };
    QAction* optionItem(OptionItem item) const {
        return optionItems_.at(static_cast<std::size_t>(item));
    }
    // Checks the items of the level the question chose last, the numbering and the layout.
    void showOptionValues(Level fixedLevel, bool numbering, int middleRowVariant);
    // "Options" → "Processeurs utilisés": one radio item for 1 to Settings::processorCount()
    // threads.
    QMenu* threadsMenu() const { return threadsMenu_; }
    // Checks the item of that many threads (the nearest one).
    void showThreads(int threads);

  signals:
    void commandTriggered(Command command);
    // A menu is about to open: the command states are to be brought up to date.
    void menuAboutToShow();
    // An item of "Processeurs utilisés" was chosen.
    void threadsChosen(int threads);
    // An item of "Options" that gives a question's answer was chosen.
    void levelChosen(Level level);
    void numberingChosen(bool on);
    void layoutChosen(int middleRowVariant);
    // The window is closing: a computer turn in progress is to be stopped.
    void closing();
    // The side panel was shown or hidden: the guidance says more without it.
    void sidePanelToggled(bool shown);

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createSidePanel();
    void createStatusLine();
    void fitSidePanel();
    // Resizes the window so that the board gets its original size.
    void sizeToBoard();

    void createThreadsMenu(QMenu* options);
    void createOptionItems();
    void addOptionItems(QMenu* options);

    QToolBar* toolBar_ = nullptr;
    SidePanel* sidePanel_ = nullptr;
    QWidget* sidePanelScroll_ = nullptr;
    QDockWidget* sidePanelDock_ = nullptr;
    QMenu* threadsMenu_ = nullptr;
    QAction* animateMoves_ = nullptr;
    QAction* openLogFolder_ = nullptr;
    StatusLineView* statusLine_ = nullptr;
    QMap<Command, QAction*> actions_;
    std::array<QAction*, 5> optionItems_{};
    // The window opens at its default size: the board's size is set again once shown.
    bool sizeToBoardWhenShown_ = false;
    // Once the window manager has framed the shown window, its place is fitted again with the
    // frame's real margins (the title bar may be taller than the allowance, and a place asked
    // before the frame existed may have put it above the screen's top); centred when it was.
    bool fitToFrameWhenKnown_ = false;
    bool centreWhenFramed_ = false;
    Settings& settings_;
};
