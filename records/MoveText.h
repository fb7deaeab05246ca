#pragma once

// A move line as the log writes it and its readers (the log replay, the game record) read it:
// "joueur b: 31->22:4,13," ("joueur ", the mover's letter, ':', then the move text).
//
// A move text is readable when it is exactly
//     " " LABEL ("->" LABEL)+ ":" (LABEL ",")*
// followed by nothing but blanks (' ') and a line end ("\r\n", "\n" or none), where a LABEL is
// one or two decimal digits naming a point, 0 to 44. The first LABEL is the origin, the others
// before ':' the path after it (a person's chain names each intermediate point twice, the
// computer's path each once) and those after ':' the captured points. No move stands on more
// points than the board has, twice each, nor takes more pieces than the board holds: a text that
// names more (kMaxPathLabels, kMaxCapturedLabels) is not read further, so that a line of
// millions of labels costs no more than a move's.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "board/Points.h"

// "joueur a:": the side letter sits at kMoveSidePosition, the move text starts at
// kMoveTextStart.
constexpr const char* kMoveLinePrefix = "joueur ";
constexpr std::size_t kMoveSidePosition = 7;
constexpr std::size_t kMoveTextStart = 9;
constexpr std::size_t kMaxPathLabels = 2 * static_cast<std::size_t>(kPointCount);
constexpr std::size_t kMaxCapturedLabels = kPointCount;

// The labels a readable move text names.
struct MoveText {
    int origin = 0;
    std::vector<int> path;  // after the origin, in the order written; never empty
    std::vector<int> captured;
};

// The line begins as a move line: "joueur a:" or "joueur b:".
bool BeginsLikeMoveLine(const std::string& line);
// The labels of a readable move text; none for anything else.
std::optional<MoveText> ReadMoveText(const std::string& text);
