#include "shell/GameController.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QLockFile>
#include <QMenu>
#include <QMetaObject>
#include <algorithm>
#include <functional>

#include "computer/Endgame.h"

#include "shell/AboutDialog.h"
#include "shell/BoardWidget.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/ReplayPane.h"
#include "shell/Settings.h"
#include "shell/SidePanel.h"

namespace {
// How often the guidance shows the computer's count while it searches.
constexpr int kProgressIntervalMs = 250;
// The review's item, and what it becomes while the review runs (with their mnemonics).
constexpr const char* kReview = "A&nalyser la partie";
constexpr const char* kStopReview = "Arrêter l'a&nalyse";
// The lock of the resume file is the file's name with this after it.
constexpr const char* kResumeLockEnding = ".lock";
}  // namespace

GameController::GameController(MainWindow& window, Settings& settings, const QString& logDirectory,
                               const StartRequest& start)
    : window_(window),
      settings_(settings),
      logDirectory_(logDirectory),
      resumeFile_(start.resumeFile.isEmpty() ? settings.resumeFile() : start.resumeFile),
      taskContext_(std::make_unique<QObject>()),
      boardWidget_(new BoardWidget(session_, &window)),
      platform_(*boardWidget_, *taskContext_,
                {[this] { boardWidget_->refresh(); }, [this] { refreshStatusLine(); },
                 [this] { HelpWindow::showFor(&window_); },
                 // The replay opens where the logs are written; the others where they were
                 // left last.
                 [this](Platform::FileChoice choice) {
                     return choice == Platform::FileChoice::ReplayLog ? logFolder()
                                                                      : settings_.folder(choice);
                 },
                 [this](Platform::FileChoice choice, const QString& folder) {
                     settings_.setFolder(choice, folder);
                 }}),
      session_(platform_) {
    window_.setCentralWidget(boardWidget_);
    connect(&window_, &MainWindow::commandTriggered, this, &GameController::execute);
    connect(&window_, &MainWindow::menuAboutToShow, this, &GameController::updateCommandStates);
    connect(&window_, &MainWindow::closing, this, &GameController::shutDown);
    progressTimer_.setInterval(kProgressIntervalMs);
    connect(&progressTimer_, &QTimer::timeout, this, &GameController::showComputerProgress);

    if (!logDirectory_.isEmpty()) session_.log().SetDirectory(logDirectory_.toStdString());
    session_.Start(settings_.startOptions());
    const bool resume = settings_.resumeAtStart();
    window_.action(Command::ResumeAtStart)->setChecked(resume);
    if (resume) {
        keepGameBetweenRuns(true);
        if (!start.clean && session_.Resume()) settings_.saveOptionsOf(session_);
    }
    if (!start.file.empty()) {
        session_.OpenFile(start.file);
        settings_.saveOptionsOf(session_);
    }
    session_.KeepForResume();
    session_.SetThreads(settings_.threads());
    window_.showThreads(session_.threads());
    connect(&window_, &MainWindow::threadsChosen, this, [this](int threads) {
        session_.SetThreads(threads);
        settings_.setThreads(threads);
    });
    showPossibleMoves(settings_.showPossibleMoves());
    boardWidget_->setAnimateMoves(settings_.animateMoves());
    connect(window_.animateMovesAction(), &QAction::toggled, this, [this](bool on) {
        boardWidget_->setAnimateMoves(on);
        settings_.setAnimateMoves(on);
    });
    connectMoveList();
    connectOptionItems();
    refreshStatusLine();
    boardWidget_->setFocus();
}

GameController::~GameController() {
    // No worker is left to queue a task once the session is shut down and the tables' thread
    // joined; the tasks they queued before go with their context.
    stopLoadingTables();
    session_.Shutdown();
    taskContext_.reset();
}

void GameController::loadEndgameTables() {
    const std::string path = computer_detail::DefaultEndgameTablesPath();
    if (path.empty() || tablesWorker_.joinable()) return;
    // A build uses the processors the player chose for the computer ("Processeurs utilisés").
    const int threads = session_.threads();
    tablesWorker_ = std::thread([this, path, threads] {
        const computer_detail::EndgameLoad load =
            computer_detail::LoadOrBuildEndgameTables(path, threads, &tablesStop_);
        if (tablesStop_.load()) return;
        QMetaObject::invokeMethod(
            taskContext_.get(), [this, load] { session_.SetEndgameTables(load); },
            Qt::QueuedConnection);
    });
}

