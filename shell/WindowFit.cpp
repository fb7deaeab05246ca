/*
 * Places a top-level window on its screen. fitOnScreen takes the screen under the window's centre,
 * else the primary one, and measures the frame with frameAround. fitInRoom then bounds the size
 * with fittedSize and recentres the frame with placeOnScreen when asked or when it stands outside,
 * and only what changed is resized or moved.
 */
#include "shell/WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QPoint WindowFit::placeOnScreen(const QSize& screen, const QSize& window) {
    // Centred on each axis where the screen is larger: a 1000-pixel-wide window on a 1920-pixel
    // screen starts at 460, and a wider window starts at 0.
    const int x = screen.width() > window.width() ? (screen.width() - window.width()) / 2 : 0;
    const int y = screen.height() > window.height() ? (screen.height() - window.height()) / 2 : 0;
    return QPoint(x, y);
}

QSize WindowFit::fittedSize(const QSize& wanted, const QSize& room) {
    // The room is raised to at least 1 by 1 first, so even a room left empty or negative by the
    // frame yields a size of 1 or more.
    return wanted.boundedTo(room.expandedTo(QSize(1, 1)));
}

WindowFit::Fit WindowFit::fitInRoom(const QRect& room, QPoint frameTopLeft, QSize size,
                                    const QMargins& frame, bool centre) {
    const QSize around(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The size is bounded by the room less the frame: a 1920×1040 room with margins adding 16 and
    // 40 leaves at most 1904×1000.
    Fit fit{frameTopLeft, fittedSize(size, room.size() - around)};
    const QRect outer(frameTopLeft, fit.size + around);
    if (centre || !room.contains(outer))
        fit.frameTopLeft = room.topLeft() + placeOnScreen(room.size(), outer.size());
    return fit;
}

QMargins WindowFit::frameAround(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                   outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // Never less than the allowance: a frame that takes less leaves the window as it was.
    frame.setRight(std::max(frame.right(), kFrameAllowance.width() - frame.left()));
    frame.setBottom(std::max(frame.bottom(), kFrameAllowance.height() - frame.top()));
    return frame;
}

void WindowFit::fitOnScreen(QWidget& window, bool centre) {
    const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // pos() is the frame's corner (the window's own before it is framed).
    const Fit fit = fitInRoom(screen->availableGeometry(), window.pos(), window.size(),
                              frameAround(window), centre);
    if (fit.size != window.size()) window.resize(fit.size);
    if (fit.frameTopLeft != window.pos()) window.move(fit.frameTopLeft);
}
