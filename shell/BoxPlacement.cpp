/*
 * Lists candidate top-left corners in order of preference and returns the first whose frame lies
 * wholly in the available area and meets no marked rectangle. The order is the panel's centre
 * (only when the panel is non-empty), the board's four corners inset by the gap, then beside the
 * window, right before left.
 */
#include "shell/BoxPlacement.h"

namespace {
// Kept between the box and the edges it is set against.
constexpr int kGap = 8;

QPoint centredIn(const QRect& area, const QSize& box) {
    return area.center() - QPoint(box.width() / 2, box.height() / 2);
}
}  // namespace

std::optional<QPoint> BoxPlacement::clearOf(const QSize& box, const Scene& scene) {
    std::vector<QPoint> places;
    if (!scene.panel.isEmpty()) places.push_back(centredIn(scene.panel, box));
    const QRect inside = scene.board.adjusted(kGap, kGap, -kGap, -kGap);
    // QRect::right() is left + width - 1, hence the + 1: with inside.right() at 981 and a box 200
    // wide, the frame spans 782 to 981, touching the inset edge.
    const int right = inside.right() + 1 - box.width();
    const int bottom = inside.bottom() + 1 - box.height();
    for (const QPoint corner : {QPoint(right, inside.top()), QPoint(inside.left(), inside.top()),
                                QPoint(right, bottom), QPoint(inside.left(), bottom)})
        places.push_back(corner);
    const int middle = scene.window.center().y() - box.height() / 2;
    places.push_back(QPoint(scene.window.right() + 1 + kGap, middle));
    places.push_back(QPoint(scene.window.left() - kGap - box.width(), middle));

    for (const QPoint place : places) {
        const QRect frame(place, box);
        if (!scene.room.contains(frame)) continue;
        bool clear = true;
        for (const QRect& mark : scene.marks) clear = clear && !frame.intersects(mark);
        if (clear) return place;
    }
    return std::nullopt;
}
