#include "tools/cli/AnalysisCommands.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "computer/ComputerPlayer.h"

#ifndef MORVELAN_BENCH_MANIFEST
#define MORVELAN_BENCH_MANIFEST "bench/suite.txt"
#endif

namespace {

constexpr int kMaxPerftDepth = 12;

std::string LabelsText(const LabelList& labels) {
    if (labels.IsEmpty()) return "-";
    std::string text;
    labels.ForEach([&](std::uint8_t label) {
        if (!text.empty()) text += ',';
        text += std::to_string(label);
    });
    return text;
}

struct Timed {
    bool found = false;
    std::uint64_t nodes = 0;
    double ms = 0;
};

// The computer's choice on a loaded game, side a to move.
Timed ChooseOn(ComputerPlayer& player) {
    const auto start = std::chrono::steady_clock::now();
    Timed result;
    result.found = player.FindMove();
    result.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    result.nodes = player.nodesCreated;
    return result;
}

void RequireSideA(const CliGame& game, const std::string& path) {
    if (game.session.sideToMove != 'a')
        throw UsageError("the computer plays side a; side b is to move in " + path);
}

std::string Directory(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int Candidates(const CliArguments& args) {
    if (args.positional.size() != 1) throw UsageError("usage: morvelan-cli candidates FILE");
    CliGame game(args);
    game.Load(args.positional[0]);
    ComputerPlayer player(game.session);
    const CandidateNode* root = player.ExpandRoot();
    for (const CandidateNode* c = root->firstChild; c != nullptr; c = c->nextSibling)
        std::printf("%d %d %s %s\n", c->origin, c->destination, LabelsText(c->captured).c_str(),
                    LabelsText(c->path).c_str());
    player.ReleaseTree();
    return 0;
}

int Perft(const CliArguments& args) {
    if (args.positional.size() != 2) throw UsageError("usage: morvelan-cli perft FILE DEPTH");
    const int depth = ParseInt(args.positional[1], "depth");
    if (depth < 1 || depth > kMaxPerftDepth)
        throw UsageError("depth must be 1 to " + std::to_string(kMaxPerftDepth));
    CliGame game(args);
    game.Load(args.positional[0]);
    ComputerPlayer player(game.session);
    const std::vector<std::uint64_t> counts = player.CountTree(depth);
    for (std::size_t d = 0; d < counts.size(); ++d)
        std::printf("%zu %" PRIu64 "\n", d + 1, counts[d]);
    return 0;
}

int Choose(const CliArguments& args) {
    if (args.positional.size() != 1) throw UsageError("usage: morvelan-cli choose FILE");
    CliGame game(args);
    game.Load(args.positional[0]);
    RequireSideA(game, args.positional[0]);
    ComputerPlayer player(game.session);
    const Timed result = ChooseOn(player);
    std::printf("%s\n", result.found ? player.MoveLine(player.chosen).c_str() : "none");
    std::printf("nodes %" PRIu64 "\n", result.nodes);
    if (args.scores && result.found) {
        int i = 0;
        for (const CandidateNode* c = player.treeRoot->firstChild; c != nullptr; c = c->nextSibling)
            std::printf("%d %d %d %d %d\n", i++, c->score, c->origin, c->destination, c->victims);
    }
    player.ReleaseTree();
    return 0;
}

int Bench(const CliArguments& args) {
    if (args.positional.size() > 1) throw UsageError("usage: morvelan-cli bench [MANIFEST]");
    const std::string manifest =
        args.positional.empty() ? std::string(MORVELAN_BENCH_MANIFEST) : args.positional[0];
    std::ifstream in(manifest);
    if (!in) throw UsageError("cannot read the bench manifest: " + manifest);

    struct Slowest {
        std::string name;
        double ms = -1;
    } slowest[2];
    std::uint64_t totalNodes = 0;
    double totalMs = 0;
    int positions = 0;
    std::printf("%-14s %-9s %12s %10s\n", "position", "level", "nodes", "ms");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> argv = {"morvelan-cli", "choose"};
        for (std::string word; words >> word;) argv.push_back(word);
        if (argv.size() == 2) continue;
        const std::string name = argv[2];
        argv[2] = Directory(manifest) + name;
        for (int level = 0; level < 2; ++level) {
            std::vector<char*> pointers;
            for (std::string& word : argv) pointers.push_back(word.data());
            CliArguments options =
                ParseArguments(static_cast<int>(pointers.size()), pointers.data());
            options.beginner = level == 0;
            CliGame game(options);
            game.Load(options.positional[0]);
            RequireSideA(game, name);
            ComputerPlayer player(game.session);
            const Timed result = ChooseOn(player);
            player.ReleaseTree();
            std::printf("%-14s %-9s %12" PRIu64 " %10.1f\n", name.c_str(),
                        level == 0 ? "debutant" : "avance", result.nodes, result.ms);
            totalNodes += result.nodes;
            totalMs += result.ms;
            if (result.ms > slowest[level].ms) slowest[level] = {name, result.ms};
        }
        ++positions;
    }
    if (positions == 0) throw UsageError("no position in the bench manifest: " + manifest);
    std::printf("positions %d\ntotal nodes %" PRIu64 "\ntotal ms %.1f\nnodes/s %.0f\n", positions,
                totalNodes, totalMs, totalMs > 0 ? totalNodes / (totalMs / 1000.0) : 0.0);
    std::printf("slowest debutant %s %.1f ms\nslowest avance %s %.1f ms\n", slowest[0].name.c_str(),
                slowest[0].ms, slowest[1].name.c_str(), slowest[1].ms);
    return 0;
}
