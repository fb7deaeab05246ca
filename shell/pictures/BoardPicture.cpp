#include "shell/pictures/BoardPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

#include "shell/ScreenPositions.h"
#include "shell/pictures/Canvas.h"

namespace pictures {

namespace {

// How far the sand reaches beyond the outer lines, in rows and columns.
constexpr double kSandMarginRows = 0.45;
constexpr double kSandMarginColumns = 0.45;
// Width of the wooden frame, in rows and columns.
constexpr double kFrameRows = 0.15;
constexpr double kFrameColumns = 0.15;
// The painted border line inside the sand, in rows and columns beyond the outer lines.
constexpr double kBorderLineRows = 0.22;
// Height of the board's front face, in pixels.
constexpr double kFrontFaceHeight = 13.0;
// The table's shadow of the board.
constexpr int kShadowBlurRadius = 9;
constexpr int kShadowBlurPasses = 3;
constexpr QPointF kShadowOffset{7.0, 9.0};

const QColor kSand(226, 196, 142);
const QColor kLine(74, 46, 22);
const QColor kLineHighlight(255, 242, 212, 120);
const QColor kFrameLight(150, 98, 52);
const QColor kFrameDark(88, 52, 24);
const QColor kTableDark(36, 20, 12);
const QColor kTableLight(84, 50, 28);

QPointF Point(int row, int column) {
    const ScreenPosition p = ScreenPositionAt(row, column);
    return {double(p.x), double(p.y)};
}

// The perspective of the board extended beyond its points: rows are extrapolated by the
// quadratic through the three nearest rows, columns by the straight edges of the board.
QPointF At(double row, double column) {
    auto y = [](int r) { return double(ScreenPositionAt(r, 0).y); };
    const int base = row < kRows / 2.0 ? 0 : kRows - 3;
    const double s = row - base;
    const double d1 = y(base + 1) - y(base);
    const double d2 = y(base + 2) - 2 * y(base + 1) + y(base);
    const double py = y(base) + d1 * s + d2 * s * (s - 1) / 2;

    const QPointF topLeft = Point(0, 0), bottomLeft = Point(kRows - 1, 0);
    const QPointF topRight = Point(0, kColumns - 1), bottomRight = Point(kRows - 1, kColumns - 1);
    const double t = (py - topLeft.y()) / (bottomLeft.y() - topLeft.y());
    const double left = topLeft.x() + (bottomLeft.x() - topLeft.x()) * t;
    const double right = topRight.x() + (bottomRight.x() - topRight.x()) * t;
    return {left + (right - left) * column / (kColumns - 1), py};
}

// The quadrilateral reaching `rows` and `columns` beyond the outer lines.
QPolygonF Outline(double rows, double columns) {
    const double top = -rows, bottom = kRows - 1 + rows;
    const double left = -columns, right = kColumns - 1 + columns;
    return QPolygonF({At(top, left), At(top, right), At(bottom, right), At(bottom, left)});
}

void BoxBlurAlpha(std::vector<float>& a, int w, int h, int radius) {
    std::vector<float> tmp(a.size());
    const float norm = 1.0f / float(2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) sum += a[y * w + std::clamp(x + k, 0, w - 1)];
            tmp[y * w + x] = sum * norm;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) sum += tmp[std::clamp(y + k, 0, h - 1) * w + x];
            a[y * w + x] = sum * norm;
        }
    }
}

// The dark wooden table under the board, with its grain running across and darker corners.
void PaintTable(QImage& image) {
    const double cx = image.width() / 2.0, cy = image.height() / 2.0;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double warp = ValueNoise(x, y, 140.0, 11) * 26.0;
            const double grain = 0.5 + 0.5 * std::sin((y + warp) * 0.42);
            const double streak = ValueNoise(x * 0.15, y * 2.0, 10.0, 12);
            double t = 0.35 + 0.25 * grain * grain + 0.25 * streak;
            const double dx = (x - cx) / cx, dy = (y - cy) / cy;
            t *= 1.0 - 0.35 * std::min(1.0, (dx * dx + dy * dy) * 0.6);
            line[x] = Mix(kTableDark, kTableLight, t).rgb();
        }
    }
}

