/*
 * Keeps the ended game's record, with its start made upright, and the position after each of its
 * moves. The positions are built once in the constructor by replaying the recorded moves, so
 * PositionAfter is a lookup plus an optional half turn. Reviewed rebuilds the Expert's input from
 * the record alone.
 */
#include "session/FinishedGame.h"

#include <cassert>

#include "board/Play.h"

namespace {

Position Upright(Position position) {
    if (position.IsTurned()) position.RotateHalfTurn();
    return position;
}

}  // namespace

FinishedGame::FinishedGame(const Play& ended, const RecordStart& header)
    : record_(RecordOfEndedGame(ended, header)) {
    // Once the start is upright, every stored position is by label on an unturned board, and
    // turning happens only when one is read.
    record_.start.position = Upright(record_.start.position);
    // Each move as a whole: its origin and its captured points emptied, its piece on its
    // destination.
    Position position = record_.start.position;
    for (const RecordedMove& recorded : record_.moves) {
        const Move& move = recorded.move;
        // The origin is emptied before the destination is filled, so a chain that ends where it
        // began still leaves its piece there.
        position.Set(position.PointLabelled(move.origin()), Content::Empty);
        for (int label : move.captured) position.Set(position.PointLabelled(label), Content::Empty);
        position.Set(position.PointLabelled(move.destination()), PieceOf(move.side));
        // Each stored position gives the turn to the side that did not move.
        position.sideToMove = Other(move.side);
        after_.push_back(position);
    }
}

Position FinishedGame::PositionAfter(int index, bool turned) const {
    // -1 stands for the start, so a game with 5 moves accepts -1 through 4.
    assert(index >= -1 && index < MoveCount());
    Position position =
        index < 0 ? record_.start.position : after_[static_cast<std::size_t>(index)];
    if (turned) position.RotateHalfTurn();
    return position;
}

ReviewedGame FinishedGame::Reviewed() const {
    ReviewedGame game;
    game.start = record_.start.position;
    game.match = record_.start.match;
    game.velaRestriction = record_.start.velaRestriction;
    for (const RecordedMove& recorded : record_.moves) game.moves.push_back(recorded.move);
    return game;
}
