// morvelan-cli game FILE, run as a program: the board after the last move, the side to move
// and the result, or the refused line.

#include <gtest/gtest.h>

#include <algorithm>

#include "records/SavedGame.h"
#include "tests/cli/CliRun.h"
#include "tests/records/RecordsTesting.h"
#include "tests/support/BoardText.h"

namespace {

// Builds a "position:" record line from rows and a side. It ends in a newline so it can be joined
// directly to other record lines.
std::string PositionLine(const BoardRows& rows, Side toMove) {
    return "position: " + EncodeSavedGame(MakePosition(rows, toMove)) + "\n";
}

class GameCommandTest : public ::testing::Test {
  protected:
    // Prepends the subcommand name. A path followed by extra words reaches the program as separate
    // arguments.
    CommandResult Cli(const std::string& arguments) { return RunCli("game " + arguments); }

    ScratchFolder folder{"game-command"};
};

TEST_F(GameCommandTest, PrintsTheBoardTheSideAndTheResult) {
    // The only a piece is on 13. b's 31->22 takes it, which gives the win to b in the second case.
    const BoardRows lastPiece = {".........", "....a....", ".........", "....b....", "........."};
    // a's only piece, on 0, has 1, 9 and 10 all held by b, so a cannot move and the third case
    // ends with result none.
    const BoardRows walledIn = {"ab.......", "bb.......", ".........", ".........", "........."};
    // This header is shared by the first and third cases. The third adds a position line after it,
    // so that game starts from the walled-in board.
    const std::string header =
        "morvelan-game 1\ndate: 2019-03-05 14:07:09\nmode: two-players\nlevel: avance\n"
        "layout: 1\nphase: vela\n";
    const struct {
        const char* name;
        std::string text;
        BoardRows board;
        std::string rest;
    } cases[] = {
        {"a record that goes on",
         header + "vela-side: a\nvela-losses: 1\nvela-restriction: 0\nside: b\n"
                  "joueur b: 31->22:4,13,\nmoves: 1\n",
         {"aaaa.aaaa", "aaaa.aaaa", "ababbabab", "bbbb.bbbb", "bbbbbbbbb"},
         "side: a\nresult: on\n"},
        {"an import won by b",
         PositionLine(lastPiece, Side::B) + "joueur b: 31->22:13,\n",
         {".........", ".........", "....b....", ".........", "........."},
         "side: a\nresult: b\n"},
        {"a Vela game without result",
         header + "vela-side: a\nvela-losses: 0\nvela-restriction: 1\nside: a\n" +
             PositionLine(walledIn, Side::A) + "moves: 0\n",
         walledIn, "side: a\nresult: none\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandResult run = Cli(folder.Write("game.mvlg", c.text));
        EXPECT_EQ(run.exitCode, 0);
        // Expected stdout is the board in label order, then the case's side and result lines.
        EXPECT_EQ(run.out, "board: " + LabelOrder(c.board) + "\n" + c.rest);
        EXPECT_EQ(run.err, "");
    }
}

// A game log: its undo lines taken back, from the layout of --variant; a refused log names the
// line of the log.
TEST_F(GameCommandTest, ReadsAGameLog) {
    // The undo line takes back a's 24->32, so a's 21->12 is played on the board left after b's
    // 32->22.
    const std::string log = folder.Write(
        "game.log", LogBytes({"joueur 'a': couleur jaune, joueur 'b': couleur marron",
                              "niveau: Débutant", "joueur b: 32->22:12,2,", "joueur a: 24->32:40,",
                              "coup précédent annulé.", "joueur a: 21->12:39,30,"}));
    const CommandResult run = Cli(log);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(
        run.out,
        "board: " + LabelOrder({"aa.aaaaaa", "aaaaaaaaa", "bab.bbaba", "bbb.b.bbb", "bbb.bbbbb"}) +
            "\nside: b\nresult: on\n");
    // In the other layout, 24 holds a piece of side b.
    const CommandResult other = Cli(log + " --variant 1");
    EXPECT_EQ(other.exitCode, 2);
    EXPECT_EQ(other.err, "line 4: the step 24->32 is not legal\n");
}

TEST_F(GameCommandTest, ARefusedRecordNamesItsLineWithStatusTwo) {
    // b moves twice in a row. The second line is refused because a is to move after b's capture.
    const CommandResult run =
        Cli(folder.Write("bad.mvlg", "joueur b: 31->22:4,13,\njoueur b: 30->22:\n"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "line 2: side a is to move, not side b\n");
    // The remaining inputs are no argument, a missing file, a folder, and a valid record followed
    // by an extra argument.
    for (const std::string& arguments :
         {std::string(), folder.File("missing.mvlg"), folder.Path(),
          folder.Write("x.mvlg", "joueur b: 31->22:4,13,\n") + " extra"}) {
        const CommandResult bad = Cli(arguments);
        EXPECT_EQ(bad.exitCode, 2) << arguments;
        EXPECT_EQ(bad.out, "") << arguments;
        // Exactly one newline means a single-line message, whatever its wording.
        EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << arguments;
    }
}

}  // namespace
