// Fuzz target for the log replay. Input: one byte choosing the selected line (the byte minus
// one, so -1 and lines past the end are tried too), one byte of options (bit 0 the middle-row
// variant, bit 1 labels turned half round), then the bytes of the log file. Whatever they hold,
// the selection leaves 45 points holding 'a', 'b' or 'V', a state of 0, 'O' or 'S', and a move
// to draw only with an origin, an end and points of the board in its lists.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/Rules.h"
#include "records/LogReplay.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void TurnLabels(Board& board, bool turned) {
    int place = 0;
    Board::ForEachByPlace(board.root, [&](BoardPoint* p) {
        const int label = turned ? kPointCount - 1 - place : place;
        ++place;
        p->index = static_cast<std::int16_t>(label);
        board.byIndex[static_cast<std::size_t>(label)] = p;
    });
}

bool OnBoard(const Board& board, const BoardPoint* p) {
    for (const BoardPoint* q : board.byIndex)
        if (q == p) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Board* const board = [] {
        auto* b = new Board;
        b->Build();
        return b;
    }();
    if (size < 2) return 0;
    const int sel = static_cast<int>(data[0]) - 1;
    SessionState game;
    game.middleRowVariant = data[1] & 1;
    TurnLabels(*board, (data[1] & 2) != 0);
    Rules rules(*board, game);

    LogReplay replay;
    replay.Read(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    ShownMove shown;
    for (int line : {sel, static_cast<int>(replay.Lines().size()) - 1}) {
        const LogReplay::Selection s = replay.Select(line, rules, shown);
        Require(s.state == 0 || s.state == 'O' || s.state == 'S');
        Board::ForEachByPlace(board->root, [](BoardPoint* p) {
            Require(p->content == 'a' || p->content == 'b' || p->content == kEmpty);
        });
        if (s.drawMove) Require(shown.origin != nullptr && shown.destination != nullptr);
        for (const BoardPoint* p : shown.path) Require(OnBoard(*board, p));
        for (const BoardPoint* p : shown.captured) Require(OnBoard(*board, p));
    }
    return 0;
}
