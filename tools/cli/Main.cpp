// morvelan-cli COMMAND ... : analyses positions stored as saved games.
//   movable FILE   the pieces the side to move may pick up, and the turn flags
//   candidates FILE   the candidate moves of the side to move, as the computer makes them
//   perft FILE DEPTH   the nodes at each ply of the full candidate tree
//   choose FILE [--scores]   the computer's move (side a to move) and the nodes it made
//   bench [MANIFEST]   choose at both levels over the benchmark suite, with timings
//   replay LOGFILE LINE [--variant 0|1]   the position before a line of a game log

#include <cstdio>
#include <functional>
#include <map>

#include "tools/cli/AnalysisCommands.h"
#include "tools/cli/CliPosition.h"

// In ReplayCommand.cpp.
int Replay(const CliArguments& args);

namespace {

int Movable(const CliArguments& args) {
    if (args.positional.size() != 1) throw UsageError("usage: morvelan-cli movable FILE");
    CliGame game(args);
    game.Load(args.positional[0]);
    Rules& rules = game.session.rules;
    rules.ComputeMovable();
    std::printf("movable:");
    for (BoardPoint* p : rules.movable) std::printf(" %d", p->index);
    std::printf("\nplainMoves: %d\nsingleCapturer: %d\n", rules.plainMoves ? 1 : 0,
                rules.singleCapturer ? 1 : 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::function<int(const CliArguments&)>> commands = {
        {"movable", Movable},
        {"candidates", Candidates},
        {"perft", Perft},
        {"choose", Choose},
        {"bench", Bench},
        {"replay", Replay},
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
