// morvelan-stress-suite OUTDIR: writes the stress suite of `morvelan-cli bench`, open
// middlegame positions with the pieces scattered over the board (18 to 34 of them, side a to
// move), as OUTDIR/stress/NN.mvl and the manifest OUTDIR/stress.txt, and prints the rows of the
// determinism guard's stress table: each position's move line and node count at both levels,
// as the previous engine (bench/previous) computes them.
//
// The positions are drawn from a seeded generator; a draw is kept when its search at "Avancé"
// makes between kNodeFloor and kNodeCap nodes, so that every position stresses the search and
// the whole suite stays within a bench run.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "bench/SuitePositions.h"
#include "bench/previous/PreviousEngine.h"
#include "records/GameLog.h"

namespace {

constexpr unsigned kSeed = 20250314;
constexpr int kPositions = 24;
constexpr int kFewestPieces = 18;
constexpr int kMostPieces = 34;
// Side a's share of the pieces strays this far from half.
constexpr int kSpread = 2;
constexpr std::uint64_t kNodeFloor = 2000000;
constexpr std::uint64_t kNodeCap = 300000000;
constexpr auto kWatchEvery = std::chrono::milliseconds(10);

// The previous engine's choice, given up (Kind::Stopped) once it passes kNodeCap nodes.
ComputerChoice ChooseCapped(const SearchRequest& request) {
    SearchControl control;
    std::atomic<bool> done{false};
    std::thread watch([&] {
        while (!done) {
            if (control.nodes.load(std::memory_order_relaxed) > kNodeCap) control.stop = true;
            std::this_thread::sleep_for(kWatchEvery);
        }
    });
    const ComputerChoice choice = previous_engine::ChooseComputerMove(request, &control);
    done = true;
    watch.join();
    return choice;
}

std::string MoveLine(const Move& move) {
    return GameLog::MoveLine(move, MoveNotation::Whole);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: morvelan-stress-suite OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out / "stress");
    std::ofstream manifest(out / "stress.txt");
    manifest << "# The stress suite: open positions, pieces scattered, side a to move.\n"
                "# Made by morvelan-stress-suite (seeded); pieces and depth follow #.\n";

    std::mt19937 random(kSeed);
    int draws = 0;
    for (int i = 0; i < kPositions; ++i) {
        const int pieces = kFewestPieces + (kMostPieces - kFewestPieces) * i /
                                               (kPositions > 1 ? kPositions - 1 : 1);
        for (;;) {
            ++draws;
            const int a = pieces / 2 - kSpread + int(random() % (2 * kSpread + 1));
            SearchRequest request;
            request.position = Scatter(random, a, pieces - a);
            request.level = Level::Advanced;
            const ComputerChoice advanced = ChooseCapped(request);
            if (advanced.kind != ComputerChoice::Kind::Move || advanced.nodes < kNodeFloor)
                continue;
            request.level = Level::Beginner;
            const ComputerChoice beginner = previous_engine::ChooseComputerMove(request);

            char name[32];
            std::snprintf(name, sizeof name, "stress/%02d.mvl", i + 1);
            std::ofstream(out / name, std::ios::binary) << SuiteBytes(request.position);
            manifest << name << "  # pieces " << pieces << ", depth "
                     << SearchDepthFor(pieces, false) << "\n";
            std::printf("    {\"%02d\", \"%s\", %" PRIu64 ", \"%s\", %" PRIu64 "},\n", i + 1,
                        MoveLine(beginner.move).c_str(), beginner.nodes,
                        MoveLine(advanced.move).c_str(), advanced.nodes);
            std::fflush(stdout);
            break;
        }
    }
    std::fprintf(stderr, "%d positions written from %d draws\n", kPositions, draws);
    return 0;
}
