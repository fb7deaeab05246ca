// morvelan-cli COMMAND ... : analyses positions stored as saved games.
//   movable FILE   the pieces the side to move may pick up, and the turn flags
//   candidates FILE   the candidate moves of the side to move, as the computer makes them
//   perft FILE DEPTH   the nodes at each ply of the full candidate tree
//   choose FILE [--scores]   the computer's move (side a to move) and the nodes it made
//   bench [--compare] [MANIFEST...]   choose at both levels over the bench and stress suites,
//       with timings and peak memory; --compare times the previous engine too, in turn
//   replay LOGFILE LINE [--variant 0|1]   the position before a line of a game log
//   endgame-build [--pieces N] [--out FILE]   builds the endgame tables
//   endgame FILE [--tables PATH]   the tables' value of the position for its side to move
// Options: --vela-match 0|1, --vela-restriction 0|1, --vela-side a|b|V, --level debutant|avance.

#include <cstdio>
#include <functional>
#include <map>

#include "tools/cli/AnalysisCommands.h"
#include "tools/cli/CliPosition.h"

// In ReplayCommand.cpp.
int Replay(const CliArguments& args);

int main(int argc, char** argv) {
    const std::map<std::string, std::function<int(const CliArguments&)>> commands = {
        {"movable", ListMovable}, {"candidates", Candidates}, {"perft", Perft},
        {"choose", Choose},       {"bench", Bench},           {"replay", Replay},
        {"match", Match},         {"endgame", Endgame},       {"endgame-build", EndgameBuild},
    };
    try {
        const CliArguments args = ParseArguments(argc, argv);
        const auto command = commands.find(args.command);
        if (command == commands.end()) throw UsageError("unknown command: " + args.command);
        return command->second(args);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "morvelan-cli: %s\n", error.what());
        return 2;
    }
}
