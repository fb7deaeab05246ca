#pragma once

// What every command of morvelan-cli shares: the options, the position file (a saved game:
// the side to move, then the contents of the points by place) and the computer's request built
// from both.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "computer/Computer.h"
#include "records/SavedGame.h"

// A bad file or option: reported on one line of stderr, exit code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CliArguments {
    std::string command;
    std::vector<std::string> positional;
    bool velaMatch = false;
    bool velaRestriction = false;
    // 'a', 'b', or 'V' for none.
    char velaSide = 'b';
    Level level = Level::Beginner;
    // Expert's budget a move, and its depth or node limit (0: none), which make it
    // deterministic.
    int timeMs = 1000;
    int depth = 0;
    std::uint64_t nodes = 0;
    bool timeGiven = false;
    // The search threads (--threads; match: --threads-a and --threads-b in extra).
    int threads = 1;
    // Command-specific options, e.g. --variant, and match's --a, --b, --games, --openings,
    // --seed, --cap, --weights-a, --weights-b, --threads-a, --threads-b, --tables-a,
    // --tables-b, --no-history and --cold; endgame's --tables, endgame-build's --pieces and
    // --out.
    std::map<std::string, std::string> extra;
    bool scores = false;
    bool compare = false;
};

// A level's name on the command line: debutant, avance or expert; nullopt for another.
std::optional<Level> LevelNamed(const std::string& name);
const char* LevelName(Level level);

// Parses the command line.
CliArguments ParseArguments(int argc, char** argv);
// A whole number from 0 to kMaxNumber.
constexpr int kMaxNumber = 1000000;
int ParseInt(const std::string& text, const std::string& what);
// A count of nodes, 0 to kMaxCount.
constexpr std::uint64_t kMaxCount = 1000000000000ull;
std::uint64_t ParseCount(const std::string& text, const std::string& what);
// A number of search threads, 1 to kMaxThreads.
constexpr int kMaxThreads = 64;
int ParseThreads(const std::string& text, const std::string& what);
// A random seed: any 64-bit number, 0 to 18446744073709551615.
std::uint64_t ParseSeed(const std::string& text, const std::string& what);

// The middle row's layout --variant names, 0 when it is not given.
int MiddleRowVariant(const CliArguments& args);

// The options' match flags, level and Expert's limits on the position of the file at path; a file
// that is not a position is a UsageError.
SearchRequest LoadRequest(const CliArguments& args, const std::string& path);

// A message of the program as the command line shows it: "[CAPTION] TEXT" on stderr, the
// application title when there is no caption.
void ShowMessage(const std::string& text, const std::string& caption = "");
