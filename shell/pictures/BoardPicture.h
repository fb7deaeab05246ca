#pragma once

// The board picture: the 5 x 9 board in perspective, far edge at the top, on a dark table.
// Its lines run exactly through the screen positions of the 45 points, so the pieces drawn
// centred on those positions stand on the crossings.

#include <QImage>

#include "shell/ScreenPositions.h"

namespace pictures {

constexpr int kBoardWidth = kBoardPictureWidth;
constexpr int kBoardHeight = kBoardPictureHeight;

// The board picture drawn at `scale` pixels per pixel of the original size, opaque
// (kBoardWidth x kBoardHeight at scale 1, the committed picture).
QImage BoardPicture(double scale = 1.0);
// Its size at that scale.
QSize BoardPictureSize(double scale);

}  // namespace pictures
