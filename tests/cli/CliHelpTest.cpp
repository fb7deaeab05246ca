// morvelan-cli's help: where it goes, what it lists, and the ranges of the number options,
// which the parsers keep.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"

namespace {

const std::vector<std::string> kCommands = {"movable", "candidates", "perft",        "choose",
                                            "bench",   "replay",     "game",         "analyse",
                                            "match",   "endgame",    "endgame-build"};

// The help's entry of a command or an option (its heading as the help writes it): the lines
// under it, up to the next heading.
std::string EntryOf(const std::string& help, const std::string& heading) {
    const std::string start = "\n  " + heading + "\n";
    const std::size_t at = help.find(start);
    if (at == std::string::npos) return "";
    std::size_t end = at + start.size();
    while (end < help.size() && help.compare(end, 3, "   ") == 0) end = help.find('\n', end) + 1;
    return help.substr(at + start.size(), end - at - start.size());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CliHelpTest, HelpListsEveryCommandAndDescribesEveryOptionItNames) {
    const CommandResult help = RunCli("--help");
    ASSERT_EQ(help.exitCode, 0);
    for (const char* asked : {"-h", "help"}) {
        const CommandResult same = RunCli(asked);
        EXPECT_EQ(same.exitCode, 0) << asked;
        EXPECT_EQ(same.out, help.out) << asked;
    }
    for (const std::string& command : kCommands)
        EXPECT_NE(help.out.find("\n  " + command + " "), std::string::npos) << command;

    // Every option a command names has an entry among the options, and the lines fit a
    // terminal of 80 columns.
    const std::size_t optionsAt = help.out.find("\nOptions:\n");
    ASSERT_NE(optionsAt, std::string::npos);
    std::set<std::string> described;
    for (const std::string& line : Lines(help.out.substr(optionsAt))) {
        if (line.compare(0, 4, "  --") != 0) continue;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            if (word.compare(0, 2, "--") == 0) described.insert(word.substr(0, word.find(',')));
    }
    std::set<std::string> named;
    bool inOptions = false;
    for (const std::string& line : Lines(help.out.substr(0, optionsAt))) {
        EXPECT_LE(line.size(), 79u) << line;
        const bool continued = inOptions && line.compare(0, 15, std::string(15, ' ')) == 0;
        inOptions = line.find("      options:") == 0 || continued;
        if (!inOptions) continue;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            if (word.compare(0, 2, "--") == 0) named.insert(word);
    }
    EXPECT_GE(named.size(), 20u);
    for (const std::string& option : named) EXPECT_EQ(described.count(option), 1u) << option;
}

TEST(CliHelpTest, WithoutACommandTheHelpGoesToStderrWithExitCodeTwo) {
    const CommandResult bare = RunCli("");
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, RunCli("--help").out);
    // A wrong command is one line, as before.
    EXPECT_EQ(RunCli("nonsense").err, "morvelan-cli: unknown command: nonsense\n");
}

// Each number (an option's, perft's depth) states its range in the help, and the commands take both
// ends of it and refuse a number beyond either. "%" stands for the number tried.
TEST(CliHelpTest, NumberOptionsTakeTheRangeTheHelpStates) {
    TempDir dir;
    const std::string lone = dir.File("lone.mvl");
    std::ofstream(lone, std::ios::binary) << "a" + std::string(44, 'V') + "a";
    const std::string match = "match --a debutant --b debutant --games 1 --cap 1 ";
    struct Case {
        std::string heading;  // the option's heading in the help
        std::string arguments;
        std::string low, high, belowLow, aboveHigh;
        bool runsTheEnds;  // false: only the refusals are tried (the ends run long, or are
                           // tried in another case)
    };
    const std::vector<Case> cases = {
        {"perft FILE DEPTH", "perft " + lone + " %", "1", "12", "0", "13", true},
        {"--time MS", "movable " + lone + " --time %", "1", "1000000", "0", "1000001", true},
        {"--depth D", "movable " + lone + " --depth %", "0", "1000000", "-1", "1000001", true},
        {"--nodes N", "movable " + lone + " --nodes %", "0", "1000000000000", "-1", "1000000000001",
         true},
        {"--threads T", "movable " + lone + " --threads %", "1", "64", "0", "65", true},
        {"--threads-a T, --threads-b T", match + "--threads-a %", "1", "64", "0", "65", false},
        {"--threads-a T, --threads-b T", match + "--threads-b %", "1", "64", "0", "65", false},
        {"--seed S", match + "--seed %", "0", "18446744073709551615", "-1", "18446744073709551616",
         true},
        {"--games N", match + "--games %", "1", "1000000", "0", "1000001", false},
        {"--openings K", match + "--openings %", "1", "1000000", "0", "1000001", false},
        {"--cap PLIES", match + "--cap %", "1", "1000000", "0", "1000001", false},
        {"--a LEVEL, --b LEVEL", "match --b debutant --games 1 --cap 1 --a expert:%", "1",
         "1000000", "0", "1000001", false},
    };
    const std::string help = RunCli("--help").out;
    auto run = [](const std::string& arguments, const std::string& number) {
        std::string line = arguments;
        line.replace(line.find('%'), 1, number);
        return RunCli(line).exitCode;
    };
    for (const Case& c : cases) {
        EXPECT_NE(EntryOf(help, c.heading).find(c.low + ".." + c.high), std::string::npos)
            << c.heading;
        if (c.runsTheEnds) {
            EXPECT_EQ(run(c.arguments, c.low), 0) << c.arguments << " " << c.low;
            EXPECT_EQ(run(c.arguments, c.high), 0) << c.arguments << " " << c.high;
        }
        EXPECT_EQ(run(c.arguments, c.belowLow), 2) << c.arguments << " " << c.belowLow;
        EXPECT_EQ(run(c.arguments, c.aboveHigh), 2) << c.arguments << " " << c.aboveHigh;
    }
    // The seed is printed as given.
    EXPECT_NE(RunCli(match + "--seed 5000000").out.find(" openings (seed 5000000), "),
              std::string::npos);
}

}  // namespace
