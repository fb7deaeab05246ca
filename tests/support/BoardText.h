#pragma once

// Boards in tests are drawn as five rows of nine characters, top row first, by place:
//   "aaaaaaaaa",
//   "aaaaaaaaa",
//   "babaVbaba",
//   "bbbbbbbbb",
//   "bbbbbbbbb"
// using the content letters ('a', 'b', 'A', 'B', 'V'); '.' may stand for 'V'.

#include <array>
#include <string>

#include "board/Board.h"

using BoardRows = std::array<const char*, kRows>;

inline void SetBoard(Board& board, const BoardRows& rows) {
    int i = 0;
    Board::ForEachByPlace(board.root, [&](BoardPoint* p) {
        const char c = rows[static_cast<std::size_t>(i / kColumns)][i % kColumns];
        p->content = c == '.' ? kEmpty : c;
        ++i;
    });
}

// The board by place, rows separated by '/', empty points as '.'.
inline std::string BoardString(BoardPoint* topLeft) {
    std::string s;
    int i = 0;
    Board::ForEachByPlace(topLeft, [&](BoardPoint* p) {
        if (i > 0 && i % kColumns == 0) s += '/';
        s += p->content == kEmpty ? '.' : p->content;
        ++i;
    });
    return s;
}

inline std::string Rows(const BoardRows& rows) {
    std::string s;
    for (int r = 0; r < kRows; ++r) {
        if (r > 0) s += '/';
        for (int c = 0; c < kColumns; ++c)
            s += rows[static_cast<std::size_t>(r)][c] == 'V' ? '.'
                                                             : rows[static_cast<std::size_t>(r)][c];
    }
    return s;
}

constexpr BoardRows kInitialRows = {"aaaaaaaaa", "aaaaaaaaa", "babaVbaba", "bbbbbbbbb",
                                    "bbbbbbbbb"};
