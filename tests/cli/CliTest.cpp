// The output of morvelan-cli's commands on the computer player, and its refusals.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/cli/CliRun.h"
#include "tests/support/BoardText.h"
#include "tests/support/TempDir.h"

namespace {

// Write turns board rows into a position file: the side byte, then kColumns characters of each row
// in order, with '.' written as 'V', saved in binary under the fixture's TempDir.
class CliTest : public ::testing::Test {
  protected:
    // A position file: the side to move, then the points by label.
    std::string Write(const std::string& name, char side, const BoardRows& rows) {
        std::string bytes(1, side);
        for (const char* row : rows)
            for (int c = 0; c < kColumns; ++c) bytes += row[c] == '.' ? 'V' : row[c];
        const std::string path = dir.File(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    TempDir dir;
};

// Side a has one piece on the bottom row and side b has four; the choose tests below expect a to
// take all four in a single move.
constexpr BoardRows kChain = {".........", ".....b...", "....b....", "......bb.", "....a...."};

TEST_F(CliTest, CandidatesPerftAndChoose) {
    const std::string initial = Write("initial.mvl", 'b', kInitialRows);
    EXPECT_EQ(RunCli("candidates " + initial).out,
              "32 22 2,12 22,32\n31 22 4,13 22,31\n30 22 6,14 22,30\n23 22 21 22,23\n"
              "23 22 24 22,23\n23 22 21 22,23\n23 22 24 22,23\n");
    // Perft prints the count of positions reached at each depth from 1 up to the one asked: here
    // 7, 83 and 2682 for side b on the initial board.
    EXPECT_EQ(RunCli("perft " + initial + " 3").out, "1 7\n2 83\n3 2682\n");

    const std::string chain = Write("chain.mvl", 'a', kChain);
    // With --scores, choose prints the chosen move, the node count, and then one line for each
    // candidate. The chosen path ending at 23 is the one whose line carries the largest score,
    // 32767.
    const CommandResult choose = RunCli("choose " + chain + " --scores --level avance");
    EXPECT_EQ(choose.exitCode, 0);
    EXPECT_EQ(choose.out,
              "joueur a: 40->31->32->23:14,34,33,22,\nnodes 5\n0 -32770 40 31 1\n"
              "1 -32770 40 32 3\n2 32767 40 23 4\n");
    // Two threads must give the very same output as one, node count included.
    EXPECT_EQ(RunCli("choose " + chain + " --scores --level avance --threads 2").out, choose.out);

    const std::string plain =
        Write("plain.mvl", 'a', {"b........", ".........", "....a....", ".........", "........."});
    // Each line here is ten characters, so the first 20 cover exactly two candidates. The '-'
    // fields belong to a plain move that takes nothing.
    EXPECT_EQ(RunCli("candidates " + plain).out.substr(0, 20), "22 23 - -\n22 21 - -\n");

    const std::string walledIn =
        Write("walled.mvl", 'a', {"abb......", "bb.......", ".........", ".........", "........b"});
    // A side with no legal move prints "none" and searches no node.
    EXPECT_EQ(RunCli("choose " + walledIn).out, "none\nnodes 0\n");

    const std::string full = Write("full.mvl", 'a', kInitialRows);
    // On the initial board with side a to move, the move is printed with a node count of 0.
    EXPECT_EQ(RunCli("choose " + full).out, "joueur a: 13->22:40,31,\nnodes 0\n");
}

TEST_F(CliTest, BenchPrintsEveryPositionAtBothLevelsTheTotalsAndTheComparison) {
    Write("chain.mvl", 'a', kChain);
    // The manifest keeps only the position name; the whole comment line and the comment after the
    // name are both skipped, so the suite holds one position.
    std::ofstream(dir.File("suite.txt")) << "# a comment\nchain.mvl  # 5 pieces\n";
    const CommandResult bench = RunCli("bench " + dir.File("suite.txt"));
    EXPECT_EQ(bench.exitCode, 0);
    EXPECT_NE(bench.out.find("chain.mvl      debutant             5"), std::string::npos)
        << bench.out;
    EXPECT_NE(bench.out.find("chain.mvl      avance               5"), std::string::npos);
    // The total of 10 is the 5 nodes at debutant plus the 5 at avance.
    EXPECT_NE(bench.out.find("positions 1\ntotal nodes 10\n"), std::string::npos);
    EXPECT_NE(bench.out.find("nodes/s "), std::string::npos);
    EXPECT_NE(bench.out.find("\npeak memory "), std::string::npos);

    // A second manifest is a second suite, reported after the first under its name.
    std::ofstream(dir.File("second.txt")) << "chain.mvl\n";
    const CommandResult two =
        RunCli("bench " + dir.File("suite.txt") + " " + dir.File("second.txt"));
    EXPECT_EQ(two.exitCode, 0);
    // The search for the totals starts at the second suite's heading, so the totals it finds are
    // the second suite's own and not the first's.
    const std::size_t second = two.out.find("\nsuite second.txt\nposition ");
    ASSERT_NE(second, std::string::npos) << two.out;
    EXPECT_NE(two.out.find("positions 1\ntotal nodes 10\n", second), std::string::npos);

    // Both engines in turn: the same nodes, their times and the ratio.
    const CommandResult compare = RunCli("bench --compare " + dir.File("suite.txt"));
    EXPECT_EQ(compare.exitCode, 0);
    EXPECT_NE(compare.out.find("chain.mvl      avance               5"), std::string::npos)
        << compare.out;
    EXPECT_NE(compare.out.find("\nprevious ms "), std::string::npos);
    EXPECT_NE(compare.out.find("\nratio "), std::string::npos);
    // "DIFFERENT" would appear only if the two engines disagreed, so its absence means they
    // reached the same results.
    EXPECT_EQ(compare.out.find("DIFFERENT"), std::string::npos);
    EXPECT_NE(compare.out.find("alone (5 nodes): previous "), std::string::npos);

    // The current engine on one thread and on two, and their ratio, whatever --threads says.
    const CommandResult threads = RunCli("bench --compare --threads 3 " + dir.File("suite.txt"));
    EXPECT_EQ(threads.exitCode, 0);
    EXPECT_NE(threads.out.find(" 1 thread  2 threads speed-up\n"), std::string::npos)
        << threads.out;
    EXPECT_NE(threads.out.find("\n1 thread ms "), std::string::npos);
    EXPECT_NE(threads.out.find(", speed-up "), std::string::npos);
    EXPECT_EQ(threads.out.find("DIFFERENT"), std::string::npos);
}

TEST_F(CliTest, ExpertChoosesForEitherSideAndBenchesItsDepth) {
    // Side a takes every piece of side b at once: a won game at the first iteration.
    const std::string chain = Write("chain.mvl", 'a', kChain);
    // Depth 3 is asked for, but "depth 1" is reported because the first iteration already finds
    // the win.
    EXPECT_EQ(RunCli("choose " + chain + " --level expert --depth 3").out,
              "joueur a: 40->31->32->23:14,34,33,22,\nnodes 5\ndepth 1\n");
    // Side b has a single move: played without a search.
    EXPECT_EQ(RunCli("choose " + Write("b.mvl", 'b', kChain) + " --level expert").out,
              "joueur b: 22->31:40,\nnodes 0\ndepth 0\n");

    std::ofstream(dir.File("suite.txt")) << "chain.mvl\n";
    const CommandResult bench = RunCli("bench --level expert --depth 2 " + dir.File("suite.txt"));
    EXPECT_EQ(bench.exitCode, 0);
    // The find must return 0, so the column header has to be the very first line of the output.
    EXPECT_EQ(bench.out.find("position         depth        nodes         ms      nodes/s\n"
                             "chain.mvl            1            5 "),
              0u)
        << bench.out;
    // With one position searched, the least, mean and most depths all come out as 1.
    EXPECT_NE(bench.out.find("\npositions 1, searched 1\ndepth least 1, mean 1.0, most 1\n"
                             "total nodes 5\n"),
              std::string::npos);
    EXPECT_NE(bench.out.find("\nnodes/s "), std::string::npos);
}

// A match's output without each player's times.
std::string WithoutTimes(const std::string& out) {
    std::string kept;
    std::size_t begin = 0;
    for (std::size_t end; (end = out.find('\n', begin)) != std::string::npos; begin = end + 1)
        if (out.find(" ms a move", begin) > end) kept += out.substr(begin, end + 1 - begin);
    return kept;
}

TEST_F(CliTest, MatchPlaysEachOpeningWithBothColoursAndReportsTheScore) {
    const std::string arguments =
        "match --a expert --b expert --games 4 --openings 2 --depth 2 --seed 3 --cap 30";
    const CommandResult run = RunCli(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string head =
        "a: expert depth 2\nb: expert depth 2\ngames 4 from 2 openings (seed 3), a draw after "
        "30 plies\nwins ";
    ASSERT_EQ(run.out.compare(0, head.size(), head), 0) << run.out;
    int wins = -1, draws = -1, losses = -1;
    // Stepping back 5 characters puts the scan on the "wins " that ends head, so the format can
    // match from its first word.
    ASSERT_EQ(std::sscanf(run.out.c_str() + head.size() - 5, "wins %d, draws %d, losses %d", &wins,
                          &draws, &losses),
              3);
    EXPECT_EQ(wins + draws + losses, 4);
    char score[64];
    // A draw counts half a point and each of the 4 games is worth 25%. For example, 2 wins and 1
    // draw give "score 2.5/4 = 62.5%".
    std::snprintf(score, sizeof score, "\nscore %.1f/4 = %.1f%%\nelo ", wins + 0.5 * draws,
                  25.0 * (wins + 0.5 * draws));
    EXPECT_NE(run.out.find(score), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" ms a move (most "), std::string::npos);
    // At a fixed depth the games replay exactly.
    EXPECT_EQ(WithoutTimes(RunCli(arguments).out), WithoutTimes(run.out));
    EXPECT_NE(WithoutTimes(run.out), run.out);

    // A fixed level plays side b on the position with its colours swapped (in the second game).
    const CommandResult fixed =
        RunCli("match --a debutant --b expert --games 2 --openings 1 --depth 1 --cap 4");
    EXPECT_EQ(fixed.exitCode, 0);
    EXPECT_NE(fixed.out.find("a: debutant\nb: expert depth 1\n"), std::string::npos);
    EXPECT_NE(fixed.out.find("\nwins "), std::string::npos);
}

TEST_F(CliTest, EndgameTablesAreBuiltAndAskedAndAMatchUsesThem) {
    const std::string tables = dir.File("endgame.mvt");
    const CommandResult build = RunCli("endgame-build --pieces 3 --threads 2 --out " + tables);
    ASSERT_EQ(build.exitCode, 0) << build.out;
    // The table file is 87152 bytes for 87120 positions, 32 bytes more than the position count.
    EXPECT_NE(build.out.find("\npieces 3 positions 87120 wins "), std::string::npos) << build.out;
    EXPECT_NE(build.out.find("\nfile " + tables + " bytes 87152 ms "), std::string::npos);

    struct Case {
        const char* name;
        char side;
        BoardRows rows;
        const char* out;
    };
    const Case kCases[] = {
        {"an approach takes the last piece",
         'a',
         {"a.b......", ".........", ".........", ".........", "........."},
         "value win\nplies 1\n"},
        {"the side to move has no piece",
         'b',
         {"a........", ".........", ".........", ".........", "........."},
         "value loss\nplies 0\n"},
        {"two lone pieces in opposite corners",
         'a',
         {"a........", ".........", ".........", ".........", "........b"},
         "value draw\nplies 0\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const CommandResult run =
            RunCli("endgame " + Write("p.mvl", c.side, c.rows) + " --tables " + tables);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, c.out);
    }
    // These runs must all be refused: four pieces against tables built for three, a Vela option, a
    // missing file, a table file cut to its first 100 bytes, a build of six pieces, and a match
    // given the damaged tables.
    const std::string four =
        Write("four.mvl", 'a', {"ab.......", "ab.......", ".........", ".........", "........."});
    const std::string three =
        Write("three.mvl", 'a', {"a........", "ab.......", ".........", ".........", "........."});
    std::ofstream(dir.File("damaged.mvt"), std::ios::binary) << ReadBytes(tables).substr(0, 100);
    for (const std::string& arguments : std::vector<std::string>{
             "endgame " + four + " --tables " + tables,
             "endgame " + three + " --tables " + tables + " --vela-match 1",
             "endgame " + three + " --tables " + dir.File("none.mvt"),
             "endgame " + three + " --tables " + dir.File("damaged.mvt"),
             "endgame-build --pieces 6 --out " + dir.File("six.mvt"),
             "match --a expert --b avance --tables " + dir.File("damaged.mvt")}) {
        const CommandResult run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
    }

    // Only side a reads the tables, because --tables-b none leaves b without them. The cap of 6
    // plies makes games end at the cap, so the tally line is printed.
    const CommandResult match = RunCli(
        "match --a expert --b expert --games 2 --openings 1 --nodes 2000 "
        "--cap 6 --tables " +
        tables + " --tables-b none --threads-a 2 --no-history --cold");
    ASSERT_EQ(match.exitCode, 0) << match.out;
    EXPECT_NE(match.out.find("a: expert 2000 nodes, 2 threads, endgame tables\n"
                             "b: expert 2000 nodes\n"),
              std::string::npos)
        << match.out;
    // In both games all four tally counts are zero except "beyond", which counts 2.
    EXPECT_NE(match.out.find("\ndraws at the cap by the tables: won for a 0, drawn 0, won for b "
                             "0, beyond 2\n"),
              std::string::npos)
        << match.out;
}

// Each argument line must exit with 2: bad perft depths, a short or missing file, an unknown
// level, expert with --time 0, incomplete match sides, --games 0, weight lists of two or eight
// values, and bench --compare at expert level.
TEST_F(CliTest, BadInputIsRefusedWithExitCodeTwo) {
    const std::string sideB = Write("b.mvl", 'b', kInitialRows);
    const std::string chain = Write("chain.mvl", 'a', kChain);
    const std::string bad = dir.File("short.mvl");
    std::ofstream(bad) << "a";
    for (const std::string& arguments : std::vector<std::string>{
             "choose " + sideB, "perft " + chain + " 0", "perft " + chain + " x", "perft " + chain,
             "candidates " + bad, "choose " + dir.File("none.mvl"), "bench " + dir.File("none.txt"),
             "choose " + chain + " --level maitre", "choose " + chain + " --level expert --time 0",
             "match --a expert", "match --a avance:100 --b expert", "match --a expert --b x",
             "match --a expert --b avance --games 0",
             "match --a expert:1 --b avance --weights-a 1,2",
             "match --a avance --b expert --weights-a 1,2,3,4,5,6,7,8",
             "bench --level expert --compare"})
        EXPECT_EQ(RunCli(arguments).exitCode, 2) << arguments;
}

}  // namespace
