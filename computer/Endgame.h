#pragma once

// Endgame tables: the value of every position with few pieces on the board, for the side to
// move, in the Riatra phase (no handicap; a side without a move loses): won, lost or drawn
// (neither side can force a win: the game goes on for ever), and the plies to the game's end
// with the best play of both sides (the winner the fewest, the loser the most).
//
// The rules do not tell the sides apart outside the handicap, so a position is stored as the
// pieces of the side to move ("own") and those of the other side ("enemy"). The positions of
// one material, k own and m enemy pieces (k, m >= 1), form one block of C(45, k) * C(45 - k, m)
// bytes: the own set's rank times C(45 - k, m) plus the enemy set's rank among the 45 - k points
// the own pieces leave, each rank a combinatorial (co-lexicographic) one. The blocks follow one
// another by the pieces in all (2 to the tables' most), then by k.
//
// A byte holds a value and its plies (a win's plies are odd, a loss's even): 0 is a draw,
// 1..127 a win in 2v - 1 plies, 128..255 a loss in 2 (v - 128) plies.
//
// Sizes: 1 980 bytes for 2 pieces, 85 140 for 3, 2 085 930 for 4, 36 652 770 for 5: 38 825 820
// bytes (37.0 MiB) up to 5 (the file adds a header of kEndgameHeaderBytes).
//
// The file: "MVENDTAB", then little-endian the format version (4 bytes), the most pieces (4),
// the data's size in bytes (8) and its FNV-1a 64-bit checksum (8), then the data.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "computer/Bits.h"

namespace computer_detail {

constexpr int kEndgameMinPieces = 2;
constexpr int kEndgameMaxPieces = 5;
constexpr int kEndgameFormatVersion = 1;
constexpr std::size_t kEndgameHeaderBytes = 32;

enum class EndgameOutcome { Draw, Win, Loss };
struct EndgameValue {
    EndgameOutcome outcome = EndgameOutcome::Draw;
    int plies = 0;  // 0 for a draw

    bool operator==(const EndgameValue& o) const {
        return outcome == o.outcome && plies == o.plies;
    }
    bool operator!=(const EndgameValue& o) const { return !(*this == o); }
};

// The byte encoding above.
constexpr std::uint8_t kEndgameDrawByte = 0;
constexpr std::uint8_t kEndgameLossByte = 128;
constexpr int kEndgameMostPlies = 254;
inline std::uint8_t EndgameByteOf(const EndgameValue& v) {
    switch (v.outcome) {
        case EndgameOutcome::Win:
            return static_cast<std::uint8_t>((v.plies + 1) / 2);
        case EndgameOutcome::Loss:
            return static_cast<std::uint8_t>(kEndgameLossByte + v.plies / 2);
        default:
            return kEndgameDrawByte;
    }
}
inline EndgameValue EndgameValueOf(std::uint8_t byte) {
    if (byte == kEndgameDrawByte) return {};
    if (byte < kEndgameLossByte) return {EndgameOutcome::Win, 2 * byte - 1};
    return {EndgameOutcome::Loss, 2 * (byte - kEndgameLossByte)};
}

// Where the positions of a material are: their block's offset and size.
class EndgameLayout {
  public:
    explicit EndgameLayout(int maxPieces);

    int MaxPieces() const { return maxPieces_; }
    std::size_t TotalSize() const { return total_; }
    std::size_t BlockOffset(int own, int enemy) const { return offset_[own][enemy]; }
    std::size_t BlockSize(int own, int enemy) const;
    // The position's place in its block (own and enemy disjoint, non-empty).
    static std::size_t IndexInBlock(Bits own, Bits enemy);
    // The inverse: the sets of the position at index in the block of (ownCount, enemyCount).
    static void SetsAt(int ownCount, int enemyCount, std::size_t index, Bits& own, Bits& enemy);

  private:
    int maxPieces_;
    std::size_t offset_[kEndgameMaxPieces + 1][kEndgameMaxPieces + 1] = {};
    std::size_t total_ = 0;
};

// C(n, k) for n <= 45 (0 when k > n).
std::size_t Binomial(int n, int k);

// Loaded tables, read-only: shared by every search that is given them.
class EndgameTables {
  public:
    EndgameTables(int maxPieces, std::vector<std::uint8_t> data);

