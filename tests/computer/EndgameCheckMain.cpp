// computer_endgame_check FILE [SAMPLES] [SEED]: checks endgame tables on a sample of positions of
// every material: each sampled value must follow from its children's values in the tables (the
// fastest win, else a draw, else the slowest loss), and each sampled win is played out by the
// tables' own best moves, the loser's longest replies, to a loss of the other side in exactly its
// plies. Prints the positions checked and the faults; exits with 1 on any.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/computer/EndgameTesting.h"

using namespace computer_detail;
using endgame_testing::ChildrenOf;
using endgame_testing::ChildValue;

namespace {

// The child the tables would play: the best one for the side to move.
std::pair<Bits, Bits> BestChild(const EndgameTables& tables, Bits own, Bits enemy) {
    std::pair<Bits, Bits> best{};
    int bestRank = 1 << 30;
    for (const auto& child : ChildrenOf(own, enemy)) {
        const EndgameValue v = ChildValue(tables, child);
        // Lower is better for the mover: the child's fast losses, then draws, then slow wins.
        const int rank = v.outcome == EndgameOutcome::Loss   ? v.plies
                         : v.outcome == EndgameOutcome::Draw ? 1000
                                                             : 2000 - v.plies;
        if (rank < bestRank) {
            bestRank = rank;
            best = child;
        }
    }
    return best;
}

// Plays the win out; true when it ends in exactly `plies` plies.
bool PlaysOut(const EndgameTables& tables, Bits own, Bits enemy, int plies) {
    for (int ply = 0; ply < plies; ++ply) {
        if (ChildrenOf(own, enemy).empty()) return false;
        const auto next = BestChild(tables, own, enemy);
        own = next.first;
        enemy = next.second;
        if (own == 0) return ply + 1 == plies;
    }
    return ChildrenOf(own, enemy).empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: computer_endgame_check FILE [SAMPLES] [SEED]\n");
        return 2;
    }
    const EndgameLoad load = LoadEndgameTables(argv[1]);
    if (!load.tables) {
        std::fprintf(stderr, "%s\n", load.error.c_str());
        return 2;
    }
    const EndgameTables& tables = *load.tables;
    const int samples = argc > 2 ? std::atoi(argv[2]) : 20000;
    std::mt19937_64 random(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
    const EndgameLayout layout(tables.MaxPieces());
    std::uint64_t faults = 0;
    for (int pieces = kEndgameMinPieces; pieces <= tables.MaxPieces(); ++pieces)
        for (int own = 1; own < pieces; ++own) {
            const int enemy = pieces - own;
            std::uint64_t checked = 0, wins = 0, draws = 0, losses = 0;
            for (int i = 0; i < samples; ++i) {
                const std::size_t index = random() % layout.BlockSize(own, enemy);
                Bits ownSet, enemySet;
                EndgameLayout::SetsAt(own, enemy, index, ownSet, enemySet);
                const EndgameValue stored = *tables.Probe(ownSet, enemySet);
                const EndgameValue expected =
                    endgame_testing::ValueByChildren(tables, ownSet, enemySet);
                ++checked;
                (stored.outcome == EndgameOutcome::Win    ? wins
                 : stored.outcome == EndgameOutcome::Draw ? draws
                                                          : losses) += 1;
                bool fault = stored != expected;
                if (!fault && stored.outcome == EndgameOutcome::Win)
                    fault = !PlaysOut(tables, ownSet, enemySet, stored.plies);
                if (fault && ++faults <= 10)
                    std::printf("fault: own %" PRIx64 " enemy %" PRIx64 "\n", ownSet, enemySet);
            }
            std::printf("material %d+%d checked %" PRIu64 " wins %" PRIu64 " draws %" PRIu64
                        " losses %" PRIu64 "\n",
                        own, enemy, checked, wins, draws, losses);
        }
    std::printf("faults %" PRIu64 "\n", faults);
    return faults == 0 ? 0 : 1;
}
