/*
 * Sets up, turns and counts a Position. LayOut writes the starting contents row by row.
 * RotateHalfTurn swaps each place with its opposite and flips turned_, so labels follow the
 * pieces. CountPieces tallies each side.
 */
#include "board/Position.h"

#include <cassert>
#include <utility>

namespace {
// The middle row, west to east, for each variant.
constexpr char kMiddleRow[2][kColumns + 1] = {"babaVbaba", "ababVabab"};
constexpr int kMiddleRowIndex = 2;
}  // namespace

void Position::LayOut(int middleRowVariant) {
    assert(middleRowVariant == 0 || middleRowVariant == 1);
    for (Point p = 0; p < kPointCount; ++p) {
        const int row = RowOf(p);
        // Rows above row 2 go to side a and rows below it to side b. Row 2 is read letter by
        // letter from the chosen variant, whose 'V' leaves the centre empty.
        if (row < kMiddleRowIndex)
            Set(p, Content::A);
        else if (row > kMiddleRowIndex)
            Set(p, Content::B);
        else
            Set(p, *ContentFromLetter(kMiddleRow[middleRowVariant & 1][ColumnOf(p)]));
    }
}

void Position::RotateHalfTurn() {
    // Place p and place 44 - p are diametrically opposite; the centre stays.
    for (Point p = 0; p < kCentre; ++p)
        std::swap(contents_[static_cast<std::size_t>(p)],
                  contents_[static_cast<std::size_t>(kPointCount - 1 - p)]);
    turned_ = !turned_;
}

PieceCounts Position::CountPieces() const {
    PieceCounts counts;
    for (Content c : contents_) {
        if (Holds(c, Side::A)) ++counts.a;
        if (Holds(c, Side::B)) ++counts.b;
    }
    return counts;
}