void GameController::stopLoadingTables() {
    tablesStop_.store(true);
    if (tablesWorker_.joinable()) tablesWorker_.join();
}

QString GameController::logFolder() const {
    return logDirectory_.isEmpty() ? QDir::currentPath()
                                   : QFileInfo(logDirectory_).absoluteFilePath();
}

void GameController::execute(Command command) {
    // A command acts on the game as it is, which an animation under way only shows.
    boardWidget_->finishAnimation();
    switch (command) {
        case Command::Quit:
            window_.close();
            return;
        case Command::About:
            showAbout();
            break;
        case Command::Replay:
            runReplay();
            break;
        case Command::PossibleMoves:
            showPossibleMoves(window_.action(Command::PossibleMoves)->isChecked());
            settings_.setShowPossibleMoves(boardWidget_->showsPossibleMoves());
            break;
        case Command::ResumeAtStart:
            keepGameBetweenRuns(window_.action(Command::ResumeAtStart)->isChecked());
            settings_.setResumeAtStart(window_.action(Command::ResumeAtStart)->isChecked());
            session_.KeepForResume();
            break;
        case Command::Level:
        case Command::ExpertLevel:
        case Command::Numbering:
        case Command::LayoutVariant:
        case Command::OpenRecord:
            session_.Execute(command);
            settings_.saveOptionsOf(session_);
            break;
        default:
            session_.Execute(command);
            break;
    }
    boardWidget_->applyCursor();
    refreshStatusLine();
}

// Queued: the list is rebuilt once the click or the key that asked has been handled.
void GameController::connectMoveList() {
    SidePanel* panel = window_.sidePanel();
    const auto afterwards = [this] {
        boardWidget_->applyCursor();
        refreshStatusLine();
    };
    connect(
        panel, &SidePanel::pastMoveChosen, this,
        [this, afterwards](int index) {
            session_.ShowPastMove(index);
            afterwards();
        },
        Qt::QueuedConnection);
    connect(
        panel, &SidePanel::presentChosen, this,
        [this, afterwards] {
            session_.ShowPresent();
            afterwards();
            boardWidget_->setFocus();
        },
        Qt::QueuedConnection);
    connect(
        panel, &SidePanel::resumeChosen, this,
        [this, afterwards](int index) {
            session_.ResumeFrom(index);
            afterwards();
            boardWidget_->setFocus();
        },
        Qt::QueuedConnection);
}

void GameController::connectOptionItems() {
    const auto chosen = [this](const std::function<void()>& choose) {
        choose();
        settings_.saveOptionsOf(session_);
        boardWidget_->applyCursor();
        refreshStatusLine();
    };
    connect(&window_, &MainWindow::levelChosen, this,
            [this, chosen](Level level) { chosen([&] { session_.ChooseLevel(level); }); });
    connect(&window_, &MainWindow::numberingChosen, this,
            [this, chosen](bool on) { chosen([&] { session_.ChooseNumbering(on); }); });
    connect(&window_, &MainWindow::layoutChosen, this,
            [this, chosen](int variant) { chosen([&] { session_.ChooseLayout(variant); }); });
}

// The sentence on Vela goes with the first Vela match met, in this run or an earlier one: once
// met it is remembered at once (so that closing the program during the match counts), and it
// stays on show until that match ends.
void GameController::showVelaExplanation() {
    const bool vela = session_.game().match().velaMatch;
    if (vela && !velaMet_) {
        velaMet_ = true;
        window_.sidePanel()->setExplainsVela(!settings_.velaExplained());
        settings_.setVelaExplained(true);
    } else if (!vela && velaMet_) {
        window_.sidePanel()->setExplainsVela(false);
    }
}

