#pragma once

// Where the 45 points stand on the board picture, in pixels from its top-left corner, by place
// (row 0 is the far edge, at the top of the picture). The picture is drawn in perspective: the
// rows come closer together towards the far edge and widen towards the near one, and only row 3
// is evenly spaced (99 pixels from x = 90). The board widget draws the pieces and finds the
// point under the mouse from this table; morvelan-pictures draws the board's lines through it.
// Free of Qt, so that both can use it.

#include "board/Points.h"

// The board picture's size, which the board widget shows exactly.
constexpr int kBoardPictureWidth = 990;
constexpr int kBoardPictureHeight = 526;

struct ScreenPosition {
    int x = 0;
    int y = 0;
};

namespace screen_positions_detail {
constexpr int kRowY[kRows] = {75, 152, 237, 330, 434};
constexpr int kColumnX[kRows][kColumns] = {
    {137, 222, 308, 393, 480, 565, 650, 736, 821}, {124, 213, 302, 392, 481, 571, 660, 750, 839},
    {108, 202, 296, 389, 483, 578, 672, 766, 859}, {90, 189, 288, 387, 486, 585, 684, 783, 882},
    {71, 175, 280, 385, 489, 594, 698, 803, 907},
};
}  // namespace screen_positions_detail

constexpr ScreenPosition ScreenPositionAt(int row, int column) {
    return {screen_positions_detail::kColumnX[row][column], screen_positions_detail::kRowY[row]};
}

constexpr ScreenPosition ScreenPositionOf(Point place) {
    return ScreenPositionAt(RowOf(place), ColumnOf(place));
}
