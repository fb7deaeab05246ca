#pragma once

// The board widget: paints the board picture, the shown move, the pieces, the hint, the points'
// numbers and, when asked, the possible moves, from the game session, and forwards the left
// button's presses and releases (as the point under the mouse) and the keys to it. The cursor
// is the one the session asks for, taken again after every event and every repaint.
//
// The picture fills the widget as far as its proportions allow, centred; it is drawn at the
// size shown and at the screen's device pixel ratio (see BoardPictures), its original size
// (990 x 526) being the widget's preferred one. The points stand where shell/ScreenPositions.h
// puts them on the picture; a point answers the mouse within 20 picture pixels of its position
// on both axes, bounds excluded, at every size.
//
// Keyboard play: the arrow keys move a point cursor from point to point along the rows and
// columns of the picture, drawn as a ring while the board has the focus, until the mouse is
// pressed; Space or Return is a click on the point under it (picks up a piece, puts it down on
// a destination, goes on with a chain, chooses a victim, plays the computer's shown move).
//
// A move played by the computer, and the moves an undo takes back, are shown moving once the game
// has changed (MoveAnimation), unless the animation is turned off; any press or key, and any
// command (GameController), first finishes an animation under way.
//
// The computer's shown move (and the replay's) is drawn under the pieces as yellow arrows, one a
// step, numbered in order, its victims ringed in red; the hint in blue of its own:
// its path under the pieces, a ring around the piece to play, a ring and a dot on its
// destination and dashed rings around the pieces it takes.

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QWidget>

#include "session/GameSession.h"
#include "shell/BoardPictures.h"
#include "shell/MoveAnimation.h"
#include "shell/ScreenPositions.h"

class BoardWidget : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kWidth = kBoardPictureWidth;
    static constexpr int kHeight = kBoardPictureHeight;
    static constexpr QColor kHintColour{34, 110, 230};

    // The session must outlive the widget's painting and input; it is only stored here.
    explicit BoardWidget(GameSession& session, QWidget* parent = nullptr);

    // Where the picture stands: a widget position is origin + scale * picture position, in
    // logical pixels.
    struct Placement {
        double scale = 1;
        QPointF origin;
    };
    // For a widget of this size: the picture as large as it fits, centred, its corner on a
    // device pixel.
    static Placement placementFor(QSize size, qreal devicePixelRatio);
    Placement placement() const;

    // The point under a position of the picture at its original size, or kNoPoint; and the
    // position of a point there.
    static Point pointOnPicture(QPointF at);
    static QPointF positionOnPicture(Point place);
    // The same in the widget, at its present size.
    Point pointAt(QPointF at) const;
    QPointF positionOf(Point place) const;

    // The possible moves drawn over the board: the pieces that may move and the points the
    // chosen one may reach.
    void setShowPossibleMoves(bool on);
    bool showsPossibleMoves() const { return showPossibleMoves_; }

    // The board as it is painted, at a size and device pixel ratio of one's choice.
    QImage renderImage(QSize size, qreal devicePixelRatio);

    // Repaints the whole board and takes the session's cursor, and the motion it has to show.
    void refresh();

    // Moves shown moving (on by default).
    void setAnimateMoves(bool on);
    bool animatesMoves() const { return animateMoves_; }
    MoveAnimation& animation() { return animation_; }
    // Ends an animation under way, showing the board as it is.
    void finishAnimation() { animation_.finish(); }
    void applyCursor();

    // The keyboard's point cursor, and whether it is drawn.
    Point keyboardPoint() const { return keyboardPoint_; }
    bool keyboardPointShown() const { return keyboardPointShown_; }
    // The point an arrow key leads to from `from` (the same at the edge).
    static Point pointTowards(Point from, int qtKey);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The keyboard's cursor is drawn only while the board has the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void paint(QPainter& painter, QSize size, qreal devicePixelRatio);
    void drawPieces(QPainter& painter, const Placement& placement, qreal devicePixelRatio,
                    const BoardView& view, const Position& position) const;
    // A piece whose stone is centred on a position of the picture.
    void drawPiece(QPainter& painter, const Placement& placement, qreal devicePixelRatio,
                   Content content, bool highlighted, QPointF centre) const;
    void drawMotion(QPainter& painter, const Placement& placement, qreal devicePixelRatio,
                    const MotionFrame& frame) const;
    void drawShownMove(QPainter& painter, const ShownMove& move) const;
    void drawHintPath(QPainter& painter, const ShownMove& hint) const;
    void drawHintRings(QPainter& painter, const ShownMove& hint) const;
    void drawPossibleMoves(QPainter& painter, const BoardView& view) const;
    void drawNumber(QPainter& painter, Point place, int label) const;
    void drawKeyboardPoint(QPainter& painter) const;

    GameSession& session_;
    BoardPictures pictures_;
    bool showPossibleMoves_ = true;
    Point keyboardPoint_ = kCentre;
    bool keyboardPointShown_ = false;
    // The key whose press clicked: its release is no key to the session.
    int clickingKey_ = 0;
    MoveAnimation animation_;
    bool animateMoves_ = true;
    QCursor handYellowPiece_;
    QCursor handBrownPiece_;
};
