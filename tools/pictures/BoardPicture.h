#pragma once

// The board picture: the 5 x 9 board in perspective, far edge at the top, on a dark table.
// Its lines run exactly through the screen positions of the 45 points, so the pieces drawn
// centred on those positions stand on the crossings.

#include <QImage>

#include "shell/ScreenPositions.h"

namespace pictures {

constexpr int kBoardWidth = kBoardPictureWidth;
constexpr int kBoardHeight = kBoardPictureHeight;

// The board picture, 24-bit, kBoardWidth x kBoardHeight.
QImage BoardPicture();

}  // namespace pictures
