#include "shell/PiecePictures.h"

#include <QPainter>

namespace {
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// In the order 'a', 'b', 'A', 'B'.
constexpr std::array<const char*, 4> kPiecePaths = {
    ":/pictures/piece-a.png", ":/pictures/piece-b.png", ":/pictures/piece-a-marked.png",
    ":/pictures/piece-b-marked.png"};
const std::array<QPoint, 4> kPieceOffsets = {QPoint(-20, -15), QPoint(-20, -15), QPoint(-20, -17),
                                             QPoint(-21, -17)};

QImage LoadOpaque(const char* path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
}

int PieceSlot(char content) {
    switch (content) {
        case 'a':
            return 0;
        case 'b':
            return 1;
        case 'A':
            return 2;
        case 'B':
            return 3;
        default:
            return -1;
    }
}
}  // namespace

void RegisterResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(morvelan);
        return true;
    }();
    (void)registered;
}

PiecePictures::PiecePictures() {
    RegisterResources();
    board_ = LoadOpaque(":/pictures/board.png");
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        pieces_[i].picture = LoadOpaque(kPiecePaths[i]);
        pieces_[i].mask = MakeMask(pieces_[i].picture);
        pieces_[i].offset = kPieceOffsets[i];
    }
}

QImage PiecePictures::MakeMask(QImage& picture) {
    QImage mask(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* source = reinterpret_cast<QRgb*>(picture.scanLine(y));
        auto* target = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const bool background = (source[x] | kBlack) == kWhite;
            target[x] = background ? kWhite : kBlack;
            if (background) source[x] = kBlack;
        }
    }
    return mask;
}

const PiecePictures::Piece* PiecePictures::PieceFor(char content) const {
    const int slot = PieceSlot(content);
    return slot < 0 ? nullptr : &pieces_[static_cast<std::size_t>(slot)];
}

void PiecePictures::DrawPiece(QPainter& painter, char content, int x, int y) const {
    const Piece* piece = PieceFor(content);
    if (piece == nullptr) return;
    const QPoint topLeft = QPoint(x, y) + piece->offset;
    const QPainter::CompositionMode previous = painter.compositionMode();
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(topLeft, piece->mask);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(topLeft, piece->picture);
    painter.setCompositionMode(previous);
}
