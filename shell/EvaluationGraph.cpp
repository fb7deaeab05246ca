#include "shell/EvaluationGraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
const QColor kYellow(232, 194, 58);
const QColor kBrown(107, 63, 31);
const QColor kMistake(200, 30, 30);
const QColor kAxis(120, 120, 120);
const QColor kSelection(30, 90, 200);
constexpr int kHeight = 90;
constexpr int kMargin = 8;
constexpr int kLabelWidth = 22;
constexpr double kPointRadius = 2.0;
constexpr double kMistakeRadius = 3.5;
constexpr double kHundredthsPerPiece = 100.0;
}  // namespace

EvaluationGraph::EvaluationGraph(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(kHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QSize EvaluationGraph::sizeHint() const {
    return {200, kHeight};
}

double EvaluationGraph::valueForYellow(const ReviewedMove& move) {
    const double pieces = move.after / kHundredthsPerPiece;
    const double forYellow = move.move.side == Side::A ? pieces : -pieces;
    return std::clamp(forYellow, -kRange, kRange);
}

void EvaluationGraph::showReview(const std::vector<ReviewedMove>* moves) {
    values_.clear();
    mistakes_.clear();
    if (moves != nullptr) {
        for (const ReviewedMove& move : *moves) {
            values_.push_back(valueForYellow(move));
            mistakes_.push_back(move.mistake);
        }
    }
    if (selected_ >= moveCount()) selected_ = -1;
    update();
}

void EvaluationGraph::setSelectedMove(int index) {
    selected_ = index >= 0 && index < moveCount() ? index : -1;
    update();
}

QRectF EvaluationGraph::plotArea() const {
    return QRectF(kMargin + kLabelWidth, kMargin, width() - 2 * kMargin - kLabelWidth,
                  height() - 2 * kMargin);
}

double EvaluationGraph::yOf(double value) const {
    const QRectF area = plotArea();
    return area.center().y() - value / kRange * area.height() / 2;
}

QPointF EvaluationGraph::pointOf(int index) const {
    const QRectF area = plotArea();
    const double step = area.width() / std::max(1, moveCount());
    return {area.left() + (index + 0.5) * step, yOf(values_.at(static_cast<std::size_t>(index)))};
}

int EvaluationGraph::moveAt(const QPointF& place) const {
    if (values_.empty()) return -1;
    const QRectF area = plotArea();
    const double step = area.width() / moveCount();
    const int index = static_cast<int>(std::floor((place.x() - area.left()) / step));
    return std::clamp(index, 0, moveCount() - 1);
}

void EvaluationGraph::mousePressEvent(QMouseEvent* event) {
    const int index = moveAt(event->position());
    if (index < 0) return;
    setSelectedMove(index);
    emit moveClicked(index);
}

void EvaluationGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = plotArea();
    const double zero = yOf(0);
    painter.setPen(kAxis);
    painter.drawRect(area);
    painter.drawLine(QPointF(area.left(), zero), QPointF(area.right(), zero));
    const QRectF labels(0, 0, kMargin + kLabelWidth - 2, 0);
    for (const double value : {kRange, 0.0, -kRange}) {
        const QString text = value > 0   ? QStringLiteral("+%1").arg(value)
                             : value < 0 ? QString(QChar(0x2212)) + QString::number(-value)
                                         : QStringLiteral("0");
        const QRectF box(0, yOf(value) - 8, labels.width(), 16);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    }
    if (values_.empty()) return;

    // The area between the curve and zero: yellow above, brown below.
    QPainterPath curve;
    curve.moveTo(pointOf(0).x(), zero);
    for (int i = 0; i < moveCount(); ++i) curve.lineTo(pointOf(i));
    curve.lineTo(pointOf(moveCount() - 1).x(), zero);
    curve.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.save();
    painter.setClipRect(QRectF(area.left(), area.top(), area.width(), zero - area.top()));
    painter.fillPath(curve, kYellow);
    painter.setClipRect(QRectF(area.left(), zero, area.width(), area.bottom() - zero));
    painter.fillPath(curve, kBrown);
    painter.restore();

    if (selected_ >= 0) {
        painter.setPen(QPen(kSelection, 1.5));
        const double x = pointOf(selected_).x();
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    painter.setPen(QPen(kAxis.darker(), 1));
    for (int i = 1; i < moveCount(); ++i) painter.drawLine(pointOf(i - 1), pointOf(i));
    for (int i = 0; i < moveCount(); ++i) {
        const bool mistake = mistakes_[static_cast<std::size_t>(i)];
        painter.setBrush(mistake ? kMistake : kAxis.darker());
        painter.setPen(Qt::NoPen);
        const double radius = mistake ? kMistakeRadius : kPointRadius;
        painter.drawEllipse(pointOf(i), radius, radius);
    }
}
