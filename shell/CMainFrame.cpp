/*
 * Builds and runs the fixed-size main window around a CChildView: the menus, a two-button tool bar
 * that shares the menus' actions, and a five-part status line. Every action carries a command id
 * and goes through OnCommand. OnCommand forwards the command to the view's BoardView logic or
 * handles Replay, About and Quit itself, then refreshes the cursor and the status line. Command
 * enabling and texts are pulled from BoardView just before a menu opens and after every status
 * refresh; the view's statusLineChanged signal starts the same refresh. The menus must exist
 * before the tool bar, which looks up their actions by id.
 */
#include "shell/CMainFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "shell/CAboutDlg.h"
#include "shell/CChildView.h"
#include "shell/CReplayDlg.h"
#include "shell/PiecePictures.h"
#include "shell/ProgramText.h"

namespace {
// The right edges of the status line's parts, in pixels from the left of the window.
constexpr std::array<int, CMainFrame::kStatusParts> kStatusPartEdges = {650, 700, 750, 900, 1000};
constexpr int kStatusLineHeight = 32;
constexpr int kStatusPartFrame = 2;
constexpr int kStatusIconMargin = 5;
constexpr int kToolBarHeight = 30;
constexpr QSize kToolBarIconSize(16, 15);
// Sizes of the application icon's pictures; ApplicationIcon adds one file per size so the platform
// can choose among them.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

constexpr const char* kUndoTip = "Annuler Coup";
constexpr const char* kAboutTip = "A propos de";

// Decodes the file's literals as UTF-8, since several hold accented characters.
QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/pictures/app-icon-%1.png").arg(size), QSize(size, size));
    return icon;
}
}  // namespace

