#include "shell/GameController.h"

#include <QDir>
#include <QFileInfo>

#include "shell/AboutDialog.h"
#include "shell/BoardWidget.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/ReplayDialog.h"

GameController::GameController(MainWindow& window, const QString& logDirectory)
    : window_(window),
      logDirectory_(logDirectory),
      taskContext_(std::make_unique<QObject>()),
      boardWidget_(new BoardWidget(session_, &window)),
      platform_(*boardWidget_, *taskContext_,
                {[this] { boardWidget_->refresh(); }, [this] { refreshStatusLine(); },
                 [this] { HelpWindow::showFor(&window_); }}),
      session_(platform_) {
    window_.setCentralWidget(boardWidget_);
    connect(&window_, &MainWindow::commandTriggered, this, &GameController::execute);
    connect(&window_, &MainWindow::menuAboutToShow, this, &GameController::updateCommandStates);

    if (!logDirectory_.isEmpty()) session_.log().SetDirectory(logDirectory_.toStdString());
    platform_.setReplayFolder(logFolder());
    session_.Start();
    refreshStatusLine();
    boardWidget_->setFocus();
}

GameController::~GameController() {
    // No worker is left to queue a task once the session is shut down; the tasks it queued
    // before go with their context.
    session_.Shutdown();
    taskContext_.reset();
}

QString GameController::logFolder() const {
    return logDirectory_.isEmpty() ? QDir::currentPath()
                                   : QFileInfo(logDirectory_).absoluteFilePath();
}

void GameController::execute(Command command) {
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
        default:
            session_.Execute(command);
            break;
    }
    boardWidget_->applyCursor();
    refreshStatusLine();
}

void GameController::refreshStatusLine() {
    window_.showStatusLine(session_.StatusLineContents());
    updateCommandStates();
}

void GameController::updateCommandStates() {
    window_.showCommandStates(
        [this](Command command) { return session_.IsCommandEnabled(command); }, session_.mode());
}

void GameController::shutDown() {
    session_.Shutdown();
    session_.log().Close();
}

std::unique_ptr<ReplayDialog> GameController::createReplayDialog(const QString& path) {
    auto dialog = std::make_unique<ReplayDialog>(path, session_.ReplayLines(), &window_);
    connect(dialog.get(), &ReplayDialog::lineSelected, this, [this](int line) {
        session_.SelectReplayLine(line);
        boardWidget_->applyCursor();
    });
    connect(dialog.get(), &ReplayDialog::numberingToggled, this,
            [this](bool on) { session_.SetReplayNumbering(on); });
    connect(dialog.get(), &QDialog::finished, this, [this] {
        session_.EndReplay();
        boardWidget_->applyCursor();
        refreshStatusLine();
    });
    return dialog;
}

void GameController::runReplay() {
    if (!session_.IsCommandEnabled(Command::Replay) || !session_.OnReplay()) return;
    const std::unique_ptr<ReplayDialog> dialog = createReplayDialog(platform_.lastReplayPath());
    dialog->placeBelow(&window_);
    dialog->exec();
}

void GameController::showAbout() {
    const QString log = QString::fromStdString(session_.log().Path());
    AboutDialog about(
        {logFolder(), log.isEmpty() ? logFolder() : QFileInfo(log).absoluteFilePath()}, &window_);
    about.exec();
}
