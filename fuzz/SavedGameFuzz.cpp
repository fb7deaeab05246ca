// Fuzz target for the saved-game reader: any bytes are either a position, which puts only
// content letters on the board and is saved back, with the marks it read, to the same bytes, or
// refused, which leaves the position as it was.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "records/SavedGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Position position;
    position.LayOut(0);
    const Position before = position;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<SavedPosition> saved = DecodeSavedGame(bytes);
    if (!saved) {
        Require(position == before);
        return 0;
    }
    Require(size == kSavedGameSize);
    PlaceSavedGame(position, *saved);
    Require(position.sideToMove == saved->sideToMove);
    for (Point p = 0; p < kPointCount; ++p)
        Require(ContentFromLetter(Letter(position.At(p))) == position.At(p));
    // Labels are places on an unturned board, so saving with the marks read gives the file
    // back.
    const std::vector<Point> marked = MarkedPlaces(*saved);
    for (Point p : marked) Require(!position.IsEmptyAt(p));
    Require(EncodeSavedGame(position, marked) == bytes);
    // On a turned board the load turns the position on the picture: saved again it names
    // every point by its opposite label.
    Position turned;
    turned.RotateHalfTurn();
    PlaceSavedGame(turned, *saved);
    const std::string turnedBytes = EncodeSavedGame(turned, marked);
    Require(turnedBytes[0] == bytes[0]);
    for (int k = 0; k < kPointCount; ++k)
        Require(turnedBytes[1 + static_cast<std::size_t>(k)] ==
                bytes[1 + static_cast<std::size_t>(kPointCount - 1 - k)]);
    return 0;
}
