/*
 * Builds the main window from tables. Each entry of kActionEntries becomes one QAction that emits
 * commandTriggered with its command. kPopups lays those actions out in the menu bar. Items that
 * are not commands are inserted among them: the log folder, move animation, the side panel's
 * toggle, the option answers and the threads submenu. The constructor's order matters: the side
 * panel and the option items must exist before the menus insert them, and the status line reads
 * the panel's toggle. The window reports choices only through signals, and the controller pushes
 * state back through showStatusLine, showCommandStates, showOptionValues and showThreads.
 */
#include "shell/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "shell/BoardPictures.h"
#include "shell/BoardWidget.h"
#include "shell/ProgramText.h"
#include "shell/Settings.h"
#include "shell/SidePanel.h"
#include "shell/StatusLineView.h"
#include "shell/WindowFit.h"

namespace {
// The menu's items: their command and their text.
struct ActionEntry {
    Command command;
    const char* text;
};
// Each text carries its mnemonic ('&'), distinct within its menu.
constexpr ActionEntry kActionEntries[] = {
    {Command::NewGame, "&Nouveau jeu"},
    {Command::Save, "&Sauver"},
    {Command::Load, "&Charger"},
    {Command::SaveRecord, "&Enregistrer la partie…"},
    {Command::OpenRecord, "&Ouvrir une partie…"},
    {Command::Quit, "&Quitter"},
    {Command::TwoPlayers, "&2 joueurs"},
    {Command::AgainstComputer, "&Contre ordinateur"},
    {Command::UndoMove, "&Annuler coup"},
    {Command::FirstMove, "&Premier coup à l'ordinateur"},
    {Command::Hint, "&Conseil"},
    {Command::Level, "&Niveau"},
    {Command::ExpertLevel, "Niveau &expert"},
    {Command::InvertBoard, "&Inverser l'Akalana"},
    {Command::Numbering, "N&uméroter les pions"},
    {Command::PossibleMoves, "&Montrer les coups possibles"},
    {Command::LayoutVariant, "&Disposition Laha-bela"},
    {Command::ResumeAtStart, "Re&prendre la partie au démarrage"},
    {Command::Replay, "&Rejouer fic .log"},
    {Command::Review, "A&nalyser la partie"},
    {Command::About, "&A propos..."},
    {Command::Help, "A&ide"},
};
// The items of "Options" that give the questions' answers, in the order of OptionItem. The
// layouts are named as the log names them ("Lahimbela: gauche" for the first).
constexpr const char* kOptionItemTexts[] = {"Niveau débu&tant", "Niveau a&vancé",
                                            "Numéro&s des points", "Lahimbela à &gauche",
                                            "Lahimbela à dr&oite"};
// firstMoveText switches the FirstMove item between these two texts by mode; the first one matches
// that item's entry in kActionEntries.
constexpr const char* kFirstMoveToComputer = "&Premier coup à l'ordinateur";
constexpr const char* kPassFirstMove = "&Passer la première main";

// The common shortcuts.
const struct {
    Command command;
    QKeyCombination keys;
} kShortcuts[] = {
    {Command::NewGame, Qt::CTRL | Qt::Key_N},
    {Command::Load, Qt::CTRL | Qt::Key_O},
    {Command::Save, Qt::CTRL | Qt::Key_S},
    {Command::Quit, Qt::CTRL | Qt::Key_Q},
    {Command::UndoMove, Qt::CTRL | Qt::Key_Z},
    {Command::Help, QKeyCombination(Qt::Key_F1)},
    {Command::Hint, QKeyCombination(Qt::Key_H)},
    {Command::SaveRecord, Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {Command::OpenRecord, Qt::CTRL | Qt::SHIFT | Qt::Key_O},
};

// The popups of the menu bar and their items; a separator where the command is absent.
struct Popup {
    const char* title;
    std::vector<std::optional<Command>> items;
};
constexpr const char* kFileTitle = "&Fichier";
constexpr const char* kOptionsTitle = "&Options";
constexpr const char* kThreadsTitle = "P&rocesseurs utilisés";
// createMenus finds the File and Options popups by comparing titles with kFileTitle and
// kOptionsTitle, so those entries must keep using these constants.
const Popup kPopups[] = {
    {kFileTitle,
     {Command::NewGame, Command::Save, Command::Load, Command::SaveRecord, Command::OpenRecord,
      Command::Quit}},
    {"&Mode", {Command::TwoPlayers, Command::AgainstComputer}},
    {"&Déplacement", {Command::UndoMove, Command::FirstMove, Command::Hint}},
    {kOptionsTitle,
     {Command::Level, Command::ExpertLevel, Command::InvertBoard, Command::Numbering,
      Command::PossibleMoves, Command::LayoutVariant, Command::ResumeAtStart}},
    {"&Analyse", {Command::Replay, Command::Review}},
    {"&?", {Command::About, std::nullopt, Command::Help}},
};

constexpr int kToolBarHeight = 30;
constexpr QSize kToolBarIconSize(16, 15);
// applicationIcon adds one picture for each size, and the icon picks among them for each use.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

constexpr const char* kAnimateMovesItem = "&Animer les coups";
constexpr const char* kAnimateMovesPrompt =
    "Montre les coups de l'ordinateur et les coups annulés se jouer pas à pas sur le plateau";

constexpr const char* kOpenLogFolderItem = "Ouvrir le &dossier des journaux";
constexpr const char* kOpenLogFolderPrompt =
    "Ouvre le dossier où les fichiers log des parties sont écrits";

constexpr const char* kSidePanelTitle = "Partie";
// The side panel takes at most this share of the window's width (its inverse).
constexpr int kPanelShare = 3;
constexpr const char* kSidePanelItem = "Panneau &latéral";
constexpr const char* kSidePanelPrompt =
    "Montre ou cache le panneau du tour, des pions, du match et des coups joués";

constexpr const char* kUndoTip = "Annuler Coup";
constexpr const char* kAboutTip = "A propos de";
// The prompts shown in the status line while the item or the button is hovered.
constexpr const char* kUndoPrompt = "Annule le dernier coup exécuté par le joueur";
constexpr const char* kAboutPrompt = "Affiche des informations sur le programme et sa version";
constexpr const char* kHintPrompt =
    "Montre le coup que l'ordinateur conseille au joueur qui a le trait, sans le jouer";
constexpr const char* kExpertLevelPrompt =
    "L'ordinateur joue au niveau expert, en une seconde par coup";

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

QIcon applicationIcon() {
    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/pictures/app-icon-%1.png").arg(size), QSize(size, size));
    return icon;
}
}  // namespace

// Order matters: the menus insert the option items and the side panel's toggle, and the status
// line reads that toggle, so these must exist first.
MainWindow::MainWindow(Settings& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings) {
    registerResources();
    createActions();
    createOptionItems();
    createSidePanel();
    createMenus();
    createToolBar();
    createStatusLine();

    setWindowTitle(program_text::caption());
    setWindowIcon(applicationIcon());
}

// A saved geometry is only kept on the screen, not centred. Without one, the window is sized to
// the board and centred, then resized once more when first shown. In both cases event() refits
// once the window manager's frame is known.
void MainWindow::placeWindow() {
    fitToFrameWhenKnown_ = true;
    centreWhenFramed_ = false;
    if (restoreGeometry(settings_.windowGeometry())) {
        WindowFit::fitOnScreen(*this, false);
        return;
    }
    centreWhenFramed_ = true;
    // At first the board picture is shown at its original size, when the screen has room; the
    // panel settles its width once shown, when the size is set again.
    resize(sizeHint());
    sizeToBoard();
    WindowFit::fitOnScreen(*this, true);
    sizeToBoardWhenShown_ = true;
}

// Activating the layout first makes the board's current size real. The window then grows by the
// gap between the board's hint and its size. For example, a board hint of 600×500 with a board of
// 560×480 turns an 800×600 window into 840×620.
void MainWindow::sizeToBoard() {
    layout()->activate();
    const QWidget* board = centralWidget();
    resize(size() + board->sizeHint() - board->size());
}

// Runs once only, after the first show, when the side panel has settled its width.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!sizeToBoardWhenShown_) return;
    sizeToBoardWhenShown_ = false;
    sizeToBoard();
    WindowFit::fitOnScreen(*this, true);
}

