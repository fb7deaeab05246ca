// morvelan-bench-suite OUTDIR: plays seeded games (side a the computer at level "Débutant" with
// now and then a random move, side b random moves), keeps the positions where side a is to
// move, and writes a spread of them, per depth of the search, with the heaviest ones, as
// OUTDIR/positions/NN.mvl and the manifest OUTDIR/suite.txt.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "board/Play.h"
#include "computer/Computer.h"

namespace {

constexpr unsigned kFirstSeed = 1;
constexpr int kGames = 60;
constexpr int kPlyCap = 160;
constexpr int kRandomMovePercent = 25;
constexpr int kVelaGameEvery = 5;
constexpr int kPerBand = 8;
constexpr int kVelaPositions = 4;
constexpr std::uint64_t kNodeCap = 4000000;  // keeps every position in the bench's reach
constexpr std::uint64_t kNodeFloor = 1000;   // below, a search says little about speed

struct SuitePosition {
    std::string bytes;  // the saved game, side a to move
    int pieces = 0;
    bool vela = false;
    Side velaSide = Side::B;
    std::uint64_t nodes = 0;
};

// The saved game's 46 bytes: the side to move, then the contents by place (the board is never
// turned here).
std::string Encode(const Position& position, Side toMove) {
    std::string bytes(1, Letter(toMove));
    for (Point p = 0; p < kPointCount; ++p) bytes += Letter(position.At(p));
    return bytes;
}

Position Decode(const std::string& bytes) {
    Position position;
    position.sideToMove = *SideFromLetter(bytes[0]);
    for (Point p = 0; p < kPointCount; ++p)
        position.Set(p, *ContentFromLetter(bytes[1 + static_cast<std::size_t>(p)]));
    return position;
}

void PlayGame(unsigned seed, std::vector<SuitePosition>& positions) {
    std::mt19937 random(seed);
    const bool vela = seed % kVelaGameEvery == 0;
    Match match;
    match.velaMatch = vela;
    match.velaSide = random() % 2 ? Side::A : Side::B;
    const int middleRowVariant = static_cast<int>(random() % 2);
    Play play;
    play.SetMatch(match, vela);
    play.NewGame(middleRowVariant);
    for (int ply = 0; ply < kPlyCap; ++ply) {
        if (play.CheckNoMoves()) return;
        const Position& position = play.position();
        const Side side = position.sideToMove;
        const PieceCounts counts = position.CountPieces();
        if (side == Side::A && counts.Total() < kFullBoard)
            positions.push_back({Encode(position, Side::A), counts.Total(),
                                 play.handicap().restriction, *play.match().velaSide, 0});
        const SearchRequest request = RequestFor(play, Level::Beginner);
        Move move;
        if (side == Side::A && int(random() % 100) >= kRandomMovePercent) {
            const ComputerChoice choice = ChooseComputerMove(request);
            if (choice.kind != ComputerChoice::Kind::Move) return;
            move = choice.move;
        } else {
            const std::vector<Move> candidates = RootCandidates(request);
            move = candidates[random() % static_cast<unsigned>(candidates.size())];
        }
        if (play.PlayMove(move).outcome == StepOutcome::GameOver) return;
    }
}

std::uint64_t MeasureNodes(const SuitePosition& p) {
    SearchRequest request;
    request.position = Decode(p.bytes);
    request.velaMatch = request.handicap.restriction = p.vela;
    request.handicap.velaSide = p.velaSide;
    request.level = Level::Advanced;
    return ChooseComputerMove(request).nodes;
}

// Evenly spread picks from a band sorted by nodes, always holding its heaviest position.
std::vector<SuitePosition> Spread(std::vector<SuitePosition> band, int count) {
    std::sort(band.begin(), band.end(),
              [](const SuitePosition& x, const SuitePosition& y) { return x.nodes < y.nodes; });
    std::vector<SuitePosition> picked;
    if (band.empty()) return picked;
    for (int i = 0; i < count; ++i) {
        const std::size_t at =
            band.size() - 1 -
            (band.size() - 1) * std::size_t(i) / std::size_t(count > 1 ? count - 1 : 1);
        if (picked.empty() || picked.back().bytes != band[at].bytes) picked.push_back(band[at]);
    }
    return picked;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: morvelan-bench-suite OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out / "positions");

    std::vector<SuitePosition> all;
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kGames; ++seed) PlayGame(seed, all);
    // By depth; the Vela games by the side that must win back (-1 side a, 0 side b).
    std::map<int, std::vector<SuitePosition>> bands;
    std::map<std::string, bool> seen;
    for (SuitePosition& p : all) {
        if (seen[p.bytes]) continue;
        seen[p.bytes] = true;
        p.nodes = MeasureNodes(p);
        const int depth = SearchDepthFor(p.pieces, p.vela);
        if (p.nodes <= kNodeCap && (depth == 1 || p.nodes >= kNodeFloor))
            bands[p.vela ? (p.velaSide == Side::A ? -1 : 0) : depth].push_back(p);
    }

    std::ofstream manifest(out / "suite.txt");
    manifest << "# The bench suite: a saved game (side a to move) and its options per line.\n"
                "# Made by morvelan-bench-suite from seeded games; pieces and depth follow #.\n";
    int number = 0;
    for (auto& [depth, band] : bands) {
        for (const SuitePosition& p : Spread(band, depth <= 0 ? kVelaPositions / 2 : kPerBand)) {
            char name[32];
            std::snprintf(name, sizeof name, "positions/%02d.mvl", ++number);
            std::ofstream(out / name, std::ios::binary) << p.bytes;
            manifest << name;
            if (p.vela)
                manifest << " --vela-match 1 --vela-restriction 1 --vela-side "
                         << Letter(p.velaSide);
            manifest << "  # pieces " << p.pieces << ", depth " << SearchDepthFor(p.pieces, p.vela)
                     << "\n";
        }
    }
    std::printf("%zu positions played, %d written\n", all.size(), number);
    return 0;
}
