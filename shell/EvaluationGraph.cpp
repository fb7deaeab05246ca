/*
 * Draws a clamped evaluation curve with one column per reviewed move and turns clicks into move
 * selections. showReview copies each move's value, mistake flag and turn into three parallel
 * vectors, and painting and hit testing read only those vectors and plotArea. plotArea reserves a
 * left strip for the rotated unit and the scale, and a bottom strip for the turn numbers. A
 * point's x is the centre of its column, each column plotArea().width() / moveCount() wide, and y
 * maps ±kRange onto the plot's top and bottom. A click picks a column, stores the selection and
 * emits moveClicked.
 */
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
constexpr int kHeight = 60;
constexpr int kMargin = 8;
// Between the plot and the turn numbers under it.
constexpr int kNumbersGap = 3;
constexpr int kLabelWidth = 22;
// The unit, written upwards along the scale.
constexpr const char* kUnit = "pions";
// Between two turn numbers at the least, and the steps between numbered turns.
constexpr int kNumberGap = 6;
constexpr int kTurnSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500};
constexpr double kPointRadius = 2.0;
constexpr double kMistakeRadius = 3.5;
constexpr double kHundredthsPerPiece = 100.0;
}  // namespace

EvaluationGraph::EvaluationGraph(QWidget* parent) : QWidget(parent) {
    // The height is fixed at the hint: 60 pixels of plot plus one line of turn numbers.
    setMinimumHeight(sizeHint().height());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// The plot, then a line of turn numbers.
QSize EvaluationGraph::sizeHint() const {
    return {200, kHeight + fontMetrics().height()};
}

// Example: sides A, B, A, B give turns 1, 1, 2, 2. Sides A, B, B, A give 1, 1, 2, 3, because the
// second B finds its turn's second slot taken and opens turn 2, then A opens turn 3. The first
// mover is whoever made moves.front(); an empty list returns empty without reading front.
std::vector<int> EvaluationGraph::turnsOf(const std::vector<ReviewedMove>& moves) {
    std::vector<int> turns;
    int turn = 0;
    bool secondTaken = true;
    for (const ReviewedMove& move : moves) {
        const bool first = move.move.side == moves.front().move.side;
        if (first || secondTaken) {
            ++turn;
            secondTaken = false;
        }
        if (!first) secondTaken = true;
        turns.push_back(turn);
    }
    return turns;
}

std::vector<int> EvaluationGraph::numberedMoves() const {
    std::vector<int> numbered;
    if (values_.empty()) return numbered;
    // Only reached with moves present, so moveCount is at least 1.
    const double step = plotArea().width() / moveCount();
    // The room a number takes: the widest, the last turn's.
    const int width = fontMetrics().horizontalAdvance(QString::number(turns_.back())) + kNumberGap;
    // Tries the steps from smallest to largest and keeps the first whose numbers all stand width
    // apart; if none fits, the 500 step's list is returned. Example: at 10 pixels a move, two
    // moves a turn and numbers 25 pixels wide, step 1 puts numbers 20 pixels apart and fails. Step
    // 2 still fails because turns 1 and 2 are both numbered. Step 5 numbers turns 1, 5, 10… at 80
    // pixels or more apart.
    for (const int every : kTurnSteps) {
        numbered.clear();
        // Starting a width to the left lets the first numbered move pass the spacing test.
        double lastX = -width;
        bool apart = true;
        for (int i = 0; i < moveCount(); ++i) {
            const int turn = turnOf(i);
            // Skips every move except its turn's first, and skips turns that are neither 1 nor a
            // multiple of the step.
            if ((i > 0 && turnOf(i - 1) == turn) || (turn != 1 && turn % every != 0)) continue;
            const double x = plotArea().left() + (i + 0.5) * step;
            apart = apart && x - lastX >= width;
            lastX = x;
            numbered.push_back(i);
        }
        if (apart) break;
    }
    return numbered;
}

double EvaluationGraph::valueForYellow(const ReviewedMove& move) {
    // Example: after = 250 on side B's move gives −2.5; 800 on side A's move gives 8, clamped to
    // 5.
    const double pieces = move.after / kHundredthsPerPiece;
    const double forYellow = move.move.side == Side::A ? pieces : -pieces;
    return std::clamp(forYellow, -kRange, kRange);
}

void EvaluationGraph::showReview(const std::vector<ReviewedMove>* moves) {
    values_.clear();
    mistakes_.clear();
    turns_.clear();
    if (moves != nullptr) {
        for (const ReviewedMove& move : *moves) {
            values_.push_back(valueForYellow(move));
            mistakes_.push_back(move.mistake);
        }
        turns_ = turnsOf(*moves);
    }
    // A selection that still fits the new list is kept; otherwise, or when moves is null, it is
    // cleared.
    if (selected_ >= moveCount()) selected_ = -1;
    update();
}

void EvaluationGraph::setSelectedMove(int index) {
    // Out-of-range indices clear the selection, as does any index when the list is empty.
    selected_ = index >= 0 && index < moveCount() ? index : -1;
    update();
}

// Left of it, the unit upwards and the scale; under it, the turn numbers.
QRectF EvaluationGraph::plotArea() const {
    // The left strip is one font height for the rotated unit plus kLabelWidth for the scale
    // numbers.
    const int left = fontMetrics().height() + kLabelWidth;
    return QRectF(left, kMargin, width() - left - kMargin,
                  height() - kMargin - kNumbersGap - fontMetrics().height());
}

double EvaluationGraph::yOf(double value) const {
    const QRectF area = plotArea();
    // Example: with the plot's centre at y = 38 and a height of 60, a value of 5 maps to 8 and −5
    // maps to 68.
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
    // Floors the x offset into a column; clicks left or right of the plot are clamped to the first
    // or last move.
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
    const double labelsLeft = fontMetrics().height();
    for (const double value : {kRange, 0.0, -kRange}) {
        // Labels the top, zero and bottom of the scale, using the typographic minus sign U+2212
        // for the negative end.
        const QString text = value > 0   ? QStringLiteral("+%1").arg(value)
                             : value < 0 ? QString(QChar(0x2212)) + QString::number(-value)
                                         : QStringLiteral("0");
        const QRectF box(labelsLeft, yOf(value) - 8, area.left() - labelsLeft - 2, 16);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    }
    // The unit is drawn in coordinates turned a quarter turn counter-clockwise about the plot's
    // vertical centre. The text therefore reads upward, and its box, centred on the origin, spans
    // the plot's height inside the left font-height strip.
    painter.save();
    painter.translate(0, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-area.height() / 2, 0, area.height(), labelsLeft), Qt::AlignCenter,
                     QString::fromUtf8(kUnit));
    painter.restore();
    // With no moves, only the frame, the zero axis and the scale are drawn.
    if (values_.empty()) return;
    for (const int i : numberedMoves()) {
        const double x = pointOf(i).x();
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + kNumbersGap));
        const QRectF box(x - 20, area.bottom() + kNumbersGap, 40, fontMetrics().height());
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString::number(turnOf(i)));
    }

    // The area between the curve and zero: yellow above, brown below.
    QPainterPath curve;
    // The path starts and ends on the zero line below the first and last points, so filling it
    // covers the area between the curve and zero. The two clip rectangles split that fill at zero,
    // so a segment crossing zero is yellow above and brown below.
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

    // The drawing order puts the fill underneath, then the selection line, then the polyline, and
    // the dots on top.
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
