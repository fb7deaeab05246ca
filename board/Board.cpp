/*
 * Builds and maintains the two linked graphs of Board. BuildGraph links a storage array row by
 * row, then adds vertical and diagonal links. LayOut fills the live graph and TakeSnapshot copies
 * it place by place into the snapshot graph. RotateHalfTurn swaps contents and labels between
 * opposite places without touching links or pixels. Every walk goes by place, from a root along
 * south then east links, so both graphs line up whatever labels they carry. Build must run before
 * any other member.
 */
#include "board/Board.h"

#include <cassert>
#include <cstdlib>
#include <utility>

#include "board/MoveHistory.h"

namespace {

constexpr int kRowY[kRows] = {75, 152, 237, 330, 434};
// Indexed [row][column] and paired with kRowY by ScreenPositionAt; row must be 0..4 and column
// 0..8, since nothing checks bounds.
constexpr int kColumnX[kRows][kColumns] = {
    {137, 222, 308, 393, 480, 565, 650, 736, 821}, {124, 213, 302, 392, 481, 571, 660, 750, 839},
    {108, 202, 296, 389, 483, 578, 672, 766, 859}, {90, 189, 288, 387, 486, 585, 684, 783, 882},
    {71, 175, 280, 385, 489, 594, 698, 803, 907},
};

// A point answers the pointer within this many pixels (exclusive) of its position.
constexpr int kHitReach = 20;

// Middle row, west to east, for each variant.
constexpr char kMiddleRow[2][kColumns + 1] = {"babaVbaba", "ababVabab"};

}  // namespace

ScreenPosition ScreenPositionAt(int row, int column) {
    return {kColumnX[row][column], kRowY[row]};
}

BoardPoint* Board::BuildGraph(std::array<BoardPoint, kPointCount>& storage) {
    // Clearing first means a rebuild keeps no links or contents from an earlier graph.
    for (BoardPoint& p : storage) p = BoardPoint{};

    // Pass 1: the points and their row links; the first point of each row creates the next row.
    auto create = [&](int k) {
        BoardPoint* p = &storage[k];
        p->index = static_cast<std::int16_t>(k);
        // Each call rewrites byIndex, so Build's order (snapshot, then live) leaves it on the live
        // points.
        byIndex[k] = p;
        return p;
    };
    BoardPoint* first = create(0);
    for (BoardPoint* rowStart = first; rowStart != nullptr;) {
        BoardPoint* p = rowStart;
        BoardPoint* nextRow = nullptr;
        while (true) {
            const int k = p->index;
            // Only column 0 creates the next row: 0 creates 9, 9 creates 18, and so on down to 36,
            // which creates none because 36 is not below 45 - 9.
            if (k % kColumns == 0 && k < kPointCount - kColumns) {
                nextRow = create(k + kColumns);
                p->south = nextRow;
                nextRow->north = p;
            }
            if (k % kColumns == kColumns - 1) break;
            BoardPoint* e = create(k + 1);
            p->east = e;
            e->west = p;
            p = e;
        }
        rowStart = nextRow;
    }

    // Pass 2: vertical links of columns 1 to 8, found through the west neighbour.
    for (BoardPoint* row = first; row->south != nullptr; row = row->south) {
        for (BoardPoint* p = row->east; p != nullptr; p = p->east) {
            // The west neighbour already has its south link: column 0 got it in pass 1, and every
            // later column got it one step earlier in this loop. For example, point 1 takes
            // 0->south (9), then 9->east (10).
            p->south = p->west->south->east;
            p->south->north = p;
        }
    }

    // Pass 3: diagonals, only from points with an even label.
    for (BoardPoint* row = first; row->south != nullptr; row = row->south) {
        for (BoardPoint* p = row; p != nullptr; p = p->east) {
            // With 9 columns, even labels alternate along a row and between rows. So 0 links
            // south-east to 10, and 10 links south-west to 18 (west to 9, then south). The outer
            // loop skips the last row, which has nothing south of it.
            if (p->index % 2 != 0) continue;
            if (p->east != nullptr) {
                p->southEast = p->south->east;
                p->southEast->northWest = p;
            }
            if (p->west != nullptr) {
                p->southWest = p->west->south;
                p->southWest->northEast = p;
            }
        }
    }
    return first;
}

