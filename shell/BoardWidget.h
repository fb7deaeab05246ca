#pragma once

// The board widget: paints the board picture, the shown move, the pieces and the points'
// numbers from the game session, and forwards the left button's presses and releases (as the
// point under the mouse) and the key releases to it. The cursor is the one the session asks
// for, taken again after every event and every repaint.
//
// The points stand where shell/ScreenPositions.h puts them; a point answers the mouse within
// 20 pixels of its position on both axes, bounds excluded.

#include <QCursor>
#include <QImage>
#include <QWidget>

#include "session/GameSession.h"
#include "shell/PiecePictures.h"
#include "shell/ScreenPositions.h"

class BoardWidget : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kWidth = kBoardPictureWidth;
    static constexpr int kHeight = kBoardPictureHeight;

    // The session must outlive the widget's painting and input; it is only stored here.
    explicit BoardWidget(GameSession& session, QWidget* parent = nullptr);

    // The point under a position of the widget, or kNoPoint.
    static Point pointAt(QPoint at);
    // The screen position of a point.
    static QPoint positionOf(Point place);

    // Repaints the whole board and takes the session's cursor.
    void refresh();
    void applyCursor();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void render(QImage& image) const;
    void drawShownMove(QPainter& painter, const ShownMove& move) const;
    void drawNumber(QPainter& painter, Point place, int label) const;

    GameSession& session_;
    PiecePictures pictures_;
    QImage buffer_;
    QCursor handYellowPiece_;
    QCursor handBrownPiece_;
};
