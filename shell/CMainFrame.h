#pragma once

// Morvelan's desktop program, on Qt 6 Widgets.
//
// CMorvelan_MfcApp starts the program and creates the main window, CMainFrame: a window of
// fixed size with the menu, a tool bar with the undo and About buttons, the board view
// CChildView and a status line of five parts. The view holds the game and forwards its events
// to the view logic (session/BoardView.h); the frame sends every menu command there, takes the
// enabling and texts of the commands from it, and rebuilds the status line whenever the game
// asks. CAboutDlg is the About box, CReplayDlg the log replay, HelpWindow the help, and
// QtPlatform what the game asks of the desktop (message boxes, file dialogs, the worker's
// report).

#include <QMainWindow>
#include <QMap>
#include <QPixmap>
#include <array>

class CChildView;
class QAction;
class QLabel;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT

  public:
    // The outer size the window is placed for.
    static constexpr int kFrameWidth = 1000;
    static constexpr int kFrameHeight = 635;
    static constexpr int kStatusParts = 5;

    // Builds the window, its game (logs in logDirectory, the working directory when empty),
    // menu, tool bar and status line, centred on the screen.
    explicit CMainFrame(const QString& logDirectory = QString(), QWidget* parent = nullptr);
    ~CMainFrame() override;

    CChildView* view() const { return view_; }
    // The menu and tool bar action of a command id, or null.
    QAction* Action(int id) const { return actions_.value(id, nullptr); }
    QToolBar* toolBar() const { return toolBar_; }
    // A part of the status line, 0 to 4.
    QLabel* StatusPart(int part) const { return statusParts_.at(static_cast<size_t>(part)); }

    // The top-left corner for a screen of the given size: centred, or 0 in a dimension where
    // the screen is not larger than the window.
    static QPoint PlaceOnScreen(const QSize& screen);

  public slots:
    // Runs a menu command; the view logic first, then the frame's own commands.
    void OnCommand(int id);
    // Rebuilds the status line from the session, then the commands' states.
    void UpdateStatusLine();
    // Enables the commands and sets their texts as the view logic says.
    void UpdateCommandStates();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateMenus();
    QAction* AddCommand(QMenu* menu, int id, const char* text);
    void CreateToolBar();
    void CreateStatusLine();
    void OnReplay();
    void OnAbout();

    CChildView* view_;
    QToolBar* toolBar_ = nullptr;
    std::array<QLabel*, kStatusParts> statusParts_{};
    // The icons of the side to move: side a (yellow), side b (brown).
    std::array<QPixmap, 2> sideIcons_;
    QMap<int, QAction*> actions_;
    // The texts the menu resource gives, for the items whose text the game may change.
    QMap<int, QString> defaultTexts_;
};
