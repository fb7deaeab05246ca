// Fuzz target for the game record reader. Input: the bytes of a record or an import. Whatever
// they hold, the reader either refuses them, naming a line of the text (or none), or gives a
// game whose positions, one before each move and one after it, hold only pieces and empty
// points, where no side ever gains a piece and the mover keeps its own; written again and read
// back, that game gives the same text and the same positions.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "records/GameRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto read = DecodeGameRecord(text);
    if (const auto* error = std::get_if<RecordError>(&read)) {
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        Require(error->line >= 1 && error->line <= lines + 1);
        Require(!error->reason.empty() && error->reason == RecordReason(*error));
        return 0;
    }
    const ReadRecord& game = std::get<ReadRecord>(read);
    const std::vector<RecordedMove>& moves = game.record.moves;
    Require(game.positions.size() == moves.size() + 1);
    for (std::size_t k = 0; k < game.positions.size(); ++k) {
        const Position& position = game.positions[k];
        for (Point p = 0; p < kPointCount; ++p)
            Require(ContentFromLetter(Letter(position.At(p))) == position.At(p));
        if (k == 0) continue;
        const PieceCounts before = game.positions[k - 1].CountPieces();
        const PieceCounts after = position.CountPieces();
        const Side mover = moves[k - 1].move.side;
        Require(after.Of(mover) == before.Of(mover));
        Require(after.Of(Other(mover)) + static_cast<int>(moves[k - 1].move.captured.size()) ==
                before.Of(Other(mover)));
    }
    Require(!game.end || game.positions.back() == game.game.position());

    const std::string written = EncodeGameRecord(game.record);
    const auto again = DecodeGameRecord(written);
    Require(std::holds_alternative<ReadRecord>(again));
    Require(std::get<ReadRecord>(again).positions == game.positions);
    Require(EncodeGameRecord(std::get<ReadRecord>(again).record) == written);
    return 0;
}
