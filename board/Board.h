#pragma once

// The board: two graphs of 45 points in 5 rows of 9 columns, joined by orthogonal links
// everywhere and by diagonal links between points whose build label is even. The live graph
// carries the game; the snapshot graph receives a copy of the contents when the turn passes to
// the computer, so that the view can paint it while the computer searches on the live graph.
// The rules reach points by following links, never by arithmetic on labels.

#include <array>

#include "board/BoardPoint.h"

class MoveHistory;

constexpr int kRows = 5;
constexpr int kColumns = 9;
constexpr int kPointCount = kRows * kColumns;
constexpr int kCentreLabel = 22;
constexpr int kPiecesPerSide = 22;

class Board {
  public:
    Board() = default;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Builds the snapshot graph, then the live graph (so byIndex refers to live points).
    void Build();
    bool IsBuilt() const { return root != nullptr; }

    // Writes the initial position for the middle-row variant (0 or 1) into the live graph.
    void LayOut(int middleRowVariant);
    // Copies every live content into the point at the same place in the snapshot graph.
    void TakeSnapshot();
    // Gives both graphs their screen positions, by place, from the picture's table.
    void AssignScreenPositions();
    // The live point whose hit square (39 x 39 pixels, strict bounds) holds (x, y), or null.
    BoardPoint* HitTest(int x, int y) const;
    // Turns the live position half round on the picture: each piece keeps its label, byIndex
    // and the history's references follow the labels. Twice restores everything.
    void RotateHalfTurn(MoveHistory& history);

    // Visits the points of a graph by place: rows from the top-left point down the south
    // links, each row west to east along the east links.
    template <typename F>
    static void ForEachByPlace(BoardPoint* topLeft, F&& f) {
        for (BoardPoint* row = topLeft; row != nullptr; row = row->south)
            for (BoardPoint* p = row; p != nullptr; p = p->east) f(p);
    }

    BoardPoint* root = nullptr;
    BoardPoint* snapshotRoot = nullptr;
    std::array<BoardPoint*, kPointCount> byIndex{};

  private:
    BoardPoint* BuildGraph(std::array<BoardPoint, kPointCount>& storage);

    std::array<BoardPoint, kPointCount> live_{};
    std::array<BoardPoint, kPointCount> snapshot_{};
};

// Screen position of the point at (row, column) of the picture, in client pixels.
struct ScreenPosition {
    int x;
    int y;
};
ScreenPosition ScreenPositionAt(int row, int column);
