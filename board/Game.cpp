#include "board/Game.h"

#include <algorithm>
#include <cassert>

#include "board/Turn.h"

namespace {
// The position before a move that captured nothing: its piece back on its start, the mover to
// move.
Position Unplayed(Position position, const MoveRecord& record) {
    assert(record.captured.empty() && record.end);
    const Side mover = Other(position.sideToMove);
    position.Set(position.PointLabelled(*record.end), Content::Empty);
    position.Set(position.PointLabelled(record.start), PieceOf(mover));
    position.sideToMove = mover;
    return position;
}
}  // namespace

void Game::LayOutPieces() {
    velaRestriction = match.velaMatch;
    position.LayOut(middleRowVariant);
}

void Game::StartGame() {
    LayOutPieces();
    history.Clear();
    Turn(*this).Begin();
}

std::vector<Position> EarlierPositions(const Game& game) {
    // The moves since the last capture are the history's top records that took nothing: each
    // is taken back in turn from the present position.
    std::vector<Position> earlier;
    if (!game.turn().path.IsEmpty()) return earlier;
    Position position = game.position;
    const std::vector<MoveRecord>& records = game.history.Records();
    // A record left unfinished (a position put in place in the middle of a turn) cannot be
    // taken back: the walk stops there.
    for (auto record = records.rbegin();
         record != records.rend() && record->captured.empty() && record->end; ++record) {
        position = Unplayed(position, *record);
        earlier.push_back(position);
    }
    std::reverse(earlier.begin(), earlier.end());
    return earlier;
}

GameEnd EndWithoutMoves(Game& game, bool computersSide) {
    Position& position = game.position;
    Match& match = game.match;
    GameEnd end;
    if (computersSide) {
        // The computer's game ends without moving the match on: the person moves first next.
        const Side person = Other(position.sideToMove);
        end.kind =
            match.velaMatch ? GameEnd::Kind::ComputerStuckVela : GameEnd::Kind::ComputerStuckRiatra;
        if (match.velaMatch) {
            match.velaMatch = false;
            game.velaRestriction = false;
        }
        position.sideToMove = person;
        return end;
    }
    if (!match.velaMatch) {
        const Side loser = position.sideToMove;
        end.kind = GameEnd::Kind::Lost;
        end.news = RecordGameResult(match, loser, Other(loser));
        position.sideToMove = loser;
        return end;
    }
    // Whoever is to move, the Vela side is freed while it keeps more than 5 pieces.
    const PieceCounts counts = position.CountPieces();
    for (Side freed : {Side::B, Side::A}) {
        if (counts.Of(freed) > kHandicapFloor && match.velaSide == freed) {
            end.kind = GameEnd::Kind::VelaFreed;
            end.news = RecordGameResult(match, Other(freed), freed);
            position.sideToMove = Other(freed);
            return end;
        }
    }
    end.kind = GameEnd::Kind::NoResult;
    return end;
}
