// The Expert search's positions and moves: the node of a request, a move played on a node with
// the handicap's lift, the moves of a node, and the end of a game where no move is left.

#include <algorithm>

#include "computer/Expert.h"
#include "computer/ExpertTable.h"
#include "computer/RootSink.h"

namespace computer_detail {

namespace {

TreeRules TreeRulesOf(const ExpertNode& node, const GameRules& rules) {
    return {node.restriction, rules.velaSide, rules.velaMatch};
}

// The step both approached and withdrew: two first victims offered before it took one. Only
// asked of a chain's first step, where an approach is never barred by the step before.
bool WasDoubleCapture(const ChainStep& step, const ChainState& after) {
    const Bits enemyBefore = after.enemy | after.captured;
    const StepLink link = kSteps.of[step.from][step.to];
    return Has(enemyBefore, link.beyond) && Has(enemyBefore, link.behind);
}

// Under the handicap the Vela side's capture is one step that takes one piece. When that
// piece leaves the restricted side with exactly 5, the handicap is lifted at once and the
// chain may go on by the ordinary rules; but when the step could take by approach and by
// withdrawal, the rules end the turn on the choice before they count the pieces.
template <typename Sink>
class LiftingSink {
  public:
    static constexpr bool kInOrder = Sink::kInOrder;
    LiftingSink(Sink& sink, bool watch) : sink_(sink), watch_(watch) {}

    void Candidate(Point origin, const ChainStep& step, const ChainState& after) {
        sink_.Candidate(origin, step, after);
        if (!watch_ || CountOf(after.enemy) != kHandicapFloor || WasDoubleCapture(step, after))
            return;
        sink_.Enter(step);
        ChainWalk<Sink> rest(false, false, sink_);
        rest.Continue(origin, step.to, after);
        sink_.Leave();
    }
    void Enter(const ChainStep& step) { sink_.Enter(step); }
    void Leave() { sink_.Leave(); }

  private:
    Sink& sink_;
    const bool watch_;
};

// Appends each candidate as a Move, unless a candidate of the same piece already has its ends
// and victims (begin: the first move of this piece's walk).
struct SearchSink {
    static constexpr bool kInOrder = false;
    std::vector<Move>& out;
    std::size_t begin;

