#pragma once

// What the Expert level's tests check its moves against: the legal moves found by playing the
// board core's Turn step by step, a move replayed that way, random positions of every kind, and
// a plain solver of short forced wins.

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "board/Turn.h"
#include "computer/Expert.h"
#include "tests/computer/ComputerTesting.h"

// A move as the rules see its effect: where the piece starts and ends and what it takes.
struct MoveKey {
    int origin;
    int destination;
    std::vector<int> captured;  // sorted

    bool operator<(const MoveKey& o) const {
        return std::tie(origin, destination, captured) <
               std::tie(o.origin, o.destination, o.captured);
    }
    bool operator==(const MoveKey& o) const { return !(*this < o) && !(o < *this); }
};

inline MoveKey KeyOf(int origin, int destination, std::vector<int> captured) {
    std::sort(captured.begin(), captured.end());
    return {origin, destination, std::move(captured)};
}
inline MoveKey KeyOf(const ComputerMove& move) {
    return KeyOf(move.origin, move.destination, move.captured);
}

// The request's game, its turn begun.
inline Game GameOf(const SearchRequest& request) {
    Game game;
    game.position = request.position;
    game.match.velaMatch = request.velaMatch;
    game.match.velaSide = request.handicap.velaSide;
    game.velaRestriction = request.handicap.restriction;
    Turn(game).Begin();
    return game;
}

namespace expert_testing {

// Records the move as it stands and, while the chain goes on, every step it may take next.
inline void Follow(const Game& game, const StepResult& result, int origin, Point at,
                   std::set<MoveKey>& out);

inline void StepsFrom(const Game& game, int origin, Point at, std::set<MoveKey>& out) {
    for (Direction d : kStepDirections) {
        const Point to = Neighbour(at, d);
        if (to == kNoPoint) continue;
        Game next = game;
        const StepResult result = Turn(next).Step(at, to);
        if (result.outcome == StepOutcome::ChooseVictim) {
            for (Point victim : {result.approachVictim, result.withdrawalVictim}) {
                Game chosen = next;
                const StepResult after = Turn(chosen).ChooseVictim(victim);
                Follow(chosen, after, origin, to, out);
            }
        } else if (result.outcome != StepOutcome::Illegal) {
            Follow(next, result, origin, to, out);
        }
    }
}

inline void Follow(const Game& game, const StepResult& result, int origin, Point at,
                   std::set<MoveKey>& out) {
    out.insert(KeyOf(origin, game.position.LabelAt(at), game.history.Top().captured));
    if (result.outcome == StepOutcome::ChainGoesOn) StepsFrom(game, origin, at, out);
}

}  // namespace expert_testing

// Every legal move of the request's side to move, found through Turn alone: each piece it may
// pick up, each step it accepts, both victims where a step offers two, and the move ended
// wherever it may end (the turn over, the game over, or a chain the player stops). None when
// the turn has no movable piece: the game is over then.
inline std::set<MoveKey> MovesByTheRules(const SearchRequest& request) {
    std::set<MoveKey> moves;
    Game game = GameOf(request);
    if (game.turn().movable.IsEmpty()) return moves;
    for (Point p = 0; p < kPointCount; ++p)
        if (Turn(game).IsSelectable(p))
            expert_testing::StepsFrom(game, game.position.LabelAt(p), p, moves);
    return moves;
}

// The move is the rules' whole move, played step by step through Turn (board/Turn.h).
inline bool ReplaysStepByStep(const SearchRequest& request, const ComputerMove& move) {
    if (move.path.size() < 2 || move.path.front() != move.origin ||
        move.path.back() != move.destination)
        return false;
    return PlaysStepByStep(GameOf(request), move.origin, move.destination, move.path,
                           move.captured);
}

// A random position: up to `most` pieces a side scattered over the board, either side to
// move, the board turned half round or not, and the match in its Riatra phase, in its Vela
// phase under the handicap, or in its Vela phase with the handicap lifted.
inline SearchRequest RandomRequest(std::mt19937& random, int most = kPiecesPerSide) {
    SearchRequest request;
    std::vector<Point> places(kPointCount);
    for (Point p = 0; p < kPointCount; ++p) places[std::size_t(p)] = p;
    std::shuffle(places.begin(), places.end(), random);
    const int a = 1 + int(random() % unsigned(most));
    const int b = 1 + int(random() % unsigned(most));
    for (int i = 0; i < a + b; ++i)
        request.position.Set(places[std::size_t(i)], i < a ? Content::A : Content::B);
    request.position.sideToMove = random() % 2 ? Side::A : Side::B;
    if (random() % 2) request.position.RotateHalfTurn();
    const unsigned phase = random() % 3;
    request.velaMatch = phase > 0;
    request.handicap.restriction = phase == 1;
    request.handicap.velaSide = phase > 0 ? (random() % 2 ? Side::A : Side::B) : Side::B;
    request.level = Level::Expert;
    return request;
}

// The request after a move of its side to move (the Riatra phase: no handicap to lift).
inline SearchRequest After(const SearchRequest& request, const ComputerMove& move) {
    Game game = GameOf(request);
    Turn(game).ApplyWholeMove(move.origin, move.destination, move.captured);
    SearchRequest after = request;
    after.position = game.position;
    return after;
}

// In the Riatra phase: can the side to move force a win (the other side left without a piece
// or without a move) within `moves` of its own moves? A plain solver over every reply.
inline bool ForcesWin(const SearchRequest& request, int moves) {
    if (moves == 0) return false;
    for (const ComputerMove& m : computer_detail::ExpertLegalMoves(request)) {
        const SearchRequest after = After(request, m);
        const std::vector<ComputerMove> replies = computer_detail::ExpertLegalMoves(after);
        if (replies.empty()) return true;  // no piece or no move left: lost
        const bool allLose = std::all_of(replies.begin(), replies.end(), [&](const auto& r) {
            const SearchRequest back = After(after, r);
            return back.position.CountPieces().Of(back.position.sideToMove) > 0 &&
                   ForcesWin(back, moves - 1);
        });
        if (allLose) return true;
    }
    return false;
}
