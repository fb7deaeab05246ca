/*
 * Lays out the endgame tables in memory and on disk, and reads and writes their file. Each
 * position of a material maps to one byte through combinatorial ranks: RankOf and UnrankInto turn
 * sets of places into ranks and back, and EndgameLayout chains the materials' blocks one after
 * another. SaveEndgameTables writes a 32-byte header and then the data. LoadEndgameTables checks
 * the file, header, length, checksum and the values' consistency before handing out shared
 * read-only tables. LoadOrBuildEndgameTables tries the file first, builds the tables when it gives
 * none, and saves the new build for the next start.
 */
#include "computer/Endgame.h"

#include <cassert>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "computer/CacheFolder.h"
#include "records/ReplaceFile.h"

namespace computer_detail {

namespace {

constexpr char kMagic[8] = {'M', 'V', 'E', 'N', 'D', 'T', 'A', 'B'};
// The FNV-1a 64-bit offset basis and prime that EndgameChecksum uses.
constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ull;

struct BinomialTable {
    std::size_t of[kPointCount + 1][kEndgameMaxPieces + 1];
};
// Pascal's rule, worked out at compile time: C(n, 0) = 1 and C(0, k) = 0 for k >= 1, so every
// entry with k > n comes out 0. For example, C(2, 1) = C(1, 0) + C(1, 1) = 1 + 1 = 2.
constexpr BinomialTable MakeBinomials() {
    BinomialTable table{};
    for (int n = 0; n <= kPointCount; ++n) {
        table.of[n][0] = 1;
        for (int k = 1; k <= kEndgameMaxPieces; ++k)
            table.of[n][k] = n == 0 ? 0 : table.of[n - 1][k - 1] + table.of[n - 1][k];
    }
    return table;
}
constexpr BinomialTable kBinomials = MakeBinomials();

// The co-lexicographic rank of a set of places given in increasing order.
std::size_t RankOf(const int* places, int count) {
    std::size_t rank = 0;
    // Sums C(places[i], i + 1). Over two places, {0,1} ranks 0 + 0 = 0, {0,2} ranks 0 + 1 = 1 and
    // {1,2} ranks 1 + 1 = 2, so every set of a size gets its own rank from 0 upward.
    for (int i = 0; i < count; ++i) rank += kBinomials.of[places[i]][i + 1];
    return rank;
}
// The inverse: the count places of the set of that rank, in increasing order.
void UnrankInto(std::size_t rank, int count, int* places) {
    // Greedy: for each place from the highest down, takes the largest c with C(c, i) <= rank. For
    // rank 1 and count 2, this stops at c = 2 and then at c = 0, giving {0,2}. Lowering c after
    // each pick keeps the places strictly increasing.
    int c = kPointCount - 1;
    for (int i = count; i >= 1; --i) {
        while (kBinomials.of[c][i] > rank) --c;
        places[i - 1] = c;
        rank -= kBinomials.of[c][i];
        --c;
    }
}

// Writes the value's low `bytes` bytes, least significant byte first.
void PutLittle(unsigned char* out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}
std::uint64_t GetLittle(const unsigned char* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{in[i]} << (8 * i);
    return value;
}

}  // namespace

std::size_t Binomial(int n, int k) {
    assert(n >= 0 && n <= kPointCount && k >= 0 && k <= kEndgameMaxPieces);
    return kBinomials.of[n][k];
}

EndgameLayout::EndgameLayout(int maxPieces) : maxPieces_(maxPieces) {
    assert(maxPieces >= kEndgameMinPieces && maxPieces <= kEndgameMaxPieces);
    // Blocks are ordered by total pieces, then by own count. With maxPieces 2 there is a single
    // block (1, 1) at offset 0 of size 45 * 44 = 1980.
    for (int pieces = kEndgameMinPieces; pieces <= maxPieces; ++pieces)
        for (int own = 1; own < pieces; ++own) {
            offset_[own][pieces - own] = total_;
            total_ += BlockSize(own, pieces - own);
        }
}

std::size_t EndgameLayout::BlockSize(int own, int enemy) const {
    return Binomial(kPointCount, own) * Binomial(kPointCount - own, enemy);
}

std::size_t EndgameLayout::IndexInBlock(Bits own, Bits enemy) {
    int places[kEndgameMaxPieces];
    int ownCount = 0;
    // Clearing the lowest set bit each turn yields the places in increasing order, as RankOf
    // needs.
    for (Bits left = own; left != 0; left &= left - 1) places[ownCount++] = LowestOf(left);
    const std::size_t ownRank = RankOf(places, ownCount);
    int enemyCount = 0;
    for (Bits left = enemy; left != 0; left &= left - 1) {
        const Point e = LowestOf(left);
        // Renumbers the enemy point among the points own leaves free. With own {3}, enemy point 5
        // becomes 5 - 1 = 4.
        places[enemyCount++] = e - CountOf(own & (BitOf(e) - 1));
    }
    return ownRank * Binomial(kPointCount - ownCount, enemyCount) + RankOf(places, enemyCount);
}

void EndgameLayout::SetsAt(int ownCount, int enemyCount, std::size_t index, Bits& own,
                           Bits& enemy) {
    // Undoes IndexInBlock: the quotient is the own set's rank and the remainder is the enemy set's
    // rank.
    const std::size_t enemyBlock = Binomial(kPointCount - ownCount, enemyCount);
    int places[kEndgameMaxPieces];
    UnrankInto(index / enemyBlock, ownCount, places);
    own = 0;
    for (int i = 0; i < ownCount; ++i) own |= BitOf(places[i]);
    UnrankInto(index % enemyBlock, enemyCount, places);
    enemy = 0;
    // The i-th place left free by own, counted from 0, for increasing i.
    int i = 0;
    int free = -1;
    // Since places is increasing, a single pass over the free points finds each enemy point in
    // turn.
    for (Point p = 0; p < kPointCount && i < enemyCount; ++p) {
        if (Has(own, p)) continue;
        if (++free == places[i]) {
            enemy |= BitOf(p);
            ++i;
        }
    }
}

EndgameTables::EndgameTables(int maxPieces, std::vector<std::uint8_t> data)
    : layout_(maxPieces), data_(std::move(data)) {
    // The data must hold exactly one byte for each position of the layout.
    assert(data_.size() == layout_.TotalSize());
}

std::uint64_t EndgameChecksum(const std::vector<std::uint8_t>& data) {
    std::uint64_t hash = kFnvOffset;
    // FNV-1a: each byte is XORed into the hash before the multiply.
    for (std::uint8_t byte : data) hash = (hash ^ byte) * kFnvPrime;
    return hash;
}

std::string SaveEndgameTables(const EndgameTables& tables, const std::string& path) {
    // The bytes replace the file as the game's files are replaced: whole or not at all, by a
    // temporary file of a new name (never one a FIFO may hold), over an existing file on every
    // system.
    std::error_code unknown;
    // Uses the error_code overload, so a status failure does not throw; a path that does not exist
    // is simply written.
    const std::filesystem::file_status target =
        std::filesystem::status(std::filesystem::u8path(path), unknown);
    if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target))
        return "not a regular file: " + path;
    // Header layout: magic at 0..7, version at 8..11, most pieces at 12..15, data size at 16..23,
    // checksum at 24..31.
    unsigned char header[kEndgameHeaderBytes];
    std::memcpy(header, kMagic, sizeof kMagic);
    PutLittle(header + 8, kEndgameFormatVersion, 4);
    PutLittle(header + 12, static_cast<std::uint64_t>(tables.MaxPieces()), 4);
    PutLittle(header + 16, tables.Data().size(), 8);
    PutLittle(header + 24, EndgameChecksum(tables.Data()), 8);
    std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(tables.Data().data()), tables.Data().size());
    if (!ReplaceFileWith(path, bytes)) return "cannot replace " + path;
    return "";
}

