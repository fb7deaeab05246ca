#pragma once

// The graph of the Expert's review of the game, in the side panel: one point a move, the
// Expert's evaluation of the position after it in pieces for side a (yellow), against the
// move's number; the area above zero is yellow, below it brown, and the evaluation is clamped
// to kRange pieces either way (a won or lost game at the edge). The scale on the left is marked
// in pieces ("pions"); under the plot, the turns are numbered as the move list numbers its
// rows, as many as fit. A mistake's point is drawn larger, in red; the selected move has a
// vertical line. Clicking in a move's column selects its move and says so (moveClicked).

#include <QWidget>
#include <vector>

#include "computer/Review.h"

class EvaluationGraph : public QWidget {
    Q_OBJECT

  public:
    // The evaluation shown, either way, in pieces.
    static constexpr double kRange = 5.0;

    explicit EvaluationGraph(QWidget* parent = nullptr);

    // The reviewed moves, or none (nothing to draw).
    void showReview(const std::vector<ReviewedMove>* moves);
    // The move with the vertical line, or -1 for none.
    void setSelectedMove(int index);
    int selectedMove() const { return selected_; }
    int moveCount() const { return static_cast<int>(values_.size()); }

    // The evaluation after a reviewed move in pieces for side a, clamped to kRange.
    static double valueForYellow(const ReviewedMove& move);
    // The turn of each move, from 1, as the move list numbers its rows: a turn begins with the
    // first mover's move, or with a move its row has no room for.
    static std::vector<int> turnsOf(const std::vector<ReviewedMove>& moves);
    // The moves whose turn is written under the plot at the graph's width: a turn's first move,
    // every turn or every 2, 5, 10… turns so that the numbers stand apart, turn 1 always.
    std::vector<int> numberedMoves() const;
    int turnOf(int index) const { return turns_.at(static_cast<std::size_t>(index)); }
    // Where the point of a move is drawn, and the move whose point is nearest a place (-1 when
    // there is none).
    QPointF pointOf(int index) const;
    int moveAt(const QPointF& place) const;

    QSize sizeHint() const override;

  signals:
    void moveClicked(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QRectF plotArea() const;
    double yOf(double value) const;

    std::vector<double> values_;
    std::vector<int> turns_;
    std::vector<bool> mistakes_;
    int selected_ = -1;
};
