/*
 * Tests the replay subcommand, which takes a log file and a line index and prints the board at
 * that line, a state letter and the move the line shows. The fixture writes one shared five-line
 * log: two header lines, b's chained capture, a's plain step and an undo line. Each case runs the
 * program with the log path and an index, with or without --variant. Each case compares stdout
 * against a "board:" line built with LabelOrder, followed by the "state:" and "shown:" lines.
 * Other tests cover an unreadable move line, a log that starts from a position line, and bad
 * arguments, which must give status 2 and one line on stderr.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/cli/CliRun.h"
#include "tests/records/RecordsTesting.h"
#include "tests/support/BoardText.h"

namespace {

class ReplayCommandTest : public ::testing::Test {
  protected:
    // Prepends the subcommand name, so a case passes the log path and its other arguments as one
    // space-separated string.
    CommandResult Cli(const std::string& arguments) { return RunCli("replay " + arguments); }

    ScratchFolder folder{"replay-command"};
    // Declared after folder, so folder is built first and can write the file during construction.
    // Index 5 is one past the last line and is still accepted; 6 is refused in
    // BadArgumentsGiveOneLineAndStatusTwo.
    std::string log = folder.Write(
        "game.log",
        LogBytes({"joueur 'a': couleur jaune, joueur 'b': couleur marron", "niveau: Débutant",
                  "joueur b: 31->22->22->13:4,13,", "joueur a: 3->4:", "coup précédent annulé."}));
};

// The shown fields read origin, destination, captured points and path, with "-" where nothing is
// drawn. Index 2 is b's chain line, shown as 31 13 4,13 31,22,22,13. Index 3 is a's 3->4 step,
// drawn on the board left after that chain. Index 4, the undo line, gives the initial rows again
// with state S and nothing shown.
TEST_F(ReplayCommandTest, PrintsBoardStateAndShownMove) {
    const struct {
        std::string arguments;
        BoardRows board;
        std::string rest;
    } cases[] = {
        {"0", kInitialRows, "state: S\nshown: - - - -\n"},
        {"2 --variant 1",
         {"aaaaaaaaa", "aaaaaaaaa", "ababVabab", "bbbbbbbbb", "bbbbbbbbb"},
         "state: O\nshown: 31 13 4,13 31,22,22,13\n"},
        {"3",
         {"aaaa.aaaa", "aaaabaaaa", "baba.baba", "bbbb.bbbb", "bbbbbbbbb"},
         "state: O\nshown: 3 4 - 3,4\n"},
        {"4", kInitialRows, "state: S\nshown: - - - -\n"},
    };
    for (const auto& c : cases) {
        // The arguments are appended after the path, so "2 --variant 1" becomes the index followed
        // by the option.
        const CommandResult run = Cli(log + " " + c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments;
        EXPECT_EQ(run.out, "board: " + LabelOrder(c.board) + "\n" + c.rest) << c.arguments;
        EXPECT_EQ(run.err, "") << c.arguments;
    }
}

// A move line that cannot be read prints what a header line prints, on the position before it.
TEST_F(ReplayCommandTest, AnUnreadableMoveLineShowsNothing) {
    // Index 2 here is the third line, 99->100, so the board is the one after b's 31->22, which
    // took 4 and 13.
    const std::string damaged = folder.Write(
        "damaged.log", LogBytes({"joueur 'a': couleur jaune, joueur 'b': couleur marron",
                                 "joueur b: 31->22:4,13,", "joueur b: 99->100:5,"}));
    const CommandResult run = Cli(damaged + " 2");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(
        run.out,
        "board: " + LabelOrder({"aaaa.aaaa", "aaaa.aaaa", "bababbaba", "bbbb.bbbb", "bbbbbbbbb"}) +
            "\nstate: S\nshown: - - - -\n");
    EXPECT_EQ(run.err, "");
}

// A log of a game begun from a loaded position replays from its position line.
TEST_F(ReplayCommandTest, APositionLineIsTheStart) {
    const BoardRows loaded = {"a........", ".........", "....b....", ".........", "........b"};
    // The saved text is the side letter b followed by the board in label order: a on 0, b on 22
    // and b on 44.
    const std::string saved = "b" + LabelOrder(loaded);
    const std::string fromLoad = folder.Write(
        "loaded.log",
        LogBytes({"joueur 'a': couleur jaune, joueur 'b': couleur marron", "niveau: Débutant",
                  "position: " + saved, "joueur b: 22->31:", "joueur a: 0->1:"}));
    // Index 4 is a's 0->1 line, drawn on the board after b's 22->31, so b stands on 31.
    const CommandResult run = Cli(fromLoad + " 4");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(
        run.out,
        "board: " + LabelOrder({"a........", ".........", ".........", "....b....", "........b"}) +
            "\nstate: O\nshown: 0 1 - 0,1\n");
    // One past its last line: the position the log ends on, nothing drawn.
    const CommandResult end = Cli(fromLoad + " 5");
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(
        end.out,
        "board: " + LabelOrder({".a.......", ".........", ".........", "....b....", "........b"}) +
            "\nstate: O\nshown: - - - -\n");
}

TEST_F(ReplayCommandTest, BadArgumentsGiveOneLineAndStatusTwo) {
    // The refused arguments are: no argument, a log without an index, a non-number, a negative
    // index, 6 on the five-line log, variant 2, a missing file and a folder.
    for (const std::string& arguments : std::vector<std::string>{
             "", log, log + " x", log + " -1", log + " 6", log + " 1 --variant 2",
             folder.File("missing.log") + " 0", folder.Path() + " 0"}) {
        const CommandResult run = Cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        // Counting newlines checks that the message is a single line without tying the test to its
        // wording.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << arguments;
    }
}

}  // namespace
