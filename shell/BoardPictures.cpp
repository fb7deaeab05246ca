/*
 * Keeps the board picture and the four piece images drawn for one scale, and maps a point's
 * content and highlight to one of those images. prepare redraws everything only when the scale
 * changes. pieceFor and stoneCentre share IndexOf, so an image and its stone centre always come
 * from the same piece kind.
 */
#include "shell/BoardPictures.h"

#include "shell/pictures/BoardPicture.h"
#include "shell/pictures/PiecePictures.h"

namespace {
// The pictures kept: side a, side b, then the same highlighted.
constexpr std::array<pictures::PieceKind, 4> kPieceKindsByIndex = {
    pictures::PieceKind::A, pictures::PieceKind::B, pictures::PieceKind::MarkedA,
    pictures::PieceKind::MarkedB};
constexpr int kMarkedIndex = 2;
// The stone is centred on the middle of its anchor pixel.
constexpr double kPixelCentre = 0.5;

// A is 0 and any other non-empty content is 1, plus 2 when marked, so a marked B is 3. An empty
// point gives -1, which pieceFor turns into null and stoneCentre into a zero point.
int IndexOf(Content content, bool marked) {
    if (IsEmpty(content)) return -1;
    return (content == Content::A ? 0 : 1) + (marked ? kMarkedIndex : 0);
}
}  // namespace

void registerResources() {
    // A function-local static is initialised once, so Q_INIT_RESOURCE runs only on the first call.
    static const bool registered = [] {
        Q_INIT_RESOURCE(morvelan);
        return true;
    }();
    (void)registered;
}

void BoardPictures::prepare(double scale) {
    // The comparison is exact. scale_ starts at 0, so a first call with any other scale draws the
    // pictures.
    if (scale == scale_) return;
    scale_ = scale;
    board_ = pictures::BoardPicture(scale);
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        pieces_[i] = pictures::PieceImage(kPieceKindsByIndex[i], scale);
}

const QImage* BoardPictures::pieceFor(Content content, bool marked) const {
    const int i = IndexOf(content, marked);
    return i < 0 ? nullptr : &pieces_[static_cast<std::size_t>(i)];
}

QPointF BoardPictures::stoneCentre(Content content, bool marked) {
    const int i = IndexOf(content, marked);
    if (i < 0) return QPointF();
    const QPoint anchor = pictures::PieceAnchor(kPieceKindsByIndex[static_cast<std::size_t>(i)]);
    return QPointF(anchor) + QPointF(kPixelCentre, kPixelCentre);
}
