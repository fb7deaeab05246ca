/*
 * Implements the movable, candidates, perft and choose commands. Each loads a SearchRequest from
 * its one file with LoadRequest and prints plain lines on stdout. Argument counts, a depth outside
 * its range and side b to move below Expert are refused with a UsageError. choose below Expert
 * goes through ChooseOn, which times the search and shows the program's messages around it.
 */
#include "cli/AnalysisCommands.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "records/GameLog.h"

namespace {

// Perft refuses any depth outside 1 to this bound.
constexpr int kMaxPerftDepth = 12;
// What the program shows while the computer plays its first move, and when that move is the
// opening step from 23, which could also take by withdrawal.
constexpr const char* kFirstMoveText = "Sélection du premier coup de l'ordinateur";
// Shown, with the caption below, after a choice whose opening step names victims.
constexpr const char* kChooseVictimsText = "Sélectionnez les Pions à enlever!";
constexpr const char* kChooseVictimsCaption = "Confirmation";

// A list of labels comma-separated, or "-" when empty.
std::string LabelsText(const std::vector<int>& labels) {
    // The dash keeps every candidates line at four space-separated fields, e.g. a plain move
    // prints "13 22 - -".
    if (labels.empty()) return "-";
    std::string text;
    for (int label : labels) {
        if (!text.empty()) text += ',';
        text += std::to_string(label);
    }
    return text;
}

}  // namespace

// Unlike MoveText in AnalyseCommand.cpp, this keeps the "joueur a: " prefix.
std::string MoveLine(const Move& move) {
    return GameLog::MoveLine(move, MoveNotation::Whole);
}

namespace {

struct Timed {
    ComputerChoice choice;
    double ms = 0;
};

// The computer's choice, side a to move, with the messages the program shows meanwhile.
Timed ChooseOn(const SearchRequest& request) {
    // A full piece count identifies the game's first move, so the message appears only before that
    // search.
    if (request.position.CountPieces().Total() == kFullBoard) ShowMessage(kFirstMoveText);
    const auto start = std::chrono::steady_clock::now();
    Timed result;
    result.choice = ChooseComputerMove(request);
    // The elapsed steady_clock time in milliseconds covers only the search, not the messages.
    result.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (result.choice.openingNamesVictims) ShowMessage(kChooseVictimsText, kChooseVictimsCaption);
    return result;
}

// Only the fixed levels need this; the Expert branch of Choose skips it.
void RequireSideA(const SearchRequest& request, const std::string& path) {
    if (request.position.sideToMove != Side::A)
        throw UsageError("the computer plays side a; side b is to move in " + path);
}

}  // namespace

int ListMovable(const CliArguments& args) {
    if (args.positional.size() != 1) throw UsageError("usage: morvelan-cli movable FILE");
    const SearchRequest request = LoadRequest(args, args.positional[0]);
    const Movable movable = ComputeMovable(request.position, request.handicap);
    std::printf("movable:");
    // Points are printed as the position's labels, the numbering the move lines use.
    for (Point p : movable) std::printf(" %d", request.position.LabelAt(p));
    std::printf("\nplainMoves: %d\nsingleCapturer: %d\n", movable.plainMoves ? 1 : 0,
                movable.singleCapturer ? 1 : 0);
    return 0;
}

int Candidates(const CliArguments& args) {
    if (args.positional.size() != 1) throw UsageError("usage: morvelan-cli candidates FILE");
    const SearchRequest request = LoadRequest(args, args.positional[0]);
    // A capture's chain is listed destination first; a plain move has none.
    for (const Move& c : RootCandidates(request)) {
        // Reversing the path puts its last point, the destination, first.
        const std::vector<int> chain = c.captured.empty()
                                           ? std::vector<int>{}
                                           : std::vector<int>(c.path.rbegin(), c.path.rend());
        std::printf("%d %d %s %s\n", c.origin(), c.destination(), LabelsText(c.captured).c_str(),
                    LabelsText(chain).c_str());
    }
    return 0;
}

int Perft(const CliArguments& args) {
    if (args.positional.size() != 2) throw UsageError("usage: morvelan-cli perft FILE DEPTH");
    const int depth = ParseInt(args.positional[1], "depth");
    if (depth < 1 || depth > kMaxPerftDepth)
        throw UsageError("depth must be 1 to " + std::to_string(kMaxPerftDepth));
    const std::vector<std::uint64_t> counts =
        CountTree(LoadRequest(args, args.positional[0]), depth);
    // counts[d] holds ply d + 1, so the output runs "1 N" to "DEPTH N".
    for (std::size_t d = 0; d < counts.size(); ++d)
        std::printf("%zu %" PRIu64 "\n", d + 1, counts[d]);
    return 0;
}

int Choose(const CliArguments& args) {
    if (args.positional.size() != 1) throw UsageError("usage: morvelan-cli choose FILE");
    SearchRequest request = LoadRequest(args, args.positional[0]);
    const bool expert = request.level == Level::Expert;
    // Expert may use endgame tables, takes either side to move, shows no messages and also prints
    // the depth reached.
    if (expert) {
        if (const auto tables = args.extra.find("tables"); tables != args.extra.end())
            request.endgameTables = LoadTablesOrFail(tables->second);
        const ComputerChoice choice = ChooseComputerMove(request);
        const bool found = choice.kind == ComputerChoice::Kind::Move;
        std::printf("%s\n", found ? MoveLine(choice.move).c_str() : "none");
        std::printf("nodes %" PRIu64 "\ndepth %d\n", choice.nodes, choice.depthReached);
        return 0;
    }
    RequireSideA(request, args.positional[0]);
    const ComputerChoice choice = ChooseOn(request).choice;
    const bool found = choice.kind == ComputerChoice::Kind::Move;
    std::printf("%s\n", found ? MoveLine(choice.move).c_str() : "none");
    std::printf("nodes %" PRIu64 "\n", choice.nodes);
    // Root scores need both --scores and a found move; each line starts with its index in
    // rootScores.
    if (args.scores && found) {
        int i = 0;
        for (const ComputerChoice::RootScore& s : choice.rootScores)
            std::printf("%d %d %d %d %d\n", i++, s.score, s.origin, s.destination, s.victims);
    }
    return 0;
}
