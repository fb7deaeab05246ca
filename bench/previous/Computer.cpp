// The previous engine's turn as a function: the depth, the opening capture of a full board,
// the search and the choice; and the analysis entry points.

#include "bench/previous/PreviousEngine.h"

#include <cassert>

#include "bench/previous/Searcher.h"

namespace previous_engine {

namespace {

constexpr int kFullBoard = 2 * kPiecesPerSide;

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

ComputerChoice ChooseComputerMove(const SearchRequest& request, SearchControl* control) {
    assert(request.position.sideToMove == Side::A);
    ComputerChoice choice;
    if (control != nullptr && control->stop.load(std::memory_order_relaxed)) {
        choice.kind = ComputerChoice::Kind::Stopped;
        return choice;
    }
    Searcher searcher(request, control);
    const int pieces = request.position.CountPieces().Total();
    const CandidateNode* chosen = nullptr;
    if (pieces == kFullBoard && !request.handicap.restriction) {
        for (int key : kOpeningPreference) {
            const std::vector<Point> victims = FitOpening(request.position, OpeningKeyed(key));
            if (victims.empty()) continue;
            chosen = searcher.SetSingleMove(request.position.PointLabelled(key),
                                            request.position.PointLabelled(kCentre), victims);
            choice.openingCapture = true;
            choice.openingNamesVictims = key == kAskedOpening;
            break;
        }
    }
    if (chosen == nullptr) {
        chosen = searcher.SearchAndChoose(SearchDepthFor(pieces, request.handicap.restriction));
        choice.nodes = searcher.NodesCreated();
        if (searcher.Stopped()) {
            choice.kind = ComputerChoice::Kind::Stopped;
            return choice;
        }
    }
    if (chosen == nullptr) {
        choice.kind = ComputerChoice::Kind::NoMove;
        return choice;
    }
    choice.kind = ComputerChoice::Kind::Move;
    choice.move = searcher.MoveOf(chosen);
    for (const CandidateNode* c = searcher.Root()->firstChild; c != nullptr; c = c->nextSibling)
        choice.rootScores.push_back(
            {c->score, searcher.Label(c->origin), searcher.Label(c->destination), c->victims});
    return choice;
}

std::vector<Move> RootCandidates(const SearchRequest& request) {
    Searcher searcher(request);
    std::vector<Move> candidates;
    for (const CandidateNode* c = searcher.ExpandRoot()->firstChild; c != nullptr;
         c = c->nextSibling)
        candidates.push_back(searcher.MoveOf(c));
    return candidates;
}

std::vector<std::uint64_t> CountTree(const SearchRequest& request, int depth) {
    Searcher searcher(request);
    return searcher.CountTree(depth);
}

}  // namespace previous_engine