// A soft shadow of the board's outline on the table.
void PaintShadow(QImage& image, const QPolygonF& footprint) {
    const int w = image.width(), h = image.height();
    QImage shape(w, h, QImage::Format_Grayscale8);
    shape.fill(0);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(footprint.translated(kShadowOffset));
    }
    std::vector<float> alpha(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) alpha[y * w + x] = shape.constScanLine(y)[x] / 255.0f;
    for (int pass = 0; pass < kShadowBlurPasses; ++pass)
        BoxBlurAlpha(alpha, w, h, kShadowBlurRadius);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double keep = 1.0 - 0.7 * alpha[y * w + x];
            line[x] = qRgb(int(qRed(line[x]) * keep), int(qGreen(line[x]) * keep),
                           int(qBlue(line[x]) * keep));
        }
    }
}

// The sand surface inside `area`: a warm ground with fine grains and soft light from above.
void PaintSand(QImage& image, const QPolygonF& area) {
    const QRectF bounds = area.boundingRect();
    const QPointF light = At(0.6, 2.5);
    Noise grains(2024);
    for (int y = int(bounds.top()); y <= int(bounds.bottom()) + 1 && y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = int(bounds.left()); x <= int(bounds.right()) + 1 && x < image.width(); ++x) {
            const double broad = ValueNoise(x, y, 150.0, 21) - 0.5;
            const double fine = ValueNoise(x, y, 14.0, 22) - 0.5;
            const double grain = grains.Next() - 0.5;
            const double distance = std::hypot(x - light.x(), (y - light.y()) * 1.4) / 900.0;
            const double shade = 1.05 - 0.14 * distance + 0.07 * broad + 0.035 * fine;
            const double factor = shade + 0.06 * grain;
            auto channel = [factor](double v) { return std::clamp(int(v * factor), 0, 255); };
            line[x] = qRgb(channel(kSand.red()), channel(kSand.green()), channel(kSand.blue()));
        }
    }
}

void PaintFrame(QPainter& p, const QPolygonF& outer, const QPolygonF& inner) {
    // The front face of the board, below its near edge.
    const QPointF frontLeft = outer[3], frontRight = outer[2];
    const QPolygonF front({frontLeft, frontRight, frontRight + QPointF(0, kFrontFaceHeight),
                           frontLeft + QPointF(0, kFrontFaceHeight)});
    QLinearGradient frontShade(frontLeft, frontLeft + QPointF(0, kFrontFaceHeight));
    frontShade.setColorAt(0.0, Mix(kFrameDark, Qt::black, 0.1));
    frontShade.setColorAt(1.0, Mix(kFrameDark, Qt::black, 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(frontShade);
    p.drawPolygon(front);

    // The four bevelled sides of the frame, each lit according to where it faces.
    const double lightOfSide[4] = {0.55, 0.35, 0.9, 0.45};  // far, right, near, left
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        const QPolygonF piece({outer[side], outer[next], inner[next], inner[side]});
        QLinearGradient g(outer[side], inner[side]);
        g.setColorAt(0.0, Mix(kFrameDark, kFrameLight, lightOfSide[side]));
        g.setColorAt(1.0, Mix(kFrameDark, kFrameLight, lightOfSide[side] * 0.7));
        p.setBrush(g);
        p.drawPolygon(piece);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Mix(kFrameDark, Qt::black, 0.5), 1.2));
    p.drawPolygon(outer);
    p.setPen(QPen(Mix(kFrameLight, Qt::white, 0.25), 1.0));
    p.drawLine(outer[0], outer[1]);
    p.setPen(QPen(Mix(kFrameDark, Qt::black, 0.4), 1.4));
    p.drawPolygon(inner);
}

// Pen width of the board's lines near the screen height y: finer toward the far edge.
double LineWidthAt(double y) {
    const double near = Point(kRows - 1, 0).y(), far = Point(0, 0).y();
    return 1.7 + 0.9 * (y - far) / (near - far);
}

