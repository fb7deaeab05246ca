#pragma once

// The four piece pictures: a yellow and a brown stone and their marked forms. Committed as
// stones on pure white backgrounds (morvelan-pictures); drawn for the board widget at any
// scale on transparent grounds. A picture's top-left corner goes at the point's position minus
// its anchor, so every stone is centred on its anchor pixel.

#include <QImage>
#include <QPoint>
#include <QString>

#include <vector>

namespace pictures {

struct PiecePicture {
    QString file;  // file name under the pictures folder
    QImage image;  // 24-bit, on pure white
    int anchorX;   // the pixel drawn on the point's position
    int anchorY;
};

enum class PieceKind { A, B, MarkedA, MarkedB };
inline constexpr PieceKind kPieceKinds[] = {PieceKind::A, PieceKind::B, PieceKind::MarkedA,
                                            PieceKind::MarkedB};

// The side a piece, the side b piece and their marked forms, in that order, as committed.
std::vector<PiecePicture> PiecePictures();

// A piece drawn at `scale` pixels per board pixel with hard edges on a transparent ground
// (premultiplied alpha); at scale 1 it is the committed picture without its white. Its stone
// is centred on the anchor pixel's centre, scaled.
QImage PieceImage(PieceKind kind, double scale);
QPoint PieceAnchor(PieceKind kind);

}  // namespace pictures
