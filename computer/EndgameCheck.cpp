// The check of loaded tables: on a sample of positions spread over every material, each
// position's value must be the one its children's values give by the rules, as the build
// settles it (computer/EndgameBuild.cpp): a position without a move is lost in 0 plies; else it
// is won in one ply more than its fastest lost child, or else drawn when a child is drawn, or
// else lost in one ply more than its slowest won child. A file whose checksum was made again
// over wrong values (values turned round, a block shifted) fails on nearly every position.

#include <algorithm>

#include "computer/Endgame.h"
#include "computer/Expert.h"

namespace computer_detail {

namespace {

// The rules of the tables: the Riatra phase, no handicap.
const GameRules kRiatra{};
// A fixed sequence, so that a file is accepted or refused the same way every time.
constexpr std::uint64_t kSampleSeed = 0x9E3779B97F4A7C15ull;

std::uint64_t NextSample(std::uint64_t& state) {
    state += kSampleSeed;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

EndgameValue ValueByChildren(const EndgameTables& tables, Bits own, Bits enemy) {
    ExpertNode node;
    node.board.a = own;
    node.board.b = enemy;
    const Movers movers = TurnOf(node, kRiatra);
    if (movers.kind == TurnKind::None) return {EndgameOutcome::Loss, 0};
    std::vector<Move> moves;
    ListMoves(node, kRiatra, movers, moves);
    int fastestWin = kEndgameMostPlies + 1;
    int slowestLoss = -1;
    bool draw = false;
    for (const Move& move : moves) {
        const Bits childOwn = enemy & ~move.captured;
        const Bits childEnemy = own ^ BitOf(move.origin) ^ BitOf(move.destination);
        const EndgameValue child = childOwn == 0 ? EndgameValue{EndgameOutcome::Loss, 0}
                                                 : *tables.Probe(childOwn, childEnemy);
        if (child.outcome == EndgameOutcome::Loss)
            fastestWin = std::min(fastestWin, child.plies + 1);
        else if (child.outcome == EndgameOutcome::Win)
            slowestLoss = std::max(slowestLoss, child.plies + 1);
        else
            draw = true;
    }
    if (fastestWin <= kEndgameMostPlies) return {EndgameOutcome::Win, fastestWin};
    if (draw || slowestLoss > kEndgameMostPlies) return {};
    return {EndgameOutcome::Loss, slowestLoss};
}

}  // namespace

bool EndgameValuesConsistent(const EndgameTables& tables) {
    const EndgameLayout layout(tables.MaxPieces());
    std::uint64_t state = 0;
    for (int pieces = kEndgameMinPieces; pieces <= tables.MaxPieces(); ++pieces)
        for (int own = 1; own < pieces; ++own) {
            const int enemy = pieces - own;
            const std::size_t size = layout.BlockSize(own, enemy);
            for (int i = 0; i < kEndgameSampledPositions; ++i) {
                Bits ownSet;
                Bits enemySet;
                EndgameLayout::SetsAt(own, enemy, NextSample(state) % size, ownSet, enemySet);
                if (*tables.Probe(ownSet, enemySet) != ValueByChildren(tables, ownSet, enemySet))
                    return false;
            }
        }
    return true;
}

}  // namespace computer_detail
