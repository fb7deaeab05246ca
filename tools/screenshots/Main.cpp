// morvelan-screenshots: plays a short game in the real main window, offscreen, and writes the
// window as PNG pictures at chosen moments: the program's screenshots (shell/desktop/screenshots),
// kept for its AppStream description once the project has a web site to serve them from, so
// that they always show the program as it is built.
//
// Usage: morvelan-screenshots [--review [--maximized]] <output folder>
//
// The window runs on the offscreen platform whatever the display, at its opening size, with its
// logs and settings in a scratch folder that is removed at the end. The game is the same on every
// run: the person's first move, then the computer's answer at "Débutant", which is deterministic.
//
// With --review it runs on the display it is given (a window manager's frame around it) and
// shoots the whole screen in each state a player meets: a person to move, a chain, a choice of
// victim, the computer thinking, its move shown, a game end behind its message, a past move,
// the Expert's review of a game, the Vela phase with its sentence folded and unfolded, and the log
// replay.
// --maximized opens the window maximised.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cstdio>

#include "session/GameSession.h"
#include "shell/Application.h"
#include "shell/GameController.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/ReplayPane.h"
#include "shell/SidePanel.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailed = 1;
// The longest wait for the computer's move.
constexpr int kComputerMilliseconds = 60000;
constexpr int kEventMilliseconds = 10;
// Time for the window manager and the animations to settle before a shot of the screen.
constexpr int kSettleMilliseconds = 700;
constexpr int kThinkingMilliseconds = 150;
constexpr const char* kOffscreenScreen =
    R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
    R"( "logicalDpi": 96, "dpr": 1}]})";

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

// A position drawn as five rows of nine points ('a', 'b' or '.'), side `toMove` to move.
Position PositionOf(const std::array<const char*, kRows>& rows, Side toMove) {
    Position position;
    for (Point p = 0; p < kPointCount; ++p) {
        const char c = rows[static_cast<std::size_t>(p / kColumns)][p % kColumns];
        position.Set(p, c == 'a' ? PieceOf(Side::A) : c == 'b' ? PieceOf(Side::B) : Content::Empty);
    }
    position.sideToMove = toMove;
    return position;
}

bool ShootScreen(const QString& folder, const char* name) {
    QCoreApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromUtf8(name));
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path, "PNG")) {
        std::fprintf(stderr, "morvelan-screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("morvelan-screenshots: %s\n", qPrintable(path));
    return true;
}

// Shoots the screen once a message box is up, then answers it, and every box after it, with its
// default button.
void ShootNextMessage(const QString& folder, const char* name, bool* shot) {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, folder, name, shot] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            if (*shot) poll->deleteLater();
            return;
        }
        QThread::msleep(kSettleMilliseconds);
        QCoreApplication::processEvents();
        // The boxes that follow (a game end may bring more than one) are answered unseen.
        if (!*shot) *shot = ShootScreen(folder, name);
        if (box->defaultButton() != nullptr)
            box->defaultButton()->click();
        else
            box->accept();
    });
    poll->start(kSettleMilliseconds);
}

void Settle() {
    WaitUntil([] { return false; }, kSettleMilliseconds);
}

