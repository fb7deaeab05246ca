// morvelan-cli COMMAND ... : analyses positions stored as saved games, game logs and matches
// between the computer's levels. The commands and their options are the tables below: each row
// of kCommands is run by its name and described by `morvelan-cli --help`, with the options it
// names, each described once in kOptions; `morvelan-cli COMMAND --help` prints one row with its
// options' entries. A new command is a row of kCommands (and its new options rows of kOptions,
// read by ParseArguments); the manual page morvelan-cli(6) says the same (CliHelpTest checks
// that it names every command and option).

#include <cstdio>
#include <string>
#include <vector>

#include "cli/AnalysisCommands.h"
#include "cli/CliPosition.h"
#include "cli/Host.h"
#include "computer/CacheFolder.h"

// In ReplayCommand.cpp.
int Replay(const CliArguments& args);
// In GameCommand.cpp.
int ReadGame(const CliArguments& args);

namespace {

// An option as the help describes it: its name and value, then what it does, its range and
// its default.
struct OptionHelp {
    const char* name;
    std::string text;
};

// A command: what runs it, how it is called, what it prints, and the options it reads (by
// name, described in kOptions).
struct Command {
    const char* name;
    int (*run)(const CliArguments&);
    const char* synopsis;
    std::string text;
    std::vector<const char*> options;
};

// The options of the commands on a position file: the match's handicap and the computer's
// level, then those of the command.
std::vector<const char*> PositionOptions(std::vector<const char*> more = {}) {
    std::vector<const char*> options = {
        "--vela-match", "--vela-restriction", "--vela-side", "--level", "--time", "--depth",
        "--nodes"};
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

const std::vector<Command> kCommands = {
    {"movable", ListMovable, "movable FILE",
     "the pieces the side to move may pick up, then plainMoves: 0|1 and singleCapturer: 0|1",
     PositionOptions()},
    {"candidates", Candidates, "candidates FILE",
     "the candidate moves of the side to move in the computer's order, one a line: ORIGIN "
     "DESTINATION CAPTURED PATH",
     PositionOptions()},
    {"perft", Perft, "perft FILE DEPTH",
     "the nodes at each ply of the full candidate tree, one line \"d COUNT\" a ply up to DEPTH, "
     "1..12",
     PositionOptions()},
    {"choose", Choose, "choose FILE [--scores]",
     "the computer's move line as the log writes it (or none), then nodes N; side a to move, "
     "either side at expert, which adds depth D",
     PositionOptions({"--threads", "--scores", "--tables"})},
    {"bench",
     Bench,
     "bench [--compare] [MANIFEST...]",
     std::string("choose at debutant and avance over the bench and stress suites of the source "
                 "tree, or over the manifests given, ") +
         kBenchMemoryHelp +
         "; at --level expert, the Expert search's depth and speed in its budget",
     {"--level", "--time", "--depth", "--nodes", "--threads", "--compare"}},
    {"replay",
     Replay,
     "replay LOGFILE LINE [--variant 0|1]",
     "the position before line LINE of a game log (0..the log's line count, which stands for its "
     "end) and the move it shows: board:, state: S|O, shown: ORIGIN DESTINATION CAPTURED PATH",
     {"--variant"}},
    {"game",
     ReadGame,
     "game FILE",
     "a game record (.mvlg), an import of move lines or a game log (a game between two people, "
     "its undo lines taking back one move or two), replayed: board: after the last move, "
     "side: a|b, result: a|b (the winner), none or on; a refused record prints \"line K: "
     "reason\" on stderr and exits with 2",
     {"--variant"}},
    {"analyse",
     Analyse,
     "analyse FILE [--nodes N | --depth D | --time MS]",
     "the Expert's review of a game record (or an import, or a game log), one line a move: K SIDE "
     "MOVE BEFORE "
     "AFTER BEST [mistake]; the move and the Expert's best move in the position before it as the "
     "log names a whole move, the evaluations before and after it in pieces from the mover's "
     "side (+1.5, -0.3, or +win, -loss), mistake when it loses more than a piece and was "
     "neither forced nor the Expert's choice; each position searched 200000 nodes by default, "
     "with the endgame tables only when --tables is given; a refused record as for game",
     {"--nodes", "--depth", "--time", "--tables", "--variant"}},
    {"match",
     PlayMatch,
     "match --a LEVEL --b LEVEL [OPTIONS]",
     "games between two levels from random balanced openings, each played with both colours; the "
     "score, the Elo difference and each player's time and depth a move (one line a game on "
     "stderr)",
     {"--a", "--b", "--games", "--openings", "--seed", "--cap", "--time", "--depth", "--nodes",
      "--threads-a", "--threads-b", "--weights-a", "--weights-b", "--tables", "--tables-a",
      "--tables-b", "--no-history", "--cold"}},
    {"endgame-build",
     EndgameBuild,
     "endgame-build [--pieces N] [--out FILE]",
     "builds the endgame tables of every position of up to N pieces and writes them to FILE; "
     "one progress line a material, then the counts and the file",
     {"--pieces", "--out", "--threads"}},
    {"endgame", Endgame, "endgame FILE [--tables PATH]",
     "the tables' value of the position for its side to move: value win|draw|loss, then plies N; "
     "exit 2 for a position outside the tables",
     PositionOptions({"--tables"})},
};

// Every number option states its range (the parsers' bounds: kMaxNumber, kMaxCount,
// kMaxThreads, a seed of 64 bits).
const std::vector<OptionHelp> kOptions = {
    {"--vela-match 0|1", "a match with Vela games (default 0)"},
    {"--vela-restriction 0|1", "the Vela restriction holds (default 0)"},
    {"--vela-side a|b|V", "the Vela side, V for none (default b)"},
    {"--level LEVEL", "debutant, avance or expert (default debutant)"},
    {"--time MS", "Expert's budget a move in milliseconds, 1..1000000 (default 1000; match: 100)"},
    {"--depth D", "Expert searches to depth D instead, 0..1000000 (default 0: no limit)"},
    {"--nodes N", "Expert searches N nodes instead, 0..1000000000000 (default 0: no limit)"},
    {"--threads T", "search threads, 1..64 (default 1)"},
    {"--scores", "also one line a root candidate: I SCORE ORIGIN DESTINATION NCAPTURED"},
    {"--compare", "time the previous engine too; exit 1 if the engines disagree"},
    {"--variant 0|1", "the middle row's layout, for a log without a position line (default 0)"},
    {"--a LEVEL, --b LEVEL",
     "the players: debutant, avance, expert, or expert:MS with a budget of its own, MS 1..1000000"},
    {"--games N", "games to play, 1..1000000 (default 20)"},
    {"--openings K", "openings, each played twice, 1..1000000 (default half of N, rounded up)"},
    {"--seed S", "the openings' random seed, 0..18446744073709551615 (default 1)"},
    {"--cap PLIES", "plies after which a game is a draw, 1..1000000 (default 300)"},
    {"--threads-a T, --threads-b T", "player a's and b's search threads, 1..64 (default 1)"},
    {"--weights-a W,..., --weights-b W,...",
     "Expert player a's or b's evaluation weights, all of them in order, each -1000..1000"},
    {"--tables PATH",
     std::string("the endgame tables file (default: endgame-5.mvt in the user's cache folder, ") +
         computer_detail::kCacheFolderShown + "); choose and match: none unless given"},
    {"--tables-a PATH|none, --tables-b PATH|none",
     "player a's or b's own tables, or none (default: --tables)"},
    {"--no-history", "match: each Expert search without the game's earlier positions"},
    {"--cold", "match: each Expert search without the previous search's table"},
    {"--pieces N", "the most pieces of the tables to build, 2..5 (default 5)"},
    {"--out FILE", "where the tables go (default: the cache folder's endgame-5.mvt)"},
};

constexpr const char* kUsage = "usage: morvelan-cli COMMAND [ARGS] [OPTIONS]";
// The help's lines stay within a terminal of 80 columns.
constexpr std::size_t kHelpWidth = 79;
constexpr const char* kIndent = "      ";

// Text in lines of at most kHelpWidth columns, broken between words: the first line after
// kIndent, the others after kIndent and `hanging` more spaces.
void PrintWrapped(std::FILE* out, const std::string& text, std::size_t hanging = 0) {
    std::string line = kIndent;
    bool empty = true;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find(' ', begin);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(begin, end - begin);
        begin = end + 1;
        if (!empty && line.size() + 1 + word.size() > kHelpWidth) {
            std::fprintf(out, "%s\n", line.c_str());
            line = std::string(kIndent) + std::string(hanging, ' ');
            empty = true;
        }
        line += (empty ? "" : " ") + word;
        empty = false;
    }
    std::fprintf(out, "%s\n", line.c_str());
}

void PrintHelp(std::FILE* out) {
    std::fprintf(out,
                 "%s\n"
                 "Analyses Morvelan positions (FILE: a saved game of 46 bytes, the side to move\n"
                 "then the 45 points), game logs and matches between the computer's levels.\n"
                 "A bad file or option prints one line on stderr and exits with 2.\n"
                 "\nCommands:\n",
                 kUsage);
    for (const Command& command : kCommands) {
        std::fprintf(out, "  %s\n", command.synopsis);
        PrintWrapped(out, command.text);
        std::string options = "options:";
        for (const char* option : command.options) options += std::string(" ") + option;
        if (!command.options.empty()) PrintWrapped(out, options, std::string("options: ").size());
    }
    std::fprintf(out, "  help, --help, -h\n      this help\n\nOptions:\n");
    for (const OptionHelp& option : kOptions) {
        std::fprintf(out, "  %s\n", option.name);
        PrintWrapped(out, option.text);
    }
}

// Whether an option's heading in kOptions names this option ("--a LEVEL, --b LEVEL" names --a
// and --b; "--tables-a PATH|none" does not name --tables).
bool Names(const std::string& heading, const std::string& option) {
    std::size_t begin = 0;
    while (begin < heading.size()) {
        std::size_t end = heading.find(' ', begin);
        if (end == std::string::npos) end = heading.size();
        std::string word = heading.substr(begin, end - begin);
        if (!word.empty() && word.back() == ',') word.pop_back();
        if (word == option) return true;
        begin = end + 1;
    }
    return false;
}

// The entries of kOptions that describe the options a command names, each once, in kOptions'
// order.
std::vector<const OptionHelp*> OptionsOf(const Command& command) {
    std::vector<const OptionHelp*> entries;
    for (const OptionHelp& option : kOptions) {
        for (const char* name : command.options) {
            if (Names(option.name, name)) {
                entries.push_back(&option);
                break;
            }
        }
    }
    return entries;
}

// `morvelan-cli COMMAND --help`: the command's synopsis and text, then its options described.
void PrintCommandHelp(std::FILE* out, const Command& command) {
    std::fprintf(out, "usage: morvelan-cli %s\n", command.synopsis);
    PrintWrapped(out, command.text);
    const std::vector<const OptionHelp*> options = OptionsOf(command);
    if (!options.empty()) std::fprintf(out, "\nOptions:\n");
    for (const OptionHelp* option : options) {
        std::fprintf(out, "  %s\n", option->name);
        PrintWrapped(out, option->text);
    }
}

// The command a help option after the command's name asks about (--help or -h anywhere among
// its arguments), or null.
const Command* HelpAskedFor(int argc, char** argv) {
    bool asked = false;
    for (int i = 2; i < argc; ++i)
        asked = asked || std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h";
    if (!asked) return nullptr;
    for (const Command& command : kCommands)
        if (argv[1] == std::string(command.name)) return &command;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    PrepareConsole();
    std::vector<std::string> arguments = ProgramArguments(argc, argv);
    if (arguments.size() < 2) {
        PrintHelp(stderr);
        return 2;
    }
    const std::string first = arguments[1];
    if (first == "help" || first == "--help" || first == "-h") {
        PrintHelp(stdout);
        return 0;
    }
    if (const Command* command = HelpAskedFor(argc, argv)) {
        PrintCommandHelp(stdout, *command);
        return 0;
    }
    try {
        std::vector<char*> pointers;
        for (std::string& argument : arguments) pointers.push_back(argument.data());
        const CliArguments args =
            ParseArguments(static_cast<int>(pointers.size()), pointers.data());
        for (const Command& command : kCommands) {
            if (args.command == command.name) return command.run(args);
        }
        throw UsageError("unknown command: " + args.command);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "morvelan-cli: %s\n", error.what());
        return 2;
    }
}
