#include "shell/BoardWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {
// A point answers the mouse within this many pixels (exclusive) of its position.
constexpr int kHitReach = 20;
constexpr QColor kShownMoveColour(200, 200, 20);
constexpr int kShownMovePenWidth = 5;
// The shown move's lines run this many pixels right of the points.
constexpr int kShownMoveOffsetX = 5;
constexpr int kNumberHalfSize = 10;
constexpr int kNumberPixelSize = 12;

QPoint shownPoint(Point place) {
    return BoardWidget::positionOf(place) + QPoint(kShownMoveOffsetX, 0);
}

Key keyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Escape:
            return Key::Escape;
        case Qt::Key_Space:
            return Key::Space;
        default:
            return Key::Other;
    }
}
}  // namespace

BoardWidget::BoardWidget(GameSession& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      buffer_(kWidth, kHeight, QImage::Format_RGB32),
      handYellowPiece_(QPixmap(QStringLiteral(":/pictures/cursor-hand-a-32.png"))),
      handBrownPiece_(QPixmap(QStringLiteral(":/pictures/cursor-hand-b-32.png"))) {
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Point BoardWidget::pointAt(QPoint at) {
    for (Point place = 0; place < kPointCount; ++place) {
        const ScreenPosition p = ScreenPositionOf(place);
        if (std::abs(at.x() - p.x) < kHitReach && std::abs(at.y() - p.y) < kHitReach) return place;
    }
    return kNoPoint;
}

QPoint BoardWidget::positionOf(Point place) {
    const ScreenPosition p = ScreenPositionOf(place);
    return QPoint(p.x, p.y);
}

void BoardWidget::refresh() {
    update();
    applyCursor();
}

void BoardWidget::applyCursor() {
    switch (session_.CurrentCursor()) {
        case Cursor::Wait:
            setCursor(Qt::WaitCursor);
            break;
        case Cursor::HandYellowPiece:
            setCursor(handYellowPiece_);
            break;
        case Cursor::HandBrownPiece:
            setCursor(handBrownPiece_);
            break;
        case Cursor::Default:
            unsetCursor();
            break;
    }
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    session_.OnPress(pointAt(event->position().toPoint()));
    applyCursor();
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    session_.OnRelease(pointAt(event->position().toPoint()));
    applyCursor();
}

void BoardWidget::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    // Every other key only refreshes the status line.
    session_.OnKeyRelease(keyOf(event->key()));
    applyCursor();
}

void BoardWidget::paintEvent(QPaintEvent*) {
    render(buffer_);
    QPainter painter(this);
    painter.drawImage(0, 0, buffer_);
    applyCursor();
}

void BoardWidget::render(QImage& image) const {
    QPainter painter(&image);
    painter.drawImage(0, 0, pictures_.board());

    // The shown move's origin and captured pieces are drawn with the marked pictures.
    const std::optional<ShownMove> shown = session_.CurrentShownMove();
    if (shown) drawShownMove(painter, *shown);
    const auto drawnMarked = [&](Point place) {
        return shown &&
               (place == shown->origin || std::find(shown->captured.begin(), shown->captured.end(),
                                                    place) != shown->captured.end());
    };

    const Position& position = session_.position();
    const bool numbered = session_.numbering();
    for (Point place = 0; place < kPointCount; ++place) {
        const Content content = position.At(place);
        pictures_.drawPiece(painter, drawnMarked(place) ? Marked(content) : content,
                            positionOf(place));
        if (numbered) drawNumber(painter, place, position.LabelAt(place));
    }
}

void BoardWidget::drawShownMove(QPainter& painter, const ShownMove& move) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(kShownMoveColour, kShownMovePenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (std::size_t i = 0; i + 1 < move.path.size(); ++i)
        painter.drawLine(shownPoint(move.path[i]), shownPoint(move.path[i + 1]));
    if (move.captured.empty() && move.origin != kNoPoint && move.destination != kNoPoint)
        painter.drawLine(shownPoint(move.origin), shownPoint(move.destination));
    painter.restore();
}

void BoardWidget::drawNumber(QPainter& painter, Point place, int label) const {
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(kNumberPixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    const QPoint at = positionOf(place);
    const QRect box(at.x() - kNumberHalfSize, at.y() - kNumberHalfSize, 2 * kNumberHalfSize,
                    2 * kNumberHalfSize);
    painter.setClipRect(box);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, QString::number(label));
    painter.restore();
}
