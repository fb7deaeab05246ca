#pragma once

// The board as the widget should paint it, built from the pictures: the board picture with
// each piece's non-white pixels over it, where the table puts the point.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <vector>

#include "board/Position.h"
#include "shell/BoardWidget.h"

inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline const QColor kShownMoveColour(200, 200, 20);
inline const QColor kShownMoveNumberFill(70, 44, 16);
inline const QColor kShownMoveVictimRing(214, 38, 24);

// What a point shows: its content, plain or highlighted (marked).
struct Drawn {
    Drawn(Content c, bool m = false) : content(c), marked(m) {}
    Content content;
    bool marked;
};
inline const Drawn kMarkedA{Content::A, true};
inline const Drawn kMarkedB{Content::B, true};

struct PieceDrawing {
    Content content;
    bool marked;
    const char* picture;
    QPoint offset;
};
inline const PieceDrawing kPieces[] = {
    {Content::A, false, ":/pictures/piece-a.png", {-20, -15}},
    {Content::B, false, ":/pictures/piece-b.png", {-20, -15}},
    {Content::A, true, ":/pictures/piece-a-marked.png", {-20, -17}},
    {Content::B, true, ":/pictures/piece-b-marked.png", {-21, -17}}};

inline QImage Picture(const char* path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
}

inline const PieceDrawing* DrawingOf(Drawn drawn) {
    for (const PieceDrawing& piece : kPieces)
        if (piece.content == drawn.content && piece.marked == drawn.marked) return &piece;
    return nullptr;
}

// Puts a piece's non-white pixels over the image at a point.
inline void PaintPiece(QImage& image, Point place, Drawn drawn) {
    const PieceDrawing* piece = DrawingOf(drawn);
    if (piece == nullptr) return;
    const QImage picture = Picture(piece->picture);
    const QPoint corner = BoardWidget::positionOnPicture(place).toPoint() + piece->offset;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != kWhite)
                image.setPixel(corner.x() + x, corner.y() + y, picture.pixel(x, y));
}

// The board as it should look: the board picture, and each piece's non-white pixels over it,
// the marked ones with their marked pictures.
inline QImage ExpectedBoard(const Position& position, const std::vector<Point>& marked = {}) {
    QImage image = Picture(":/pictures/board.png");
    for (Point place = 0; place < kPointCount; ++place) {
        const bool isMarked = std::find(marked.begin(), marked.end(), place) != marked.end();
        PaintPiece(image, place, Drawn(position.At(place), isMarked));
    }
    return image;
}

// The shown image has exactly the piece's pixels at the point.
inline ::testing::AssertionResult PieceDrawnAt(const QImage& shown, Point place, Drawn drawn) {
    QImage expected = shown;
    PaintPiece(expected, place, drawn);
    if (expected == shown) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "place " << place << " does not show the picture of '" << Letter(drawn.content)
           << (drawn.marked ? "' marked" : "'");
}