void GameController::refreshStatusLine() {
    // A box the person declined meanwhile is remembered.
    settings_.saveDeclinedBoxesOf(session_);
    window_.showStatusLine(session_.StatusLineContents(),
                           QString::fromStdString(session_.GuidanceText()));
    showVelaExplanation();
    window_.sidePanel()->showGame(session_);
    updateCommandStates();
    if (session_.IsSearching() || session_.IsReviewing())
        progressTimer_.start();
    else
        progressTimer_.stop();
}

void GameController::showComputerProgress() {
    if (!session_.IsSearching() && !session_.IsReviewing()) {
        progressTimer_.stop();
        return;
    }
    window_.showGuidance(QString::fromStdString(session_.GuidanceText()));
    window_.sidePanel()->showProgress(session_);
}

void GameController::showPossibleMoves(bool on) {
    boardWidget_->setShowPossibleMoves(on);
    window_.action(Command::PossibleMoves)->setChecked(on);
}

void GameController::keepGameBetweenRuns(bool on) {
    if (!on || resumeFile_.isEmpty()) {
        resumeLock_.reset();
        session_.SetResumeFile(std::string());
        return;
    }
    QDir().mkpath(QFileInfo(resumeFile_).absolutePath());
    // One copy of the program owns the file, by a lock beside it, held until it closes or stops
    // keeping its game; a lock left by a copy that has ended is taken over. A lock that cannot
    // be made at all (a folder that cannot be written) decides nothing: the file's own errors
    // are told as they come.
    if (!resumeLock_) {
        resumeLock_ = std::make_unique<QLockFile>(resumeFile_ + QLatin1String(kResumeLockEnding));
        resumeLock_->setStaleLockTime(0);
    }
    const bool owned = resumeLock_->isLocked() || resumeLock_->tryLock(0) ||
                       resumeLock_->error() != QLockFile::LockFailedError;
    session_.SetResumeFile(resumeFile_.toStdString(), owned ? ResumeFile::Owner::ThisProgram
                                                            : ResumeFile::Owner::AnotherProgram);
}

void GameController::updateCommandStates() {
    window_.showCommandStates(
        [this](Command command) { return session_.IsCommandEnabled(command); }, session_.mode(),
        session_.level() == Level::Expert);
    window_.showOptionValues(session_.fixedLevel(), session_.numbering(),
                             session_.game().middleRowVariant());
    // "Analyser la partie" stops the review while it runs.
    window_.action(Command::Review)
        ->setText(QString::fromUtf8(session_.IsReviewing() ? kStopReview : kReview));
    // Like the options, the processors are not changed while the computer thinks.
    window_.threadsMenu()->setEnabled(!session_.IsSearching());
}

void GameController::shutDown() {
    progressTimer_.stop();
    stopLoadingTables();
    session_.Shutdown();
    session_.KeepForResume();
    session_.log().Close();
    resumeLock_.reset();
}

ReplayPane* GameController::openReplayPane(const QString& path) {
    auto* pane = new ReplayPane(path, session_.ReplayLines(), &window_);
    connect(pane, &ReplayPane::lineSelected, this, [this](int line) {
        session_.SelectReplayLine(line);
        boardWidget_->applyCursor();
    });
    connect(pane, &ReplayPane::numberingToggled, this,
            [this](bool on) { session_.SetReplayNumbering(on); });
    connect(pane, &ReplayPane::closed, this, [this, pane] {
        session_.EndReplay();
        boardWidget_->applyCursor();
        refreshStatusLine();
        boardWidget_->setFocus();
        pane->deleteLater();
    });
    window_.showReplayPane(pane);
    // The list takes the keys, also once the window is active again after the file dialog.
    pane->lines()->setFocus();
    QTimer::singleShot(0, pane->lines(), [pane] {
        if (pane->isVisible()) pane->lines()->setFocus();
    });
    return pane;
}

void GameController::runReplay() {
    if (!session_.IsCommandEnabled(Command::Replay) || !session_.OnReplay()) return;
    openReplayPane(platform_.lastReplayPath());
}

void GameController::showAbout() {
    const QString log = QString::fromStdString(session_.log().Path());
    AboutDialog about(
        {logFolder(), log.isEmpty() ? logFolder() : QFileInfo(log).absoluteFilePath()}, &window_);
    about.exec();
    // Once the box is closed the help window answers.
    if (about.helpRequested()) HelpWindow::showFor(&window_);
}
