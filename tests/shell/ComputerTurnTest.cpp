// The computer's turn through the window: a game against the real computer up to the
// confirmation of its move, its messages shown on the user-interface thread, and closing the
// window while it computes.

#include <QThread>
#include <fstream>

#include "tests/shell/ShellTesting.h"

namespace {

using ComputerTurnTest = ShellTest;

constexpr int kComputerTimeoutMs = 60000;

int MoveLines(const std::string& logPath) {
    std::ifstream in(logPath, std::ios::binary);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("joueur a:", 0) == 0 || line.rfind("joueur b:", 0) == 0) ++count;
    return count;
}

TEST_F(ComputerTurnTest, GameAgainstTheComputerRunsToTheConfirmationOfItsMove) {
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_TRUE(WaitUntil([&] { return logic().state == 'O'; }, kComputerTimeoutMs));
    EXPECT_NE(view()->cursor().shape(), Qt::WaitCursor);

    const std::optional<ShownMove> shown = logic().PrepareShownMove();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->origin->content, 'A');
    const QImage image = Grab();
    int moveColoured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            moveColoured += image.pixelColor(x, y) == QColor(200, 200, 20);
    EXPECT_GT(moveColoured, 50) << "the computer's move is not drawn";

    const std::string log = session().logFile.Path();
    EXPECT_EQ(MoveLines(log), 2);
    BoardPoint* destination = shown->destination;
    QTest::keyClick(view(), Qt::Key_Space);
    EXPECT_EQ(logic().state, 'S');
    EXPECT_EQ(destination->content, 'a');
    EXPECT_EQ(session().sideToMove, 'b');
    EXPECT_EQ(frame->StatusPart(1)->text(), QStringLiteral("TOUR :"));
}

TEST_F(ComputerTurnTest, AgainstComputerWithSideAToMoveStartsTheComputerAtOnce) {
    Command(command_id::kTwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_EQ(session().sideToMove, 'a');
    Command(command_id::kAgainstComputer);
    ASSERT_TRUE(WaitUntil([&] { return logic().state == 'O'; }, kComputerTimeoutMs));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, QPoint(980, 520));
    EXPECT_EQ(logic().state, 'S');
    EXPECT_EQ(session().sideToMove, 'b');
}

TEST_F(ComputerTurnTest, WorkerMessagesAreShownOnTheInterfaceThread) {
    UseFakeComputer([](FakeComputer& computer) {
        computer.session.platform.ShowMessage("Premi\xC3\xA8re ligne\r\nseconde", "",
                                              Platform::Owner::None);
        computer.ChooseMove(14, 13);
    });
    BoxSeen seen;
    ModalScript answers({Press(QMessageBox::Ok, &seen)});
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_TRUE(WaitUntil([&] { return logic().state == 'O'; }));
    EXPECT_TRUE(seen.onInterfaceThread);
    EXPECT_EQ(seen.caption, QStringLiteral("-*-"));
    EXPECT_EQ(seen.text, QString::fromUtf8("Première ligne\nseconde"));
}

TEST_F(ComputerTurnTest, ClosingWhileTheComputerComputesStopsItAtOnce) {
    FakeComputer& computer = UseFakeComputer([](FakeComputer& c) {
        while (!c.stop) QThread::msleep(1);
        // A stopped turn should report nothing; one that does is not waited for.
        c.session.platform.ShowMessage("trop tard", "", Platform::Owner::None);
        c.session.platform.ReportComputerTurn('S');
    });
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_EQ(logic().state, 'M');
    ASSERT_TRUE(WaitUntil([&] { return computer.started.load(); }));

    QElapsedTimer clock;
    clock.start();
    frame->close();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(computer.finished);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(logic().state, 'M');
    EXPECT_FALSE(session().logFile.IsOpen());
}

TEST_F(ComputerTurnTest, ClosingDeliversAReportAlreadyOnItsWay) {
    std::atomic<bool> reporting{false};
    FakeComputer& computer = UseFakeComputer([&](FakeComputer& c) {
        reporting = true;
        c.session.platform.ReportComputerTurn('S');  // waits for the interface thread
    });
    Drag(kFirstMoveFrom, kFirstMoveTo);
    // No event is processed here: the report waits while the window closes.
    while (!reporting) QThread::msleep(1);
    QThread::msleep(20);

    QElapsedTimer clock;
    clock.start();
    frame->close();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(computer.finished);
    EXPECT_EQ(logic().state, 'M') << "a report delivered while closing changes nothing";
}

}  // namespace
