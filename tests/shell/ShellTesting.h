#pragma once

// The real main window, offscreen, with its logs in a scratch folder: pieces dragged with
// mouse events, the view grabbed as an image, modal dialogs answered by a script, and a
// computer whose turn the test writes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "shell/CChildView.h"
#include "shell/CMainFrame.h"
#include "tests/support/TempDir.h"

inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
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

// A computer whose turn the test writes; the chosen move it shows is played by hand.
class FakeComputer : public ComputerTurn {
  public:
    explicit FakeComputer(GameSession& session) : session(session) {}

    void WorkerProcedure() override {
        started = true;
        if (turn) turn(*this);
        finished = true;
    }
    void ApplyChosenMove() override {
        chosen.origin->content = kEmpty;
        for (BoardPoint* p : chosen.captured) p->content = kEmpty;
        chosen.destination->content = 'a';
        hasMove = false;
    }
    void ReleaseTree() override { hasMove = false; }
    bool HasChosenMove() const override { return hasMove; }
    ShownMove ChosenMove() const override { return chosen; }
    void RequestStop() override { stop = true; }
    void ClearStop() override { stop = false; }

    // Shows the move origin -> destination (path as given, latest first) and reports 'O'.
    void ChooseMove(int origin, int destination, std::vector<int> captured = {},
                    std::vector<int> path = {}) {
        Board& board = session.board;
        chosen = ShownMove{};
        chosen.origin = board.byIndex[origin];
        chosen.destination = board.byIndex[destination];
        for (int label : captured) chosen.captured.push_back(board.byIndex[label]);
        if (path.empty()) path = {destination, origin};
        for (int label : path) chosen.path.push_back(board.byIndex[label]);
        hasMove = true;
        session.sideToMove = 'b';
        session.platform.ReportComputerTurn('O');
    }

    GameSession& session;
    std::function<void(FakeComputer&)> turn;
    ShownMove chosen;
    bool hasMove = false;
    std::atomic<bool> stop{false};
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
};

class ShellTest : public ::testing::Test {
  protected:
    ShellTest() {
        TestApplication();
        frame = std::make_unique<CMainFrame>(QString::fromStdString(logs.path()));
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    CChildView* view() const { return frame->view(); }
    BoardView& logic() const { return view()->boardView(); }
    GameSession& session() const { return view()->session(); }
    BoardPoint* At(int label) const { return session().board.byIndex[label]; }
    QPoint PositionOf(int label) const { return QPoint(At(label)->x, At(label)->y); }
    char ContentOf(int label) const { return At(label)->content; }

    // A press on one point and a release on another, as a person drags a piece.
    void Drag(int from, int to) {
        QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, PositionOf(from));
        QTest::mouseMove(view(), PositionOf(to));
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, PositionOf(to));
    }
    void Command(int id) { frame->Action(id)->trigger(); }
    QImage Grab() const { return view()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Replaces the computer player by one whose turn the test writes.
    FakeComputer& UseFakeComputer(std::function<void(FakeComputer&)> turn) {
        fake = std::make_unique<FakeComputer>(session());
        fake->turn = std::move(turn);
        session().computer = fake.get();
        return *fake;
    }

    TempDir logs;
    // Declared before the window, which stops its turn when it closes.
    std::unique_ptr<FakeComputer> fake;
    std::unique_ptr<CMainFrame> frame;
};

// The labels of the first move of side b: 31 steps to the centre and captures 13 and 4.
constexpr int kFirstMoveFrom = 31;
constexpr int kFirstMoveTo = 22;
