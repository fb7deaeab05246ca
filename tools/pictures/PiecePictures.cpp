/*
 * Draws the four piece pictures, a plain and a marked one for each side, and pairs each picture
 * with its file name and anchor. Each PieceDesign is drawn supersampled on its own canvas by
 * DrawPiece, which then flattens the result onto white.
 */
#include "tools/pictures/PiecePictures.h"

#include "tools/pictures/Canvas.h"
#include "tools/pictures/Stone.h"

namespace pictures {

namespace {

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

QImage DrawPiece(const PieceDesign& design) {
    // The anchor pixel's centre is the stone's centre.
    const QPointF centre(design.anchorX + 0.5, design.anchorY + 0.5);
    // For piece-a.png, anchor 20, 15 puts the stone's centre at 20.5, 15.5 in a 39 x 30 picture.
    const QImage rendered =
        RenderSupersampled(design.width, design.height, kSupersample, [&](QPainter& p) {
            // The rim is drawn first, so the stone painted next lies over it.
            if (design.marked) DrawRim(p, centre, kPieceRx, kPieceRy, kRimWidth, design.rim);
            DrawStone(p, centre, kPieceRx, kPieceRy, design.colours);
        });
    return FlattenOnWhite(rendered);
}

}  // namespace

std::vector<PiecePicture> PiecePictures() {
    const PieceDesign designs[] = {
        {"piece-a.png", 39, 30, 20, 15, YellowStone(), false, {}},
        {"piece-b.png", 39, 30, 20, 15, BrownStone(), false, {}},
        {"piece-a-marked.png", 41, 34, 20, 17, PaleYellowStone(), true, QColor(40, 168, 64)},
        {"piece-b-marked.png", 42, 35, 21, 17, GreyBrownStone(), true, QColor(214, 32, 30)},
    };
    std::vector<PiecePicture> pieces;
    for (const PieceDesign& design : designs)
        pieces.push_back({design.file, DrawPiece(design), design.anchorX, design.anchorY});
    return pieces;
}

}  // namespace pictures
