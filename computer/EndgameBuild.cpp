// The endgame tables' build: retrograde analysis, one total of pieces after the other.
//
// The positions with n pieces in all move by plain steps into positions with n pieces (the
// other side to move) and by captures into positions with fewer, whose values are known by
// then. So the two materials (k, m) and (m, k) are solved together:
// 1. Every position is looked at once with the Expert's own move generation: one without a
//    move is lost in 0 plies; one with captures (which are compulsory) takes its value from
//    its children at once; one with plain moves keeps the number of its moves.
// 2. Then by plies d = 0, 1, 2...: every position whose value is settled at d plies is taken
//    back by a plain step of the side that moved into it, and each position found so that is
//    still open (a position of plain moves) is won in d + 1 plies when this one is lost, or
//    counts one more of its moves lost; when none is left it is lost in d + 1 plies.
// Taking the plies in order gives the winner's fewest plies and the loser's most. What stays
// open at the end is a draw.

#include <algorithm>
#include <cassert>
#include <cstring>
#include <thread>

#include "computer/Endgame.h"
#include "computer/Expert.h"

namespace computer_detail {

namespace {

// The rules of the tables: the Riatra phase, no handicap.
const GameRules kRiatra{};

// The positions of one material and, while its total is being solved, the number of moves of
// each open position (0 once it is settled, or when it has captures or no move).
struct Block {
    int own;
    int enemy;
    std::size_t offset;
    std::size_t size;
    std::vector<std::uint8_t> openMoves;
};

class Builder {
  public:
    Builder(int maxPieces, int threads, const std::atomic<bool>* stop)
        : layout_(maxPieces),
          data_(layout_.TotalSize(), kEndgameDrawByte),
          threads_(std::max(1, threads)),
          stop_(stop) {}

    void SolvePair(int k, int m, EndgameBuildProgress* progress);
    bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }
    std::vector<std::uint8_t> TakeData() { return std::move(data_); }

  private:
    Block MakeBlock(int own, int enemy) const {
        return {own, enemy, layout_.BlockOffset(own, enemy), layout_.BlockSize(own, enemy), {}};
    }
    // Step 1 for the positions [begin, end) of the block; returns the most plies settled.
    int LookAt(Block& block, std::size_t begin, std::size_t end);
    int LookAtAll(Block& block);
    // Step 2 for the positions of the block settled at `plies`; returns the most plies settled.
    int TakeBack(const Block& block, Block& into, int plies);

    std::uint8_t& ValueOf(Bits own, Bits enemy) {
        return data_[layout_.BlockOffset(CountOf(own), CountOf(enemy)) +
                     EndgameLayout::IndexInBlock(own, enemy)];
    }