// The controller goes first: it stops the computer's worker while the board widget still
// exists. Closing the window, in QWidget's destructor, hides the side panel's dock, whose
// toggled signal would then reach this window's members already destroyed: it is cut first.
MainWindow::~MainWindow() {
    disconnect(sidePanelDock_->toggleViewAction(), nullptr, this, nullptr);
}

QString MainWindow::firstMoveText(Mode mode) {
    return utf8(mode == Mode::AgainstComputer ? kFirstMoveToComputer : kPassFirstMove);
}

// actions_ maps each command to its one action; action() looks it up there. For that reason,
// shortcuts and tips are set only after every action exists.
void MainWindow::createActions() {
    for (const ActionEntry& entry : kActionEntries) {
        auto* action = new QAction(utf8(entry.text), this);
        const Command command = entry.command;
        connect(action, &QAction::triggered, this,
                [this, command] { emit commandTriggered(command); });
        actions_.insert(command, action);
    }
    for (const auto& shortcut : kShortcuts) {
        QAction* item = action(shortcut.command);
        item->setShortcut(QKeySequence(shortcut.keys));
        // The shortcuts work only while the main window is active; the help window has its own.
        item->setShortcutContext(Qt::WindowShortcut);
    }
    action(Command::UndoMove)->setStatusTip(utf8(kUndoPrompt));
    action(Command::About)->setStatusTip(utf8(kAboutPrompt));
    action(Command::PossibleMoves)->setCheckable(true);
    action(Command::ResumeAtStart)->setCheckable(true);
    action(Command::Hint)->setStatusTip(utf8(kHintPrompt));
    QAction* expert = action(Command::ExpertLevel);
    expert->setCheckable(true);
    expert->setStatusTip(utf8(kExpertLevelPrompt));

    // These two actions get pictures for the tool bar. setIconVisibleInMenu(false) keeps the same
    // actions text-only in the menus.
    const struct {
        Command command;
        const char* picture;
        const char* tip;
    } buttons[] = {{Command::UndoMove, ":/pictures/toolbar-undo.png", kUndoTip},
                   {Command::About, ":/pictures/toolbar-about.png", kAboutTip}};
    for (const auto& button : buttons) {
        QAction* buttonAction = action(button.command);
        buttonAction->setIcon(QIcon(utf8(button.picture)));
        buttonAction->setIconVisibleInMenu(false);
        buttonAction->setToolTip(utf8(button.tip));
    }
}

