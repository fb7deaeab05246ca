// morvelan-screenshots: plays a short game in the real main window, offscreen, and writes the
// window as PNG pictures at chosen moments: the program's screenshots (shell/desktop/screenshots),
// kept for its AppStream description once the project has a web site to serve them from, so
// that they always show the program as it is built.
//
// Usage: morvelan-screenshots <output folder>
//
// The window runs on the offscreen platform whatever the display, at its opening size, with its
// logs and settings in a scratch folder that is removed at the end. The game is the same on every
// run: the person's first move, then the computer's answer at "Débutant", which is deterministic.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>

#include "session/GameSession.h"
#include "shell/Application.h"
#include "shell/GameController.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailed = 1;
// The longest wait for the computer's move.
constexpr int kComputerMilliseconds = 60000;
constexpr int kEventMilliseconds = 10;

// The person's first move (side b): 31 steps to the centre and captures by approach.
constexpr Point kFirstMoveFrom = 31;
constexpr Point kFirstMoveTo = 22;

// Processes events until done() holds or the time is up; returns done().
template <typename Done>
bool WaitUntil(Done done, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, kEventMilliseconds);
        QThread::msleep(1);
    }
    return done();
}

// Answers the next question box with its default button, once it is shown.
void AcceptNextQuestion() {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->defaultButton() == nullptr) return;
        box->defaultButton()->click();
        poll->deleteLater();
    });
    poll->start(kEventMilliseconds);
}

bool Shoot(MainWindow& window, const QString& folder, const char* name) {
    QCoreApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromUtf8(name));
    if (!window.grab().save(path, "PNG")) {
        std::fprintf(stderr, "morvelan-screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("morvelan-screenshots: %s\n", qPrintable(path));
    return true;
}

bool ShootAll(Program& program, const QString& folder) {
    MainWindow& window = program.window();
    GameSession& session = program.controller().session();
    if (!Shoot(window, folder, "opening.png")) return false;

    // The person drags a piece; the computer thinks, then shows its answer over the board.
    session.OnPress(kFirstMoveFrom);
    session.OnRelease(kFirstMoveTo);
    if (!WaitUntil([&] { return session.interaction() == Interaction::MoveShown; },
                   kComputerMilliseconds)) {
        std::fprintf(stderr, "morvelan-screenshots: the computer's move did not come\n");
        return false;
    }
    if (!Shoot(window, folder, "computer-move.png")) return false;

    // The computer's move played, and the points numbered (the program asks first).
    session.OnKeyRelease(Key::Space);
    AcceptNextQuestion();
    window.action(Command::Numbering)->trigger();
    return Shoot(window, folder, "numbered.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: morvelan-screenshots <output folder>\n");
        return kExitUsage;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Application::speakFrench(application);
    Application::nameProgram();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The logs and the settings: the window starts with the settings' defaults and leaves the
    // user's own untouched.
    const QTemporaryDir scratch;
    if (!QDir().mkpath(folder) || !scratch.isValid()) {
        std::fprintf(stderr, "morvelan-screenshots: cannot create %s or a scratch folder\n",
                     argv[1]);
        return kExitFailed;
    }
    Program program(scratch.path(), scratch.filePath(QStringLiteral("settings.ini")));
    program.window().show();
    const bool written = ShootAll(program, folder);
    program.window().close();
    return written ? 0 : kExitFailed;
}
