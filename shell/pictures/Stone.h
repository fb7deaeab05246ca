#pragma once

// The playing piece as it is drawn everywhere: a lens-shaped stone seen from the player's
// seat, so an ellipse with a domed, lit top face and a darker edge on its shadow side. Used by
// the piece pictures, the hand cursors, the application icon and the About picture.

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace pictures {

// Half-width and half-height of a piece on the board, in board pixels.
constexpr double kPieceRx = 17.0;
constexpr double kPieceRy = 12.6;

struct StoneColours {
    QColor light;    // the lit part of the top face
    QColor body;     // the main colour
    QColor shadow;   // the edge on the shadow side
    QColor outline;  // the thin line around the stone
};

// Colours of the two sides and of their marked pieces.
StoneColours YellowStone();
StoneColours BrownStone();
StoneColours PaleYellowStone();
StoneColours GreyBrownStone();

// Draws a stone centred on `centre` (painter units); rx and ry are the half-width and the
// half-height of its outline.
void DrawStone(QPainter& painter, QPointF centre, double rx, double ry,
               const StoneColours& colours);

// Draws a coloured ring of width `width` around a stone of the given size (before the stone).
void DrawRim(QPainter& painter, QPointF centre, double rx, double ry, double width,
             const QColor& colour);

}  // namespace pictures
