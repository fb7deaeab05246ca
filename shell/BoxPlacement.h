#pragma once

// Where a message box goes so that it hides none of the pieces the board marks (the two victims
// of a choice, the piece that must capture): over the side panel, centred, when it is shown and
// that leaves the marks clear; else in a corner of the board clear of them; else beside the window.
// All rectangles are in the screen's coordinates; the box's is its frame's.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

class BoxPlacement {
  public:
    struct Scene {
        std::vector<QRect> marks;  // the marked pieces
        QRect panel;               // the side panel, empty when hidden
        QRect board;
        QRect window;
        QRect room;  // the screen's available area
    };
    // The top-left corner of the box's frame, or none where no place is clear (the box then goes
    // where it would anyway).
    static std::optional<QPoint> clearOf(const QSize& box, const Scene& scene);
};
