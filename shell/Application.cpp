#include "shell/Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QThread>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "shell/MainWindow.h"
#include "shell/ProgramText.h"
#include "shell/QtPlatform.h"

namespace {
// Held from start-up and given back when an allocation fails, so that the message box can be
// built.
constexpr std::size_t kReserveBytes = 1 << 20;
char* reserve = nullptr;

void showAllocationFailure() {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle),
                    QString::fromUtf8(kAllocationFailureText), QMessageBox::Ok);
    box.exec();
}
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    speakFrench(*this);
    setApplicationName(program_text::name());
    setApplicationVersion(program_text::version());
    setDesktopFileName(QStringLiteral("org.morvelan.Morvelan"));
    if (reserve == nullptr) reserve = new char[kReserveBytes];
}

Application::~Application() = default;

bool Application::speakFrench(QCoreApplication& application) {
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);
    // Held for the life of the application, whose child it is.
    auto* translator = new QTranslator(&application);
    if (!translator->load(french, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void Application::showMainWindow() {
    mainWindow_ = std::make_unique<MainWindow>();
    mainWindow_->show();
}

void Application::reportAllocationFailure() {
    // A failure while reporting this one ends the process through std::bad_alloc.
    std::set_new_handler(nullptr);
    delete[] reserve;
    reserve = nullptr;
    std::fprintf(stderr, "%s\n", kAllocationFailureText);
    QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr && QThread::currentThread() == application->thread())
        showAllocationFailure();
    else if (application != nullptr)
        QMetaObject::invokeMethod(application, &showAllocationFailure,
                                  Qt::BlockingQueuedConnection);
    // The logs are C streams: what they hold reaches the disk before the end.
    std::fflush(nullptr);
    std::_Exit(0);
}
