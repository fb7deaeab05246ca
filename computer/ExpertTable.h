#pragma once

// The Expert search's transposition table and the keys it is indexed by.
//
// A node's key is the exclusive or of a random word per piece (by side and place), one for
// side b to move, one while the handicap holds, and the game's Vela side and phase; a move
// changes it by the words of the points it empties and fills.
//
// The table holds kEntries entries of 16 bytes (32 MiB), one entry per slot, indexed by the
// key's low bits and checked by its high 32 bits. Its size: on this kind of machine (2 cores,
// 24 GiB) the search visits 2 to 4 million nodes in its default second, and half of them are
// quiescence nodes that are stored too, so 2^21 slots keep nearly all of a second's work while
// they stay small beside the memory and quick to walk for the processor's caches. Each thread
// that searches keeps one table for its life; every search begins a generation of its own and
// sees only the entries it stored (so a search never depends on the ones before it: a depth or
// node limit makes it deterministic), and within a search a slot goes to the deeper result.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

#include "computer/Expert.h"

namespace computer_detail {

namespace table_detail {
constexpr std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
struct Keys {
    std::uint64_t piece[2][kPointCount];
    std::uint64_t sideB;
    std::uint64_t restriction;
    std::uint64_t velaSide[2];
    std::uint64_t velaMatch;
};
constexpr Keys MakeKeys() {
    Keys keys{};
    std::uint64_t state = 0x4D6F7276656C616Eull;
    for (auto& side : keys.piece)
        for (std::uint64_t& k : side) k = SplitMix(state);
    keys.sideB = SplitMix(state);
    keys.restriction = SplitMix(state);
    keys.velaSide[0] = SplitMix(state);
    keys.velaSide[1] = SplitMix(state);
    keys.velaMatch = SplitMix(state);
    return keys;
}
}  // namespace table_detail

inline constexpr table_detail::Keys kKeys = table_detail::MakeKeys();

inline int SideIndex(Side side) {
    return side == Side::A ? 0 : 1;
}
// The words of a set of one side's pieces.
inline std::uint64_t KeyOf(Bits points, Side side) {
    std::uint64_t key = 0;
    for (; points != 0; points &= points - 1) key ^= kKeys.piece[SideIndex(side)][LowestOf(points)];
    return key;
}

enum class Bound : std::uint8_t { None, Exact, Lower, Upper };

// A move as the table keeps it: its ends and a check word of its victims.
struct StoredMove {
    static constexpr std::uint8_t kNone = 0xFF;
    std::uint8_t origin = kNone;
    std::uint8_t destination = 0;
    std::uint32_t victimsCheck = 0;

    static std::uint32_t CheckOf(Bits captured) {
        return static_cast<std::uint32_t>((captured * 0x9E3779B97F4A7C15ull) >> 32);
    }
    bool Is(const Move& move) const {
        return origin == move.origin && destination == move.destination &&
               victimsCheck == CheckOf(move.captured);
    }
};

// All bytes zero: an entry of generation 0, which no search sees.
struct TableEntry {
    std::uint32_t lock;
    std::uint16_t generation;
    std::int16_t score;
    std::uint8_t depth;
    Bound bound;
    std::uint8_t origin;
    std::uint8_t destination;
    std::uint32_t victimsCheck;

    StoredMove BestMove() const { return {origin, destination, victimsCheck}; }
};
static_assert(sizeof(TableEntry) == 16, "an entry is 16 bytes");
static_assert(std::is_trivial<TableEntry>::value, "the table is zeroed memory");

class TranspositionTable {
  public:
    static constexpr std::size_t kEntries = std::size_t{1} << 21;

    // This thread's table, made at its first search.
    static TranspositionTable& OfThisThread();

    // A search begins: the entries of the searches before are no longer seen.
    void NewSearch();
    // The entry of key stored in this search, or null.
    const TableEntry* Probe(std::uint64_t key) const {
        const TableEntry& e = entries_[key & (kEntries - 1)];
        return e.generation == generation_ && e.lock == Lock(key) ? &e : nullptr;
    }
    void Store(std::uint64_t key, int score, int depth, Bound bound, const Move* best) {
        TableEntry& e = entries_[key & (kEntries - 1)];
        const bool same = e.generation == generation_ && e.lock == Lock(key);
        if (e.generation == generation_ && !same && depth < e.depth) return;
        if (same && depth < e.depth && bound != Bound::Exact) return;
        e.lock = Lock(key);
        e.generation = generation_;
        e.score = static_cast<std::int16_t>(score);
        e.depth = static_cast<std::uint8_t>(depth);
        e.bound = bound;
        if (best != nullptr) {
            e.origin = best->origin;
            e.destination = best->destination;
            e.victimsCheck = StoredMove::CheckOf(best->captured);
        } else if (!same) {
            e.origin = StoredMove::kNone;
        }
    }

  private:
    static std::uint32_t Lock(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }

    TranspositionTable();
    struct Free {
        void operator()(TableEntry* entries) const { std::free(entries); }
    };
    // Zeroed by the allocator: the system hands out fresh pages as they are first touched, so
    // a new table costs nothing until it is used.
    std::unique_ptr<TableEntry[], Free> entries_;
    std::uint16_t generation_ = 0;
};

}  // namespace computer_detail
