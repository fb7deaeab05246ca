/*
 * Owns the game's objects and turns Qt events into calls to the view logic: presses, releases and
 * key releases each reach BoardView and are followed by taking the cursor it asks for. Painting
 * goes through an off-screen image the widget's size: Render draws the board picture, the shown
 * move, then each piece with its optional number, and paintEvent copies the image whole.
 */
#include "shell/CChildView.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr QColor kShownMoveColour(200, 200, 20);
constexpr int kShownMovePenWidth = 5;
// Shown-move lines are drawn 5 pixels right of each point, so a point at (100, 40) is joined at
// (105, 40).
constexpr int kShownMoveOffsetX = 5;
constexpr int kNumberHalfSize = 10;
constexpr int kNumberPixelSize = 12;

QPoint ShownPoint(const BoardPoint* p) {
    return QPoint(p->x + kShownMoveOffsetX, p->y);
}
}  // namespace

// Members are built in declaration order, so the platform and board exist before the session that
// takes them, and the session before the computer and the view logic.
CChildView::CChildView(const QString& logDirectory, QWidget* parent)
    : QWidget(parent),
      platform_(*this),
      session_(board_, platform_),
      computer_(session_),
      boardView_(session_),
      buffer_(kWidth, kHeight, QImage::Format_RGB32),
      handYellowPiece_(QPixmap(QStringLiteral(":/pictures/cursor-hand-a-32.png"))),
      handBrownPiece_(QPixmap(QStringLiteral(":/pictures/cursor-hand-b-32.png"))),
      logDirectory_(logDirectory) {
    SetAllocationFailurePlatform(&platform_);
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);

    session_.computer = &computer_;
    session_.logFile.SetDirectory(logDirectory.toStdString());
    // Initialise runs only after the computer and the log folder are set, and PrepareBoard after
    // that.
    session_.Initialise();
    boardView_.PrepareBoard();
}

CChildView::~CChildView() {
    Shutdown();
    // Cleared only after Shutdown, while platform_ still exists.
    SetAllocationFailurePlatform(nullptr);
}

QString CChildView::LogDirectory() const {
    return logDirectory_.isEmpty() ? QDir::currentPath() : logDirectory_;
}

void CChildView::Shutdown() {
    // BeginClosing comes first so that worker reports arriving from now on are dropped by
    // OnComputerReport; then the view logic stops and the log is closed last.
    platform_.BeginClosing();
    boardView_.Shutdown();
    session_.logFile.Close();
}

void CChildView::UpdateCursor() {
    switch (boardView_.CurrentCursor()) {
        case BoardView::Cursor::Wait:
            setCursor(Qt::WaitCursor);
            break;
        case BoardView::Cursor::HandYellowPiece:
            setCursor(handYellowPiece_);
            break;
        case BoardView::Cursor::HandBrownPiece:
            setCursor(handBrownPiece_);
            break;
        case BoardView::Cursor::Default:
            unsetCursor();
            break;
    }
}

void CChildView::OnComputerReport(char letter) {
    if (platform_.IsClosing()) return;
    boardView_.OnComputerReport(letter);
    UpdateCursor();
    // The commands that waited for the computer are available again.
    emit statusLineChanged();
}

void CChildView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    boardView_.OnLeftButtonDown(at.x(), at.y());
    UpdateCursor();
}

void CChildView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    boardView_.OnLeftButtonUp(at.x(), at.y());
    UpdateCursor();
}

void CChildView::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeated releases are ignored, so holding a key reports only its final release.
    if (event->isAutoRepeat()) return;
    switch (event->key()) {
        case Qt::Key_Escape:
            boardView_.OnKeyUp(kKeyEscape);
            break;
        case Qt::Key_Space:
            boardView_.OnKeyUp(kKeySpace);
            break;
        default:
            // Every other key only refreshes the status line.
            boardView_.OnKeyUp(0);
            break;
    }
    UpdateCursor();
}

void CChildView::paintEvent(QPaintEvent*) {
    // The whole view is redrawn on every paint, whatever region was asked for.
    Render(buffer_);
    QPainter painter(this);
    painter.drawImage(0, 0, buffer_);
}

void CChildView::Render(QImage& image) {
    QPainter painter(&image);
    painter.drawImage(0, 0, pictures_.Board());

    // The shown move goes before the pieces so that its lines lie under them.
    if (std::optional<ShownMove> shown = boardView_.PrepareShownMove())
        DrawShownMove(painter, *shown);

    const bool numbered = boardView_.NumberingShown();
    Board::ForEachByPlace(boardView_.PaintRoot(), [&](BoardPoint* p) {
        pictures_.DrawPiece(painter, p->content, p->x, p->y);
        if (numbered) DrawNumber(painter, *p);
    });
}

void CChildView::DrawShownMove(QPainter& painter, const ShownMove& move) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(kShownMoveColour, kShownMovePenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Consecutive path points are joined: a path of n points gives n - 1 segments, and one with
    // fewer than two points gives none.
    for (std::size_t i = 0; i + 1 < move.path.size(); ++i)
        painter.drawLine(ShownPoint(move.path[i]), ShownPoint(move.path[i + 1]));
    // A move that takes nothing is drawn as one line from origin to destination, when both are
    // known.
    if (move.captured.empty() && move.origin != nullptr && move.destination != nullptr)
        painter.drawLine(ShownPoint(move.origin), ShownPoint(move.destination));
    painter.restore();
}

void CChildView::DrawNumber(QPainter& painter, const BoardPoint& point) const {
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(kNumberPixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    const QRect box(point.x - kNumberHalfSize, point.y - kNumberHalfSize, 2 * kNumberHalfSize,
                    2 * kNumberHalfSize);
    // The number is clipped to a 20 by 20 box centred on the point: at (200, 100) it stays within
    // 190..210 and 90..110, on opaque white.
    painter.setClipRect(box);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, QString::number(point.index));
    painter.restore();
}
