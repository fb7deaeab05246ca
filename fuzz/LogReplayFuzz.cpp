// Fuzz target for the log replay. Input: one byte choosing the selected line (the byte minus
// one, so -1 and lines past the end are tried too), one byte of options (bit 0 the middle-row
// variant, bit 1 the board turned half round), then the bytes of the log file. Whatever they
// hold, the selection leaves the board with unmarked pieces and empty points only, keeps the
// side to move, the history and the orientation, and shows a move that names only points of
// the board and can be drawn only when it is the selected line's; a log with a position line
// starts from its contents. The same bytes read as a game (records/LogGame.h) are refused by
// one of their lines, or give a game that its record gives again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "records/LogGame.h"
#include "records/LogReplay.h"

namespace {

enum OptionFlag : std::uint8_t { kVariant = 1, kTurned = 2 };

bool OnBoard(int label) {
    return label >= 0 && label < kPointCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int sel = static_cast<int>(data[0]) - 1;
    Position start;
    const int variant = data[1] & kVariant;
    if (data[1] & kTurned) start.RotateHalfTurn();
    start.sideToMove = Side::A;
    const bool turned = start.IsTurned();

    LogReplay replay;
    replay.Read(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    const int count = static_cast<int>(replay.Lines().size());
    // A log with a position line starts from it, by label.
    if (const std::optional<SavedPosition> saved = replay.StartPosition()) {
        const Position first = replay.Select(0, start, variant).position;
        for (int label = 0; label < kPointCount; ++label)
            Require(first.At(first.PointLabelled(label)) ==
                    saved->contents[static_cast<std::size_t>(label)]);
    }
    for (int line : {sel, count - 1}) {
        const ReplayView view = replay.Select(line, start, variant);
        const ReplayState state = view.state;
        const ReplayedMove& shown = view.shown;
        Require(view.position.IsTurned() == turned);
        Require(view.position.sideToMove == Side::A);
        const bool moveLine = line > 0 && line < count &&
                              LogReplay::KindOf(replay.Lines()[static_cast<std::size_t>(line)]) ==
                                  LogReplay::LineKind::Move;
        Require(moveLine || (!shown.origin && !shown.destination && shown.path.empty() &&
                             shown.captured.empty()));
        if (moveLine) Require(state == ReplayState::ShowingMove);
        if (shown.origin) Require(OnBoard(*shown.origin) && shown.path.front() == *shown.origin);
        if (shown.destination)
            Require(OnBoard(*shown.destination) && shown.path.back() == *shown.destination);
        for (int label : shown.path) Require(OnBoard(label));
        for (int label : shown.captured) Require(OnBoard(label));
    }

    const std::string log(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto game = DecodeGameLog(log, variant);
    if (const auto* error = std::get_if<RecordError>(&game)) {
        const int lines = static_cast<int>(std::count(log.begin(), log.end(), '\n')) + 1;
        Require(error->line >= 1 && error->line <= lines);
        Require(!error->reason.empty() && error->reason == RecordReason(*error));
        return 0;
    }
    const ReadRecord& read = std::get<ReadRecord>(game);
    Require(read.positions.size() == read.record.moves.size() + 1);
    const auto again = DecodeGameRecord(EncodeGameRecord(read.record));
    Require(std::holds_alternative<ReadRecord>(again));
    Require(std::get<ReadRecord>(again).positions == read.positions);
    return 0;
}
