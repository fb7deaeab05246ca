#pragma once

// The "Expert" level: a search of its own beside the two fixed levels. It shares the rules'
// move generation on bit sets (Moves.h: captures compulsory, every prefix of every capture
// chain a move, plain steps otherwise, the Vela handicap) and nothing of the fixed levels'
// tree, scores or tie-breaks.
//
// Unlike the fixed levels' tree it plays the game's own rules to the end: the handicap is
// lifted when the restricted side is down to 5 pieces (in the middle of the Vela side's chain,
// which may then go on, and at the end of a turn), and a node without a move ends the game as
// the match says.
//
// Scores are seen from the side to move (negamax), in hundredths of a piece. ExpertSearch.cpp
// holds the search, ExpertEval.cpp the evaluation and its tuned weights, ExpertTable.h the
// transposition table and its keys.

#include <cstdint>
#include <optional>
#include <vector>

#include "computer/Computer.h"
#include "computer/Engine.h"
#include "computer/Moves.h"

namespace computer_detail {

constexpr int kExpertPiece = 100;
// A won game is worth kExpertWin less the plies it takes; scores at or beyond kExpertWonBound
// (either sign) are won or lost games.
constexpr int kExpertWin = 30000;
constexpr int kExpertWonBound = kExpertWin - 1000;
constexpr int kExpertInfinity = 32000;
// The evaluation's weights, in the score's units (a piece is kExpertPiece).
struct EvalWeights {
    // Added to a piece's worth as pieces leave the board, in full when none is left (an
    // advantage counts for more in the endgame, so the side ahead seeks exchanges).
    int endgamePiece;
    // Per plain step a side could make (a piece and an empty neighbour).
    int mobility;
    // Per piece of the side to move that the other side could capture with its next move.
    int threatened;
    // A piece on the centre point.
    int centre;
    // Per piece on an interior point with diagonals (eight lines meet there).
    int strongPoint;
    // Per piece on the edge of the board.
    int edge;
    // For being the side to move in a quiet position.
    int tempo;
    // Per step between each piece of the side behind in material and the nearest piece of the
    // side ahead, in proportion to the pieces gone (the side ahead closes in, the other keeps
    // away).
    int proximity;
};
// The weights in the order above, for the tuning and the command line.
constexpr int EvalWeights::*kEvalWeightFields[] = {
    &EvalWeights::endgamePiece, &EvalWeights::mobility,    &EvalWeights::threatened,
    &EvalWeights::centre,       &EvalWeights::strongPoint, &EvalWeights::edge,
    &EvalWeights::tempo,        &EvalWeights::proximity};
constexpr int kEvalWeightCount = sizeof kEvalWeightFields / sizeof kEvalWeightFields[0];

// The weights tuned by self-play (ExpertEval.cpp tells how).
extern const EvalWeights kExpertWeights;

// What a game keeps from start to end: its Vela side and phase.
struct GameRules {
    std::optional<Side> velaSide;
    bool velaMatch = false;
};

// A position of the search: the pieces, the side to move, whether the handicap still holds,
// and its key (ExpertTable.h).
struct ExpertNode {
    BitBoard board;
    Side toMove = Side::A;
    bool restriction = false;
    std::uint64_t key = 0;
};

// The request's position as a node, and the rules of its game.
ExpertNode NodeOf(const SearchRequest& request);
GameRules RulesOf(const SearchRequest& request);

// The node after a legal move of its side to move: the other side to move, and the handicap
// lifted once the restricted side is down to 5 pieces or fewer.
ExpertNode AfterMove(const ExpertNode& node, const Move& move, const GameRules& rules);

// The kind of turn of the node's side to move and its movers (Moves.h).
Movers TurnOf(const ExpertNode& node, const GameRules& rules);
// Appends the legal moves of that turn to out, each once (a chain found by two paths with
// the same ends and victims is one move), in no particular order.
void ListMoves(const ExpertNode& node, const GameRules& rules, const Movers& movers,
               std::vector<Move>& out);

// The score of a node whose side to move has no legal move, ply plies from the root: it has
// lost in the Riatra phase; in the Vela phase the Vela side is freed (it has won) while it
// keeps more than 5 pieces, else the game has no result.
int NoMoveScore(const ExpertNode& node, const GameRules& rules, int ply);

// The static score of a node, from its side to move.
int Evaluate(const ExpertNode& node, const GameRules& rules, const EvalWeights& weights);

// The legal moves of the node, whole (their victims in order, their chains), each once, in the
// order of the movers and the chain walk.
std::vector<RootChild> WholeMoves(const ExpertNode& node, const GameRules& rules);
// A whole move by the position's labels.
::Move LabelledMove(const Position& position, const RootChild& move);

// The legal moves of the request's side to move, whole and by labels, each once, in the
// order of the rules' list of movers and the chain walk (Moves.h).
std::vector<::Move> ExpertLegalMoves(const SearchRequest& request);

// The Expert search with the given weights (the program's are kExpertWeights).
ComputerChoice ChooseExpertMove(const SearchRequest& request, const EvalWeights& weights,
                                SearchControl* control);

}  // namespace computer_detail
