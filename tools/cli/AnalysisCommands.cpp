/*
 * Runs the analysis commands of morvelan-cli: each one checks how many positional arguments it got
 * and throws UsageError when the count is wrong. It then loads a search request from a position
 * file with LoadRequest, runs one engine query, prints plain text on standard output and returns
 * 0. choose and bench both go through ChooseOn, which times ChooseComputerMove and shows the
 * messages the program shows around the computer's move. bench reads a manifest, turns each of its
 * lines into a choose command line, and runs that at both levels while adding up nodes and times.
 */
#include "tools/cli/AnalysisCommands.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#ifndef MORVELAN_BENCH_MANIFEST
// A manifest given on the command line replaces this default; the position files a manifest names
// are found relative to the manifest's own folder.
#define MORVELAN_BENCH_MANIFEST "bench/suite.txt"
#endif

namespace {

constexpr int kMaxPerftDepth = 12;
// The piece count of a board that still holds every piece of both sides.
constexpr int kFullBoard = 2 * kPiecesPerSide;
// What the program shows while the computer plays its first move, and when that move is the
// opening step from 23, which could also take by withdrawal.
constexpr const char* kFirstMoveText = "Sélection du premier coup de l'ordinateur";
constexpr const char* kChooseVictimsText = "Sélectionnez les Pions à enlever!";
constexpr const char* kChooseVictimsCaption = "Confirmation";

// A list of labels comma-separated, or "-" when empty.
std::string LabelsText(const std::vector<int>& labels) {
    // {40, 31} gives "40,31" and an empty list gives "-", so each printed field stays a single
    // word.
    if (labels.empty()) return "-";
    std::string text;
    for (int label : labels) {
        if (!text.empty()) text += ',';
        text += std::to_string(label);
    }
    return text;
}

// The log's line of a move of side a, without line end: "joueur a: 13->22:40,31,".
std::string MoveLine(const ComputerMove& move) {
    std::string line = "joueur a: ";
    for (std::size_t i = 0; i < move.path.size(); ++i) {
        if (i > 0) line += "->";
        line += std::to_string(move.path[i]);
    }
    line += ':';
    // Each captured label is followed by a comma, the last one too; a move with no capture ends
    // the line with ':'.
    for (int c : move.captured) line += std::to_string(c) + ',';
    return line;
}

struct Timed {
    ComputerChoice choice;
    double ms = 0;
};

// The computer's choice, side a to move, with the messages the program shows meanwhile.
Timed ChooseOn(const SearchRequest& request) {
    if (request.position.CountPieces().Total() == kFullBoard) ShowMessage(kFirstMoveText);
    const auto start = std::chrono::steady_clock::now();
    Timed result;
    result.choice = ChooseComputerMove(request);
    result.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (result.choice.openingNamesVictims) ShowMessage(kChooseVictimsText, kChooseVictimsCaption);
    return result;
}

void RequireSideA(const SearchRequest& request, const std::string& path) {
    if (request.position.sideToMove != Side::A)
        throw UsageError("the computer plays side a; side b is to move in " + path);
}

std::string Directory(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // Keeps the trailing slash: "bench/suite.txt" gives "bench/" and a bare "suite.txt" gives "",
    // so a name can be appended with no separator.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int ListMovable(const CliArguments& args) {
    if (args.positional.size() != 1) throw UsageError("usage: morvelan-cli movable FILE");
    const SearchRequest request = LoadRequest(args, args.positional[0]);
    const Movable movable = ComputeMovable(request.position, request.handicap);
    std::printf("movable:");
    // Each movable point is printed by its label.
    for (Point p : movable) std::printf(" %d", request.position.LabelAt(p));
    std::printf("\nplainMoves: %d\nsingleCapturer: %d\n", movable.plainMoves ? 1 : 0,
                movable.singleCapturer ? 1 : 0);
    return 0;
}

int Candidates(const CliArguments& args) {
    if (args.positional.size() != 1) throw UsageError("usage: morvelan-cli candidates FILE");
    const SearchRequest request = LoadRequest(args, args.positional[0]);
    for (const Candidate& c : RootCandidates(request))
        std::printf("%d %d %s %s\n", c.origin, c.destination, LabelsText(c.captured).c_str(),
                    LabelsText(c.path).c_str());
    return 0;
}

int Perft(const CliArguments& args) {
    if (args.positional.size() != 2) throw UsageError("usage: morvelan-cli perft FILE DEPTH");
    const int depth = ParseInt(args.positional[1], "depth");
    // CountTree returns one count per depth, and each is printed as a line with the depth (counted
    // from 1) and its count.
    if (depth < 1 || depth > kMaxPerftDepth)
        throw UsageError("depth must be 1 to " + std::to_string(kMaxPerftDepth));
    const std::vector<std::uint64_t> counts =
        CountTree(LoadRequest(args, args.positional[0]), depth);
    for (std::size_t d = 0; d < counts.size(); ++d)
        std::printf("%zu %" PRIu64 "\n", d + 1, counts[d]);
    return 0;
}

int Choose(const CliArguments& args) {
    if (args.positional.size() != 1) throw UsageError("usage: morvelan-cli choose FILE");
    const SearchRequest request = LoadRequest(args, args.positional[0]);
    RequireSideA(request, args.positional[0]);
    const ComputerChoice choice = ChooseOn(request).choice;
    // Any other kind of choice prints "none"; the node count is printed in both cases.
    const bool found = choice.kind == ComputerChoice::Kind::Move;
    std::printf("%s\n", found ? MoveLine(choice.move).c_str() : "none");
    std::printf("nodes %" PRIu64 "\n", choice.nodes);
    // The root scores are printed only when asked for and a move was found, one line each,
    // numbered from 0.
    if (args.scores && found) {
        int i = 0;
        for (const ComputerChoice::RootScore& s : choice.rootScores)
            std::printf("%d %d %d %d %d\n", i++, s.score, s.origin, s.destination, s.victims);
    }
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
        // Text from '#' on is a comment, so "start.txt # note" gives only the word start.txt.
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> argv = {"morvelan-cli", "choose"};
        for (std::string word; words >> word;) argv.push_back(word);
        // A blank or comment-only line adds nothing after the two fixed words and is skipped.
        if (argv.size() == 2) continue;
        const std::string name = argv[2];
        // The first word is the position file, joined to the manifest's folder; the bare name is
        // kept for the printed table.
        argv[2] = Directory(manifest) + name;
        for (int level = 0; level < 2; ++level) {
            std::vector<char*> pointers;
            // ParseArguments takes a C-style argv, so a pointer list is built over the words each
            // time.
            for (std::string& word : argv) pointers.push_back(word.data());
            CliArguments options =
                ParseArguments(static_cast<int>(pointers.size()), pointers.data());
            // Level 0 sets beginner and level 1 clears it, whatever the manifest line said.
            options.beginner = level == 0;
            const SearchRequest request = LoadRequest(options, options.positional[0]);
            RequireSideA(request, name);
            const Timed result = ChooseOn(request);
            std::printf("%-14s %-9s %12" PRIu64 " %10.1f\n", name.c_str(),
                        level == 0 ? "debutant" : "avance", result.choice.nodes, result.ms);
            totalNodes += result.choice.nodes;
            totalMs += result.ms;
            if (result.ms > slowest[level].ms) slowest[level] = {name, result.ms};
        }
        ++positions;
    }
    // Checked after the loop so that a manifest with no position is an error and not a table of
    // zeros.
    if (positions == 0) throw UsageError("no position in the bench manifest: " + manifest);
    // 500000 nodes in 250 ms print 2000000 nodes/s; a total time of 0 prints 0 instead of dividing
    // by zero.
    std::printf("positions %d\ntotal nodes %" PRIu64 "\ntotal ms %.1f\nnodes/s %.0f\n", positions,
                totalNodes, totalMs, totalMs > 0 ? totalNodes / (totalMs / 1000.0) : 0.0);
    std::printf("slowest debutant %s %.1f ms\nslowest avance %s %.1f ms\n", slowest[0].name.c_str(),
                slowest[0].ms, slowest[1].name.c_str(), slowest[1].ms);
    return 0;
}
