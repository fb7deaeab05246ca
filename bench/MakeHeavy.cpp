// morvelan-heavy-suite OUTDIR [NODES_PER_CLIMBER]: looks for the positions with the largest trees
// at the fixed levels and writes the heavy suite of `morvelan-cli bench`, OUTDIR/heavy/NN.mvl and
// the manifest OUTDIR/heavy.txt, then prints the rows of the heavy checker's table: each position's
// move line and node count at both levels, as the previous engine (bench/previous) computes them.
//
// Seeded hill-climbers over legal positions, side a to move: each starts from pieces scattered
// over the board and repeatedly tries a changed position (a piece moved to an empty point, a
// piece of either side added or removed, a piece given to the other side; any total from 2 to
// 44), keeping the change when the tree does not shrink. Half the climbers weigh the tree at
// "Avancé", the other half at "Débutant". Each climber has a fixed budget of nodes searched and
// a cap on one search (a tree over the cap counts as the cap and is refused), so the run
// gives the same suite on any machine; the climbers share the threads of the run, each on
// one. The suite keeps the two heaviest distinct positions of each climber.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "bench/SuitePositions.h"
#include "bench/previous/PreviousEngine.h"
#include "records/GameLog.h"

namespace {

constexpr unsigned kSeed = 20261217;
constexpr int kClimbers = 8;
constexpr int kKeptPerClimber = 2;
// The nodes each climber may search in all (unless given on the command line), and the most
// one search may make.
constexpr std::uint64_t kClimberBudget = 2000000000;
std::uint64_t climberBudget = kClimberBudget;
constexpr std::uint64_t kSearchCap = 400000000;
// A climber that has not grown its tree for this many tries starts again from its best.
constexpr int kPatience = 40;
// The pieces a climber starts with.
constexpr int kStartPieces[kClimbers] = {10, 12, 14, 16, 18, 20, 24, 28};
constexpr auto kWatchEvery = std::chrono::milliseconds(5);

// A point holding `content`, or an empty one, drawn at random (kNoPoint when there is none).
Point RandomPoint(std::mt19937& random, const Position& position, bool wantPiece) {
    std::vector<Point> points;
    for (Point p = 0; p < kPointCount; ++p)
        if (position.IsEmptyAt(p) != wantPiece) points.push_back(p);
    if (points.empty()) return kNoPoint;
    return points[random() % points.size()];
}

// One change: move, add, remove or turn over a piece; each side keeps at least one.
Position Mutate(std::mt19937& random, Position position) {
    const auto counts = position.CountPieces();
    const int total = counts.Total();
    switch (random() % 4) {
        case 0: {  // move a piece
            const Point from = RandomPoint(random, position, true);
            const Point to = RandomPoint(random, position, false);
            if (from == kNoPoint || to == kNoPoint) break;
            position.Set(to, position.At(from));
            position.Set(from, Content::Empty);
            break;
        }
        case 1: {  // add a piece
            const Point to = RandomPoint(random, position, false);
            if (to == kNoPoint || total >= kFullBoard) break;
            const Content piece = random() % 2 ? Content::A : Content::B;
            if (counts.Of(piece == Content::A ? Side::A : Side::B) >= kPiecesPerSide) break;
            position.Set(to, piece);
            break;
        }
        case 2: {  // remove a piece
            const Point from = RandomPoint(random, position, true);
            const Side side = position.At(from) == Content::A ? Side::A : Side::B;
            if (counts.Of(side) > 1) position.Set(from, Content::Empty);
            break;
        }
        default: {  // give a piece to the other side
            const Point p = RandomPoint(random, position, true);
            const bool a = position.At(p) == Content::A;
            if (counts.Of(a ? Side::A : Side::B) > 1 &&
                counts.Of(a ? Side::B : Side::A) < kPiecesPerSide)
                position.Set(p, a ? Content::B : Content::A);
            break;
        }
    }
    return position;
}

// The nodes of the computer's search at level: `weight` is 0 when it has no move to search (a
// single move, no move, the full board) or passes kSearchCap; `spent` counts the cap then.
struct Weight {
    std::uint64_t weight;
    std::uint64_t spent;
};
Weight Weigh(const Position& position, Level level) {
    SearchRequest request;
    request.position = position;
    request.level = level;
    SearchControl control;
    std::atomic<bool> done{false};
    std::thread watch([&] {
        while (!done) {
            if (control.nodes.load(std::memory_order_relaxed) > kSearchCap) control.stop = true;
            std::this_thread::sleep_for(kWatchEvery);
        }
    });
    const ComputerChoice choice = ChooseComputerMove(request, &control);
    done = true;
    watch.join();
    if (choice.kind == ComputerChoice::Kind::Stopped || choice.nodes > kSearchCap)
        return {0, kSearchCap};
    return {choice.kind == ComputerChoice::Kind::Move ? choice.nodes : 0, choice.nodes + 1};
}

struct Found {
    std::uint64_t nodes = 0;
    Position position;
};

// One climber: its heaviest distinct positions, heaviest first.
std::vector<Found> Climb(int index) {
    std::mt19937 random(kSeed + unsigned(index));
    const Level level = index % 2 == 0 ? Level::Advanced : Level::Beginner;
    const int pieces = kStartPieces[index];
    Found current{0, Scatter(random, pieces / 2, pieces - pieces / 2)};
    const Weight first = Weigh(current.position, level);
    current.nodes = first.weight;
    std::map<std::string, std::uint64_t> seen = {{SuiteBytes(current.position), current.nodes}};
    std::uint64_t spent = first.spent;
    Found best = current;
    int stale = 0;
    while (spent < climberBudget) {
        Position next = Mutate(random, current.position);
        if (random() % 2) next = Mutate(random, next);
        const std::string key = SuiteBytes(next);
        if (seen.count(key)) continue;
        const Weight weighed = Weigh(next, level);
        const std::uint64_t nodes = weighed.weight;
        spent += weighed.spent;
        seen[key] = nodes;
        if (nodes >= current.nodes) {
            current = {nodes, next};
            if (nodes > best.nodes) {
                best = current;
                stale = 0;
                continue;
            }
        }
        if (++stale >= kPatience) {
            current = best;
            stale = 0;
        }
    }
    std::vector<Found> heaviest;
    for (const auto& [key, nodes] : seen) {
        Found f;
        f.nodes = nodes;
        f.position.sideToMove = Side::A;
        for (Point p = 0; p < kPointCount; ++p)
            f.position.Set(p, ContentFromLetter(key[1 + std::size_t(p)]).value_or(Content::Empty));
        heaviest.push_back(f);
    }
    std::sort(heaviest.begin(), heaviest.end(), [](const Found& x, const Found& y) {
        return x.nodes != y.nodes ? x.nodes > y.nodes
                                  : SuiteBytes(x.position) < SuiteBytes(y.position);
    });
    heaviest.resize(std::min<std::size_t>(heaviest.size(), kKeptPerClimber));
    std::fprintf(stderr, "climber %d (%s): best %" PRIu64 " nodes, %zu positions weighed\n", index,
                 level == Level::Advanced ? "avance" : "debutant", best.nodes, seen.size());
    return heaviest;
}

std::string MoveLine(const Move& move) {
    return GameLog::MoveLine(move, MoveNotation::Whole);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: morvelan-heavy-suite OUTDIR [NODES_PER_CLIMBER]\n");
        return 2;
    }
    if (argc == 3) climberBudget = std::strtoull(argv[2], nullptr, 10);
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out / "heavy");

    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::vector<Found>> byClimber(kClimbers);
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i; (i = next++) < kClimbers;) byClimber[std::size_t(i)] = Climb(i);
        });
    for (std::thread& worker : workers) worker.join();

    std::vector<Found> suite;
    for (const std::vector<Found>& found : byClimber)
        for (const Found& f : found)
            if (std::none_of(suite.begin(), suite.end(), [&](const Found& s) {
                    return SuiteBytes(s.position) == SuiteBytes(f.position);
                }))
                suite.push_back(f);

    // Each position at both levels with the previous engine, on the threads of the run.
    struct Row {
        ComputerChoice beginner;
        ComputerChoice advanced;
    };
    std::vector<Row> rows(suite.size());
    next = 0;
    workers.clear();
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i; (i = next++) < int(suite.size());) {
                SearchRequest request;
                request.position = suite[std::size_t(i)].position;
                request.level = Level::Beginner;
                rows[std::size_t(i)].beginner = previous_engine::ChooseComputerMove(request);
                request.level = Level::Advanced;
                rows[std::size_t(i)].advanced = previous_engine::ChooseComputerMove(request);
            }
        });
    for (std::thread& worker : workers) worker.join();

    std::vector<std::size_t> order(suite.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return rows[x].advanced.nodes > rows[y].advanced.nodes;
    });

    std::ofstream manifest(out / "heavy.txt");
    manifest
        << "# The heavy suite: the largest trees found, side a to move, heaviest at \"Avance\"\n"
           "# first. Made by morvelan-heavy-suite: seed "
        << kSeed << ", " << kClimbers << " climbers of " << climberBudget
        << " nodes each,\n# one search capped at " << kSearchCap
        << " nodes; pieces, depth and nodes (debutant, avance) follow #.\n";
    for (std::size_t n = 0; n < order.size(); ++n) {
        const Found& f = suite[order[n]];
        const Row& row = rows[order[n]];
        const int pieces = f.position.CountPieces().Total();
        char name[32];
        std::snprintf(name, sizeof name, "heavy/%02zu.mvl", n + 1);
        std::ofstream(out / name, std::ios::binary) << SuiteBytes(f.position);
        manifest << name << "  # pieces " << pieces << ", depth " << SearchDepthFor(pieces, false)
                 << ", nodes " << row.beginner.nodes << ", " << row.advanced.nodes << "\n";
        std::printf("    {\"%02zu\", \"%s\", %" PRIu64 ", \"%s\", %" PRIu64 "},\n", n + 1,
                    MoveLine(row.beginner.move).c_str(), row.beginner.nodes,
                    MoveLine(row.advanced.move).c_str(), row.advanced.nodes);
    }
    std::fflush(stdout);
    return 0;
}