CMainFrame::CMainFrame(const QString& logDirectory, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      view_(new CChildView(logDirectory, this)) {
    RegisterResources();
    setCentralWidget(view_);
    CreateMenus();
    CreateToolBar();
    CreateStatusLine();
    connect(view_, &CChildView::statusLineChanged, this, &CMainFrame::UpdateStatusLine);
    // Fills the status line once, because the view has not signalled yet; later changes arrive
    // through the connection above.
    UpdateStatusLine();

    setWindowTitle(program_text::Caption());
    setWindowIcon(ApplicationIcon());
    // The board picture fills the view exactly; the window around it cannot be resized.
    setFixedSize(sizeHint());
    // Placement is relative to the primary screen's geometry, whose top-left may be non-zero on a
    // multi-screen desktop; with no primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().topLeft() + PlaceOnScreen(screen->geometry().size()));
    view_->setFocus();
}

CMainFrame::~CMainFrame() = default;

QPoint CMainFrame::PlaceOnScreen(const QSize& screen) {
    // Example: a 1920×1080 screen gives (460, 222), with the halves rounded down by integer
    // division; an 800-pixel-wide screen gives x = 0, so the window's left edge stays on screen.
    const int x = screen.width() > kFrameWidth ? (screen.width() - kFrameWidth) / 2 : 0;
    const int y = screen.height() > kFrameHeight ? (screen.height() - kFrameHeight) / 2 : 0;
    return QPoint(x, y);
}

// Stores the id as the action's data and captures it in the lambda, so every trigger reaches
// OnCommand. The action goes into actions_ for Action and UpdateCommandStates, and its text as Qt
// holds it, mnemonic ampersand included, into defaultTexts_ for restoring later. A repeated id
// replaces the earlier entry in both maps.
QAction* CMainFrame::AddCommand(QMenu* menu, int id, const char* text) {
    QAction* action = menu->addAction(Utf8(text));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    actions_.insert(id, action);
    defaultTexts_.insert(id, action->text());
    return action;
}

void CMainFrame::CreateMenus() {
    QMenuBar* bar = menuBar();
    // Keeps the menu bar inside the window, so its height is counted in the size hint that the
    // fixed window size is taken from.
    bar->setNativeMenuBar(false);

    QMenu* file = bar->addMenu(Utf8("&Fichier"));
    AddCommand(file, command_id::kNewGame, "Nouveau jeu");
    AddCommand(file, command_id::kSave, "Sauver");
    AddCommand(file, command_id::kLoad, "Charger");
    AddCommand(file, command_id::kQuit, "&Quitter");

    QMenu* mode = bar->addMenu(Utf8("Mode"));
    AddCommand(mode, command_id::kTwoPlayers, "2 joueurs");
    AddCommand(mode, command_id::kAgainstComputer, "Contre ordinateur");

    QMenu* move = bar->addMenu(Utf8("Déplacement"));
    QAction* undo = AddCommand(move, command_id::kUndoMove, "Annuler coup");
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Ctrl+Z then works while any widget in this window has focus, not only while the menu is
    // open.
    undo->setShortcutContext(Qt::WindowShortcut);
    AddCommand(move, command_id::kFirstMove, "Premier coup à l'ordinateur");

    QMenu* options = bar->addMenu(Utf8("Options"));
    AddCommand(options, command_id::kLevel, "Niveau");
    AddCommand(options, command_id::kInvertBoard, "Inverser l'Akalana");
    AddCommand(options, command_id::kNumbering, "Numéroter les pions");
    AddCommand(options, command_id::kLayoutVariant, "Disposition Laha-bela");

    QMenu* analysis = bar->addMenu(Utf8("Analyse"));
    AddCommand(analysis, command_id::kReplay, "Rejouer fic .log");

    QMenu* help = bar->addMenu(Utf8("&?"));
    AddCommand(help, command_id::kAbout, "&A propos...");
    help->addSeparator();
    AddCommand(help, command_id::kHelp, "Aide");

    // Just before any menu opens, its items are re-enabled and re-labelled from the current game
    // state.
    for (QMenu* menu : {file, mode, move, options, analysis, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::CreateToolBar() {
    toolBar_ = addToolBar(Utf8("Barre d'outils"));
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(kToolBarIconSize);
    toolBar_->setFixedHeight(kToolBarHeight);
    // The bars stay where they are: no menu offers to hide them.
    toolBar_->toggleViewAction()->setEnabled(false);
    // Also suppresses the main window's right-click menu, which would otherwise list the tool bar.
    setContextMenuPolicy(Qt::NoContextMenu);

    const struct {
        int id;
        const char* picture;
        const char* tip;
    } buttons[] = {{command_id::kUndoMove, ":/pictures/toolbar-undo.png", kUndoTip},
                   {command_id::kAbout, ":/pictures/toolbar-about.png", kAboutTip}};
    for (const auto& button : buttons) {
        // Tool bar buttons reuse the menu actions, so enabling and triggering stay shared between
        // both; this lookup needs CreateMenus to have run first, otherwise Action returns null.
        QAction* action = Action(button.id);
        action->setIcon(QIcon(Utf8(button.picture)));
        // The picture shows only on the tool bar button, not beside the menu item.
        action->setIconVisibleInMenu(false);
        action->setToolTip(Utf8(button.tip));
        toolBar_->addAction(action);
    }
}

void CMainFrame::CreateStatusLine() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    bar->setMinimumHeight(kStatusLineHeight);
    auto* parts = new QWidget(bar);
    auto* layout = new QHBoxLayout(parts);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // left tracks the previous part's right edge: edges 650, 700, 750 and 900 give fixed widths
    // 650, 50, 50 and 150. The fifth part's computed 100 is not applied; it takes the remaining
    // width through its stretch of 1.
    int left = 0;
    for (int i = 0; i < kStatusParts; ++i) {
        auto* part = new QLabel(parts);
        part->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Leaves room for the sunken panel's frame at top and bottom: 32 − 2×2 = 28 pixels.
        part->setMinimumHeight(kStatusLineHeight - 2 * kStatusPartFrame);
        const int width = kStatusPartEdges[static_cast<size_t>(i)] - left;
        // The last part ends at the window's right edge.
        if (i + 1 < kStatusParts) part->setFixedWidth(width);
        left = kStatusPartEdges[static_cast<size_t>(i)];
        // Part 2 holds the side icon, which UpdateStatusLine sets as a pixmap.
        if (i == 2) part->setAlignment(Qt::AlignCenter);
        statusParts_[static_cast<size_t>(i)] = part;
        layout->addWidget(part, i + 1 < kStatusParts ? 0 : 1);
    }
    bar->addWidget(parts, 1);
    // The hand-and-piece icons of the sides, drawn from their larger picture to fit the part.
    const int iconSize = kStatusLineHeight - 2 * kStatusIconMargin;
    for (const char side : {'a', 'b'}) {
        const QPixmap picture(QStringLiteral(":/pictures/cursor-hand-%1-48.png").arg(side));
        // Index 0 is side 'a' and index 1 is side 'b', the same mapping UpdateStatusLine reads
        // back.
        sideIcons_[side == 'a' ? 0 : 1] =
            picture.scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    statusParts_[0]->setText(program_text::StatusText());
}

void CMainFrame::UpdateStatusLine() {
    // The contents are taken from the view's logic once, then spread over the five parts in edge
    // order.
    const BoardView::StatusLine line = view_->boardView().StatusLineContents();
    statusParts_[0]->setText(program_text::StatusText());
    statusParts_[1]->setText(QString::fromStdString(line.turnLabel));
    // Any side value other than 'a' shows side b's icon.
    statusParts_[2]->setPixmap(sideIcons_[line.sideToMove == 'a' ? 0 : 1]);
    statusParts_[3]->setText(QString::fromStdString(line.level));
    statusParts_[4]->setText(QString::fromStdString(line.matchPhase));
    // Ends with the command states, so a change the view signals also re-enables the menu items
    // and tool bar buttons.
    UpdateCommandStates();
}

void CMainFrame::UpdateCommandStates() {
    BoardView& logic = view_->boardView();
    // Walks every registered command. When the logic gives no text, the item falls back to the
    // text it was created with, so a label changed earlier is restored.
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        it.value()->setEnabled(logic.IsCommandEnabled(it.key()));
        const std::optional<std::string> text = logic.CommandText(it.key());
        it.value()->setText(text ? QString::fromStdString(*text) : defaultTexts_.value(it.key()));
    }
}

void CMainFrame::OnCommand(int id) {
    BoardView& logic = view_->boardView();
    // BoardView's handlers and the frame's own dialogs run first; the cursor and the status line
    // are refreshed afterwards, also once a modal dialog has returned.
    switch (id) {
        case command_id::kNewGame:
            logic.OnNewGame();
            break;
        case command_id::kSave:
            logic.OnSave();
            break;
        case command_id::kLoad:
            logic.OnLoad();
            break;
        case command_id::kTwoPlayers:
            logic.OnTwoPlayers();
            break;
        case command_id::kAgainstComputer:
            logic.OnAgainstComputer();
            break;
        case command_id::kUndoMove:
            logic.OnUndoMove();
            break;
        case command_id::kFirstMove:
            logic.OnFirstMove();
            break;
        case command_id::kLevel:
            logic.OnLevel();
            break;
        case command_id::kInvertBoard:
            logic.OnInvertBoard();
            break;
        case command_id::kNumbering:
            logic.OnNumbering();
            break;
        case command_id::kLayoutVariant:
            logic.OnLayoutVariant();
            break;
        case command_id::kHelp:
            logic.OnHelp();
            break;
        case command_id::kReplay:
            OnReplay();
            break;
        case command_id::kAbout:
            OnAbout();
            break;
        case command_id::kQuit:
            // Quit and unknown ids return without the refresh; closing goes through closeEvent.
            close();
            return;
        default:
            return;
    }
    view_->UpdateCursor();
    UpdateStatusLine();
}

void CMainFrame::OnReplay() {
    // The dialog opens only when the logic accepted the replay, and it is given the platform's
    // last replay path.
    if (!view_->boardView().OnReplay()) return;
    CReplayDlg dialog(*view_, view_->platform().LastReplayPath(), this);
    dialog.PlaceBelow(this);
    // exec is modal, so OnCommand's refresh runs only after the dialog is closed.
    dialog.exec();
}

void CMainFrame::OnAbout() {
    CAboutDlg dialog(*view_, this);
    dialog.exec();
}

// The view is shut down before the event is accepted, while the window still exists.
void CMainFrame::closeEvent(QCloseEvent* event) {
    // Nothing is asked and nothing is saved; a computer turn in progress is stopped first.
    view_->Shutdown();
    event->accept();
}
