// The record of a game as it stands, from the game itself: its history taken back gives its
// start.

#include "board/Play.h"
#include "records/GameRecord.h"

GameRecord RecordOfGame(const Play& play, const RecordStart& header) {
    Play finished = play;
    if (finished.TurnInProgress()) finished.AbandonTurn();
    GameRecord record;
    record.start = header;
    record.start.match = finished.match();
    record.start.middleRowVariant = finished.middleRowVariant();
    MoveHistory history = finished.history();
    record.start.velaRestriction = history.IsEmpty() ? finished.game().velaRestriction()
                                                     : history.Records().front().restrictionBefore;
    for (const MoveRecord& move : history.Records()) {
        Move played{move.side, move.path, move.captured};
        if (played.path.empty()) played.path = {move.start, *move.end};
        record.moves.push_back({std::move(played), move.notation});
    }
    Position start = finished.position();
    while (!history.IsEmpty()) {
        Side notMover = Other(history.Top().side);
        history.UndoLast(start, notMover);
        start.sideToMove = notMover;
    }
    record.start.position = start;
    return record;
}
