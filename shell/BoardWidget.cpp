/*
 * Draws the board and passes mouse and keyboard input to the game session. Each paint computes a
 * Placement (scale and origin) that fits the picture into the widget. BoardPictures then prepares
 * its images at that scale times the device pixel ratio. Painting goes in layers: the board, the
 * shown move and hint path in picture coordinates, then the pieces or an animation frame at whole
 * device pixels, then rings, labels and the keyboard cursor on top. Mouse positions go back
 * through the same placement to points for OnPress and OnRelease. After each event, applyCursor
 * copies the session's cursor onto the widget. refresh starts an animation from the session's
 * motion, and each animation step repaints.
 */
#include "shell/BoardWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// A point answers the mouse within this many picture pixels (exclusive) of its position.
constexpr double kHitReach = 20;
constexpr QColor kShownMoveColour(200, 200, 20);
constexpr int kShownMovePenWidth = 5;
// The shown move, in picture pixels, under the pieces: an arrow for each step, from the point it
// leaves to near the point it reaches, numbered half way in a dark disc; its victims ringed in
// red, the ring wider than the piece.
constexpr double kArrowClearance = 13;
// Together with the clearance at both ends, a step must be longer than 2 × 13 + 15 = 41 picture
// pixels to get an arrow; see drawShownMove.
constexpr double kArrowHeadLength = 15;
constexpr double kArrowHeadHalfWidth = 8.5;
// The disc is 19 picture pixels across, and the step number is centred in the square box around
// it.
constexpr double kShownMoveNumberRadius = 9.5;
constexpr double kShownMoveNumberEdge = 1.5;
constexpr int kShownMoveNumberPixelSize = 13;
constexpr QColor kShownMoveNumberFill(70, 44, 16);
constexpr QColor kShownMoveVictimRing(214, 38, 24);
constexpr double kShownMoveVictimRingWidth = 3;
// At 26 × 21, a victim ring sits outside the 22 × 17 rings used for movable pieces and hints on
// the same point.
constexpr double kVictimRingRadiusX = 26;
constexpr double kVictimRingRadiusY = 21;
// A label's box is 20 × 20 picture pixels with its top-left corner 10 pixels left of and above the
// point's position, and the text is clipped to that box.
constexpr int kNumberHalfSize = 10;
constexpr int kNumberPixelSize = 12;
// Around the picture, where the window is wider or taller than it: the table's dark wood.
constexpr QColor kSurround(40, 24, 14);
// The smallest board the window may shrink to: a third of the original size.
constexpr int kSmallestShare = 3;
// A stone's centre is the middle of its position's pixel.
constexpr double kPixelCentre = 0.5;
// The possible moves, drawn discreetly: a thin light ring around each piece that may move, a
// light dot on each destination of the chosen piece; the pieces that must capture, when
// another was pressed, get a bold ring.
constexpr QColor kMovableRing(255, 248, 214, 190);
constexpr double kMovableRingWidth = 1.6;
constexpr QColor kMustCaptureRing(232, 64, 26);
constexpr double kMustCaptureRingWidth = 3.2;
// These radii are shared by the movable, must-capture and hint rings.
constexpr double kRingRadiusX = 22;
constexpr double kRingRadiusY = 17;
constexpr QColor kDestinationDot(255, 248, 214, 170);
constexpr QColor kDestinationEdge(74, 46, 22, 170);
constexpr double kDotRadiusX = 6.5;
constexpr double kDotRadiusY = 5;
// The hint, in picture pixels: its path, its rings around the piece and its destination, a
// translucent dot on the destination, thinner dashed rings around its victims.
constexpr double kHintPathWidth = 5;
constexpr double kHintRingWidth = 3.2;
constexpr double kHintVictimRingWidth = 2;
// kHintColour's alpha is replaced by this value (160 of 255) for the destination dot only.
constexpr int kHintDotAlpha = 160;
constexpr double kHintDotRadiusX = 11;
constexpr double kHintDotRadiusY = 8.5;
// The keyboard's point cursor: a light ring edged in dark, larger than a piece.
constexpr QColor kKeyboardRing(255, 255, 255);
// The 6-wide dark ring is drawn first and the 3-wide light ring over it, leaving 1.5 pixels of
// dark on each side.
constexpr QColor kKeyboardRingEdge(20, 20, 20);
constexpr double kKeyboardRingWidth = 3;
constexpr double kKeyboardRingEdgeWidth = 6;
constexpr double kKeyboardRingRadiusX = 26;
constexpr double kKeyboardRingRadiusY = 21;

