// morvelan-cli game FILE, run as a program: the board after the last move, the side to move
// and the result, or the refused line.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "records/SavedGame.h"
#include "tests/records/RecordsTesting.h"
#include "tests/support/BoardText.h"

namespace {

// Joins the rows top to bottom and writes each empty point as V, as the program's board line does:
// five rows of nine give 45 characters.
std::string LabelOrder(const BoardRows& rows) {
    std::string contents;
    for (const char* row : rows) contents += row;
    std::replace(contents.begin(), contents.end(), '.', 'V');
    return contents;
}

// Ends in its own newline, so move lines can follow it directly in an import.
std::string PositionLine(const BoardRows& rows, Side toMove) {
    return "position: " + EncodeSavedGame(MakePosition(rows, toMove)) + "\n";
}

// The exit code, or -1 when the program did not exit normally, and all it wrote to standard output
// and standard error.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

class GameCommandTest : public ::testing::Test {
  protected:
    // The arguments are pasted into the shell command unquoted, so an empty string passes no file
    // and a trailing word becomes a second argument; every run overwrites the same out and err
    // files.
    CliRun Cli(const std::string& arguments) {
        const std::string out = folder.File("out"), err = folder.File("err");
        const int status = std::system(
            (std::string(MORVELAN_CLI) + " game " + arguments + " >" + out + " 2>" + err).c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
    }

    ScratchFolder folder{"game-command"};
};

TEST_F(GameCommandTest, PrintsTheBoardTheSideAndTheResult) {
    const BoardRows lastPiece = {".........", "....a....", ".........", "....b....", "........."};
    // Side a to move with its one piece walled in by b's; in the Vela game below this ends without
    // a result and the board stays as it was.
    const BoardRows walledIn = {"ab.......", "bb.......", ".........", ".........", "........."};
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
        const CliRun run = Cli(folder.Write("game.mvlg", c.text));
        EXPECT_EQ(run.status, 0);
        // The whole output is three lines: the board, the side to move and the result.
        EXPECT_EQ(run.out, "board: " + LabelOrder(c.board) + "\n" + c.rest);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(GameCommandTest, ARefusedRecordNamesItsLineWithStatusTwo) {
    const CliRun run = Cli(folder.Write("bad.mvlg", "joueur b: 31->22:4,13,\njoueur b: 30->22:\n"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "line 2: side a is to move, not side b\n");
    // No file, a missing file, a folder, and a file with an extra argument: each gives status 2
    // and a single error line, whatever its wording.
    for (const std::string& arguments :
         {std::string(), folder.File("missing.mvlg"), folder.Path(),
          folder.Write("x.mvlg", "joueur b: 31->22:4,13,\n") + " extra"}) {
        const CliRun bad = Cli(arguments);
        EXPECT_EQ(bad.status, 2) << arguments;
        EXPECT_EQ(bad.out, "") << arguments;
        EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << arguments;
    }
}

}  // namespace
