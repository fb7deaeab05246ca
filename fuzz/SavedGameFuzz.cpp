// Fuzz target for the saved-game reader: any bytes are either a position, which puts only
// content letters on the board and is saved back to the same bytes, or refused, which leaves
// the board as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/SavedGame.h"

namespace {

bool IsContent(char c) {
    return c == 'a' || c == 'b' || c == 'V' || c == 'A' || c == 'B';
}

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Board* const board = [] {
        auto* b = new Board;
        b->Build();
        return b;
    }();
    board->LayOut(0);
    const std::string before = EncodeSavedGame(*board, 'b');

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto position = DecodeSavedGame(bytes);
    if (!position) {
        Require(EncodeSavedGame(*board, 'b') == before);
        return 0;
    }
    Require(size == kSavedGameSize);
    Require(position->sideToMove == 'a' || position->sideToMove == 'b');
    PlaceSavedContents(*board, *position);
    Board::ForEachByPlace(board->root, [](BoardPoint* p) { Require(IsContent(p->content)); });
    // Labels are places on an unturned board, so saving gives the file back.
    Require(EncodeSavedGame(*board, position->sideToMove) == bytes);
    return 0;
}
