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
// read. Writing is all or nothing: the bytes go to a temporary file in the target's folder,
// which is flushed to the disk and then renamed over the target. The target is the file a
// symbolic link leads to (through any chain of links), so the link stays a link. An existing
// target keeps its permissions, and its owner and group where the system lets the writer keep
// them. A target that may not be written is refused: for an ordinary user as the system
// decides (access W_OK), for the superuser, who may write anything, when none of its write
// bits is set; so is a target that is no regular file. False when any step fails or the
// target is refused; the previous file is then left as it was and the temporary file removed.
std::optional<SavedPosition> ReadSavedGameFile(const std::string& path);
bool WriteSavedGameFile(const std::string& path, const std::string& bytes);
