#pragma once

// The saved game: exactly 46 bytes, no header. Byte 0 is the side to move ('a' or 'b'); byte
// 1 + k is the content of the point labelled k: 'a', 'b', 'V' (empty), or 'A'/'B' for a piece
// that was marked when the file was written. Saving places each byte by the point's label;
// loading puts byte 1 + i on the i-th point by place (rows from the top-left point, each row
// west to east). The two agree unless the board has been turned half round an odd number of
// times, in which case a save and a load turn the position half round on the picture.

#include <array>
#include <optional>
#include <string>

#include "board/Board.h"

constexpr std::size_t kSavedGameSize = 46;

struct SavedPosition {
    char sideToMove = 'b';
    std::array<char, kPointCount> contents{};  // byte 1 + i of the file
};

// The 46 bytes for the live board and the side to move.
std::string EncodeSavedGame(const Board& board, char sideToMove);
// Parses 46 bytes; refuses any other length, a side byte other than 'a'/'b' and a content
// byte other than 'a', 'b', 'V', 'A', 'B'.
std::optional<SavedPosition> DecodeSavedGame(const std::string& bytes);
// Puts the contents on the live board by place.
void PlaceSavedContents(Board& board, const SavedPosition& position);

// Whole-file helpers. Reading refuses what DecodeSavedGame refuses, and files that cannot be
// read; writing returns false when the file cannot be opened for writing.
std::optional<SavedPosition> ReadSavedGameFile(const std::string& path);
bool WriteSavedGameFile(const std::string& path, const std::string& bytes);
