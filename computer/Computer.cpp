// The computer's turn as a function: the depth, the opening capture of a full board, the
// search and the choice; and the analysis entry points.

#include "computer/Computer.h"

#include <cassert>

#include "computer/Engine.h"
#include "computer/Expert.h"

using computer_detail::Engine;
using computer_detail::RootChild;

namespace {

// The opening captures of side a, all ending on the centre point: the moving piece's label
// and the victims' labels, nearest first.
struct OpeningCapture {
    int key;
    int victims[2];
    int victimCount;
};
constexpr OpeningCapture kOpeningCaptures[] = {
    {12, {32, 42}, 2}, {13, {31, 40}, 2}, {14, {30, 38}, 2}, {23, {21, 0}, 1}};
// The order in which the entries are tried.
constexpr int kOpeningPreference[] = {13, 12, 14, 23};
constexpr int kAskedOpening = 23;  // a step that could also take by withdrawal

const OpeningCapture& OpeningKeyed(int key) {
    for (const OpeningCapture& e : kOpeningCaptures)
        if (e.key == key) return e;
    assert(false);
    return kOpeningCaptures[0];
}

// The entry fits when it is a legal capture of side a that takes exactly its victims: the
// points farthest first, or nothing.
std::vector<Point> FitOpening(const Position& position, const OpeningCapture& entry) {
    const Point start = position.PointLabelled(entry.key);
    const Point centre = position.PointLabelled(kCentre);
    const Direction step = DirectionBetween(start, centre);
    if (step == kNoDirection || !Holds(position.At(start), Side::A) || !position.IsEmptyAt(centre))
        return {};
    std::vector<Point> nearestFirst;
    Point p = centre;
    for (int i = 0; i < entry.victimCount; ++i) {
        p = Neighbour(p, step);
        if (p == kNoPoint || position.LabelAt(p) != entry.victims[i] ||
            !Holds(position.At(p), Side::B))
            return {};
        nearestFirst.push_back(p);
    }
    const Point after = Neighbour(p, step);
    if (after != kNoPoint && Holds(position.At(after), Side::B)) return {};
    return {nearestFirst.rbegin(), nearestFirst.rend()};
}

}  // namespace

int SearchDepthFor(int pieces, bool velaRestriction) {
    if (velaRestriction) return 1;
    if (pieces > 30) return 3;
    if (pieces > 15) return 4;
    if (pieces > 7) return 5;
    return 6;
}

ComputerChoice ChooseComputerMove(const SearchRequest& request, SearchControl* control) {
    if (request.level == Level::Expert)
        return computer_detail::ChooseExpertMove(request, computer_detail::kExpertWeights, control);
    assert(request.position.sideToMove == Side::A);
    ComputerChoice choice;
    if (control != nullptr && control->stop.load(std::memory_order_relaxed)) {
        choice.kind = ComputerChoice::Kind::Stopped;
        return choice;
    }
    const Position& position = request.position;
    const int pieces = position.CountPieces().Total();
    if (pieces == kFullBoard && !request.handicap.restriction) {
        for (int key : kOpeningPreference) {
            const std::vector<Point> victims = FitOpening(position, OpeningKeyed(key));
            if (victims.empty()) continue;
            choice.kind = ComputerChoice::Kind::Move;
            choice.openingCapture = true;
            choice.openingNamesVictims = key == kAskedOpening;
            choice.move.side = position.sideToMove;
            for (Point p : victims) choice.move.captured.push_back(position.LabelAt(p));
            choice.move.path = {key, kCentre};
            choice.rootScores.push_back({0, key, kCentre, static_cast<int>(victims.size())});
            return choice;
        }
    }
    Engine engine(request, control);
    const RootChild* chosen =
        engine.SearchAndChoose(SearchDepthFor(pieces, request.handicap.restriction));
    choice.nodes = engine.NodesCreated();
    if (engine.Stopped()) {
        choice.kind = ComputerChoice::Kind::Stopped;
        return choice;
    }
    if (chosen == nullptr) {
        choice.kind = ComputerChoice::Kind::NoMove;
        return choice;
    }
    choice.kind = ComputerChoice::Kind::Move;
    choice.move = engine.MoveOf(*chosen);
    for (const RootChild& c : engine.Root().children)
        choice.rootScores.push_back(
            {c.score, engine.Label(c.origin), engine.Label(c.destination), c.victims});
    return choice;
}

std::vector<Move> RootCandidates(const SearchRequest& request) {
    Engine engine(request);
    std::vector<Move> candidates;
    for (const RootChild& c : engine.ExpandRoot().children) candidates.push_back(engine.MoveOf(c));
    return candidates;
}

std::vector<std::uint64_t> CountTree(const SearchRequest& request, int depth) {
    Engine engine(request);
    return engine.CountTree(depth);
}
