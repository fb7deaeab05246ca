#pragma once

// The board picture and the four piece pictures as the board widget draws them: made by the
// pictures library at the scale shown (device pixels per pixel of the original 990 x 526
// picture), so that they stay sharp at every window size and on high-density screens, and
// kept until the scale changes. At scale 1 they are the committed pictures. The pieces have
// transparent grounds; a piece's stone is centred on the point's position.

#include <QImage>
#include <QPointF>
#include <array>

#include "board/Side.h"

// Registers the program's embedded pictures and help document (once; later calls do nothing).
void registerResources();

class BoardPictures {
  public:
    // Draws the pictures anew when the scale differs from the last one.
    void prepare(double scale);
    double scale() const { return scale_; }

    const QImage& board() const { return board_; }
    // The picture of a point's content, plain or highlighted (marked), or null for an empty
    // point.
    const QImage* pieceFor(Content content, bool marked) const;
    // Where the stone's centre lies in a piece's picture at scale 1, in pixels from its top-left
    // corner; it is drawn on the point's position.
    static QPointF stoneCentre(Content content, bool marked);

  private:
    double scale_ = 0;
    QImage board_;
    std::array<QImage, 4> pieces_;
};