void Board::Build() {
    snapshotRoot = BuildGraph(snapshot_);
    root = BuildGraph(live_);
}

void Board::LayOut(int middleRowVariant) {
    assert(middleRowVariant == 0 || middleRowVariant == 1);
    int row = 0;
    for (BoardPoint* start = root; start != nullptr; start = start->south, ++row) {
        int column = 0;
        for (BoardPoint* p = start; p != nullptr; p = p->east, ++column) {
            if (row < 2)
                p->content = 'a';
            else if (row > 2)
                p->content = 'b';
            else
                p->content = kMiddleRow[middleRowVariant & 1][column];
        }
    }
}

void Board::TakeSnapshot() {
    for (BoardPoint *liveRow = root, *shotRow = snapshotRoot; liveRow != nullptr;
         liveRow = liveRow->south, shotRow = shotRow->south) {
        // Walks both graphs by place, so after a rotation each place still copies to the same
        // place.
        for (BoardPoint *p = liveRow, *q = shotRow; p != nullptr; p = p->east, q = q->east)
            q->content = p->content;
    }
}

void Board::AssignScreenPositions() {
    for (BoardPoint* graph : {root, snapshotRoot}) {
        int row = 0;
        for (BoardPoint* start = graph; start != nullptr; start = start->south, ++row) {
            int column = 0;
            for (BoardPoint* p = start; p != nullptr; p = p->east, ++column) {
                const ScreenPosition pos = ScreenPositionAt(row, column);
                p->x = pos.x;
                p->y = pos.y;
            }
        }
    }
}

BoardPoint* Board::HitTest(int x, int y) const {
    for (BoardPoint* row = root; row != nullptr; row = row->south)
        for (BoardPoint* p = row; p != nullptr; p = p->east)
            if (std::abs(x - p->x) < kHitReach && std::abs(y - p->y) < kHitReach) return p;
    return nullptr;
}

void Board::RotateHalfTurn(MoveHistory& history) {
    // The pairs of diametrically opposite places: from the top-left point east along its row
    // and from the bottom-right point west along its row, then one row inwards each.
    constexpr int kSwaps = (kPointCount - 1) / 2;
    std::array<BoardPoint*, kPointCount> opposite{};
    BoardPoint* pRow = root;
    // After an odd number of rotations, root carries label 44 and byIndex[0] is the bottom-right
    // place. This test always picks the bottom-right place point.
    BoardPoint* qRow = byIndex[root->index == 0 ? kPointCount - 1 : 0];
    int swaps = 0;
    while (swaps < kSwaps) {
        BoardPoint* p = pRow;
        BoardPoint* q = qRow;
        // Stopping at 22 swaps halts in row 2 before column 4, so the centre is never swapped.
        for (; p != nullptr && swaps < kSwaps; p = p->east, q = q->west, ++swaps) {
            std::swap(p->content, q->content);
            std::swap(p->index, q->index);
            // The opposite table is indexed by a point's place in live_; the centre's entry stays
            // null.
            opposite[static_cast<std::size_t>(p - live_.data())] = q;
            opposite[static_cast<std::size_t>(q - live_.data())] = p;
        }
        pRow = pRow->south;
        qRow = qRow->north;
    }

    // A reference follows its label to the opposite place; the centre stays.
    auto follow = [&](BoardPoint* p) {
        if (p == nullptr) return p;
        BoardPoint* moved = opposite[static_cast<std::size_t>(p - live_.data())];
        return moved != nullptr ? moved : p;
    };
    for (MoveRecord& record : history.Records()) {
        record.start = follow(record.start);
        record.end = follow(record.end);
        PointList captured;
        for (BoardPoint* p : record.captured) captured.Append(follow(p));
        record.captured = captured;
    }

    // Label k now sits where label 44 - k was, so byIndex swaps the same pairs and a second
    // rotation restores it.
    for (int k = 0; k < kSwaps; ++k) std::swap(byIndex[k], byIndex[kPointCount - 1 - k]);
}
