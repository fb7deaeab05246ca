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
// that searches keeps one table for its life, which the helper threads of its searches share;
// every search begins a generation of its own and sees only the entries it stored (so a search
// never depends on the ones before it: a depth or node limit makes it deterministic), unless
// its caller keeps a table of its own from one search to the next (ExpertMemory); within a
// search a slot goes to the deeper result.

#include <atomic>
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

// An entry as a search reads it.
struct TableEntry {
    std::uint32_t lock = 0;
    std::uint16_t generation = 0;
    std::int16_t score = 0;
    std::uint8_t depth = 0;
    Bound bound = Bound::None;
    std::uint8_t origin = StoredMove::kNone;
    std::uint8_t destination = 0;
    std::uint32_t victimsCheck = 0;

    StoredMove BestMove() const { return {origin, destination, victimsCheck}; }
};

class TranspositionTable {
  public:
    static constexpr std::size_t kEntries = std::size_t{1} << 21;

    TranspositionTable();

    // This thread's table, made at its first search.
    static TranspositionTable& OfThisThread();

    // A search begins. Unless keepOld, the entries of the searches before are no longer seen;
    // with it they are, and give way to this search's.
    void NewSearch(bool keepOld = false);
    // The entry of key, if a search that may be seen stored it.
    bool Probe(std::uint64_t key, TableEntry& out) const {
        const Slot& slot = slots_[key & (kEntries - 1)];
        const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
        const std::uint64_t check = slot.check.load(std::memory_order_relaxed) ^ data;
        if (static_cast<std::uint32_t>(check >> 32) != Lock(key)) return false;
        out = Unpack(check, data);
        return out.generation == generation_ || (keepOld_ && out.generation != kNoGeneration);
    }
    void Store(std::uint64_t key, int score, int depth, Bound bound, const Move* best) {
        Slot& slot = slots_[key & (kEntries - 1)];
        const std::uint64_t oldData = slot.data.load(std::memory_order_relaxed);
        const TableEntry old =
            Unpack(slot.check.load(std::memory_order_relaxed) ^ oldData, oldData);
        const bool current = old.generation == generation_;
        const bool same = current && old.lock == Lock(key);
        if (current && !same && depth < old.depth) return;
        if (same && depth < old.depth && bound != Bound::Exact) return;
        TableEntry e;
        e.lock = Lock(key);
        e.generation = generation_;
        e.score = static_cast<std::int16_t>(score);
        e.depth = static_cast<std::uint8_t>(depth);
        e.bound = bound;
        if (best != nullptr) {
            e.origin = best->origin;
            e.destination = best->destination;
            e.victimsCheck = StoredMove::CheckOf(best->captured);
        } else if (same) {
            e.origin = old.origin;
            e.destination = old.destination;
            e.victimsCheck = old.victimsCheck;
        }
        const std::uint64_t data = PackData(e);
        slot.data.store(data, std::memory_order_relaxed);
        slot.check.store(PackCheck(e) ^ data, std::memory_order_relaxed);
    }

  private:
    // The generation of zeroed memory, never a search's.
    static constexpr std::uint16_t kNoGeneration = 0;

    static std::uint32_t Lock(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }

    // A slot is two words that threads read and write without a lock: the data, and the check
    // (the lock and the move's victims check) exclusive-or the data, so that a slot read while
    // another thread writes it fails the lock test rather than mixing two entries.
    struct Slot {
        std::atomic<std::uint64_t> check;
        std::atomic<std::uint64_t> data;
    };
    static std::uint64_t PackData(const TableEntry& e) {
        return std::uint64_t{e.generation} | std::uint64_t{std::uint16_t(e.score)} << 16 |
               std::uint64_t{e.depth} << 32 | std::uint64_t{std::uint8_t(e.bound)} << 40 |
               std::uint64_t{e.origin} << 48 | std::uint64_t{e.destination} << 56;
    }
    static std::uint64_t PackCheck(const TableEntry& e) {
        return std::uint64_t{e.lock} << 32 | e.victimsCheck;
    }
    static TableEntry Unpack(std::uint64_t check, std::uint64_t data) {
        TableEntry e;
        e.lock = static_cast<std::uint32_t>(check >> 32);
        e.victimsCheck = static_cast<std::uint32_t>(check);
        e.generation = static_cast<std::uint16_t>(data);
        e.score = static_cast<std::int16_t>(data >> 16);
        e.depth = static_cast<std::uint8_t>(data >> 32);
        e.bound = static_cast<Bound>(static_cast<std::uint8_t>(data >> 40));
        e.origin = static_cast<std::uint8_t>(data >> 48);
        e.destination = static_cast<std::uint8_t>(data >> 56);
        return e;
    }

    struct Free {
        void operator()(Slot* slots) const { std::free(slots); }
    };
    // Zeroed by the allocator (all words zero: generation 0, which no search sees): the system
    // hands out fresh pages as they are first touched, so a new table costs nothing until it
    // is used.
    std::unique_ptr<Slot[], Free> slots_;
    std::uint16_t generation_ = 0;
    bool keepOld_ = false;
};
// A transposition table that a caller keeps from one Expert search to the next (a player of a
// match): each search sees what the ones before stored. One search at a time uses it.
struct ExpertMemory {
    TranspositionTable table;
};

static_assert(sizeof(std::atomic<std::uint64_t>) == 8, "a slot is 16 bytes");
static_assert(std::is_trivially_default_constructible<std::atomic<std::uint64_t>>::value,
              "the table is zeroed memory");

}  // namespace computer_detail
