#pragma once

// What the Expert level's tests check its moves against: the legal moves found by playing the
// board core's Play step by step, a move replayed that way, random positions of every kind, and
// a plain solver of short forced wins.

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "board/Play.h"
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
inline MoveKey KeyOf(const Move& move) {
    return KeyOf(move.origin(), move.destination(), move.captured);
}

// The request's game, its turn begun.
inline Play PlayOf(const SearchRequest& request) {
    Play play;
    play.SetMatch(Match{request.velaMatch, request.handicap.velaSide, 0},
                  request.handicap.restriction);
    play.SetPosition(request.position);
    return play;
}

namespace expert_testing {

// Records the move as it stands and, while the chain goes on, every step it may take next.
inline void Follow(const Play& play, const StepResult& result, int origin, Point at,
                   std::set<MoveKey>& out);

inline void StepsFrom(const Play& play, int origin, Point at, std::set<MoveKey>& out) {
    for (Direction d : kStepDirections) {
        const Point to = Neighbour(at, d);
        if (to == kNoPoint) continue;
        Play next = play;
        const StepResult result = next.Step(at, to);
        if (result.outcome == StepOutcome::ChooseVictim) {
            for (Point victim : {result.approachVictim, result.withdrawalVictim}) {
                Play chosen = next;
                const StepResult after = chosen.ChooseVictim(victim);
                Follow(chosen, after, origin, to, out);
            }
        } else if (result.outcome != StepOutcome::Illegal) {
            Follow(next, result, origin, to, out);
        }
    }
}

inline void Follow(const Play& play, const StepResult& result, int origin, Point at,
                   std::set<MoveKey>& out) {
    out.insert(KeyOf(origin, play.position().LabelAt(at), play.history().Top().captured));
    if (result.outcome == StepOutcome::ChainGoesOn) StepsFrom(play, origin, at, out);
}

}  // namespace expert_testing

// Every legal move of the request's side to move, found through Play alone: each piece it may
// pick up, each step it accepts, both victims where a step offers two, and the move ended
// wherever it may end (the turn over, the game over, or a chain the player stops). None when
// the turn has no movable piece: the game is over then.
inline std::set<MoveKey> MovesByTheRules(const SearchRequest& request) {
    std::set<MoveKey> moves;
    const Play play = PlayOf(request);
    if (play.turn().movable.IsEmpty()) return moves;
    for (Point p = 0; p < kPointCount; ++p)
        if (play.IsSelectable(p))
            expert_testing::StepsFrom(play, play.position().LabelAt(p), p, moves);
    return moves;
}

// The move is the rules' whole move of the side to move, played step by step through Play
// (board/Play.h).
inline bool ReplaysStepByStep(const SearchRequest& request, const Move& move) {
    return move.side == request.position.sideToMove && PlayOf(request).PlaysStepByStep(move);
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
inline SearchRequest After(const SearchRequest& request, const Move& move) {
    Play play = PlayOf(request);
    play.PlayMove(move);
    SearchRequest after = request;
    after.position = play.position();
    return after;
}

// Side a to move wins within three of its moves; the capture that takes the most pieces gives
// side b a forced win instead.
inline constexpr BoardRows kForcedWins[] = {
    {".........", "...a.....", "...bb....", "...a.b...", "..b.a...."},
    {".........", ".......a.", "......aaa", ".........", "......b.b"},
    {"..b......", "...b...a.", "a........", ".a.b....b", "........a"},
};

// In the Riatra phase: can the side to move force a win (the other side left without a piece
// or without a move) within `moves` of its own moves? A plain solver over every reply.
inline bool ForcesWin(const SearchRequest& request, int moves) {
    if (moves == 0) return false;
    for (const Move& m : computer_detail::ExpertLegalMoves(request)) {
        const SearchRequest after = After(request, m);
        const std::vector<Move> replies = computer_detail::ExpertLegalMoves(after);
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
