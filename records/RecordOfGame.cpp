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
    const std::vector<MoveRecord>& records = finished.history().Records();
    // The first move handed to the other side after moves that captured nothing breaks the
    // turns' alternation, which a record cannot hold: the record then begins after the last
    // break (with no move when the hand-over came last).
    std::size_t first = records.size();
    if (!records.empty() && records.back().side != finished.position().sideToMove) {
        first = records.size() - 1;
        while (first > 0 && records[first - 1].side != records[first].side) --first;
    }
    record.start.velaRestriction = first < records.size() ? records[first].restrictionBefore
                                                          : finished.game().velaRestriction();
    for (std::size_t i = first; i < records.size(); ++i) {
        const MoveRecord& move = records[i];
        Move played{move.side, move.path, move.captured};
        if (played.path.empty()) played.path = {move.start, *move.end};
        record.moves.push_back({std::move(played), move.notation});
    }
    Position start = finished.position();
    for (std::size_t i = first; i < records.size(); ++i) {
        Side notMover = Other(history.Top().side);
        history.UndoLast(start, notMover);
        start.sideToMove = notMover;
    }
    record.start.position = start;
    return record;
}