// The same pieces on the same points, whoever is to move.
bool SamePieces(const Position& one, const Position& other) {
    // Compares only the content of every point and ignores the side to move. paint uses it to tell
    // whether the session still shows the position the animation ends in.
    for (Point place = 0; place < kPointCount; ++place) {
        if (one.At(place) != other.At(place)) return false;
    }
    return true;
}

// The half-pixel offset matches the one in BoardPictures::stoneCentre, so the two cancel when a
// piece image is placed.
QPointF stoneCentreOnPicture(Point place) {
    return BoardWidget::positionOnPicture(place) + QPointF(kPixelCentre, kPixelCentre);
}

// The session tells apart only Escape and Space; every other key becomes Key::Other.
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
      handYellowPiece_(QPixmap(QStringLiteral(":/pictures/cursor-hand-a-32.png"))),
      handBrownPiece_(QPixmap(QStringLiteral(":/pictures/cursor-hand-b-32.png"))) {
    // Expanding lets the board take spare room, and StrongFocus lets it take focus by tab or
    // click. The opaque-paint attribute holds because paint fills the whole widget with the
    // surround colour first.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&animation_, &MoveAnimation::advanced, this, qOverload<>(&QWidget::update));
}

QSize BoardWidget::sizeHint() const {
    return QSize(kWidth, kHeight);
}

QSize BoardWidget::minimumSizeHint() const {
    // A third of the picture's size in each dimension, by integer division.
    return QSize(kWidth / kSmallestShare, kHeight / kSmallestShare);
}

// The scale is the smaller of the width and height ratios, so the whole picture fits unstretched.
// It is floored at 1e-3 because pointAt divides by it. The origin centres the picture on the axis
// with room to spare, snapped to a device pixel. For example, a 5-pixel logical margin at ratio
// 1.5 is 7.5 device pixels, which rounds to 8 and gives an origin of 5.33.
BoardWidget::Placement BoardWidget::placementFor(QSize size, qreal devicePixelRatio) {
    Placement placement;
    placement.scale =
        std::max(std::min(double(size.width()) / kWidth, double(size.height()) / kHeight), 1e-3);
    const auto snap = [devicePixelRatio](double logical) {
        return std::round(logical * devicePixelRatio) / devicePixelRatio;
    };
    placement.origin = QPointF(snap((size.width() - kWidth * placement.scale) / 2),
                               snap((size.height() - kHeight * placement.scale) / 2));
    return placement;
}

BoardWidget::Placement BoardWidget::placement() const {
    return placementFor(size(), devicePixelRatioF());
}

// Scans points in order and returns the first whose position lies within 20 picture pixels on both
// axes, which is a square and not a circle. When no point is within reach it returns kNoPoint.
Point BoardWidget::pointOnPicture(QPointF at) {
    for (Point place = 0; place < kPointCount; ++place) {
        const QPointF p = positionOnPicture(place);
        if (std::abs(at.x() - p.x()) < kHitReach && std::abs(at.y() - p.y()) < kHitReach)
            return place;
    }
    return kNoPoint;
}

QPointF BoardWidget::positionOnPicture(Point place) {
    const ScreenPosition p = ScreenPositionOf(place);
    return QPointF(p.x, p.y);
}

// The inverse of positionOf: removes the origin, then divides by the scale to get picture
// coordinates.
Point BoardWidget::pointAt(QPointF at) const {
    const Placement p = placement();
    return pointOnPicture((at - p.origin) / p.scale);
}

QPointF BoardWidget::positionOf(Point place) const {
    const Placement p = placement();
    return p.origin + positionOnPicture(place) * p.scale;
}

