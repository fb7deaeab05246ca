/*
 * Answers the session's Platform requests with Qt. Message boxes and questions belong to the view,
 * or are top-level windows for a non-view owner. File dialogs are set up per FileChoice. Change,
 * help and task requests are passed on to the Requests functions given at construction. Every box
 * is widened to fit its caption; the plain messages are also moved clear of the marked pieces.
 * ChooseFile reads its start folder through startFolder, and FileUsed reports the folder back only
 * once the game has used the file. repaint, refreshStatusLine and showHelp are called without a
 * check, so they must be set; the other three requests may be empty.
 */
#include "shell/QtPlatform.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QMessageBox>
#include <QMetaObject>
#include <QWidget>

#include "shell/WindowFit.h"

namespace {
namespace file_filter {
constexpr const char* kSavedGame = "Morvelan (*.mvl)";
constexpr const char* kGameRecord = "Parties Morvelan (*.mvlg)";
// "*" and not "*.*": a name without a dot is a file too.
constexpr const char* kAllFiles = "Tous les fichiers (*)";
constexpr const char* kLog = "fichiers .log (*.log)";
}  // namespace file_filter
// Added by the save dialogs to a typed name that has no suffix, so "partie" becomes "partie.mvl".
constexpr const char* kSavedGameSuffix = "mvl";
constexpr const char* kGameRecordSuffix = "mvlg";
// What a title bar takes beside its caption: the window's icon, its buttons and margins.
constexpr int kTitleBarRoom = 160;

// A box is made at least as wide as its title bar needs to show its caption whole.
void fitCaption(QMessageBox& box) {
    // Only a grid layout gets the spacer; a box with any other layout keeps its own width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    const int width = QtPlatform::widthForCaption(box.windowTitle(), box.font());
    // The spacer goes in a new bottom row spanning every column, with height 0, so it widens the
    // box without making it taller: a caption 200 pixels wide gives a 360-pixel spacer.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
}  // namespace

QtPlatform::QtPlatform(QWidget& view, QObject& taskContext, Requests requests)
    : view_(view), taskContext_(taskContext), requests_(std::move(requests)) {}

QString QtPlatform::messageText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString QtPlatform::messageCaption(const std::string& caption) {
    return QString::fromStdString(caption.empty() ? kApplicationTitle : caption);
}

int QtPlatform::widthForCaption(const QString& caption, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarRoom;
}

void QtPlatform::placeClear(QWidget& box) const {
    if (!requests_.placeBox) return;
    // The layout is activated first so that sizeHint counts the contents and the spacer just
    // added; the frame allowance turns that into the outer size the placement works with.
    box.layout()->activate();
    const std::optional<QPoint> place =
        requests_.placeBox(box.sizeHint() + WindowFit::kFrameAllowance);
    // With no answer, the box stays where Qt puts it.
    if (place) box.move(*place);
}

void QtPlatform::ShowMessage(const std::string& text, const std::string& caption, Owner owner) {
    // A box for any owner other than the view has no parent, so it is a window of its own.
    QWidget* parent = owner == Owner::View ? &view_ : nullptr;
    QMessageBox box(QMessageBox::NoIcon, messageCaption(caption), messageText(text),
                    QMessageBox::Ok, parent);
    fitCaption(box);
    placeClear(box);
    box.exec();
}

bool QtPlatform::AskYesNo(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Question, messageCaption(title), messageText(text),
                    QMessageBox::Yes | QMessageBox::No, &view_);
    // Yes is the default button, so Enter answers yes; unlike the plain messages, this question is
    // not moved clear of the pieces.
    box.setDefaultButton(QMessageBox::Yes);
    fitCaption(box);
    return box.exec() == QMessageBox::Yes;
}

bool QtPlatform::ShowMessageWithOptOut(const std::string& text, const std::string& caption,
                                       Owner owner, const std::string& optOut) {
    QWidget* parent = owner == Owner::View ? &view_ : nullptr;
    QMessageBox box(QMessageBox::NoIcon, messageCaption(caption), messageText(text),
                    QMessageBox::Ok, parent);
    // The box owns the check box.
    auto* check = new QCheckBox(QString::fromStdString(optOut));
    box.setCheckBox(check);
    fitCaption(box);
    placeClear(box);
    box.exec();
    // Read after exec while the box, and so the check box it owns, still exists; both are
    // destroyed when the function returns.
    return check->isChecked();
}

Platform::OptOutAnswer QtPlatform::AskYesNoWithOptOut(const std::string& text,
                                                      const std::string& title,
                                                      const std::string& optOut) {
    QMessageBox box(QMessageBox::Question, messageCaption(title), messageText(text),
                    QMessageBox::Yes | QMessageBox::No, &view_);
    box.setDefaultButton(QMessageBox::Yes);
    auto* check = new QCheckBox(QString::fromStdString(optOut));
    box.setCheckBox(check);
    fitCaption(box);
    OptOutAnswer answer;
    answer.yes = box.exec() == QMessageBox::Yes;
    answer.optedOut = check->isChecked();
    return answer;
}

std::optional<std::string> QtPlatform::ChooseFile(FileChoice choice) {
    const bool replay = choice == FileChoice::ReplayLog;
    // The game's own file dialogs have no owner; the replay's belongs to the view.
    QFileDialog dialog(replay ? &view_ : nullptr);
    if (replay) {
        dialog.setNameFilters({file_filter::kLog, file_filter::kAllFiles});
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else if (choice == FileChoice::OpenRecord) {
        // A game log opens as its game too.
        dialog.setNameFilters(
            {file_filter::kGameRecord, file_filter::kLog, file_filter::kAllFiles});
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        const bool record = choice == FileChoice::SaveRecord;
        dialog.setNameFilters(
            {record ? file_filter::kGameRecord : file_filter::kSavedGame, file_filter::kAllFiles});
        dialog.setDefaultSuffix(record ? kGameRecordSuffix : kSavedGameSuffix);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Only the two save choices switch to save mode and skip the overwrite question; LoadGame
        // keeps open mode with the saved-game filter.
        if (choice == FileChoice::SaveGame || record) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        }
    }
    // Each dialog opens where it was left last.
    const QString start = requests_.startFolder ? requests_.startFolder(choice) : QString();
    // A remembered folder that is empty or no longer exists is ignored, leaving the dialog in its
    // default folder.
    if (!start.isEmpty() && QDir(start).exists()) dialog.setDirectory(start);
    // A cancelled dialog, or one that returns no file, gives no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    // Only the replay's choice is kept, for lastReplayPath.
    if (replay) lastReplayPath_ = path;
    return path.toStdString();
}

void QtPlatform::FileUsed(FileChoice choice, const std::string& path) {
    // A folder is remembered only once a file in it has worked: one that failed (a folder the
    // dialog cannot show well, as /proc) is not offered again.
    if (requests_.folderUsed)
        requests_.folderUsed(choice, QFileInfo(QString::fromStdString(path)).absolutePath());
}

void QtPlatform::Changed() {
    requests_.repaint();
    requests_.refreshStatusLine();
}

void QtPlatform::ShowHelp() {
    requests_.showHelp();
}

void QtPlatform::PostToUserInterface(std::function<void()> task) {
    // The task is queued to taskContext's thread and runs later from that thread's event loop, so
    // the worker itself never touches a widget.
    QMetaObject::invokeMethod(&taskContext_, std::move(task), Qt::QueuedConnection);
}