void PaintSegment(QPainter& p, QPointF a, QPointF b) {
    const double width = LineWidthAt((a.y() + b.y()) / 2);
    // A light edge just below the dark line makes the lines look cut into the board.
    p.setPen(QPen(kLineHighlight, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a + QPointF(0.6, 1.3), b + QPointF(0.6, 1.3));
    p.setPen(QPen(kLine, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

void PaintLines(QPainter& p) {
    std::vector<std::pair<QPointF, QPointF>> segments;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (c + 1 < kColumns) segments.emplace_back(Point(r, c), Point(r, c + 1));
            if (r + 1 < kRows) segments.emplace_back(Point(r, c), Point(r + 1, c));
            // Diagonals leave only the points whose row and column add up to an even number.
            if ((r + c) % 2 == 0 && r + 1 < kRows) {
                if (c + 1 < kColumns) segments.emplace_back(Point(r, c), Point(r + 1, c + 1));
                if (c > 0) segments.emplace_back(Point(r, c), Point(r + 1, c - 1));
            }
        }
    }
    for (const auto& [a, b] : segments) PaintSegment(p, a, b);

    // Every point is a small dot; the centre point, empty at the start, has a ring as well.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QPointF centre = Point(r, c);
            const double radius = LineWidthAt(centre.y()) * 1.55;
            p.setPen(Qt::NoPen);
            p.setBrush(kLine);
            p.drawEllipse(centre, radius * 1.15, radius);
        }
    }
    const QPointF middle = Point(kRows / 2, kColumns / 2);
    const double ring = LineWidthAt(middle.y()) * 4.2;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kLine, LineWidthAt(middle.y()) * 0.8));
    p.drawEllipse(middle, ring * 1.2, ring);
}

// The table, the board's shadow on it and the sand, at the original size: textures and soft
// shapes, the same at every size, so they are drawn once and scaled.
QImage Ground() {
    QImage image(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
    const QPolygonF sandArea = Outline(kSandMarginRows, kSandMarginColumns);
    QPolygonF footprint = Outline(kSandMarginRows + kFrameRows, kSandMarginColumns + kFrameColumns);
    footprint[2] += QPointF(0, kFrontFaceHeight);
    footprint[3] += QPointF(0, kFrontFaceHeight);

    PaintTable(image);
    PaintShadow(image, footprint);

    QImage sand(image.size(), QImage::Format_RGB32);
    PaintSand(sand, sandArea);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addPolygon(sandArea);
    clip.closeSubpath();
    p.setClipPath(clip);
    p.drawImage(0, 0, sand);
    return image;
}

}  // namespace

QSize BoardPictureSize(double scale) {
    return QSize(static_cast<int>(std::lround(kBoardWidth * scale)),
                 static_cast<int>(std::lround(kBoardHeight * scale)));
}

QImage BoardPicture(double scale) {
    static const QImage ground = Ground();
    QImage image(BoardPictureSize(scale), QImage::Format_RGB32);
    const QPolygonF sandArea = Outline(kSandMarginRows, kSandMarginColumns);
    const QPolygonF frameOuter =
        Outline(kSandMarginRows + kFrameRows, kSandMarginColumns + kFrameColumns);
    QPainter p(&image);
    if (image.size() == ground.size()) {
        p.drawImage(0, 0, ground);
    } else {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(image.rect()), ground);
    }
    // The frame and the lines are drawn at the size asked for, so their edges stay sharp.
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(image.width()) / kBoardWidth, double(image.height()) / kBoardHeight);
    PaintFrame(p, frameOuter, sandArea);

    // A painted border line framing the field of play.
    p.setPen(QPen(Mix(kLine, kSand, 0.25), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(Outline(kBorderLineRows, kBorderLineRows));
    p.setPen(QPen(Mix(kLine, kSand, 0.5), 0.9));
    p.drawPolygon(Outline(kBorderLineRows + 0.05, kBorderLineRows + 0.05));

    PaintLines(p);
    return image;
}

}  // namespace pictures