EndgameLoad LoadEndgameTables(const std::string& path) {
    // Each refusal carries its fault and a message that ends with the path.
    const auto refused = [&path](EndgameFault fault, const std::string& error) {
        EndgameLoad load;
        load.fault = fault;
        load.error = error + path;
        load.path = path;
        return load;
    };
    // Looked at first, so that a FIFO or a device is never opened.
    std::error_code unknown;
    const std::filesystem::file_status status =
        std::filesystem::status(std::filesystem::u8path(path), unknown);
    if (!std::filesystem::exists(status))
        return refused(EndgameFault::Missing, "no endgame tables at ");
    if (!std::filesystem::is_regular_file(status))
        return refused(EndgameFault::NotAFile, "endgame tables that are not a regular file: ");
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) return refused(EndgameFault::Unreadable, "endgame tables that cannot be read: ");
    unsigned char header[kEndgameHeaderBytes];
    // A short read and a wrong magic are both refused as another kind of file.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return refused(EndgameFault::NotTables, "not an endgame table file: ");
    const std::uint64_t version = GetLittle(header + 8, 4);
    if (version != kEndgameFormatVersion)
        return refused(EndgameFault::OtherVersion,
                       "endgame tables of another version (" + std::to_string(version) + "): ");
    const std::uint64_t maxPieces = GetLittle(header + 12, 4);
    // Range-checked before EndgameLayout is built, since its constructor asserts this range.
    if (maxPieces < kEndgameMinPieces || maxPieces > kEndgameMaxPieces)
        return refused(EndgameFault::Damaged, "damaged endgame tables (pieces): ");
    const std::size_t size = EndgameLayout(static_cast<int>(maxPieces)).TotalSize();
    // The declared size must match the layout. This stops a bad header from sizing the allocation
    // below.
    if (GetLittle(header + 16, 8) != size)
        return refused(EndgameFault::Damaged, "damaged endgame tables (size): ");
    std::vector<std::uint8_t> data(size);
    // The data must end exactly at the file's end: a file with trailing bytes counts as damaged.
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)) ||
        in.peek() != std::ifstream::traits_type::eof())
        return refused(EndgameFault::Damaged, "damaged endgame tables (length): ");
    if (EndgameChecksum(data) != GetLittle(header + 24, 8))
        return refused(EndgameFault::Damaged, "damaged endgame tables (checksum): ");
    EndgameLoad load;
    load.path = path;
    load.tables =
        std::make_shared<const EndgameTables>(static_cast<int>(maxPieces), std::move(data));
    // The shared tables are dropped when the sampled values break the rules.
    if (!EndgameValuesConsistent(*load.tables))
        return refused(EndgameFault::Inconsistent, "endgame tables whose values break the rules: ");
    return load;
}

