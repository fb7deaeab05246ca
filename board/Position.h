#pragma once

// A position: what every point holds, the side to move, and which way round the board is.
//
// Contents are kept by place (see Points.h). Each point also carries a label, the number the
// player sees on the board, in the log and in the saved game. Labels equal places until the
// board is turned half round ("Inverser l'Akalana"): the pieces then move to the diametrically
// opposite places and take their labels with them, so after an odd number of half turns the
// point at place p is labelled 44 - p. Seen through its labels the position never changes; on
// the picture it is turned.

#include <array>

#include "board/Points.h"
#include "board/Side.h"

struct PieceCounts {
    int a = 0;
    int b = 0;
    int Of(Side side) const { return side == Side::A ? a : b; }
    int Total() const { return a + b; }
};

class Position {
  public:
    Position() { contents_.fill(Content::Empty); }

    Content At(Point p) const { return contents_[static_cast<std::size_t>(p)]; }
    void Set(Point p, Content content) { contents_[static_cast<std::size_t>(p)] = content; }
    // Relative to the side to move.
    bool IsOwn(Point p) const { return Holds(At(p), sideToMove); }
    bool IsEnemy(Point p) const { return Holds(At(p), Other(sideToMove)); }
    bool IsEmptyAt(Point p) const { return IsEmpty(At(p)); }

    int LabelAt(Point p) const { return turned_ ? kPointCount - 1 - p : p; }
    Point PointLabelled(int label) const { return turned_ ? kPointCount - 1 - label : label; }
    bool IsTurned() const { return turned_; }

    // The initial position by place: side a on the two top rows, side b on the two bottom
    // rows, the middle row alternating with the centre empty. Variant 0 puts side b on the
    // first point of the middle row ("babaVbaba"), variant 1 side a ("ababVabab"). The
    // orientation is kept: after a half turn the top rows carry the labels 44 down to 27.
    void LayOut(int middleRowVariant);
    // Turns the board half round on the picture; the pieces keep their labels. Twice restores
    // everything.
    void RotateHalfTurn();

    PieceCounts CountPieces() const;

    bool operator==(const Position& other) const {
        return contents_ == other.contents_ && turned_ == other.turned_ &&
               sideToMove == other.sideToMove;
    }
    bool operator!=(const Position& other) const { return !(*this == other); }

    Side sideToMove = Side::B;

  private:
    std::array<Content, kPointCount> contents_;
    bool turned_ = false;
};
