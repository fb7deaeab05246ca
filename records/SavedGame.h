#pragma once

// The saved game: exactly 46 bytes, no header. Byte 0 is the side to move ('a' or 'b'); byte
// 1 + k is the content of the point labelled k: 'a', 'b', 'V' (empty), or 'A'/'B' for a piece
// that was marked when the file was written (highlighted for the player: the selected piece,
// the moving piece of an open chain, the two victims of a waiting choice). A mark is no part of
// the position: the program keeps the marked points beside it and hands them to the save, and a
// load gives back the marks it read. Saving places each byte by the point's label;
// loading puts byte 1 + i on place i (rows from the top-left point, each row west to east).
// The two agree unless the board has been turned half round an odd number of times, in which
// case a save and a load turn the position half round on the picture.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/Position.h"
#include "records/ReadFile.h"

constexpr std::size_t kSavedGameSize = 46;

struct SavedPosition {
    Side sideToMove = Side::B;
    std::array<Content, kPointCount> contents{};  // byte 1 + i of the file
    std::array<bool, kPointCount> marked{};       // byte 1 + i is 'A' or 'B'
};

// The 46 bytes for a position: its side to move and its contents by label, the pieces on the
// marked places (a mark on an empty point is ignored) in upper case.
std::string EncodeSavedGame(const Position& position, const std::vector<Point>& marked = {});
// Parses 46 bytes; refuses any other length, a side byte other than 'a'/'b' and a content
// byte other than 'a', 'b', 'V', 'A', 'B'.
std::optional<SavedPosition> DecodeSavedGame(const std::string& bytes);
// Puts the contents on the position by place and sets its side to move; the orientation stays.
void PlaceSavedGame(Position& position, const SavedPosition& saved);
// The places of the marked pieces, in place order.
std::vector<Point> MarkedPlaces(const SavedPosition& saved);

// Whole-file helpers. Reading refuses what DecodeSavedGame refuses, and files that cannot be
// read, are no regular file or hold more than 46 bytes, before reading them (fault, when given,
// says which: records/ReadFile.h; None for bytes refused). Writing is all or nothing, as
// ReplaceFileWith (records/ReplaceFile.h) writes: a temporary file beside the target renamed over
// it, links followed, permissions kept, a target that may not be written refused; false when any
// step fails, the previous file then left as it was.
std::optional<SavedPosition> ReadSavedGameFile(const std::string& path,
                                               FileReadFault* fault = nullptr);
bool WriteSavedGameFile(const std::string& path, const std::string& bytes);