void BoardWidget::setShowPossibleMoves(bool on) {
    if (on == showPossibleMoves_) return;
    showPossibleMoves_ = on;
    update();
}

// The session's motion is asked for on every refresh, but it is started only when moves are
// animated.
void BoardWidget::refresh() {
    if (std::optional<Motion> motion = session_.TakeMotion(); motion && animateMoves_)
        animation_.start(*motion);
    update();
    applyCursor();
}

void BoardWidget::setAnimateMoves(bool on) {
    animateMoves_ = on;
    // Turning animation off calls finishAnimation, so a move in progress does not keep playing.
    if (!on) finishAnimation();
}

void BoardWidget::applyCursor() {
    // Each Cursor value has a case. This runs after every input event and paint, so the cursor
    // follows the session's state.
    switch (session_.CurrentCursor()) {
        case Cursor::Wait:
            setCursor(Qt::WaitCursor);
            break;
        case Cursor::Busy:
            setCursor(Qt::BusyCursor);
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

// A press first ends any animation, so the person acts on the board as it stands. It also hides
// the keyboard cursor, since the mouse now points. Buttons other than the left one go to QWidget.
void BoardWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    finishAnimation();
    if (keyboardPointShown_) {
        keyboardPointShown_ = false;
        update();
    }
    session_.OnPress(pointAt(event->position()));
    applyCursor();
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    session_.OnRelease(pointAt(event->position()));
    applyCursor();
}

// The keyboard ring is drawn only while the widget has focus, so a focus change needs a repaint
// when the ring is shown.
void BoardWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (keyboardPointShown_) update();
}

void BoardWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (keyboardPointShown_) update();
}

// Moves one point in the arrow's direction, clamped at the edges; for example, Left from column 0
// stays in column 0. The point is rebuilt row-major from row and column. Any other key returns the
// starting point.
Point BoardWidget::pointTowards(Point from, int qtKey) {
    int row = RowOf(from);
    int column = ColumnOf(from);
    switch (qtKey) {
        case Qt::Key_Left:
            column = std::max(0, column - 1);
            break;
        case Qt::Key_Right:
            column = std::min(kColumns - 1, column + 1);
            break;
        case Qt::Key_Up:
            row = std::max(0, row - 1);
            break;
        case Qt::Key_Down:
            row = std::min(kRows - 1, row + 1);
            break;
        default:
            break;
    }
    return row * kColumns + column;
}

// Arrows move the keyboard cursor, and Space, Return or Enter act as a press and release on the
// cursor's point. The session hears OnKeyPress(Key::Other) first in both cases. An auto-repeated
// click key does not click again, while arrows do repeat.
void BoardWidget::keyPressEvent(QKeyEvent* event) {
    finishAnimation();
    const int key = event->key();
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    const bool click = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (arrow || (click && !event->isAutoRepeat())) {
        session_.OnKeyPress(Key::Other);
        if (arrow) keyboardPoint_ = pointTowards(keyboardPoint_, key);
        keyboardPointShown_ = true;
        if (click) {
            // Remembered so that this key's release is swallowed and not passed to the session as
            // a key release.
            clickingKey_ = key;
            session_.OnPress(keyboardPoint_);
            session_.OnRelease(keyboardPoint_);
        }
        update();
        applyCursor();
        return;
    }
    // A modifier alone is no key to the person; the hint's own shortcut never gets here.
    const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                          key == Qt::Key_Meta || key == Qt::Key_AltGr;
    // Auto-repeats and lone modifiers skip the session, and every key on this path still goes to
    // QWidget::keyPressEvent.
    if (!event->isAutoRepeat() && !modifier) {
        session_.OnKeyPress(keyOf(key));
        applyCursor();
    }
    QWidget::keyPressEvent(event);
}

void BoardWidget::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    // Only the last click key is remembered, and its release is swallowed once.
    if (event->key() == clickingKey_) {
        clickingKey_ = 0;
        return;
    }
    // Every other key only refreshes the status line.
    session_.OnKeyRelease(keyOf(event->key()));
    applyCursor();
}

void BoardWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The same paint serves the screen and renderImage, so an exported image matches what is
    // shown.
    paint(painter, size(), devicePixelRatioF());
    applyCursor();
}

QImage BoardWidget::renderImage(QSize size, qreal devicePixelRatio) {
    // The image is sized in device pixels and carries the ratio, so paint works in logical sizes.
    // An opaque format suffices because paint covers every pixel.
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    paint(painter, size, devicePixelRatio);
    return image;
}

void BoardWidget::paint(QPainter& painter, QSize size, qreal devicePixelRatio) {
    const Placement placement = placementFor(size, devicePixelRatio);
    // Preparing at the device scale lets the images be drawn pixel for pixel. A resize or a move
    // to a screen with another ratio redraws them.
    pictures_.prepare(placement.scale * devicePixelRatio);
    const QImage& board = pictures_.board();
    painter.fillRect(QRect(QPoint(0, 0), size), kSurround);
    // Pixel for pixel on the device.
    painter.drawImage(QRectF(placement.origin, QSizeF(board.size()) / devicePixelRatio), board);

    // The rest is drawn in the picture's own coordinates.
    painter.save();
    // From here until restore, drawing uses the picture's own pixel coordinates.
    painter.translate(placement.origin);
    painter.scale(placement.scale, placement.scale);
    // One view of the session for the whole picture.
    const BoardView view = session_.View();
    // A motion shows how the board came to be as it is; anything else that changes it ends the
    // motion.
    if (animation_.running() &&
        !SamePieces(animation_.motion().After(animation_.motion().moves.size()), view.position))
        animation_.finish();
    // Read after the check above, so a motion ended there already draws the plain pieces in this
    // frame.
    const bool moving = animation_.running();
    // The shown move and hint path go under the pieces; rings, labels and the keyboard cursor go
    // over them.
    if (view.shownMove) drawShownMove(painter, *view.shownMove);
    if (view.hint) drawHintPath(painter, *view.hint);
    painter.restore();

    // Pieces are drawn with the unscaled painter because drawPiece places each image on device
    // pixels itself.
    if (moving)
        drawMotion(painter, placement, devicePixelRatio, animation_.frame());
    else
        drawPieces(painter, placement, devicePixelRatio, view, view.position);

    painter.save();
    painter.translate(placement.origin);
    painter.scale(placement.scale, placement.scale);
    // Possible moves are hidden during a motion.
    if (!moving) drawPossibleMoves(painter, view);
    if (view.hint) drawHintRings(painter, *view.hint);
    if (view.numbering) {
        for (Point place = 0; place < kPointCount; ++place)
            drawNumber(painter, place, view.position.LabelAt(place));
    }
    // Drawn only while focused, matching the updates in the focus handlers.
    if (keyboardPointShown_ && hasFocus()) drawKeyboardPoint(painter);
    painter.restore();
}

void BoardWidget::drawKeyboardPoint(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QPointF centre = stoneCentreOnPicture(keyboardPoint_);
    // The dark edge comes first, so the light ring lies on top of it.
    for (const auto& [colour, width] : {std::pair(kKeyboardRingEdge, kKeyboardRingEdgeWidth),
                                        std::pair(kKeyboardRing, kKeyboardRingWidth)}) {
        painter.setPen(QPen(colour, width));
        painter.drawEllipse(centre, kKeyboardRingRadiusX, kKeyboardRingRadiusY);
    }
}

void BoardWidget::drawPieces(QPainter& painter, const Placement& placement, qreal devicePixelRatio,
                             const BoardView& view, const Position& position) const {
    // The session's marked pieces, and the shown move's origin and captured pieces, are drawn
    // with the marked pictures.
    const std::vector<Point>& marked = view.marked;
    const std::optional<ShownMove>& shown = view.shownMove;
    const auto contains = [](const std::vector<Point>& points, Point place) {
        return std::find(points.begin(), points.end(), place) != points.end();
    };
    // A piece gets its marked picture when the session marks it, or when it is the shown move's
    // origin or one of its victims.
    const auto drawnMarked = [&](Point place) {
        return contains(marked, place) ||
               (shown && (place == shown->origin || contains(shown->captured, place)));
    };
    // Empty points yield no picture and are skipped inside drawPiece.
    for (Point place = 0; place < kPointCount; ++place) {
        drawPiece(painter, placement, devicePixelRatio, position.At(place), drawnMarked(place),
                  stoneCentreOnPicture(place));
    }
}

