// morvelan-cli analyse, run as a program: one line a move with the Expert's evaluations, its
// best move and the mistake mark, at each budget, and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "records/SavedGame.h"
#include "tests/cli/CliRun.h"
#include "tests/records/RecordsTesting.h"

namespace {

class AnalyseCommandTest : public ::testing::Test {
  protected:
    CommandResult Cli(const std::string& arguments) { return RunCli("analyse " + arguments); }

    ScratchFolder folder{"analyse-command"};
};

// Two moves from the initial layout.
const char* const kOpening = "joueur b: 31->22:13,4,\njoueur a: 12->4:20,28,36,\n";

TEST_F(AnalyseCommandTest, MarksTheMoveThatThrowsAWinAway) {
    // Side a wins by 40 -> 39 (taking 38); the capture of two pieces lets side b take the rest.
    const BoardRows kRows = {".........", "...a.....", "...bb....", "...a.b...", "..b.a...."};
    const std::string record = "position: " + EncodeSavedGame(MakePosition(kRows, Side::A)) +
                               "\njoueur a: 12->2:22,32,\njoueur b: 21->12->22->31:40,2,30,\n";
    const CommandResult run = Cli(folder.Write("blunder.mvlg", record));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "1 a 12->2:22,32, +win -loss 40->39:38, mistake\n"
              "2 b 21->12->22->31:40,2,30, +win +win 21->12->22->31:40,2,30,\n");
    EXPECT_EQ(run.err, "");
}

// The game stops where side b has a single legal move, and the one after it is forced too: the
// last move is judged by where they lead, a win, not by a position left unjudged.
TEST_F(AnalyseCommandTest, AGameEndingOnAForcedPositionIsJudgedWhereItLeads) {
    const BoardRows kRows = {".........", "..b.....a", ".......a.", "ba......b", "...a....."};
    const std::string record = "position: " + EncodeSavedGame(MakePosition(kRows, Side::A)) +
                               "\njoueur a: 28->29->20:11,27,\n";
    const CommandResult run = Cli(folder.Write("forced.mvlg", record));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "1 a 28->29->20:11,27, +win +win 28->29->20:11,27,\n");
}

// A game log is reviewed as the game it logged: the move its undo line took back is not.
TEST_F(AnalyseCommandTest, ReviewsTheGameALogHolds) {
    const std::string log = folder.Write(
        "game.log", LogBytes({"joueur 'a': couleur jaune, joueur 'b': couleur marron",
                              "niveau: Débutant", "joueur b: 32->22:12,2,", "joueur a: 24->32:40,",
                              "coup précédent annulé.", "joueur a: 21->12:39,30,"}));
    const CommandResult run = Cli(log + " --nodes 2000");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("1 b 32->22:12,2, ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\n2 a 21->12:39,30, "), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
}

TEST_F(AnalyseCommandTest, EveryBudgetGivesALineAMove) {
    const std::regex line(
        R"(\d+ [ab] [0-9>:,-]+ ([+-]\d+\.\d|\+win|-loss) ([+-]\d+\.\d|\+win|-loss) )"
        R"([0-9>:,-]+( mistake)?)");
    const std::string file = folder.Write("opening.mvlg", kOpening);
    for (const char* budget : {"", " --nodes 5000", " --depth 3", " --time 20"}) {
        SCOPED_TRACE(budget);
        const CommandResult run = Cli(file + budget);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        std::istringstream lines(run.out);
        int count = 0;
        for (std::string text; std::getline(lines, text); ++count)
            EXPECT_TRUE(std::regex_match(text, line)) << text;
        EXPECT_EQ(count, 2);
        EXPECT_EQ(run.out.compare(0, 4, "1 b "), 0);
    }
}

TEST_F(AnalyseCommandTest, RefusesABadRecordAndTwoBudgetsWithStatusTwo) {
    const CommandResult run =
        Cli(folder.Write("bad.mvlg", "joueur b: 31->22:4,13,\njoueur b: 30->22:\n"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "line 2: side a is to move, not side b\n");
    const std::string file = folder.Write("opening.mvlg", kOpening);
    for (const std::string& arguments :
         {std::string(), folder.File("missing.mvlg"), file + " --nodes 10 --depth 2",
          file + " --time 10 --depth 2", file + " --nodes x", file + " extra"}) {
        const CommandResult bad = Cli(arguments);
        EXPECT_EQ(bad.exitCode, 2) << arguments;
        EXPECT_EQ(bad.out, "") << arguments;
        EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << arguments;
    }
}

}  // namespace
