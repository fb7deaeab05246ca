/*
 * Builds the help window as a top-level window owned by the caller's main window and fills it with
 * a text browser on the help document from the program's resources. showFor keeps one help window
 * for each main window: it looks for it by object name among that window's direct children, makes
 * it only when none is found, then shows it and brings it to the front. The constructor sizes and
 * places the window once, on the owner's screen.
 */
#include "shell/HelpWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "shell/BoardPictures.h"
#include "shell/ProgramText.h"
#include "shell/WindowFit.h"

namespace {
constexpr const char* kHelpDocument = "qrc:/help/aide.html";
constexpr const char* kObjectName = "morvelanHelp";
}  // namespace

// Qt::Window makes it a separate top-level window while still a child of owner, so it is deleted
// with owner and findChild can find it.
HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    registerResources();
    setObjectName(QString::fromLatin1(kObjectName));
    setWindowTitle(QString::fromUtf8("Aide de %1").arg(program_text::name()));
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    browser_->setSource(QUrl(QString::fromLatin1(kHelpDocument)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    auto* close = new QAction(this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    // Escape and Ctrl+W act only while this window is the active one.
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    fitOnScreen(owner);
}

void HelpWindow::fitOnScreen(const QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // With no screen at all, the window keeps its preferred size and is not placed.
    if (screen == nullptr) {
        resize(kPreferredSize);
        return;
    }
    const QRect room = screen->availableGeometry();
    // The frame allowance is taken off the room before fitting and added back for placing, so the
    // framed window, not just its contents, fits the screen.
    const QSize size =
        WindowFit::fittedSize(kPreferredSize, room.size() - WindowFit::kFrameAllowance);
    resize(size);
    move(room.topLeft() + WindowFit::placeOnScreen(room.size(), size + WindowFit::kFrameAllowance));
}

HelpWindow* HelpWindow::showFor(QWidget* owner) {
    // The owner's top-level window is used, so a call from any widget in the main window finds the
    // same help window.
    QWidget* window = owner != nullptr ? owner->window() : nullptr;
    auto* help = window != nullptr
                     ? window->findChild<HelpWindow*>(QString::fromLatin1(kObjectName),
                                                      Qt::FindDirectChildrenOnly)
                     : nullptr;
    // The object name set in the constructor is what the next call's findChild matches; with no
    // window the help window has no parent.
    if (help == nullptr) help = new HelpWindow(window);
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}
