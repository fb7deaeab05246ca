#pragma once

// The four piece pictures of the board view, each a stone on a pure white background that the
// view draws transparent. The view puts a picture's top-left corner at the point's position
// minus its anchor, so every stone is centred on its anchor pixel.

#include <QImage>
#include <QString>

#include <vector>

namespace pictures {

struct PiecePicture {
    QString file;  // file name under the pictures folder
    QImage image;  // 24-bit, on pure white
    int anchorX;   // the pixel drawn on the point's position
    int anchorY;
};

// The side a piece, the side b piece and their marked forms, in that order.
std::vector<PiecePicture> PiecePictures();

}  // namespace pictures
