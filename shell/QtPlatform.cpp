#include "shell/QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "shell/CChildView.h"
#include "shell/HelpWindow.h"

namespace {
namespace file_filter {
constexpr const char* kSavedGame = "Morvelan (*.mvl)";
constexpr const char* kAllFiles = "All Files (*.*)";
constexpr const char* kLog = "fichiers .log (*.log)";
constexpr const char* kAll = "All (*)";
}  // namespace file_filter
constexpr const char* kSavedGameSuffix = "mvl";
constexpr std::chrono::milliseconds kDrainPause{1};
}  // namespace

QtPlatform::QtPlatform(CChildView& view) : view_(view) {}

QString QtPlatform::MessageText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString QtPlatform::MessageCaption(const std::string& caption) {
    return QString::fromStdString(caption.empty() ? kApplicationTitle : caption);
}

bool QtPlatform::OnUserInterfaceThread() const {
    return QThread::currentThread() == view_.thread();
}

void QtPlatform::CallAndWait(const std::function<void()>& call) {
    if (OnUserInterfaceThread()) return call();
    {
        std::lock_guard<std::mutex> lock(gate_);
        if (closing_.load()) return;
        ++callsInFlight_;
    }
    QMetaObject::invokeMethod(
        &view_,
        [this, &call] {
            if (!closing_.load()) call();
        },
        Qt::BlockingQueuedConnection);
    std::lock_guard<std::mutex> lock(gate_);
    --callsInFlight_;
}

void QtPlatform::Post(const std::function<void()>& call) {
    if (OnUserInterfaceThread()) return call();
    QMetaObject::invokeMethod(&view_, call, Qt::QueuedConnection);
}

void QtPlatform::BeginClosing() {
    {
        std::lock_guard<std::mutex> lock(gate_);
        closing_.store(true);
    }
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(gate_);
            if (callsInFlight_ == 0) return;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        std::this_thread::sleep_for(kDrainPause);
    }
}

void QtPlatform::ShowMessage(const std::string& text, const std::string& caption, Owner owner) {
    CallAndWait([this, &text, &caption, owner] {
        QWidget* parent = owner == Owner::View ? &view_ : nullptr;
        QMessageBox box(QMessageBox::NoIcon, MessageCaption(caption), MessageText(text),
                        QMessageBox::Ok, parent);
        box.exec();
    });
}

bool QtPlatform::AskYesNo(const std::string& text, const std::string& title) {
    bool yes = false;
    CallAndWait([this, &text, &title, &yes] {
        QMessageBox box(QMessageBox::Question, MessageCaption(title), MessageText(text),
                        QMessageBox::Yes | QMessageBox::No, &view_);
        box.setDefaultButton(QMessageBox::Yes);
        yes = box.exec() == QMessageBox::Yes;
    });
    return yes;
}

std::optional<std::string> QtPlatform::ChooseFile(FileChoice choice) {
    std::optional<std::string> path;
    CallAndWait([this, choice, &path] {
        const bool replay = choice == FileChoice::ReplayLog;
        // The game's own file dialogs have no owner; the replay's belongs to the view.
        QFileDialog dialog(replay ? &view_ : nullptr);
        if (replay) {
            dialog.setNameFilters({file_filter::kLog, file_filter::kAll});
            dialog.setFileMode(QFileDialog::ExistingFile);
        } else {
            dialog.setNameFilters({file_filter::kSavedGame, file_filter::kAllFiles});
            dialog.setDefaultSuffix(kSavedGameSuffix);
            dialog.setFileMode(QFileDialog::AnyFile);
            if (choice == FileChoice::SaveGame) {
                dialog.setAcceptMode(QFileDialog::AcceptSave);
                dialog.setOption(QFileDialog::DontConfirmOverwrite);
            }
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst().toStdString();
        if (path && replay) lastReplayPath_ = QString::fromStdString(*path);
    });
    return path;
}

void QtPlatform::BeginWaitCursor() {
    Post([this] { view_.UpdateCursor(); });
}

void QtPlatform::EndWaitCursor() {
    Post([this] { view_.UpdateCursor(); });
}

void QtPlatform::Repaint() {
    Post([this] { view_.update(); });
}

void QtPlatform::RefreshStatusLine() {
    Post([this] { emit view_.statusLineChanged(); });
}

void QtPlatform::ShowHelp() {
    Post([this] { HelpWindow::ShowFor(view_.window()); });
}

void QtPlatform::ReportComputerTurn(char state) {
    CallAndWait([this, state] { view_.OnComputerReport(state); });
}

void QtPlatform::ExitOnAllocationFailure() {
    ShowMessage(kAllocationFailureText, "", Owner::None);
    if (OnUserInterfaceThread()) std::exit(0);
    // Another thread may not run the process's clean-up while the interface still runs.
    std::fflush(nullptr);
    std::_Exit(0);
}