void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    // Keeps the menu bar inside the window instead of the platform's global menu bar.
    bar->setNativeMenuBar(false);
    for (const Popup& popup : kPopups) {
        QMenu* menu = bar->addMenu(utf8(popup.title));
        for (const std::optional<Command>& item : popup.items) {
            if (item)
                menu->addAction(action(*item));
            else
                menu->addSeparator();
        }
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::menuAboutToShow);
        // Opening the log folder goes just above Quit; nothing here connects it.
        if (qstrcmp(popup.title, kFileTitle) == 0) {
            openLogFolder_ = new QAction(utf8(kOpenLogFolderItem), this);
            openLogFolder_->setStatusTip(utf8(kOpenLogFolderPrompt));
            menu->insertAction(action(Command::Quit), openLogFolder_);
        }
        // Each item is inserted before a reference item. The final Options order is: Level,
        // Beginner, Advanced, ExpertLevel, InvertBoard, Numbering, its answer, PossibleMoves,
        // Animate, the panel toggle, LayoutVariant, left, right, ResumeAtStart. The threads
        // submenu comes last.
        if (qstrcmp(popup.title, kOptionsTitle) == 0) {
            menu->insertAction(action(Command::LayoutVariant), sidePanelDock_->toggleViewAction());
            animateMoves_ = new QAction(utf8(kAnimateMovesItem), this);
            animateMoves_->setCheckable(true);
            animateMoves_->setChecked(settings_.animateMoves());
            animateMoves_->setStatusTip(utf8(kAnimateMovesPrompt));
            menu->insertAction(sidePanelDock_->toggleViewAction(), animateMoves_);
            addOptionItems(menu);
            createThreadsMenu(menu);
        }
    }
}

// The texts are indexed in OptionItem order, so optionItems_ and kOptionItemTexts must have the
// same length. The two action groups make the level pair and the layout pair exclusive. Only
// triggered is connected, which a user's choice emits but setChecked does not, so showOptionValues
// never sends a choice back.
void MainWindow::createOptionItems() {
    for (std::size_t i = 0; i < optionItems_.size(); ++i) {
        optionItems_[i] = new QAction(utf8(kOptionItemTexts[i]), this);
        optionItems_[i]->setCheckable(true);
    }
    for (auto [first, second] : {std::pair(OptionItem::Beginner, OptionItem::Advanced),
                                 std::pair(OptionItem::LayoutLeft, OptionItem::LayoutRight)}) {
        auto* group = new QActionGroup(this);
        group->addAction(optionItem(first));
        group->addAction(optionItem(second));
    }
    const std::pair<OptionItem, Level> levels[] = {{OptionItem::Beginner, Level::Beginner},
                                                   {OptionItem::Advanced, Level::Advanced}};
    for (auto [item, level] : levels)
        connect(optionItem(item), &QAction::triggered, this,
                [this, level = level] { emit levelChosen(level); });
    connect(optionItem(OptionItem::Numbering), &QAction::triggered, this,
            [this](bool on) { emit numberingChosen(on); });
    const std::pair<OptionItem, int> layouts[] = {{OptionItem::LayoutLeft, 0},
                                                  {OptionItem::LayoutRight, 1}};
    for (auto [item, variant] : layouts)
        connect(optionItem(item), &QAction::triggered, this,
                [this, variant = variant] { emit layoutChosen(variant); });
}

