// The record of a game as it stands, or as it ended, from the game itself: its history taken
// back gives its start.

#include "board/Play.h"
#include "records/GameRecord.h"

namespace {

// The record of the game's moves from the first-th record of its history on, which begin after
// the last break in the turns' alternation, as a record holds alternate turns; match: the
// match as the game began.
GameRecord RecordFrom(const Play& play, const RecordStart& header, std::size_t first,
                      const Match& match) {
    GameRecord record;
    record.start = header;
    record.start.match = match;
    record.start.middleRowVariant = play.middleRowVariant();
    const std::vector<MoveRecord>& records = play.history().Records();
    record.start.velaRestriction =
        first < records.size() ? records[first].restrictionBefore : play.game().velaRestriction();
    for (std::size_t i = first; i < records.size(); ++i) {
        const MoveRecord& move = records[i];
        Move played{move.side, move.path, move.captured};
        if (played.path.empty()) played.path = {move.start, *move.end};
        record.moves.push_back({std::move(played), move.notation});
    }
    MoveHistory history = play.history();
    Position start = play.position();
    for (std::size_t i = first; i < records.size(); ++i) {
        Side notMover = Other(history.Top().side);
        history.UndoLast(start, notMover);
        start.sideToMove = notMover;
    }
    record.start.position = start;
    return record;
}

}  // namespace

GameRecord RecordOfGame(const Play& play, const RecordStart& header) {
    Play finished = play;
    if (finished.TurnInProgress()) finished.AbandonTurn();
    const std::vector<MoveRecord>& records = finished.history().Records();
    // The first move handed to the other side after moves that captured nothing breaks the
    // turns' alternation, which a record cannot hold: the record then begins after the last
    // break (with no move when the hand-over came last).
    std::size_t first = records.size();
    if (!records.empty() && records.back().side != finished.position().sideToMove) {
        first = records.size() - 1;
        while (first > 0 && records[first - 1].side != records[first].side) --first;
    }
    return RecordFrom(finished, header, first, finished.match());
}

GameRecord RecordOfEndedGame(const Play& ended, const RecordStart& header) {
    // The winning move is whole in the history, and the side to move is the next game's.
    const std::vector<MoveRecord>& records = ended.history().Records();
    std::size_t first = records.empty() ? 0 : records.size() - 1;
    while (first > 0 && records[first - 1].side != records[first].side) --first;
    return RecordFrom(ended, header, first, ended.game().matchAtStart());
}
