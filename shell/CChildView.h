#pragma once

// The board view: the widget that shows the board and its pieces, and forwards its mouse
// presses and releases, its key releases and the computer worker's report to the view logic.
// It holds the game: the board, the session, the computer player and the view logic.

#include <QCursor>
#include <QImage>
#include <QWidget>

#include "board/Board.h"
#include "computer/ComputerPlayer.h"
#include "session/BoardView.h"
#include "session/GameSession.h"
#include "shell/PiecePictures.h"
#include "shell/QtPlatform.h"

class CChildView : public QWidget {
    Q_OBJECT

  public:
    // The size of the board picture, which the view shows exactly.
    static constexpr int kWidth = 990;
    static constexpr int kHeight = 526;

    // Creates the game and its first log (in logDirectory, the working directory when
    // empty), builds the board and loads the pictures.
    explicit CChildView(const QString& logDirectory = QString(), QWidget* parent = nullptr);
    ~CChildView() override;

    BoardView& boardView() { return boardView_; }
    GameSession& session() { return session_; }
    QtPlatform& platform() { return platform_; }
    // The folder where the game logs are written.
    QString LogDirectory() const;

    // Sets the cursor the view logic asks for (wait, a hand holding a piece, the arrow).
    void UpdateCursor();
    // Closing: drops the worker's later calls, stops and joins a running computer turn, then
    // flushes and closes the game log.
    void Shutdown();

    // Draws the whole view (board, shown move, pieces, numbers) into image, 990 x 526.
    void Render(QImage& image);

  public slots:
    // The computer worker's report, delivered on this thread: the next state ('O' or 'S').
    void OnComputerReport(char letter);

  signals:
    // The status line and the command states are to be rebuilt from the session.
    void statusLineChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void DrawShownMove(QPainter& painter, const ShownMove& move) const;
    void DrawNumber(QPainter& painter, const BoardPoint& point) const;

    QtPlatform platform_;
    Board board_;
    GameSession session_;
    ComputerPlayer computer_;
    BoardView boardView_;
    PiecePictures pictures_;
    QImage buffer_;
    QCursor handYellowPiece_;
    QCursor handBrownPiece_;
    QString logDirectory_;
};
