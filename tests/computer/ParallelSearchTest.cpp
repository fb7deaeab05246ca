// The fixed levels searched by several threads: the same move, the same root scores and the
// same node count as one thread, on every position of the bench suites at both levels with its
// Vela options; a stop raised while every thread searches ends them all.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/computer/ComputerTesting.h"

namespace {

// The requests of a bench manifest (bench/suite.txt, bench/stress.txt): one position a line
// with its Vela options, '#' starting a comment.
std::vector<std::pair<std::string, SearchRequest>> ManifestRequests(const std::string& manifest) {
    std::ifstream in(std::string(MORVELAN_SOURCE_DIR) + "/bench/" + manifest);
    EXPECT_TRUE(in) << manifest;
    std::vector<std::pair<std::string, SearchRequest>> requests;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string file;
        if (!(words >> file)) continue;
        SearchRequest request;
        request.position = BenchPosition(file);
        std::string option;
        std::string value;
        while (words >> option >> value) {
            if (option == "--vela-match") request.velaMatch = value == "1";
            if (option == "--vela-restriction") request.handicap.restriction = value == "1";
            if (option == "--vela-side" && value != "V")
                request.handicap.velaSide = SideFromLetter(value[0]).value_or(Side::B);
        }
        requests.emplace_back(file, request);
    }
    return requests;
}

void ExpectSameChoice(const ComputerChoice& expected, const ComputerChoice& actual) {
    ASSERT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(MoveLine(actual.move), MoveLine(expected.move));
    EXPECT_EQ(actual.nodes, expected.nodes);
    ASSERT_EQ(actual.rootScores.size(), expected.rootScores.size());
    for (std::size_t i = 0; i < actual.rootScores.size(); ++i)
        EXPECT_EQ(actual.rootScores[i].score, expected.rootScores[i].score) << i;
}

// The heavy trees take seconds under a sanitizer: those stages check a share of them, and
// ThreadSanitizer the small positions of the reference test.
TEST(ParallelSearchTest, SameMovesScoresAndNodesAsOneThreadOnTheBenchSuites) {
    int index = 0;
    for (const char* manifest : {"suite.txt", "stress.txt"}) {
        for (const auto& [file, base] : ManifestRequests(manifest)) {
            if (index++ % kSanitizedShare != 0) continue;
            for (Level level : {Level::Beginner, Level::Advanced}) {
                SCOPED_TRACE(file + (level == Level::Beginner ? " debutant" : " avance"));
                SearchRequest request = base;
                request.level = level;
                const ComputerChoice sequential = ChooseComputerMove(request);
                request.threads = 2 + index % 2;
                SCOPED_TRACE(std::to_string(request.threads) + " threads");
                ExpectSameChoice(sequential, ChooseComputerMove(request));
            }
        }
    }
    EXPECT_GT(index, 50);
}

// Side a to move with 7 pieces: a search of several million nodes at "Avancé".
constexpr BoardRows kLongSearch = {"...a...b.", ".........", "...a....b", ".a.......", "a....a..."};

TEST(ParallelSearchTest, StopEndsEveryThreadAndTheCountGrowsMeanwhile) {
    SearchControl control;
    ComputerChoice choice;
    std::atomic<bool> done{false};
    std::thread caller([&] {
        SearchRequest request = Request(kLongSearch, Side::A, Level::Advanced);
        request.threads = 3;
        choice = ChooseComputerMove(request, &control);
        done = true;
    });
    std::uint64_t nodes = 0;
    while ((nodes = control.nodes.load(std::memory_order_relaxed)) < 100000 && !done)
        std::this_thread::yield();
    control.stop = true;
    caller.join();
    EXPECT_EQ(choice.kind, ComputerChoice::Kind::Stopped);
    // The count was published while every thread searched (it covers their speculative work
    // too, so a stopped search's own count, which keeps only what the sequential order would
    // have made, may be smaller).
    EXPECT_GE(nodes, 100000u);
    EXPECT_GT(control.candidatesTotal.load(), 0);
    EXPECT_LT(control.candidatesDone.load(), control.candidatesTotal.load());

    // The same control serves again once lowered, and ends with the search's own count and
    // every root candidate done.
    for (int threads : {1, 2}) {
        control.stop = false;
        SearchRequest request = Request(kLongSearch, Side::A);
        request.threads = threads;
        const ComputerChoice again = ChooseComputerMove(request, &control);
        EXPECT_EQ(again.kind, ComputerChoice::Kind::Move);
        EXPECT_EQ(control.nodes.load(), again.nodes);
        EXPECT_EQ(control.candidatesTotal.load(), int(again.rootScores.size()));
        EXPECT_EQ(control.candidatesDone.load(), control.candidatesTotal.load());
    }
}

}  // namespace
