#pragma once

// The four piece pictures of the board view, each a stone on a pure white background that the
// view draws transparent. The view puts a picture's top-left corner at the point's position
// minus its anchor, so every stone is centred on its anchor pixel.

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
