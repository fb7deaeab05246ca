#include "shell/BoardPictures.h"

#include "shell/pictures/BoardPicture.h"
#include "shell/pictures/PiecePictures.h"

namespace {
// The pieces by content, in the order of the pictures kept.
constexpr std::array<Content, 4> kPieceContents = {Content::A, Content::B, Content::MarkedA,
                                                   Content::MarkedB};
constexpr std::array<pictures::PieceKind, 4> kPieceKindsByContent = {
    pictures::PieceKind::A, pictures::PieceKind::B, pictures::PieceKind::MarkedA,
    pictures::PieceKind::MarkedB};
// The stone is centred on the middle of its anchor pixel.
constexpr double kPixelCentre = 0.5;

int IndexOf(Content content) {
    for (std::size_t i = 0; i < kPieceContents.size(); ++i)
        if (kPieceContents[i] == content) return static_cast<int>(i);
    return -1;
}
}  // namespace

void registerResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(morvelan);
        return true;
    }();
    (void)registered;
}

void BoardPictures::prepare(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    board_ = pictures::BoardPicture(scale);
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        pieces_[i] = pictures::PieceImage(kPieceKindsByContent[i], scale);
}

const QImage* BoardPictures::pieceFor(Content content) const {
    const int i = IndexOf(content);
    return i < 0 ? nullptr : &pieces_[static_cast<std::size_t>(i)];
}

QPointF BoardPictures::stoneCentre(Content content) {
    const int i = IndexOf(content);
    if (i < 0) return QPointF();
    const QPoint anchor = pictures::PieceAnchor(kPieceKindsByContent[static_cast<std::size_t>(i)]);
    return QPointF(anchor) + QPointF(kPixelCentre, kPixelCentre);
}