    const EndgameLayout layout_;
    std::vector<std::uint8_t> data_;
    const int threads_;
    const std::atomic<bool>* const stop_;
};

// The stop flag is read every this many positions.
constexpr std::size_t kStopCheckInterval = 1 << 14;

int Builder::LookAt(Block& block, std::size_t begin, std::size_t end) {
    int most = 0;
    std::vector<Move> moves;
    for (std::size_t i = begin; i < end; ++i) {
        if (i % kStopCheckInterval == 0 && Stopped()) return 0;
        ExpertNode node;
        EndgameLayout::SetsAt(block.own, block.enemy, i, node.board.a, node.board.b);
        const Movers movers = TurnOf(node, kRiatra);
        std::uint8_t& value = data_[block.offset + i];
        if (movers.kind == TurnKind::None) {
            value = EndgameByteOf({EndgameOutcome::Loss, 0});
            continue;
        }
        moves.clear();
        ListMoves(node, kRiatra, movers, moves);
        if (movers.kind == TurnKind::PlainMoves) {
            assert(!moves.empty() && moves.size() < 256);
            block.openMoves[i] = static_cast<std::uint8_t>(moves.size());
            continue;
        }
        // Captures: every child has fewer pieces, and its value is known.
        int fastestWin = kEndgameMostPlies + 1;
        int slowestLoss = -1;
        bool draw = false;
        for (const Move& move : moves) {
            const Bits childOwn = node.board.b & ~move.captured;
            const Bits childEnemy = node.board.a ^ BitOf(move.origin) ^ BitOf(move.destination);
            const EndgameValue child = childOwn == 0
                                           ? EndgameValue{EndgameOutcome::Loss, 0}
                                           : EndgameValueOf(ValueOf(childOwn, childEnemy));
            if (child.outcome == EndgameOutcome::Loss)
                fastestWin = std::min(fastestWin, child.plies + 1);
            else if (child.outcome == EndgameOutcome::Win)
                slowestLoss = std::max(slowestLoss, child.plies + 1);
            else
                draw = true;
        }
        EndgameValue settled;
        if (fastestWin <= kEndgameMostPlies)
            settled = {EndgameOutcome::Win, fastestWin};
        else if (!draw)
            settled = {EndgameOutcome::Loss, slowestLoss};
        assert(settled.plies <= kEndgameMostPlies);
        value = EndgameByteOf(settled);
        most = std::max(most, settled.plies);
    }
    return most;
}

int Builder::LookAtAll(Block& block) {
    block.openMoves.assign(block.size, 0);
    const int threads = static_cast<int>(std::min<std::size_t>(threads_, block.size));
    std::vector<int> most(static_cast<std::size_t>(threads), 0);
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back([&, t] {
            most[t] = LookAt(block, block.size * t / threads, block.size * (t + 1) / threads);
        });
    most[0] = LookAt(block, 0, block.size / threads);
    for (std::thread& worker : workers) worker.join();
    return *std::max_element(most.begin(), most.end());
}

int Builder::TakeBack(const Block& block, Block& into, int plies) {
    // A loss is settled at an even number of plies, a win at an odd one.
    const bool lost = plies % 2 == 0;
    const std::uint8_t byte =
        EndgameByteOf({lost ? EndgameOutcome::Loss : EndgameOutcome::Win, plies});
    const std::uint8_t* const values = data_.data() + block.offset;
    int most = 0;
    std::size_t found = 0;
    for (const std::uint8_t* at = values; at < values + block.size; ++at) {
        at = static_cast<const std::uint8_t*>(
            std::memchr(at, byte, static_cast<std::size_t>(values + block.size - at)));
        if (at == nullptr || (++found % kStopCheckInterval == 0 && Stopped())) break;
        Bits own;
        Bits enemy;
        EndgameLayout::SetsAt(block.own, block.enemy, static_cast<std::size_t>(at - values), own,
                              enemy);
        const Bits empty = kAllPoints & ~(own | enemy);
        // The other side's step q -> p led here: before it, that side was to move with its
        // piece on p.
        for (Bits movers = enemy; movers != 0; movers &= movers - 1) {
            const Point q = LowestOf(movers);
            for (Bits from = kNeighbours.of[q] & empty; from != 0; from &= from - 1) {
                const Bits before = enemy ^ BitOf(q) ^ BitOf(LowestOf(from));
                const std::size_t j = EndgameLayout::IndexInBlock(before, own);
                std::uint8_t& value = data_[into.offset + j];
                std::uint8_t& open = into.openMoves[j];
                if (value != kEndgameDrawByte || open == 0) continue;
                if (lost) {
                    value = EndgameByteOf({EndgameOutcome::Win, plies + 1});
                    open = 0;
                } else if (--open == 0) {
                    value = EndgameByteOf({EndgameOutcome::Loss, plies + 1});
                } else {
                    continue;
                }
                assert(plies + 1 <= kEndgameMostPlies);
                most = plies + 1;
            }
        }
    }
    return most;
}

void Builder::SolvePair(int k, int m, EndgameBuildProgress* progress) {
    Block first = MakeBlock(k, m);
    Block second = MakeBlock(m, k);
    const bool twoBlocks = k != m;
    int most = LookAtAll(first);
    if (twoBlocks) most = std::max(most, LookAtAll(second));
    for (int plies = 0; plies <= most && !Stopped(); ++plies) {
        most = std::max(most, TakeBack(first, twoBlocks ? second : first, plies));
        if (twoBlocks) most = std::max(most, TakeBack(second, first, plies));
    }
    if (progress != nullptr) {
        progress->MaterialDone(k, m, first.size);
        if (twoBlocks) progress->MaterialDone(m, k, second.size);
    }
}

}  // namespace

std::shared_ptr<const EndgameTables> BuildEndgameTables(int maxPieces, int threads,
                                                        EndgameBuildProgress* progress,
                                                        const std::atomic<bool>* stop) {
    Builder builder(maxPieces, threads, stop);
    for (int pieces = kEndgameMinPieces; pieces <= maxPieces; ++pieces)
        for (int k = 1; k <= pieces - k; ++k) builder.SolvePair(k, pieces - k, progress);
    if (builder.Stopped()) return nullptr;
    return std::make_shared<const EndgameTables>(maxPieces, builder.TakeData());
}

}  // namespace computer_detail
