#pragma once

// The board picture and the four piece pictures, each piece with its mask. The pieces have
// pure white backgrounds; making the mask turns the background black in the picture and
// keeps it white in the mask, so that a masked draw (the mask by AND, then the picture by OR)
// leaves the board visible around the piece.

#include <QImage>
#include <QPoint>
#include <array>

#include "board/Side.h"

class QPainter;

// Registers the program's embedded pictures and help document (once; later calls do nothing).
void registerResources();

class PiecePictures {
  public:
    // Loads the pictures from the resources and makes the masks.
    PiecePictures();

    const QImage& board() const { return board_; }
    // Draws the picture of a content at a point's screen position; nothing for an empty point.
    void drawPiece(QPainter& painter, Content content, QPoint at) const;

    struct Piece {
        QImage picture;  // background black once the mask is made
        QImage mask;     // white on the background, black on the piece
        QPoint offset;   // from the point's position to the top-left corner
    };
    // The piece drawn for a content, or null for an empty point.
    const Piece* pieceFor(Content content) const;

    // Makes the mask of a picture with a pure white background and blackens that background.
    static QImage makeMask(QImage& picture);

  private:
    QImage board_;
    std::array<Piece, 4> pieces_;
};