// Each below the question it answers.
void MainWindow::addOptionItems(QMenu* options) {
    // The items are inserted in turn before the action that followed after, so they land just
    // below it in the given order. When after is the last item, before is null and they are
    // appended. When after is absent, indexOf gives -1 and they go to the top.
    const auto insertAfter = [options](QAction* after, std::initializer_list<QAction*> items) {
        const QList<QAction*> actions = options->actions();
        const qsizetype next = actions.indexOf(after) + 1;
        QAction* before = next < actions.size() ? actions.at(next) : nullptr;
        for (QAction* item : items) options->insertAction(before, item);
    };
    insertAfter(action(Command::Level),
                {optionItem(OptionItem::Beginner), optionItem(OptionItem::Advanced)});
    insertAfter(action(Command::Numbering), {optionItem(OptionItem::Numbering)});
    insertAfter(action(Command::LayoutVariant),
                {optionItem(OptionItem::LayoutLeft), optionItem(OptionItem::LayoutRight)});
}

// Checking one item of an exclusive group unchecks its partner. Any level but Advanced shows
// Beginner, and any variant but 1 shows the left layout.
void MainWindow::showOptionValues(Level fixedLevel, bool numbering, int middleRowVariant) {
    optionItem(fixedLevel == Level::Advanced ? OptionItem::Advanced : OptionItem::Beginner)
        ->setChecked(true);
    optionItem(OptionItem::Numbering)->setChecked(numbering);
    optionItem(middleRowVariant == 1 ? OptionItem::LayoutRight : OptionItem::LayoutLeft)
        ->setChecked(true);
}

// There is one exclusive item per processor, from 1 upward, in order. None is checked until
// showThreads is called.
void MainWindow::createThreadsMenu(QMenu* options) {
    threadsMenu_ = options->addMenu(utf8(kThreadsTitle));
    auto* group = new QActionGroup(threadsMenu_);
    for (int threads = 1; threads <= Settings::processorCount(); ++threads) {
        QAction* item = threadsMenu_->addAction(QString::number(threads));
        item->setCheckable(true);
        item->setData(threads);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, threads] { emit threadsChosen(threads); });
    }
}

void MainWindow::showThreads(int threads) {
    const QList<QAction*> items = threadsMenu_->actions();
    // Items are in count order, so the count minus one is the index. Out-of-range counts are
    // clamped: 8 with four items checks the fourth, and 0 checks the first.
    const int index = std::clamp(threads, 1, static_cast<int>(items.size())) - 1;
    items[index]->setChecked(true);
}

// The tool bar has a fixed height and cannot be moved or floated.
void MainWindow::createToolBar() {
    toolBar_ = addToolBar(utf8("Barre d'outils"));
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(kToolBarIconSize);
    toolBar_->setFixedHeight(kToolBarHeight);
    // The bars stay where they are: no menu offers to hide them.
    toolBar_->toggleViewAction()->setEnabled(false);
    // Without this, right-clicking the window would offer QMainWindow's menu for hiding bars and
    // docks.
    setContextMenuPolicy(Qt::NoContextMenu);
    toolBar_->addAction(action(Command::UndoMove));
    toolBar_->addAction(action(Command::About));
}

