#pragma once

// What the endgame tables are checked against: a plain solver, written apart from the build and
// sharing only the rules' move generation. It numbers every position of a few pieces in a map,
// lists each position's children once, then settles values by passes over all of them: at pass
// n a position is won in n plies when a child is lost in n - 1, lost in n plies when every child
// is won and the slowest in n - 1; a position without a move is lost in 0 plies. It stops at
// the first pass that settles nothing; what is left is drawn.

#include <map>
#include <utility>
#include <vector>

#include "computer/Endgame.h"
#include "computer/Expert.h"

namespace endgame_testing {

using namespace computer_detail;

// The children of a position, the side to move's pieces first; a child whose side to move has
// no piece left is {0, ...}.
inline std::vector<std::pair<Bits, Bits>> ChildrenOf(Bits own, Bits enemy) {
    ExpertNode node;
    node.board = {own, enemy};
    const GameRules riatra;
    std::vector<computer_detail::Move> moves;
    ListMoves(node, riatra, TurnOf(node, riatra), moves);
    std::vector<std::pair<Bits, Bits>> children;
    for (const computer_detail::Move& move : moves) {
        BitBoard board = node.board;
        computer_detail::Play(board, move, Side::A);
        children.emplace_back(board.b, board.a);
    }
    return children;
}

// The value of every position of up to `most` pieces, each side with at least one.
inline std::map<std::pair<Bits, Bits>, EndgameValue> SolvePlainly(int most) {
    std::vector<std::pair<Bits, Bits>> positions;
    // Every way to put up to `most` pieces on the board, each side with one at least.
    std::vector<Point> chosen;
    auto place = [&](auto&& self, Point from) -> void {
        const int count = static_cast<int>(chosen.size());
        if (count >= 2) {
            // Each split of the chosen points into own and enemy, both non-empty.
            for (unsigned mask = 1; mask + 1 < (1u << count); ++mask) {
                Bits own = 0, enemy = 0;
                for (int i = 0; i < count; ++i) (mask >> i & 1 ? own : enemy) |= BitOf(chosen[i]);
                positions.emplace_back(own, enemy);
            }
        }
        if (count == most) return;
        for (Point p = from; p < kPointCount; ++p) {
            chosen.push_back(p);
            self(self, p + 1);
            chosen.pop_back();
        }
    };
    place(place, 0);

    std::map<std::pair<Bits, Bits>, int> ids;
    for (std::size_t i = 0; i < positions.size(); ++i) ids[positions[i]] = static_cast<int>(i);
    // -1 for a child whose side to move has no piece: lost in 0 plies.
    std::vector<std::vector<int>> children(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        for (const auto& child : ChildrenOf(positions[i].first, positions[i].second))
            children[i].push_back(child.first == 0 ? -1 : ids.at(child));

    std::vector<EndgameValue> values(positions.size());
    std::vector<bool> settled(positions.size(), false);
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (children[i].empty()) {
            values[i] = {EndgameOutcome::Loss, 0};
            settled[i] = true;
        }
    auto valueOf = [&](int id, bool& known) {
        known = id < 0 || settled[std::size_t(id)];
        return id < 0 ? EndgameValue{EndgameOutcome::Loss, 0} : values[std::size_t(id)];
    };
    for (int pass = 1;; ++pass) {
        std::vector<std::pair<std::size_t, EndgameValue>> found;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            if (settled[i]) continue;
            bool allWon = true;
            int slowest = -1;
            bool wins = false;
            for (int c : children[i]) {
                bool known;
                const EndgameValue v = valueOf(c, known);
                if (known && v.outcome == EndgameOutcome::Loss && v.plies == pass - 1) wins = true;
                if (!known || v.outcome != EndgameOutcome::Win)
                    allWon = false;
                else
                    slowest = std::max(slowest, v.plies);
            }
            if (wins)
                found.push_back({i, {EndgameOutcome::Win, pass}});
            else if (allWon && slowest == pass - 1)
                found.push_back({i, {EndgameOutcome::Loss, pass}});
        }
        if (found.empty()) break;
        for (const auto& [i, v] : found) {
            values[i] = v;
            settled[i] = true;
        }
    }
    std::map<std::pair<Bits, Bits>, EndgameValue> result;
    for (std::size_t i = 0; i < positions.size(); ++i) result[positions[i]] = values[i];
    return result;
}

// The value the tables give a child ({0, ...}: lost in 0 plies).
inline EndgameValue ChildValue(const EndgameTables& tables, const std::pair<Bits, Bits>& child) {
    if (child.first == 0) return {EndgameOutcome::Loss, 0};
    return *tables.Probe(child.first, child.second);
}

// The value a position must have by its children's values in the tables: the fastest win, else
// a draw, else the slowest loss (no child: lost in 0 plies).
inline EndgameValue ValueByChildren(const EndgameTables& tables, Bits own, Bits enemy) {
    int fastestWin = 1 << 20;
    int slowestLoss = -1;
    bool draw = false;
    for (const auto& child : ChildrenOf(own, enemy)) {
        const EndgameValue v = ChildValue(tables, child);
        if (v.outcome == EndgameOutcome::Loss) fastestWin = std::min(fastestWin, v.plies + 1);
        if (v.outcome == EndgameOutcome::Win) slowestLoss = std::max(slowestLoss, v.plies + 1);
        if (v.outcome == EndgameOutcome::Draw) draw = true;
    }
    if (fastestWin < (1 << 20)) return {EndgameOutcome::Win, fastestWin};
    if (draw) return {};
    return {EndgameOutcome::Loss, std::max(0, slowestLoss)};
}

}  // namespace endgame_testing
