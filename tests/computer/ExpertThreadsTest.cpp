// The Expert on several threads (helpers sharing its transposition table), and a table kept
// from one search to the next. Run under ThreadSanitizer too (tools/dev.sh).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "computer/ExpertTable.h"
#include "tests/computer/ExpertTesting.h"

namespace {

SearchRequest BenchRequest(const char* name) {
    SearchRequest request;
    request.position = BenchPosition(name);
    request.level = Level::Expert;
    return request;
}

TEST(ExpertThreadsTest, ThreadsReachTheDepthWithALegalMove) {
    for (const char* name : {"positions/05.mvl", "positions/17.mvl", "stress/10.mvl"}) {
        SCOPED_TRACE(name);
        SearchRequest request = BenchRequest(name);
        request.maxDepth = 5;
        const ComputerChoice alone = ChooseComputerMove(request);
        for (const int threads : {2, 3}) {
            request.threads = threads;
            const ComputerChoice together = ChooseComputerMove(request);
            ASSERT_EQ(together.kind, ComputerChoice::Kind::Move);
            EXPECT_TRUE(ReplaysStepByStep(request, together.move));
            EXPECT_EQ(together.depthReached, 5);
            // The helpers' nodes are counted with the main thread's.
            EXPECT_GT(together.nodes, 0u);
            EXPECT_EQ(alone.rootScores.size(), together.rootScores.size());
        }
    }
}

TEST(ExpertThreadsTest, TheStopFlagAndTheBudgetEndEveryThread) {
    constexpr auto kLate = std::chrono::seconds(5);
    SearchRequest request = BenchRequest("stress/17.mvl");
    request.threads = 2;
    request.timeBudgetMs = 100;
    auto start = std::chrono::steady_clock::now();
    ComputerChoice choice = ChooseComputerMove(request);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kLate);
    ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
    EXPECT_TRUE(ReplaysStepByStep(request, choice.move));

    request.timeBudgetMs = 60000;
    SearchControl control;
    start = std::chrono::steady_clock::now();
    std::thread raiser([&control] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        control.stop = true;
    });
    choice = ChooseComputerMove(request, &control);
    raiser.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kLate);
    EXPECT_GT(control.nodes.load(), 0u);
    EXPECT_NE(choice.kind, ComputerChoice::Kind::NoMove);
}

// A win found by any thread settles the search on every thread at once, and its score, from
// whichever thread found it, is the answer's.
TEST(ExpertThreadsTest, AForcedWinEndsATimedSearchOnEveryThread) {
    constexpr auto kLate = std::chrono::seconds(5);
    for (const BoardRows& rows : kForcedWins) {
        SCOPED_TRACE(Rows(rows));
        SearchRequest request = Request(rows, Side::A, Level::Expert);
        ASSERT_TRUE(ForcesWin(request, 3));
        request.timeBudgetMs = 60000;
        for (const int threads : {2, 3}) {
            request.threads = threads;
            const auto start = std::chrono::steady_clock::now();
            const ComputerChoice choice = ChooseComputerMove(request);
            EXPECT_LT(std::chrono::steady_clock::now() - start, kLate);
            ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
            ASSERT_EQ(choice.rootScores.size(), 1u);
            EXPECT_GE(choice.rootScores[0].score, computer_detail::kExpertWonBound);
            EXPECT_FALSE(ForcesWin(After(request, choice.move), 3));
        }
    }
}

// A kept table gives the next search of the same position the work of the one before: fewer
// nodes to the same depth. Without it every search starts afresh (DeterministicAtAFixedDepth).
TEST(ExpertThreadsTest, AKeptTableCarriesWorkToTheNextSearch) {
    for (const char* name : {"positions/17.mvl", "stress/10.mvl"}) {
        SCOPED_TRACE(name);
        SearchRequest request = BenchRequest(name);
        request.maxDepth = 6;
        request.memory = std::make_shared<computer_detail::ExpertMemory>();
        const ComputerChoice first = ChooseComputerMove(request);
        const ComputerChoice second = ChooseComputerMove(request);
        ASSERT_EQ(second.kind, ComputerChoice::Kind::Move);
        EXPECT_TRUE(ReplaysStepByStep(request, second.move));
        EXPECT_LT(second.nodes, first.nodes / 2);
    }
}

}  // namespace
