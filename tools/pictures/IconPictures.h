#pragma once

// The small pictures of the program: the hand-and-piece cursors (also shown in the status
// line), the application icon, the two tool bar images and the About picture.

#include <QByteArray>
#include <QImage>
#include <QPainter>

namespace pictures {

// Sizes in which the cursors and the application icon are made.
constexpr int kCursorSizes[] = {32, 48};
constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int kToolbarWidth = 16;
constexpr int kToolbarHeight = 15;
constexpr int kAboutWidth = 116;
constexpr int kAboutHeight = 93;
// The application icon is designed on a square of this many units.
constexpr double kIconUnits = 256.0;

// A hand holding a piece of side a (yellow) or side b (brown), size x size, with alpha.
QImage HandCursor(bool sideA, int size);
// The application icon: pieces on a corner of the board, size x size, with alpha.
QImage AppIcon(int size);
// The same icon as a scalable SVG picture, kIconUnits square, drawn by the same strokes.
QByteArray AppIconSvg();
// The same icon as a Windows icon file (the Windows program's icon), one PNG image of each of
// kAppIconSizes.
QByteArray AppIconIco();
// Tool bar images, kToolbarWidth x kToolbarHeight, with alpha.
QImage ToolbarUndo();
QImage ToolbarAbout();
// The About picture: the opening position seen close up, 24-bit.
QImage AboutPicture(const QImage& board);

}  // namespace pictures