    int MaxPieces() const { return layout_.MaxPieces(); }
    const std::vector<std::uint8_t>& Data() const { return data_; }

    // The value for the side whose pieces are own, to move; none outside the tables (more
    // pieces, or a side without any).
    std::optional<EndgameValue> Probe(Bits own, Bits enemy) const {
        const int ownCount = CountOf(own);
        const int enemyCount = CountOf(enemy);
        if (ownCount == 0 || enemyCount == 0 || ownCount + enemyCount > MaxPieces())
            return std::nullopt;
        return EndgameValueOf(data_[layout_.BlockOffset(ownCount, enemyCount) +
                                    EndgameLayout::IndexInBlock(own, enemy)]);
    }

  private:
    EndgameLayout layout_;
    std::vector<std::uint8_t> data_;
};

// Builds the tables of up to maxPieces pieces (2..5) on up to `threads` threads; progress,
// when given, is told each material as it is done. Null when stop (if given) is raised: the
// build gives up within a few milliseconds.
struct EndgameBuildProgress {
    virtual ~EndgameBuildProgress() = default;
    virtual void MaterialDone(int own, int enemy, std::size_t positions) = 0;
};
std::shared_ptr<const EndgameTables> BuildEndgameTables(int maxPieces, int threads = 1,
                                                        EndgameBuildProgress* progress = nullptr,
                                                        const std::atomic<bool>* stop = nullptr);

// The FNV-1a 64-bit checksum of the data.
std::uint64_t EndgameChecksum(const std::vector<std::uint8_t>& data);

// Whether the values of the tables follow the rules: on kEndgameSampledPositions positions of
// each material, spread by a fixed sequence, each position's value must be the one its
// children's values give (no move: lost in 0 plies; else won in one ply more than the fastest
// lost child, or drawn with a drawn child, or lost in one ply more than the slowest won child).
constexpr int kEndgameSampledPositions = 256;
bool EndgameValuesConsistent(const EndgameTables& tables);

// Writes the tables to path, replacing it only once the new file is complete; an error message,
// empty on success. Anything but a regular file at path is left alone and refused.
std::string SaveEndgameTables(const EndgameTables& tables, const std::string& path);

// Why the file of tables at a path gave none.
enum class EndgameFault {
    None,
    Missing,
    NotAFile,      // a folder, a FIFO, a device: never opened, so never waited on
    Unreadable,    // no permission, an error of the system
    NotTables,     // another kind of file
    OtherVersion,  // tables of another format version
    Damaged,       // its header, length or checksum is wrong
    Inconsistent,  // its values do not follow the rules (EndgameValuesConsistent)
};

// The tables in the file at path, or why there are none: the fault, and the error in English (as
// the command line prints it); the caller reports it once and searches without tables.
struct EndgameLoad {
    std::shared_ptr<const EndgameTables> tables;
    std::string error;
    EndgameFault fault = EndgameFault::None;
    // Tables built that could not be saved at path (LoadOrBuildEndgameTables).
    bool notSaved = false;
    std::string path;
};
EndgameLoad LoadEndgameTables(const std::string& path);

// The program's tables, to be called once at start on a thread of their own: those in the file
// at path when it holds good ones; else tables of maxPieces built on `threads` threads (under a
// minute for 5 pieces on two cores, 65 MB at the most) and saved at path, its folder made, for the
// next start. What is to be told, once, comes back: why the file was not used (fault; then
// replaced by the new build, unless it is no regular file) and whether the tables built could not
// be saved (notSaved; they still serve this run); a missing file is no fault. Raising stop (the
// program closes) gives the build up: no tables, no fault, nothing written.
EndgameLoad LoadOrBuildEndgameTables(const std::string& path, int threads,
                                     const std::atomic<bool>* stop = nullptr,
                                     int maxPieces = kEndgameMaxPieces);

// Where the program keeps its tables: endgame-5.mvt in the cache folder (CacheFolder.h:
// $XDG_CACHE_HOME/morvelan or ~/.cache/morvelan, %LOCALAPPDATA%\morvelan on Windows); empty when
// the environment names no cache folder.
std::string DefaultEndgameTablesPath();

}  // namespace computer_detail
