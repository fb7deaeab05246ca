#pragma once

// The real main window, offscreen, with its logs and settings in a scratch folder: pieces
// dragged with mouse events, the board widget grabbed as an image and compared with the
// pictures, modal dialogs answered by a script, and a computer whose turn the test writes.
// The application speaks French as the program's does; no test reaches the user's own
// settings. The offscreen screen is 1920 x 1080 (the platform's own, 800 x 600, is smaller than
// the window), unless the run names a screen of its own.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "shell/Application.h"
#include "shell/BoardWidget.h"
#include "shell/GameController.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/Settings.h"
#include "tests/support/BoardText.h"
#include "tests/support/TempDir.h"

inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Settings made without a file of their own land in a scratch folder.
        static TempDir userSettings;
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope,
                               QString::fromStdString(userSettings.path()));
        if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen"))
            qputenv("QT_QPA_PLATFORM",
                    "offscreen:configfile=" MORVELAN_TEST_DATA "/screen-1920x1080.json");
        auto* application = new QApplication(argc, argv);
        Application::speakFrench(*application);
        return application;
    }();
    return *app;
}

// Processes events until done() holds or the time is up; returns done().
inline bool WaitUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(1);
    }
    return done();
}

// Acts on the modal dialogs the program opens, one step per dialog, in order.
class ModalScript {
  public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    // The number of dialogs handled so far.
    std::size_t handled() const { return next_; }

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == current_ || next_ >= steps_.size()) return;
        current_ = modal;
        steps_[next_++](modal);
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QPointer<QWidget> current_;
    QTimer timer_;
};

// A step that records a message box's caption and text and presses one of its buttons.
struct BoxSeen {
    QString caption;
    QString text;
    bool onInterfaceThread = false;
};
inline ModalScript::Step Press(QMessageBox::StandardButton button, BoxSeen* seen = nullptr) {
    return [button, seen](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr) << "expected a message box";
        if (seen != nullptr)
            *seen = {box->windowTitle(), box->text(),
                     box->thread() == QCoreApplication::instance()->thread()};
        box->button(button)->click();
    };
}

// A computer whose turn the test writes, run on the session's worker thread.
struct ScriptedComputer {
    std::function<ComputerChoice(const SearchRequest&, SearchControl&)> turn;
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
};

// The computer's move origin -> destination; path origin first (origin and destination when
// empty).
inline ComputerChoice ChosenMove(int origin, int destination, std::vector<int> captured = {},
                                 std::vector<int> path = {}) {
    ComputerChoice choice;
    choice.kind = ComputerChoice::Kind::Move;
    choice.move.side = Side::A;
    choice.move.captured = std::move(captured);
    choice.move.path = path.empty() ? std::vector<int>{origin, destination} : std::move(path);
    return choice;
}

// Waits on the worker until the stop flag is raised (or `release` is set), then chooses
// `then` or reports the stop.
inline ComputerChoice WaitForStop(SearchControl& control,
                                  const std::atomic<bool>* release = nullptr,
                                  const ComputerChoice& then = {}) {
    while (!control.stop && (release == nullptr || !*release)) QThread::msleep(1);
    if (!control.stop) return then;
    ComputerChoice stopped;
    stopped.kind = ComputerChoice::Kind::Stopped;
    return stopped;
}

class ShellTest : public ::testing::Test {
  protected:
    ShellTest() {
        TestApplication();
        // A new game throws the game away without asking, as the tests expect; the tests of
        // the question ask for it.
        Settings(SettingsFile()).setAskBeforeAbandoning(false);
        OpenWindow();
        // The pictures are compared without the possible moves drawn over them (they are on
        // in fresh settings); the tests of those switch them on again.
        Run(Command::PossibleMoves);
    }

    // A new window on the same logs and settings.
    void OpenWindow() {
        window = nullptr;
        program.reset();
        program = std::make_unique<Program>(QString::fromStdString(logs.path()), SettingsFile());
        window = &program->window();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    QString SettingsFile() const { return QString::fromStdString(logs.File("settings.ini")); }

    GameController& controller() const { return program->controller(); }
    GameSession& session() const { return controller().session(); }
    BoardWidget* board() const { return &controller().boardWidget(); }
    const Position& position() const { return session().position(); }
    Interaction interaction() const { return session().interaction(); }
    // By place.
    Content ContentAt(Point place) const { return position().At(place); }
    // Where a point stands in the board widget, at its present size.
    QPoint PositionOf(Point place) const { return board()->positionOf(place).toPoint(); }

    // A press on one point and a release on another, as a person drags a piece.
    void Drag(Point from, Point to) {
        QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(from));
        QTest::mouseMove(board(), PositionOf(to));
        QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(to));
    }
    void Run(Command command) { window->action(command)->trigger(); }
    QImage Grab() const { return board()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Replaces the computer player by one whose turn the test writes.
    ScriptedComputer& UseComputer(
        std::function<ComputerChoice(const SearchRequest&, SearchControl&)> turn) {
        computer.turn = std::move(turn);
        session().SetComputer([this](const SearchRequest& request, SearchControl* control) {
            computer.started = true;
            const ComputerChoice choice = computer.turn(request, *control);
            computer.finished = true;
            return choice;
        });
        return computer;
    }

    TempDir logs;
    // Declared before the window, whose session joins the worker that runs it.
    ScriptedComputer computer;
    std::unique_ptr<Program> program;
    MainWindow* window = nullptr;
};

// Side b's first move: 31 steps to the centre and captures 13 and 4 by approach.
constexpr Point kFirstMoveFrom = 31;
constexpr Point kFirstMoveTo = 22;
constexpr BoardRows kAfterFirstMove = {"aaaa.aaaa", "aaaa.aaaa", "bababbaba", "bbbb.bbbb",
                                       "bbbbbbbbb"};