    void Candidate(Point origin, const ChainStep& step, const ChainState& after) {
        for (std::size_t i = begin; i < out.size(); ++i)
            if (out[i].destination == step.to && out[i].captured == after.captured) return;
        out.push_back({after.captured, static_cast<std::uint8_t>(origin),
                       static_cast<std::uint8_t>(step.to),
                       static_cast<std::uint8_t>(after.victims)});
    }
    void Enter(const ChainStep&) {}
    void Leave() {}
};

}  // namespace

ExpertNode NodeOf(const SearchRequest& request) {
    const Position& position = request.position;
    ExpertNode node;
    node.board = BitsOf(position);
    node.toMove = position.sideToMove;
    node.restriction = request.handicap.restriction;
    node.key = KeyOf(node.board.a, Side::A) ^ KeyOf(node.board.b, Side::B);
    if (node.toMove == Side::B) node.key ^= kKeys.sideB;
    if (node.restriction) node.key ^= kKeys.restriction;
    if (request.handicap.velaSide)
        node.key ^= kKeys.velaSide[SideIndex(*request.handicap.velaSide)];
    if (request.velaMatch) node.key ^= kKeys.velaMatch;
    return node;
}

GameRules RulesOf(const SearchRequest& request) {
    return {request.handicap.velaSide, request.velaMatch};
}

ExpertNode AfterMove(const ExpertNode& node, const Move& move, const GameRules& rules) {
    ExpertNode after = node;
    const Side mover = node.toMove;
    Play(after.board, move, mover);
    const int moverIndex = SideIndex(mover);
    after.key ^= kKeys.piece[moverIndex][move.origin] ^ kKeys.piece[moverIndex][move.destination] ^
                 kKeys.sideB;
    if (move.captured != 0) after.key ^= KeyOf(move.captured, Other(mover));
    after.toMove = Other(mover);
    if (after.restriction && rules.velaSide &&
        CountOf(after.board.Of(Other(*rules.velaSide))) <= kHandicapFloor) {
        after.restriction = false;
        after.key ^= kKeys.restriction;
    }
    return after;
}

Movers TurnOf(const ExpertNode& node, const GameRules& rules) {
    const Bits own = node.board.Of(node.toMove);
    const Bits enemy = node.board.Of(Other(node.toMove));
    if (own == 0 || enemy == 0) return {};
    return FindMovers(own, enemy, TreeRulesOf(node, rules), node.toMove);
}

void ListMoves(const ExpertNode& node, const GameRules&, const Movers& movers,
               std::vector<Move>& out) {
    const Bits own = node.board.Of(node.toMove);
    if (movers.kind == TurnKind::PlainMoves) {
        const Bits empty = node.board.Empty();
        for (Bits left = movers.pieces; left != 0; left &= left - 1) {
            const Point p = LowestOf(left);
            for (Bits to = kNeighbours.of[p] & empty; to != 0; to &= to - 1)
                out.push_back(
                    {0, static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(LowestOf(to)), 0});
        }
        return;
    }
    if (movers.kind != TurnKind::Captures) return;
    const Bits enemy = node.board.Of(Other(node.toMove));
    for (Bits left = movers.pieces; left != 0; left &= left - 1) {
        SearchSink sink{out, out.size()};
        LiftingSink<SearchSink> lifting(sink, node.restriction);
        ChainWalk<LiftingSink<SearchSink>> walk(node.restriction, node.restriction, lifting);
        walk.From(LowestOf(left), own, enemy);
    }
}

int NoMoveScore(const ExpertNode& node, const GameRules& rules, int ply) {
    const int won = kExpertWin - ply;
    if (node.board.Of(node.toMove) == 0 || !rules.velaMatch) return -won;
    if (rules.velaSide && CountOf(node.board.Of(*rules.velaSide)) > kHandicapFloor)
        return node.toMove == *rules.velaSide ? won : -won;
    return 0;
}

std::vector<RootChild> WholeMoves(const ExpertNode& node, const GameRules& rules) {
    std::vector<RootChild> children;
    const Movers movers = TurnOf(node, rules);
    const Bits own = node.board.Of(node.toMove);
    const Bits enemy = node.board.Of(Other(node.toMove));
    if (movers.kind == TurnKind::PlainMoves) {
        const Bits empty = node.board.Empty();
        for (Bits left = movers.pieces; left != 0; left &= left - 1) {
            const Point p = LowestOf(left);
            for (int i = 0; i < kNeighboursInOrder.count[p]; ++i) {
                const Point n = kNeighboursInOrder.of[p][i];
                if (!Has(empty, n)) continue;
                RootChild child;
                child.origin = p;
                child.destination = n;
                children.push_back(std::move(child));
            }
        }
    } else if (movers.kind == TurnKind::Captures) {
        RootSink sink(children);
        LiftingSink<RootSink> lifting(sink, node.restriction);
        for (Bits left = movers.pieces; left != 0; left &= left - 1) {
            ChainWalk<LiftingSink<RootSink>> walk(node.restriction, node.restriction, lifting);
            walk.From(LowestOf(left), own, enemy);
        }
        // One move per ends and victims: the first path found.
        std::vector<RootChild> distinct;
        for (RootChild& c : children) {
            const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const auto& d) {
                return d.origin == c.origin && d.destination == c.destination &&
                       d.captured == c.captured;
            });
            if (!seen) distinct.push_back(std::move(c));
        }
        children = std::move(distinct);
    }
    return children;
}

::Move LabelledMove(const Position& position, const RootChild& c) {
    ::Move move;
    move.side = position.sideToMove;
    for (Point p : c.capturedInOrder) move.captured.push_back(position.LabelAt(p));
    if (c.path.empty()) {
        move.path = {position.LabelAt(c.origin), position.LabelAt(c.destination)};
    } else {
        for (auto p = c.path.rbegin(); p != c.path.rend(); ++p)
            move.path.push_back(position.LabelAt(*p));
    }
    return move;
}

std::vector<::Move> ExpertLegalMoves(const SearchRequest& request) {
    const ExpertNode node = NodeOf(request);
    const Position& position = request.position;
    std::vector<::Move> moves;
    for (const RootChild& c : WholeMoves(node, RulesOf(request)))
        moves.push_back(LabelledMove(position, c));
    return moves;
}

}  // namespace computer_detail
