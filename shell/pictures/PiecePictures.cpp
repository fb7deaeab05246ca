/*
 * Turns each piece kind into a picture. DesignOf gives the file name, size, anchor, colours and
 * optional rim. RenderPiece draws the rim and then the stone, supersampled, around the anchor
 * pixel's centre. PiecePictures flattens each kind at scale 1 onto white for the files, and
 * PieceImage keeps hard edges on transparency at any scale.
 */
#include "shell/pictures/PiecePictures.h"

#include <cmath>

#include "shell/pictures/Canvas.h"
#include "shell/pictures/Stone.h"

namespace pictures {

namespace {

// Each output pixel averages 6 x 6 subpixels.
constexpr int kSupersample = 6;
// Width of the coloured rim of a marked piece.
constexpr double kRimWidth = 3.0;

struct PieceDesign {
    const char* file;
    int width;
    int height;
    int anchorX;
    int anchorY;
    StoneColours colours;
    bool marked;
    QColor rim;
};

PieceDesign DesignOf(PieceKind kind) {
    switch (kind) {
        case PieceKind::A:
            return {"piece-a.png", 39, 30, 20, 15, YellowStone(), false, {}};
        case PieceKind::B:
            return {"piece-b.png", 39, 30, 20, 15, BrownStone(), false, {}};
        case PieceKind::MarkedA:
            return {"piece-a-marked.png", 41, 34, 20, 17, PaleYellowStone(), true,
                    QColor(40, 168, 64)};
        case PieceKind::MarkedB:
            // Falls through to the return below, so every path returns a design.
            break;
    }
    return {"piece-b-marked.png", 42, 35, 21, 17, GreyBrownStone(), true, QColor(214, 32, 30)};
}

QImage RenderPiece(const PieceDesign& design, double scale) {
    // The anchor pixel's centre is the stone's centre.
    const QPointF centre(design.anchorX + 0.5, design.anchorY + 0.5);
    // Rounding up keeps the scaled stone uncropped: a width of 39 at scale 1.5 gives 58.5, rounded
    // up to 59.
    const int width = static_cast<int>(std::ceil(design.width * scale));
    const int height = static_cast<int>(std::ceil(design.height * scale));
    return RenderSupersampled(width, height, kSupersample, [&](QPainter& p) {
        // Scales the design coordinates, including the centre, to the requested size.
        p.scale(scale, scale);
        // The rim goes first so the stone covers its inner part.
        if (design.marked) DrawRim(p, centre, kPieceRx, kPieceRy, kRimWidth, design.rim);
        DrawStone(p, centre, kPieceRx, kPieceRy, design.colours);
    });
}

}  // namespace

std::vector<PiecePicture> PiecePictures() {
    std::vector<PiecePicture> pieces;
    for (PieceKind kind : kPieceKinds) {
        const PieceDesign design = DesignOf(kind);
        // Scale 1.0 yields the design's own width and height.
        pieces.push_back({design.file, FlattenOnWhite(RenderPiece(design, 1.0)), design.anchorX,
                          design.anchorY});
    }
    return pieces;
}

QImage PieceImage(PieceKind kind, double scale) {
    return HardEdged(RenderPiece(DesignOf(kind), scale));
}

QPoint PieceAnchor(PieceKind kind) {
    const PieceDesign design = DesignOf(kind);
    return QPoint(design.anchorX, design.anchorY);
}

}  // namespace pictures
