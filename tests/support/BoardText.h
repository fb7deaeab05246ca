#pragma once

// Boards in tests are drawn as five rows of nine characters, top row first, by place:
//   "aaaaaaaaa",
//   "aaaaaaaaa",
//   "babaVbaba",
//   "bbbbbbbbb",
//   "bbbbbbbbb"
// using the content letters ('a', 'b', 'V'); '.' may stand for 'V'.

#include <array>
#include <cassert>
#include <string>
#include <vector>

#include "board/Position.h"

using BoardRows = std::array<const char*, kRows>;

inline void SetBoard(Position& position, const BoardRows& rows) {
    for (Point p = 0; p < kPointCount; ++p) {
        const char c = rows[static_cast<std::size_t>(RowOf(p))][ColumnOf(p)];
        const std::optional<Content> content = ContentFromLetter(c == '.' ? 'V' : c);
        assert(content.has_value());
        position.Set(p, *content);
    }
}

inline Position MakePosition(const BoardRows& rows, Side toMove) {
    Position position;
    SetBoard(position, rows);
    position.sideToMove = toMove;
    return position;
}

// The board by place, rows separated by '/', empty points as '.'.
inline std::string BoardString(const Position& position) {
    std::string s;
    for (Point p = 0; p < kPointCount; ++p) {
        if (p > 0 && ColumnOf(p) == 0) s += '/';
        const Content c = position.At(p);
        s += IsEmpty(c) ? '.' : Letter(c);
    }
    return s;
}

// The same with the pieces on the marked places (highlighted for the player) in upper case, as
// a saved game writes them.
inline std::string BoardString(const Position& position, const std::vector<Point>& marked) {
    std::string s = BoardString(position);
    for (Point p : marked) {
        char& c =
            s[static_cast<std::size_t>(p + RowOf(p))];  // one '/' before each row but the first
        if (c == 'a' || c == 'b') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

inline std::string Rows(const BoardRows& rows) {
    std::string s;
    for (int r = 0; r < kRows; ++r) {
        if (r > 0) s += '/';
        for (int c = 0; c < kColumns; ++c) {
            const char letter = rows[static_cast<std::size_t>(r)][c];
            s += letter == 'V' ? '.' : letter;
        }
    }
    return s;
}

constexpr BoardRows kInitialRows = {"aaaaaaaaa", "aaaaaaaaa", "babaVbaba", "bbbbbbbbb",
                                    "bbbbbbbbb"};
