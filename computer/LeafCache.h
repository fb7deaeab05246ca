#pragma once

// The summaries of the capture leaves one search meets, by position.
//
// The same position comes back at the leaves through many orders of the same moves, and walking
// a capture position's chains to sum its candidates up is most of a search's time; a plain
// position is summed up faster than it is looked up, and is not kept. A direct-mapped table:
// a position goes to one slot, chosen by a hash of its pieces, and replaces what was there. The
// summary is a function of the position, the side to move and the tree's rules, which an engine
// keeps, so the table is the engine's own.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "computer/Bits.h"

namespace computer_detail {

// The candidates of one node taken together, as its score needs them.
struct LeafSummary {
    std::uint64_t count = 0;
    // The candidates are captures (else plain moves, which take nothing).
    bool captures = false;
    // Bit v is set when some candidate takes v pieces in all.
    Bits victimCounts = 0;
    // The pieces taken, summed over the candidates, and the most one of them takes.
    std::int64_t victimSum = 0;
    int mostVictims = 0;
};

class LeafCache {
  public:
    // 2^16 slots of 56 bytes: 3.5 MiB. Measured on the heaviest trees: four summaries in five
    // are found here, and a search takes about a third of the time it takes without it.
    static constexpr int kSlotBits = 16;

    // Empties the table (the first call allocates it).
    void Clear() { slots_.assign(std::size_t{1} << kSlotBits, Slot{}); }

    // The summary kept for the position of a and b with toMove to move, or null.
    const LeafSummary* Find(const BitBoard& board, Side toMove) {
        const Slot& slot = SlotOf(board);
        return slot.a == KeyOf(board.a, toMove) && slot.b == board.b ? &slot.summary : nullptr;
    }
    void Keep(const BitBoard& board, Side toMove, const LeafSummary& summary) {
        SlotOf(board) = {KeyOf(board.a, toMove), board.b, summary};
    }

  private:
    // A slot never used (no pieces) matches no position that has candidates.
    struct Slot {
        Bits a = 0;  // with the side to move in its highest bit (1: side b), off the board
        Bits b = 0;
        LeafSummary summary;
    };

    static Bits KeyOf(Bits a, Side toMove) { return a | Bits{toMove == Side::B} << 63; }
    Slot& SlotOf(const BitBoard& board) {
        const Bits hash = board.a * 0x9E3779B97F4A7C15u ^ board.b * 0xC2B2AE3D27D4EB4Fu;
        return slots_[std::size_t(hash >> (64 - kSlotBits))];
    }

    std::vector<Slot> slots_;
};

}  // namespace computer_detail