void BoardWidget::drawPiece(QPainter& painter, const Placement& placement, qreal devicePixelRatio,
                            Content content, bool highlighted, QPointF centre) const {
    const QImage* piece = pictures_.pieceFor(content, highlighted);
    if (piece == nullptr) return;
    // This is placement.scale × devicePixelRatio, as paint prepared it. Example: origin x 5.5 at
    // ratio 2 gives 11; a centre of 100.5 at scale 1.2 gives 120.6; a stone centre of 24.5 gives
    // 29.4. Then 11 + 120.6 − 29.4 = 102.2, which rounds to 102 and becomes logical x 51.
    const double scale = pictures_.scale();
    // The stone's centre on the point's, its corner on a device pixel.
    const QPointF corner = placement.origin * devicePixelRatio + centre * scale -
                           BoardPictures::stoneCentre(content, highlighted) * scale;
    const QPointF snapped(std::round(corner.x()), std::round(corner.y()));
    painter.drawImage(QRectF(snapped / devicePixelRatio, QSizeF(piece->size()) / devicePixelRatio),
                      *piece);
}

void BoardWidget::drawMotion(QPainter& painter, const Placement& placement, qreal devicePixelRatio,
                             const MotionFrame& frame) const {
    drawPieces(painter, placement, devicePixelRatio, BoardView{}, frame.still);
    painter.save();
    for (const MotionFrame::Fading& fading : frame.fading) {
        painter.setOpacity(fading.opacity);
        drawPiece(painter, placement, devicePixelRatio, fading.content, false,
                  stoneCentreOnPicture(fading.place));
    }
    painter.restore();
    const QPointF from = stoneCentreOnPicture(frame.from);
    const QPointF to = stoneCentreOnPicture(frame.to);
    drawPiece(painter, placement, devicePixelRatio, frame.moving, false,
              from + (to - from) * frame.along);
}

// Falls back to origin→destination when the path has fewer than two points and both ends are
// known. Victim rings are drawn first, under the arrows. A step of 41 picture pixels or less gets
// neither an arrow nor a number, but later steps keep their 1-based count, so each number stays
// with its own step.
void BoardWidget::drawShownMove(QPainter& painter, const ShownMove& move) const {
    std::vector<Point> path = move.path;
    if (path.size() < 2 && move.origin != kNoPoint && move.destination != kNoPoint)
        path = {move.origin, move.destination};
    // The arrows go from the origin, whichever end of the path the move names first.
    if (path.size() >= 2 && path.front() != move.origin && path.back() == move.origin)
        std::reverse(path.begin(), path.end());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kShownMoveVictimRing, kShownMoveVictimRingWidth));
    for (Point place : move.captured)
        painter.drawEllipse(stoneCentreOnPicture(place), kVictimRingRadiusX, kVictimRingRadiusY);
    QFont font = painter.font();
    font.setPixelSize(kShownMoveNumberPixelSize);
    font.setBold(true);
    painter.setFont(font);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const QPointF from = stoneCentreOnPicture(path[i]);
        const QPointF to = stoneCentreOnPicture(path[i + 1]);
        const QPointF along = to - from;
        const double length = std::hypot(along.x(), along.y());
        if (length <= 2 * kArrowClearance + kArrowHeadLength) continue;
        const QPointF unit = along / length;
        const QPointF across(-unit.y(), unit.x());
        const QPointF tip = to - unit * kArrowClearance;
        const QPointF headBase = tip - unit * kArrowHeadLength;
        painter.setPen(
            QPen(kShownMoveColour, kShownMovePenWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        // The shaft has a flat cap and ends one pixel inside the head's base, so no gap shows
        // between shaft and head.
        painter.drawLine(from + unit * kArrowClearance, headBase + unit);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kShownMoveColour);
        // The tip stops 13 pixels short of the destination's centre; the base lies 15 pixels back
        // and is 17 pixels wide.
        painter.drawPolygon(QPolygonF({tip, headBase + across * kArrowHeadHalfWidth,
                                       headBase - across * kArrowHeadHalfWidth}));
        // The step's number, half way.
        const QPointF middle = (from + to) / 2;
        painter.setPen(QPen(kShownMoveColour, kShownMoveNumberEdge));
        painter.setBrush(kShownMoveNumberFill);
        painter.drawEllipse(middle, kShownMoveNumberRadius, kShownMoveNumberRadius);
        painter.setPen(Qt::white);
        const QRectF box(middle - QPointF(kShownMoveNumberRadius, kShownMoveNumberRadius),
                         QSizeF(2 * kShownMoveNumberRadius, 2 * kShownMoveNumberRadius));
        painter.drawText(box, Qt::AlignCenter, QString::number(i + 1));
        painter.setBrush(Qt::NoBrush);
    }
    painter.restore();
}

