/*
 * Runs the built CLI's movable command on position files written into a temporary folder, and
 * checks either its three printed lines or its refusal. A position file is one byte naming the
 * side to move, then 45 point contents in label order, with 'V' for an empty point. WritePosition
 * writes those bytes and returns the path that each RunCli call names.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"

namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement, and the file
// is complete before its path is handed to the CLI.
std::string WritePosition(const TempDir& dir, const std::string& name, const std::string& bytes) {
    const std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Five rows of nine make the 45 contents; a side byte put in front of them makes a whole position
// file.
const std::string kInitialContents =
    "aaaaaaaaa"
    "aaaaaaaaa"
    "babaVbaba"
    "bbbbbbbbb"
    "bbbbbbbbb";

TEST(CliMovableTest, PrintsTheMovableListAndTheTurnFlags) {
    TempDir dir;
    struct Case {
        std::string bytes;
        std::string options;
        std::string expected;
    };
    // One 'a' and 44 'V's keep the count at 45, the same length as kInitialContents.
    const std::string lone = "a" + std::string(44, 'V');  // a piece of a on label 0
    const std::vector<Case> cases = {
        {"b" + kInitialContents, "", "movable: 32 31 30 23 23\nplainMoves: 0\nsingleCapturer: 0\n"},
        {"a" + kInitialContents, "--level avance",
         "movable: 12 13 14 21 21\nplainMoves: 0\nsingleCapturer: 0\n"},
        {"a" + lone, "", "movable: 0\nplainMoves: 1\nsingleCapturer: 0\n"},
        // The Vela side without a capture has no move.
        {"a" + lone, "--vela-match 1 --vela-restriction 1 --vela-side a",
         "movable:\nplainMoves: 0\nsingleCapturer: 0\n"},
    };
    // Every case rewrites the same p.mvl, so each run reads the position of its own case and not
    // the one before it.
    for (const Case& c : cases) {
        const std::string path = WritePosition(dir, "p.mvl", c.bytes);
        const CommandResult result = RunCli("movable " + path + " " + c.options);
        EXPECT_EQ(result.exitCode, 0) << c.options;
        EXPECT_EQ(result.out, c.expected) << c.options;
    }
}

// Each refusal must exit with 2 and print nothing on standard output, whether the fault is in the
// file, in an option, or a missing or unknown command.
TEST(CliMovableTest, BadFilesAndOptionsExitWithCodeTwo) {
    TempDir dir;
    const std::string good = WritePosition(dir, "good.mvl", "b" + kInitialContents);
    // short.mvl has 44 contents and content.mvl has 45 ending in 'Z'. Both files have the right
    // side byte, so only their length or content is at fault.
    const std::vector<std::string> arguments = {
        "movable " + WritePosition(dir, "short.mvl", "b" + kInitialContents.substr(1)),
        "movable " + WritePosition(dir, "side.mvl", "x" + kInitialContents),
        "movable " + WritePosition(dir, "content.mvl", "b" + kInitialContents.substr(1) + "Z"),
        "movable " + dir.File("missing.mvl"),
        "movable " + dir.path(),
        "movable " + good + " --vela-match 2",
        "movable " + good + " --vela-side c",
        "movable " + good + " --level maitre",
        "movable " + good + " --unknown",
        "movable",
        "nonsense " + good,
        "",
    };
    for (const std::string& args : arguments) {
        const CommandResult result = RunCli(args);
        EXPECT_EQ(result.exitCode, 2) << args;
        EXPECT_EQ(result.out, "") << args;
    }
}

}  // namespace
