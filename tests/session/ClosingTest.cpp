// Closing the program while the computer computes: the session raises the stop flag, joins the
// worker, and ignores whatever the worker handed over; the stopped turn leaves no trace.

#include <thread>

#include "tests/session/SessionTesting.h"

namespace {

// A bench position with side a to move whose search at the advanced level takes a while
// (30 pieces, four plies), so that the stop lands during the search.
const std::string kHeavyPosition = std::string(MORVELAN_SOURCE_DIR) + "/bench/positions/13.mvl";
// A turn that ends before the stop reaches it is played again, this many times at most.
constexpr int kAttempts = 3;
constexpr std::uint64_t kPublishedNodes = 1234;

// Side a's last piece on 0, side b's on 44: only plain steps.
constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "........b"};

// What a stopped or ignored turn must leave as it was.
struct Trace {
    std::string position;
    Side sideToMove;
    int records;
    std::vector<std::string> logLines;
};

Trace TraceOf(TestSession& t) {
    return {t.Shown(), t.session.position().sideToMove, t.session.game().history().Count(),
            t.LogLines()};
}

void ExpectNoTrace(TestSession& t, const Trace& before) {
    EXPECT_EQ(t.state(), Interaction::ComputerThinking);
    EXPECT_EQ(t.Shown(), before.position);
    EXPECT_EQ(t.session.position().sideToMove, before.sideToMove);
    EXPECT_EQ(t.session.game().history().Count(), before.records);
    EXPECT_EQ(t.LogLines(), before.logLines);
    EXPECT_FALSE(t.session.CurrentShownMove());
    EXPECT_TRUE(t.platform.TakeMessages().empty());
}

TEST(ClosingTest, ClosingDuringTheRealComputersTurnStopsItWithoutATrace) {
    bool stopped = false;
    for (int attempt = 0; attempt < kAttempts && !stopped; ++attempt) {
        ComputerChoice::Kind outcome = ComputerChoice::Kind::NoMove;
        TestSession t;
        t.session.SetComputer([&outcome](const SearchRequest& request, SearchControl* control) {
            const ComputerChoice choice = ChooseComputerMove(request, control);
            outcome = choice.kind;  // read after the worker is joined
            return choice;
        });
        t.session.SetLevel(Level::Advanced);
        t.platform.ChooseNext(kHeavyPosition);
        t.Do(Command::Load);
        ASSERT_EQ(t.state(), Interaction::Select);
        ASSERT_EQ(t.session.position().sideToMove, Side::A);
        const Trace before = TraceOf(t);

        t.Do(Command::AgainstComputer);  // side a to move: the computer's turn starts at once
        ASSERT_EQ(t.state(), Interaction::ComputerThinking);
        t.session.Shutdown();  // returns once the worker has ended
        // The turn may have ended before the stop: its choice is ignored all the same.
        EXPECT_LE(t.platform.RunPosted(), 1);
        ExpectNoTrace(t, before);
        stopped = outcome == ComputerChoice::Kind::Stopped;
        // A second close finds no thread to stop.
        t.session.Shutdown();
        EXPECT_EQ(t.platform.RunPosted(), 0);
    }
    EXPECT_TRUE(stopped) << "every turn ended before the stop reached it";
}

TEST(ClosingTest, ShutdownFromTheInitialPositionJoinsTheWorker) {
    TestSession t;
    t.UseTheRealComputer();
    t.PlayAgainstTheComputer();
    t.Drag(31, 22);
    ASSERT_EQ(t.state(), Interaction::ComputerThinking);
    const Trace before = TraceOf(t);
    t.session.Shutdown();
    EXPECT_LE(t.platform.RunPosted(), 1);
    ExpectNoTrace(t, before);
    EXPECT_EQ(t.GameLines().size(), 1u);  // the person's move only
}

// A scripted search that publishes its nodes and runs until it is told to stop.
TEST(ClosingTest, AStopReachesASearchThatWouldNeverEnd) {
    std::atomic<bool> searching{false};
    TestSession t;
    t.session.SetComputer([&searching](const SearchRequest&, SearchControl* control) {
        control->nodes.store(kPublishedNodes, std::memory_order_relaxed);
        searching = true;
        while (!control->stop.load()) std::this_thread::yield();
        ComputerChoice choice;
        choice.kind = ComputerChoice::Kind::Stopped;
        return choice;
    });
    t.PlayAgainstTheComputer();
    t.Place(kPlainRows, Side::B);
    t.Drag(44, 43);
    ASSERT_EQ(t.state(), Interaction::ComputerThinking);
    while (!searching) std::this_thread::yield();
    EXPECT_EQ(t.session.ComputerNodes(), kPublishedNodes);
    const Trace before = TraceOf(t);
    t.session.Shutdown();
    EXPECT_EQ(t.platform.RunPosted(), 1);
    ExpectNoTrace(t, before);
}

TEST(ClosingTest, AChoiceHandedOverAfterShutdownIsIgnored) {
    TestSession t;
    t.PlayAgainstTheComputer();
    t.Place(kPlainRows, Side::B);
    t.choices.push_back(MoveChoice(0, 1));
    t.Drag(44, 43);
    ASSERT_EQ(t.state(), Interaction::ComputerThinking);
    t.session.JoinWorker();  // the choice is made and handed over
    const Trace before = TraceOf(t);
    t.session.Shutdown();
    EXPECT_EQ(t.platform.RunPosted(), 1);
    ExpectNoTrace(t, before);
    EXPECT_EQ(t.computerTurns, 1);
}

TEST(ClosingTest, NodesAreCountedOnlyWhileTheComputerComputes) {
    TestSession t;
    t.session.SetComputer([](const SearchRequest&, SearchControl* control) {
        control->nodes.store(kPublishedNodes, std::memory_order_relaxed);
        return MoveChoice(0, 1);
    });
    EXPECT_EQ(t.session.ComputerNodes(), 0u);
    t.PlayAgainstTheComputer();
    t.Place(kPlainRows, Side::B);
    t.Drag(44, 43);
    t.session.JoinWorker();
    EXPECT_EQ(t.session.ComputerNodes(), kPublishedNodes);
    t.platform.RunPosted();
    ASSERT_EQ(t.state(), Interaction::MoveShown);
    EXPECT_EQ(t.session.ComputerNodes(), 0u);
}

}  // namespace
