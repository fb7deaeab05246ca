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
constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ull;

struct BinomialTable {
    std::size_t of[kPointCount + 1][kEndgameMaxPieces + 1];
};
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
    for (int i = 0; i < count; ++i) rank += kBinomials.of[places[i]][i + 1];
    return rank;
}
// The inverse: the count places of the set of that rank, in increasing order.
void UnrankInto(std::size_t rank, int count, int* places) {
    int c = kPointCount - 1;
    for (int i = count; i >= 1; --i) {
        while (kBinomials.of[c][i] > rank) --c;
        places[i - 1] = c;
        rank -= kBinomials.of[c][i];
        --c;
    }
}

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
    for (Bits left = own; left != 0; left &= left - 1) places[ownCount++] = LowestOf(left);
    const std::size_t ownRank = RankOf(places, ownCount);
    int enemyCount = 0;
    for (Bits left = enemy; left != 0; left &= left - 1) {
        const Point e = LowestOf(left);
        places[enemyCount++] = e - CountOf(own & (BitOf(e) - 1));
    }
    return ownRank * Binomial(kPointCount - ownCount, enemyCount) + RankOf(places, enemyCount);
}

void EndgameLayout::SetsAt(int ownCount, int enemyCount, std::size_t index, Bits& own,
                           Bits& enemy) {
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
    assert(data_.size() == layout_.TotalSize());
}

std::uint64_t EndgameChecksum(const std::vector<std::uint8_t>& data) {
    std::uint64_t hash = kFnvOffset;
    for (std::uint8_t byte : data) hash = (hash ^ byte) * kFnvPrime;
    return hash;
}

std::string SaveEndgameTables(const EndgameTables& tables, const std::string& path) {
    unsigned char header[kEndgameHeaderBytes];
    std::memcpy(header, kMagic, sizeof kMagic);
    PutLittle(header + 8, kEndgameFormatVersion, 4);
    PutLittle(header + 12, static_cast<std::uint64_t>(tables.MaxPieces()), 4);
    PutLittle(header + 16, tables.Data().size(), 8);
    PutLittle(header + 24, EndgameChecksum(tables.Data()), 8);
    std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(tables.Data().data()), tables.Data().size());
    // Replaced as the game's files are, which also works over an existing file on Windows.
    if (!ReplaceFileWith(path, bytes)) return "cannot write " + path;
    return "";
}

EndgameLoad LoadEndgameTables(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) return {nullptr, "no endgame tables at " + path};
    unsigned char header[kEndgameHeaderBytes];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return {nullptr, "not an endgame table file: " + path};
    const std::uint64_t version = GetLittle(header + 8, 4);
    if (version != kEndgameFormatVersion)
        return {nullptr,
                "endgame tables of another version (" + std::to_string(version) + "): " + path};
    const std::uint64_t maxPieces = GetLittle(header + 12, 4);
    if (maxPieces < kEndgameMinPieces || maxPieces > kEndgameMaxPieces)
        return {nullptr, "damaged endgame tables (pieces): " + path};
    const std::size_t size = EndgameLayout(static_cast<int>(maxPieces)).TotalSize();
    if (GetLittle(header + 16, 8) != size)
        return {nullptr, "damaged endgame tables (size): " + path};
    std::vector<std::uint8_t> data(size);
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)) ||
        in.peek() != std::ifstream::traits_type::eof())
        return {nullptr, "damaged endgame tables (length): " + path};
    if (EndgameChecksum(data) != GetLittle(header + 24, 8))
        return {nullptr, "damaged endgame tables (checksum): " + path};
    return {std::make_shared<const EndgameTables>(static_cast<int>(maxPieces), std::move(data)),
            ""};
}

EndgameLoad LoadOrBuildEndgameTables(const std::string& path, int threads,
                                     const std::atomic<bool>* stop, int maxPieces) {
    std::error_code missing;
    const bool exists = std::filesystem::exists(std::filesystem::u8path(path), missing);
    if (exists) {
        EndgameLoad load = LoadEndgameTables(path);
        if (load.tables) return load;
        EndgameLoad built{BuildEndgameTables(maxPieces, threads, nullptr, stop), load.error};
        if (!built.tables) return {};
        SaveEndgameTables(*built.tables, path);
        return built;
    }
    EndgameLoad built{BuildEndgameTables(maxPieces, threads, nullptr, stop), ""};
    if (!built.tables) return {};
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::u8path(path).parent_path(), ignored);
    built.error = SaveEndgameTables(*built.tables, path);
    return built;
}

std::string DefaultEndgameTablesPath() {
    return CacheFile("endgame-" + std::to_string(kEndgameMaxPieces) + ".mvt");
}

}  // namespace computer_detail
