/*
 * Loads the board and the piece pictures from the Qt resources as opaque RGB32 images and paints
 * pieces with raster operations. makeMask gives each piece a mask that is white on the picture's
 * white background and black elsewhere, and it blackens that background in the picture. drawPiece
 * ANDs the mask onto the board, clearing the piece's shape, then ORs the picture in, so the
 * background pixels leave the board unchanged. The offsets place each picture relative to the
 * point given.
 */
#include "shell/PiecePictures.h"

#include <QPainter>

namespace {
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

struct PieceResource {
    Content content;
    const char* path;
    QPoint offset;
};
// The constructor and pieceFor both use the same index into this table and into pieces_, so the
// order must match in both.
constexpr std::array<PieceResource, 4> kPieceResources = {{
    {Content::A, ":/pictures/piece-a.png", QPoint(-20, -15)},
    {Content::B, ":/pictures/piece-b.png", QPoint(-20, -15)},
    {Content::MarkedA, ":/pictures/piece-a-marked.png", QPoint(-20, -17)},
    {Content::MarkedB, ":/pictures/piece-b-marked.png", QPoint(-21, -17)},
}};

// RGB32 makes each scan line an array of QRgb, which makeMask reads pixel by pixel.
QImage loadOpaque(const char* path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
}
}  // namespace

void registerResources() {
    // A function-local static is initialised once, so the resources are registered once however
    // many PiecePictures are made.
    static const bool registered = [] {
        Q_INIT_RESOURCE(morvelan);
        return true;
    }();
    (void)registered;
}

PiecePictures::PiecePictures() {
    registerResources();
    board_ = loadOpaque(":/pictures/board.png");
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        pieces_[i].picture = loadOpaque(kPieceResources[i].path);
        pieces_[i].mask = makeMask(pieces_[i].picture);
        pieces_[i].offset = kPieceResources[i].offset;
    }
}

QImage PiecePictures::makeMask(QImage& picture) {
    QImage mask(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* source = reinterpret_cast<QRgb*>(picture.scanLine(y));
        auto* target = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Setting the alpha bits ignores alpha: 0x00FFFFFF or 0xFFFFFFFF both count as
            // background.
            const bool background = (source[x] | kBlack) == kWhite;
            target[x] = background ? kWhite : kBlack;
            // This changes the caller's picture in place, and drawPiece's OR step relies on the
            // black background.
            if (background) source[x] = kBlack;
        }
    }
    return mask;
}

const PiecePictures::Piece* PiecePictures::pieceFor(Content content) const {
    for (std::size_t i = 0; i < kPieceResources.size(); ++i)
        if (kPieceResources[i].content == content) return &pieces_[i];
    return nullptr;
}

void PiecePictures::drawPiece(QPainter& painter, Content content, QPoint at) const {
    const Piece* piece = pieceFor(content);
    // Content without a picture, such as Empty, draws nothing.
    if (piece == nullptr) return;
    const QPoint topLeft = at + piece->offset;
    const QPainter::CompositionMode previous = painter.compositionMode();
    // The mask must be drawn first: AND keeps the board under white and clears it under black, and
    // the OR that follows then adds only the piece's own pixels.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(topLeft, piece->mask);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(topLeft, piece->picture);
    painter.setCompositionMode(previous);
}