// The dock can only be closed, not moved or floated, and stays on the right. Its visibility starts
// from the settings. triggered, emitted only by the user's toggle, saves the choice, while toggled
// in createStatusLine follows every change.
void MainWindow::createSidePanel() {
    sidePanelDock_ = new QDockWidget(utf8(kSidePanelTitle), this);
    sidePanelDock_->setObjectName(QStringLiteral("sidePanel"));
    sidePanelDock_->setFeatures(QDockWidget::DockWidgetClosable);
    sidePanelDock_->setAllowedAreas(Qt::RightDockWidgetArea);
    // The panel scrolls where the window is too low for it.
    auto* scroll = new QScrollArea(sidePanelDock_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sidePanel_ = new SidePanel(scroll);
    scroll->setWidget(sidePanel_);
    sidePanelScroll_ = scroll;
    fitSidePanel();
    sidePanelDock_->setWidget(scroll);
    addDockWidget(Qt::RightDockWidgetArea, sidePanelDock_);
    QAction* toggle = sidePanelDock_->toggleViewAction();
    toggle->setText(utf8(kSidePanelItem));
    toggle->setStatusTip(utf8(kSidePanelPrompt));
    sidePanelDock_->setVisible(settings_.sidePanelShown());
    connect(toggle, &QAction::triggered, this,
            [this](bool on) { settings_.setSidePanelShown(on); });
}

// At most a third of the window's width, so that the board keeps the larger part: the panel's
// own width at the default size, narrower in a narrow window.
void MainWindow::fitSidePanel() {
    const int scrollBar = sidePanelScroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    sidePanelScroll_->setFixedWidth(
        std::clamp(width() / kPanelShare, SidePanel::kNarrowestWidth, SidePanel::kWidth) +
        scrollBar);
}

// The panel's width follows every resize of the window.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitSidePanel();
}

// This reads the toggle's check, not the dock's visibility.
bool MainWindow::sidePanelShown() const {
    return sidePanelDock_->toggleViewAction()->isChecked();
}

// The pane is tabbed with the side panel when that is visible, and docked beside it otherwise;
// raise brings its tab to the front.
void MainWindow::showReplayPane(QDockWidget* pane) {
    addDockWidget(Qt::RightDockWidgetArea, pane);
    if (sidePanelDock_->isVisible()) tabifyDockWidget(sidePanelDock_, pane);
    pane->show();
    pane->raise();
}

// The status line starts with the panel's current state and then follows each toggle, which is
// also passed on as sidePanelToggled.
void MainWindow::createStatusLine() {
    statusLine_ = new StatusLineView(*statusBar());
    statusLine_->setPanelShown(sidePanelDock_->toggleViewAction()->isChecked());
    connect(sidePanelDock_->toggleViewAction(), &QAction::toggled, this, [this](bool shown) {
        statusLine_->setPanelShown(shown);
        emit sidePanelToggled(shown);
    });
}

void MainWindow::showStatusLine(const StatusLine& line, const QString& guidance) {
    statusLine_->showLine(line, guidance);
}

// Every command action is enabled as isEnabled says, and each option answer follows the command
// whose question it answers. Items without a command are left as they are: the log folder,
// animation, panel toggle and threads.
void MainWindow::showCommandStates(const std::function<bool(Command)>& isEnabled, Mode mode,
                                   bool expertLevel) {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it)
        it.value()->setEnabled(isEnabled(it.key()));
    action(Command::FirstMove)->setText(firstMoveText(mode));
    action(Command::ExpertLevel)->setChecked(expertLevel);
    const std::pair<OptionItem, Command> answering[] = {
        {OptionItem::Beginner, Command::Level},
        {OptionItem::Advanced, Command::Level},
        {OptionItem::Numbering, Command::Numbering},
        {OptionItem::LayoutLeft, Command::LayoutVariant},
        {OptionItem::LayoutRight, Command::LayoutVariant}};
    for (auto [item, command] : answering) optionItem(item)->setEnabled(isEnabled(command));
}

void MainWindow::showGuidance(const QString& guidance) {
    statusLine_->showGuidance(guidance);
}

// This runs once only. When the frame first differs from the geometry, the base class handles the
// move or resize first, then the window is refitted with its frame. It is centred only when no
// geometry was restored.
bool MainWindow::event(QEvent* event) {
    // The window manager frames the window after it is shown, then moves or resizes it.
    const QEvent::Type type = event->type();
    if (fitToFrameWhenKnown_ && isVisible() && !isMaximized() && !isFullScreen() &&
        (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate) &&
        frameGeometry() != geometry()) {
        fitToFrameWhenKnown_ = false;
        const bool result = QMainWindow::event(event);
        WindowFit::fitOnScreen(*this, centreWhenFramed_);
        return result;
    }
    // A prompt replaces the guidance while its item or button is hovered; the other parts stay.
    if (event->type() == QEvent::StatusTip) {
        statusLine_->showPrompt(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Nothing is asked and nothing of the game is saved; a computer turn in progress is
    // stopped first. The window's place and size are remembered.
    settings_.setWindowGeometry(saveGeometry());
    // closing is emitted before the event is accepted, so the controller stops its work while the
    // window and board still exist.
    emit closing();
    event->accept();
}
