// morvelan-cli's help: where it goes, what it lists, and the ranges of the number options,
// which the parsers keep.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

// The options a command's entry of the help names after "options:".
std::vector<std::string> OptionsNamed(const std::string& entry) {
    std::vector<std::string> options;
    const std::size_t at = entry.find("options:");
    if (at == std::string::npos) return options;
    std::istringstream words(entry.substr(at));
    for (std::string word; words >> word;)
        if (word.compare(0, 2, "--") == 0) options.push_back(word);
    return options;
}

// The heading of a command's entry in the help: the line that begins with its name.
std::string CommandHeading(const std::string& help, const std::string& command) {
    const std::size_t at = help.find("\n  " + command + " ");
    if (at == std::string::npos) return "";
    return help.substr(at + 3, help.find('\n', at + 1) - at - 3);
}

TEST(CliHelpTest, EachCommandHasItsOwnHelpWithItsOptionsDescribed) {
    const std::string help = RunCli("--help").out;
    for (const std::string& command : kCommands) {
        const std::string heading = CommandHeading(help, command);
        ASSERT_FALSE(heading.empty()) << command;
        const CommandResult own = RunCli(command + " --help");
        EXPECT_EQ(own.exitCode, 0) << command;
        EXPECT_EQ(own.err, "") << command;
        // The same with -h, and wherever it stands among the command's arguments.
        EXPECT_EQ(RunCli(command + " -h").out, own.out) << command;
        EXPECT_EQ(RunCli(command + " FILE --level avance --help").out, own.out) << command;

        EXPECT_EQ(own.out.rfind("usage: morvelan-cli " + heading + "\n", 0), 0u) << own.out;
        // The text is the main help's, and every option named there is described.
        const std::string entry = EntryOf(help, heading);
        const std::string text = entry.substr(0, entry.find("      options:"));
        EXPECT_NE(own.out.find(text), std::string::npos) << command;
        const std::vector<std::string> options = OptionsNamed(entry);
        const std::size_t optionsAt = own.out.find("\nOptions:\n");
        ASSERT_EQ(optionsAt == std::string::npos, options.empty()) << command;
        for (const std::string& option : options) {
            bool described = false;
            for (const std::string& line : Lines(own.out.substr(optionsAt))) {
                if (line.compare(0, 4, "  --") != 0) continue;
                std::istringstream words(line);
                for (std::string word; words >> word;)
                    described = described || word.substr(0, word.find(',')) == option;
                if (described) {
                    EXPECT_FALSE(EntryOf(own.out, line.substr(2)).empty()) << option;
                    break;
                }
            }
            EXPECT_TRUE(described) << command << " " << option;
        }
        for (const std::string& line : Lines(own.out)) EXPECT_LE(line.size(), 79u) << line;
    }
    // A help option after an unknown command is no help.
    const CommandResult unknown = RunCli("nonsense --help");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
}

// The manual page, with its escapes taken out: "\-" as "-", font changes dropped.
std::string ManualPageText() {
    std::ifstream in(std::string(MORVELAN_SOURCE_DIR) + "/shell/desktop/man/morvelan-cli.6");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '-') {
            plain += '-';
            ++i;
        } else if (text[i] == '\\' && i + 2 < text.size() && text[i + 1] == 'f') {
            plain += ' ';
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// The words of a text, split at blanks, quotes and brackets, a trailing comma or full stop
// dropped.
std::set<std::string> WordsOf(const std::string& text) {
    std::string spaced = text;
    for (char& c : spaced)
        if (c == '"' || c == '[' || c == ']' || c == '(' || c == ')' || c == '|') c = ' ';
    std::set<std::string> words;
    std::istringstream in(spaced);
    for (std::string word; in >> word;) {
        while (!word.empty() && (word.back() == ',' || word.back() == '.')) word.pop_back();
        words.insert(word);
    }
    return words;
}

TEST(CliHelpTest, TheManualPageNamesEveryCommandAndOptionOfTheHelp) {
    const std::string page = ManualPageText();
    ASSERT_NE(page.find(".SH COMMANDS"), std::string::npos);
    const std::string help = RunCli("--help").out;
    // Each command has an entry of its own: a line of the commands' section that begins with
    // the command's name, as its synopsis in the help does.
    const std::string commands = page.substr(page.find(".SH COMMANDS"),
                                             page.find(".SH OPTIONS") - page.find(".SH COMMANDS"));
    std::set<std::string> entries;
    for (const std::string& line : Lines(commands)) {
        if (line.compare(0, 2, ".B") != 0) continue;
        std::istringstream words(line.substr(line.find(' ') + 1));
        std::string first;
        words >> first;
        entries.insert(WordsOf(first).empty() ? "" : *WordsOf(first).begin());
    }
    const std::set<std::string> words = WordsOf(page);
    for (const std::string& command : kCommands) {
        EXPECT_EQ(entries.count(command), 1u) << command;
        for (const std::string& option : OptionsNamed(EntryOf(help, CommandHeading(help, command))))
            EXPECT_EQ(words.count(option), 1u) << command << " " << option;
    }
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
