#include "shell/HelpWindow.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "shell/BoardPictures.h"
#include "shell/ProgramText.h"

namespace {
constexpr const char* kHelpDocument = "qrc:/help/aide.html";
constexpr const char* kObjectName = "morvelanHelp";
constexpr int kWidth = 720;
constexpr int kHeight = 600;
}  // namespace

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
    resize(kWidth, kHeight);
}

HelpWindow* HelpWindow::showFor(QWidget* owner) {
    QWidget* window = owner != nullptr ? owner->window() : nullptr;
    auto* help = window != nullptr
                     ? window->findChild<HelpWindow*>(QString::fromLatin1(kObjectName),
                                                      Qt::FindDirectChildrenOnly)
                     : nullptr;
    if (help == nullptr) help = new HelpWindow(window);
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}
