// The output of morvelan-cli's commands on the computer player, and its refusals.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "tests/support/BoardText.h"
#include "tests/support/TempDir.h"

namespace {

struct CliRun {
    int status;
    std::string out;
};

// Runs the program named by MORVELAN_CLI through the shell with the arguments appended. Standard
// error goes to /dev/null, so `out` holds only what was written to standard output. It is read in
// 4096-byte blocks until fread returns 0.
CliRun RunCli(const std::string& arguments) {
    const std::string command = std::string(MORVELAN_CLI) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    // The status stays -1 when popen fails, so such a run matches no expected exit code.
    CliRun run{-1, ""};
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status. A run ended by a signal maps to -1, so a crash never passes as
    // exit code 0 or 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class CliTest : public ::testing::Test {
  protected:
    // A position file: the side to move, then the points by label.
    std::string Write(const std::string& name, char side, const BoardRows& rows) {
        // The file is the side letter followed by one byte per point, row after row, kColumns to a
        // row. A '.' in the drawing is written as 'V' and every other letter is kept.
        std::string bytes(1, side);
        for (const char* row : rows)
            for (int c = 0; c < kColumns; ++c) bytes += row[c] == '.' ? 'V' : row[c];
        const std::string path = dir.File(name);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    TempDir dir;
};

// The same rows as kThreeStepChain: side a's piece on 40 can take four pieces in one chain.
constexpr BoardRows kChain = {".........", ".....b...", "....b....", "......bb.", "....a...."};

TEST_F(CliTest, CandidatesPerftAndChoose) {
    const std::string initial = Write("initial.mvl", 'b', kInitialRows);
    // Side b moving first from the initial rows has seven candidates, the same count as perft's
    // depth 1.
    EXPECT_EQ(RunCli("candidates " + initial).out,
              "32 22 2,12 22,32\n31 22 4,13 22,31\n30 22 6,14 22,30\n23 22 21 22,23\n"
              "23 22 24 22,23\n23 22 21 22,23\n23 22 24 22,23\n");
    // One line per depth, "depth count": 7, 83 and 2682 positions at depths 1, 2 and 3.
    EXPECT_EQ(RunCli("perft " + initial + " 3").out, "1 7\n2 83\n3 2682\n");

    const std::string chain = Write("chain.mvl", 'a', kChain);
    // --scores adds a line per root child after the node count. The chosen move ends on 23, and it
    // is the child whose score is 32767.
    const CliRun choose = RunCli("choose " + chain + " --scores --level avance");
    EXPECT_EQ(choose.status, 0);
    EXPECT_EQ(choose.out,
              "joueur a: 40->31->32->23:14,34,33,22,\nnodes 5\n0 -32770 40 31 1\n"
              "1 -32770 40 32 3\n2 32767 40 23 4\n");

    const std::string plain =
        Write("plain.mvl", 'a', {"b........", ".........", "....a....", ".........", "........."});
    // Only the first two candidate lines are compared. A plain move prints "-" for both its
    // captured list and its chain.
    EXPECT_EQ(RunCli("candidates " + plain).out.substr(0, 20), "22 23 - -\n22 21 - -\n");

    const std::string walledIn =
        Write("walled.mvl", 'a', {"abb......", "bb.......", ".........", ".........", "........b"});
    // Side a's only piece is boxed in on the corner, so there is no candidate: "none" and no
    // nodes.
    EXPECT_EQ(RunCli("choose " + walledIn).out, "none\nnodes 0\n");

    const std::string full = Write("full.mvl", 'a', kInitialRows);
    // A move reported with 0 nodes, so none were counted for this choice.
    EXPECT_EQ(RunCli("choose " + full).out, "joueur a: 13->22:40,31,\nnodes 0\n");
}

TEST_F(CliTest, BenchPrintsEveryPositionAtBothLevelsTheTotalsAndTheComparison) {
    // The manifest names the position bare, and the "#" comment line and trailing comment do not
    // count: the report says one position.
    Write("chain.mvl", 'a', kChain);
    std::ofstream(dir.File("suite.txt")) << "# a comment\nchain.mvl  # 5 pieces\n";
    const CliRun bench = RunCli("bench " + dir.File("suite.txt"));
    EXPECT_EQ(bench.status, 0);
    EXPECT_NE(bench.out.find("chain.mvl      debutant             5"), std::string::npos)
        << bench.out;
    EXPECT_NE(bench.out.find("chain.mvl      avance               5"), std::string::npos);
    // 10 nodes is the 5 of debutant plus the 5 of avance.
    EXPECT_NE(bench.out.find("positions 1\ntotal nodes 10\n"), std::string::npos);
    EXPECT_NE(bench.out.find("nodes/s "), std::string::npos);
    EXPECT_NE(bench.out.find("\npeak memory "), std::string::npos);

    // A second manifest is a second suite, reported after the first under its name.
    std::ofstream(dir.File("second.txt")) << "chain.mvl\n";
    const CliRun two = RunCli("bench " + dir.File("suite.txt") + " " + dir.File("second.txt"));
    EXPECT_EQ(two.status, 0);
    // The later search starts from this offset, so the totals it finds belong to the second suite
    // and not to the first.
    const std::size_t second = two.out.find("\nsuite second.txt\nposition ");
    ASSERT_NE(second, std::string::npos) << two.out;
    EXPECT_NE(two.out.find("positions 1\ntotal nodes 10\n", second), std::string::npos);

    // Both engines in turn: the same nodes, their times and the ratio.
    const CliRun compare = RunCli("bench --compare " + dir.File("suite.txt"));
    EXPECT_EQ(compare.status, 0);
    EXPECT_NE(compare.out.find("chain.mvl      avance               5"), std::string::npos)
        << compare.out;
    EXPECT_NE(compare.out.find("\nprevious ms "), std::string::npos);
    EXPECT_NE(compare.out.find("\nratio "), std::string::npos);
    // "DIFFERENT" is absent when both engines agree.
    EXPECT_EQ(compare.out.find("DIFFERENT"), std::string::npos);
    EXPECT_NE(compare.out.find("alone (5 nodes): previous "), std::string::npos);
}

TEST_F(CliTest, BadInputIsRefusedWithExitCodeTwo) {
    const std::string sideB = Write("b.mvl", 'b', kInitialRows);
    const std::string chain = Write("chain.mvl", 'a', kChain);
    const std::string bad = dir.File("short.mvl");
    std::ofstream(bad) << "a";
    // Each of these must end with exit code 2: side b to move for choose, a depth of 0, a depth
    // that is not a number, no depth, a one-byte position file, and a missing position or
    // manifest.
    for (const std::string& arguments :
         {"choose " + sideB, "perft " + chain + " 0", "perft " + chain + " x", "perft " + chain,
          "candidates " + bad, "choose " + dir.File("none.mvl"), "bench " + dir.File("none.txt")})
        EXPECT_EQ(RunCli(arguments).status, 2) << arguments;
}

}  // namespace