EndgameLoad LoadOrBuildEndgameTables(const std::string& path, int threads,
                                     const std::atomic<bool>* stop, int maxPieces) {
    // Only a missing file is cleared as no fault. Any other fault and its message stay, to be
    // reported together with the rebuild.
    EndgameLoad load = LoadEndgameTables(path);
    if (load.tables) return load;
    if (load.fault == EndgameFault::Missing) {
        load.fault = EndgameFault::None;
        load.error.clear();
    }
    load.tables = BuildEndgameTables(maxPieces, threads, nullptr, stop);
    // A stopped build returns an empty load: no tables, no fault, no error, and nothing is
    // written.
    if (!load.tables) return {};
    std::error_code ignored;
    // A failure here is ignored; SaveEndgameTables reports it when the write fails.
    std::filesystem::create_directories(std::filesystem::u8path(path).parent_path(), ignored);
    const std::string notSaved = SaveEndgameTables(*load.tables, path);
    if (!notSaved.empty()) {
        load.notSaved = true;
        // Joins the load's message and the save's message with "; ".
        load.error += (load.error.empty() ? "" : "; ") + notSaved;
    }
    return load;
}

std::string DefaultEndgameTablesPath() {
    // The file name follows the tables' size, for example "endgame-5.mvt".
    return CacheFile("endgame-" + std::to_string(kEndgameMaxPieces) + ".mvt");
}

}  // namespace computer_detail
