#pragma once

// Where a top-level window goes on its screen: no larger than the screen's available area leaves
// it inside its frame (title bar and borders), and its frame inside that area, centred when asked
// or when it would stand outside. Before the window manager has framed a window its frame's
// margins are not known: kFrameAllowance stands for them. The main window and the help window
// are placed so.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

class WindowFit {
  public:
    // Room kept around a window for its frame until the frame's own margins are known.
    static constexpr QSize kFrameAllowance{16, 40};

    // The top-left corner of a window of the given outer size on a screen of the given size:
    // centred, or 0 in a dimension where the screen is not larger than the window.
    static QPoint placeOnScreen(const QSize& screen, const QSize& window);
    // The size a window opens with: the one wanted, no larger than the room (never empty).
    static QSize fittedSize(const QSize& wanted, const QSize& room);
    // Where a window goes in `room` (the screen's available area) when its frame adds `frame`
    // around it: its size no larger than the room leaves inside the frame, and its frame's
    // top-left corner kept at `frameTopLeft`, or moved so that the frame stands centred in the
    // room when `centre` or when it would stand outside it.
    struct Fit {
        QPoint frameTopLeft;
        QSize size;
    };
    static Fit fitInRoom(const QRect& room, QPoint frameTopLeft, QSize size, const QMargins& frame,
                         bool centre);

    // The frame's margins around a top-level window once the window manager has framed it,
    // adding up to the allowance at least; before, the allowance.
    static QMargins frameAround(const QWidget& window);
    // Shrinks the window to the available area of its screen and moves it inside it, its frame
    // included; centres it when `centre` or when it stood outside.
    static void fitOnScreen(QWidget& window, bool centre);
};
