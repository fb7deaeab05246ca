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

#include "computer/ComputerPlayer.h"
#include "records/SavedGame.h"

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


struct Position {
    std::string bytes;  // the saved game, side a to move
    int pieces = 0;
    bool vela = false;
    char velaSide = 'b';
    std::uint64_t nodes = 0;
};

struct Game {
    SilentPlatform platform;
    Board board;
    GameSession session{board, platform};
    ComputerPlayer player{session};

    Game() {
        board.Build();
        session.rules.LayOutPieces();
    }
};

CandidateNode* RandomChild(CandidateNode* root, std::mt19937& random) {
    int n = 0;
    for (CandidateNode* c = root->firstChild; c != nullptr; c = c->nextSibling) ++n;
    int pick = static_cast<int>(random() % static_cast<unsigned>(n));
    CandidateNode* c = root->firstChild;
    while (pick-- > 0) c = c->nextSibling;
    return c;
}

void PlayGame(unsigned seed, std::vector<Position>& positions) {
    std::mt19937 random(seed);
    Game g;
    GameSession& s = g.session;
    const bool vela = seed % kVelaGameEvery == 0;
    s.velaMatch = vela ? 1 : 0;
    s.velaSide = random() % 2 ? 'a' : 'b';
    s.middleRowVariant = static_cast<std::uint8_t>(random() % 2);
    s.rules.LayOutPieces();
    s.sideToMove = 'b';
    for (int ply = 0; ply < kPlyCap; ++ply) {
        int a = 0, b = 0;
        Rules::CountPieces(g.board.root, a, b);
        if (a == 0 || b == 0) return;
        if (s.velaRestriction && ((s.velaSide == 'a' && b <= 5) || (s.velaSide == 'b' && a <= 5)))
            s.velaRestriction = 0;
        const char side = s.sideToMove;
        s.rules.ComputeMovable();
        if (s.rules.movable.IsEmpty()) return;
        if (side == 'a' && a + b < 2 * kPiecesPerSide)
            positions.push_back(
                {EncodeSavedGame(g.board, 'a'), a + b, s.velaRestriction != 0, s.velaSide, 0});
        const CandidateNode* move = nullptr;
        if (side == 'a' && int(random() % 100) >= kRandomMovePercent) {
            if (!g.player.FindMove()) return;
            move = g.player.chosen;
        } else {
            move = RandomChild(g.player.ExpandRoot(), random);
        }
        s.sideToMove = side;
        g.player.PlayCandidate(move, side);
        g.player.ReleaseTree();
        s.sideToMove = OtherSide(side);
    }
}

std::uint64_t MeasureNodes(const Position& p) {
    Game g;
    GameSession& s = g.session;
    s.velaMatch = s.velaRestriction = p.vela ? 1 : 0;
    s.velaSide = p.velaSide;
    s.beginnerLevel = 0;
    PlaceSavedContents(g.board, *DecodeSavedGame(p.bytes));
    s.sideToMove = 'a';
    g.player.FindMove();
    return g.player.nodesCreated;
}

// Evenly spread picks from a band sorted by nodes, always holding its heaviest position.
std::vector<Position> Spread(std::vector<Position> band, int count) {
    std::sort(band.begin(), band.end(),
              [](const Position& x, const Position& y) { return x.nodes < y.nodes; });
    std::vector<Position> picked;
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

    std::vector<Position> all;
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kGames; ++seed) PlayGame(seed, all);
    // By depth; the Vela games by the side that must win back (-1 side a, 0 side b).
    std::map<int, std::vector<Position>> bands;
    std::map<std::string, bool> seen;
    for (Position& p : all) {
        if (seen[p.bytes]) continue;
        seen[p.bytes] = true;
        p.nodes = MeasureNodes(p);
        const int depth = SearchDepthFor(p.pieces, p.vela);
        if (p.nodes <= kNodeCap && (depth == 1 || p.nodes >= kNodeFloor))
            bands[p.vela ? (p.velaSide == 'a' ? -1 : 0) : depth].push_back(p);
    }

    std::ofstream manifest(out / "suite.txt");
    manifest << "# The bench suite: a saved game (side a to move) and its options per line.\n"
                "# Made by morvelan-bench-suite from seeded games; pieces and depth follow #.\n";
    int number = 0;
    for (auto& [depth, band] : bands) {
        for (const Position& p : Spread(band, depth <= 0 ? kVelaPositions / 2 : kPerBand)) {
            char name[32];
            std::snprintf(name, sizeof name, "positions/%02d.mvl", ++number);
            std::ofstream(out / name, std::ios::binary) << p.bytes;
            manifest << name;
            if (p.vela)
                manifest << " --vela-match 1 --vela-restriction 1 --vela-side " << p.velaSide;
            manifest << "  # pieces " << p.pieces << ", depth " << SearchDepthFor(p.pieces, p.vela)
                     << "\n";
        }
    }
    std::printf("%zu positions played, %d written\n", all.size(), number);
    return 0;
}