bool Review(Program& program, const QString& folder, const QString& logs) {
    MainWindow& window = program.window();
    GameSession& session = program.controller().session();
    const auto drag = [&](Point from, Point to) {
        session.OnPress(from);
        session.OnRelease(to);
        program.controller().refreshStatusLine();
        Settle();
    };
    Settle();
    if (!ShootScreen(folder, "1-person.png")) return false;

    // A game against the computer at "Expert", slow enough to be seen thinking.
    session.SetLevel(Level::Expert);
    session.OnPress(31);
    session.OnRelease(22);
    WaitUntil([] { return false; }, kThinkingMilliseconds);
    if (!ShootScreen(folder, "4-thinking.png")) return false;
    if (!WaitUntil([&] { return session.interaction() == Interaction::MoveShown; },
                   kComputerMilliseconds))
        return false;
    program.controller().refreshStatusLine();
    Settle();
    if (!ShootScreen(folder, "5-computer-move.png")) return false;
    session.OnKeyRelease(Key::Space);
    program.controller().refreshStatusLine();
    Settle();
    session.ShowPastMove(0);
    program.controller().refreshStatusLine();
    Settle();
    if (!ShootScreen(folder, "7-past-move.png")) return false;
    session.ShowPresent();

    // The chain and the choice between two people, each turn finished before the next position.
    session.SetMode(Mode::TwoPlayers);
    session.SetPosition(
        PositionOf({"....a....", "....a....", ".........", "..aab.b..", "....b...."}, Side::B));
    drag(31, 22);
    if (!ShootScreen(folder, "2-chain.png")) return false;
    session.OnKeyRelease(Key::Escape);

    session.SetPosition(
        PositionOf({"a........", ".........", "..ab.a...", ".........", "........b"}, Side::B));
    bool shot = false;
    ShootNextMessage(folder, "3-choice-box.png", &shot);
    drag(21, 22);
    if (!ShootScreen(folder, "3-choice.png")) return false;
    drag(20, 20);
    session.SetMode(Mode::AgainstComputer);

    session.SetPosition(
        PositionOf({".........", "....a....", ".........", "....b....", "........."}, Side::B));
    bool endShot = false;
    ShootNextMessage(folder, "6-game-end.png", &endShot);
    drag(31, 22);
    WaitUntil([&] { return endShot; }, kComputerMilliseconds);
    if (!shot || !endShot) return false;

    // The Expert's review of a short game, a past move on show; then the Vela phase.
    session.SetMode(Mode::TwoPlayers);
    session.SetMatch(Match{false, std::nullopt, 0}, false);
    session.SetPosition(
        PositionOf({"a........", ".........", ".........", ".........", "b.......b"}, Side::B));
    for (auto [from, to] : {std::pair(44, 43), std::pair(0, 1), std::pair(43, 42), std::pair(1, 2)})
        drag(from, to);
    window.action(Command::Review)->trigger();
    if (!WaitUntil([&] { return !session.IsReviewing() && session.ReviewedMoves() != nullptr; },
                   kComputerMilliseconds))
        return false;
    session.ShowPastMove(1);
    program.controller().refreshStatusLine();
    Settle();
    if (!ShootScreen(folder, "9-review.png")) return false;
    session.ShowPresent();
    session.SetMatch(Match{true, Side::B, 1}, false);
    program.controller().refreshStatusLine();
    Settle();
    if (!ShootScreen(folder, "10-vela.png")) return false;
    window.sidePanel()->velaToggle()->click();
    Settle();
    if (!ShootScreen(folder, "11-vela-explained.png")) return false;

    // The replay of the first log, tabbed with the side panel.
    const QStringList written =
        QDir(logs).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
    if (written.isEmpty()) return false;
    const QString log = QDir(logs).filePath(written.first());
    if (!session.BeginReplay(log.toStdString())) return false;
    ReplayPane* pane = program.controller().openReplayPane(log);
    pane->lines()->setCurrentRow(2);
    Settle();
    return ShootScreen(folder, "8-replay.png") && window.isVisible();
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const bool review = arguments.removeAll(QStringLiteral("--review")) > 0;
    const bool maximized = arguments.removeAll(QStringLiteral("--maximized")) > 0;
    if (arguments.size() != 1 || (maximized && !review)) {
        std::fprintf(stderr,
                     "usage: morvelan-screenshots [--review [--maximized]] <output folder>\n");
        return kExitUsage;
    }
    const QString folder = arguments.first();
    // The logs, the settings and the offscreen screen: the window starts with the settings'
    // defaults and leaves the user's own untouched.
    const QTemporaryDir scratch;
    if (!QDir().mkpath(folder) || !scratch.isValid()) {
        std::fprintf(stderr, "morvelan-screenshots: cannot create %s or a scratch folder\n",
                     qPrintable(folder));
        return kExitFailed;
    }
    if (!review) {
        // A desktop's screen: the offscreen platform's own is smaller than the window's
        // opening size.
        const QString screen = scratch.filePath(QStringLiteral("screen.json"));
        QFile file(screen);
        if (!file.open(QIODevice::WriteOnly) || file.write(kOffscreenScreen) < 0) {
            std::fprintf(stderr, "morvelan-screenshots: cannot write %s\n", qPrintable(screen));
            return kExitFailed;
        }
        file.close();
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screen.toLocal8Bit());
    }
    QApplication application(argc, argv);
    Application::speakFrench(application);
    Application::nameProgram();
    Program program(scratch.path(), scratch.filePath(QStringLiteral("settings.ini")));
    if (maximized)
        program.window().showMaximized();
    else
        program.window().show();
    const bool written =
        review ? Review(program, folder, scratch.path()) : ShootAll(program, folder);
    program.window().close();
    return written ? 0 : kExitFailed;
}