// The hint's path is drawn as round-capped segments between stone centres, with no arrows.
void BoardWidget::drawHintPath(QPainter& painter, const ShownMove& hint) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kHintColour, kHintPathWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (std::size_t i = 0; i + 1 < hint.path.size(); ++i)
        painter.drawLine(stoneCentreOnPicture(hint.path[i]),
                         stoneCentreOnPicture(hint.path[i + 1]));
    painter.restore();
}

// The translucent dot goes under the solid origin and destination rings, and the victims get
// thinner dashed rings.
void BoardWidget::drawHintRings(QPainter& painter, const ShownMove& hint) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor dot = kHintColour;
    dot.setAlpha(kHintDotAlpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    painter.drawEllipse(stoneCentreOnPicture(hint.destination), kHintDotRadiusX, kHintDotRadiusY);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kHintColour, kHintRingWidth));
    for (Point place : {hint.origin, hint.destination})
        painter.drawEllipse(stoneCentreOnPicture(place), kRingRadiusX, kRingRadiusY);
    painter.setPen(QPen(kHintColour, kHintVictimRingWidth, Qt::DashLine));
    for (Point place : hint.captured)
        painter.drawEllipse(stoneCentreOnPicture(place), kRingRadiusX, kRingRadiusY);
    painter.restore();
}

void BoardWidget::drawPossibleMoves(QPainter& painter, const BoardView& view) const {
    const bool mustCapture = view.mustCapture;
    // Runs when the option is on or a capture is forced. A forced capture switches the rings on
    // movable pieces to the bold colour. Destination dots appear only with the option on.
    if (!showPossibleMoves_ && !mustCapture) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(mustCapture ? QPen(kMustCaptureRing, kMustCaptureRingWidth)
                               : QPen(kMovableRing, kMovableRingWidth));
    for (Point place : view.movable)
        painter.drawEllipse(stoneCentreOnPicture(place), kRingRadiusX, kRingRadiusY);
    if (showPossibleMoves_) {
        painter.setPen(QPen(kDestinationEdge, 1.0));
        painter.setBrush(kDestinationDot);
        for (Point place : view.destinations)
            painter.drawEllipse(stoneCentreOnPicture(place), kDotRadiusX, kDotRadiusY);
    }
    painter.restore();
}

// The label is drawn black on an opaque white ground at the box's top-left. Clipping keeps a long
// label inside its 20-pixel box, and save/restore undoes the clip.
void BoardWidget::drawNumber(QPainter& painter, Point place, int label) const {
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(kNumberPixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    const QPointF at = positionOnPicture(place);
    const QRectF box(at.x() - kNumberHalfSize, at.y() - kNumberHalfSize, 2 * kNumberHalfSize,
                     2 * kNumberHalfSize);
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, QString::number(label));
    painter.restore();
}
