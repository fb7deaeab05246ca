#include "tools/pictures/IconPictures.h"

#include <QBuffer>
#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>

#include <algorithm>
#include <iterator>

#include "shell/ScreenPositions.h"
#include "shell/pictures/Canvas.h"
#include "shell/pictures/Stone.h"

namespace pictures {

namespace {

constexpr int kSupersample = 8;
// The cursors and icons are designed on a square of this many units.
constexpr double kCursorUnits = 48.0;
constexpr double kIconLineUnits = 10.0;
constexpr int kSvgFontPoints = 12;
// Height of the part of the board shown in the About picture, in board pixels.
constexpr int kAboutCropHeight = 250;

const QColor kSkin(246, 204, 168);
const QColor kSkinShade(222, 170, 130);
const QColor kSkinLine(122, 70, 40);
const QColor kCuff(52, 92, 160);
const QColor kIconSand(232, 202, 148);
const QColor kIconLine(84, 52, 24);
const QColor kIconFrame(120, 72, 34);
const QColor kToolbarInk(28, 64, 120);

QPainterPath Capsule(QPointF from, QPointF to, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath line(from);
    line.lineTo(to);
    return stroker.createStroke(line).simplified();
}

void FillOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& line,
                  double width) {
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// The hand, in cursor units: it comes from the upper right, its fingertips rest on the far
// part of the stone and its thumb grips the stone's left side, so most of the stone shows.
void DrawHand(QPainter& p) {
    const double line = 1.3;
    // Sleeve cuff.
    QPainterPath cuff;
    cuff.addRoundedRect(QRectF(31, -3, 18, 12), 3, 3);
    QTransform tilt;
    tilt.translate(40, 3);
    tilt.rotate(-35);
    tilt.translate(-40, -3);
    FillOutlined(p, tilt.map(cuff), Mix(kCuff, Qt::white, 0.15), Mix(kCuff, Qt::black, 0.5), line);

    // Thumb, pressing on the stone's left edge.
    QLinearGradient thumbShade(QPointF(8, 14), QPointF(14, 26));
    thumbShade.setColorAt(0, kSkin);
    thumbShade.setColorAt(1, kSkinShade);
    FillOutlined(p, Capsule(QPointF(15, 11), QPointF(7.5, 24.5), 6.4), thumbShade, kSkinLine, line);

    // Back of the hand.
    QPainterPath palm;
    palm.moveTo(13, 11);
    palm.cubicTo(15, 4, 27, 1, 35, 3);
    palm.cubicTo(41, 5, 42, 12, 39, 17);
    palm.lineTo(14, 19);
    palm.closeSubpath();
    QLinearGradient palmShade(QPointF(20, 2), QPointF(32, 19));
    palmShade.setColorAt(0, Mix(kSkin, Qt::white, 0.25));
    palmShade.setColorAt(1, kSkinShade);
    FillOutlined(p, palm, palmShade, kSkinLine, line);

    // Four fingers bent down onto the top of the stone.
    const double fingerX[4] = {16.0, 22.0, 28.0, 33.6};
    const double fingerEnd[4] = {25.0, 26.2, 25.8, 24.0};
    for (int i = 0; i < 4; ++i) {
        QLinearGradient g(QPointF(fingerX[i], 14), QPointF(fingerX[i], fingerEnd[i]));
        g.setColorAt(0, kSkin);
        g.setColorAt(1, kSkinShade);
        FillOutlined(p,
                     Capsule(QPointF(fingerX[i] + 0.6, 14), QPointF(fingerX[i], fingerEnd[i]), 6.0),
                     g, kSkinLine, line);
    }
}

void DrawIconBoard(QPainter& p, double lineWidth) {
    // A corner of the board: a wooden frame, sand, and lines with a diagonal cross.
    QPainterPath frame;
    frame.addRoundedRect(QRectF(8, 8, 240, 240), 36, 36);
    QLinearGradient wood(QPointF(0, 0), QPointF(256, 256));
    wood.setColorAt(0, Mix(kIconFrame, Qt::white, 0.15));
    wood.setColorAt(1, Mix(kIconFrame, Qt::black, 0.3));
    FillOutlined(p, frame, wood, Mix(kIconFrame, Qt::black, 0.5), 4);

    QPainterPath sand;
    sand.addRoundedRect(QRectF(26, 26, 204, 204), 22, 22);
    QRadialGradient sandShade(QPointF(90, 80), 220);
    sandShade.setColorAt(0, Mix(kIconSand, Qt::white, 0.25));
    sandShade.setColorAt(1, Mix(kIconSand, Qt::black, 0.12));
    FillOutlined(p, sand, sandShade, Mix(kIconFrame, Qt::black, 0.3), 3);

    const double lo = 62, mid = 128, hi = 194;
    p.setPen(QPen(kIconLine, lineWidth, Qt::SolidLine, Qt::RoundCap));
    for (double v : {lo, mid, hi}) {
        p.drawLine(QPointF(lo, v), QPointF(hi, v));
        p.drawLine(QPointF(v, lo), QPointF(v, hi));
    }
    p.drawLine(QPointF(lo, lo), QPointF(hi, hi));
    p.drawLine(QPointF(lo, hi), QPointF(hi, lo));
}

// The icon in icon units, its lines lineUnits wide.
void DrawAppIcon(QPainter& p, double lineUnits) {
    DrawIconBoard(p, lineUnits);
    DrawStone(p, QPointF(194, 62), 46, 34, YellowStone());
    DrawStone(p, QPointF(66, 190), 50, 37, BrownStone());
}

}  // namespace

QImage HandCursor(bool sideA, int size) {
    return RenderSupersampled(size, size, kSupersample, [&](QPainter& p) {
        p.scale(size / kCursorUnits, size / kCursorUnits);
        DrawStone(p, QPointF(24, 33.5), 20, 13, sideA ? YellowStone() : BrownStone());
        DrawHand(p);
    });
}

QImage AppIcon(int size) {
    return RenderSupersampled(size, size, kSupersample, [&](QPainter& p) {
        p.scale(size / kIconUnits, size / kIconUnits);
        // Lines at least this many pixels wide stay visible at the smallest sizes.
        const double minimumLinePixels = 0.9;
        DrawAppIcon(p, std::max(kIconLineUnits, minimumLinePixels * kIconUnits / size));
    });
}

QByteArray AppIconSvg() {
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const int units = static_cast<int>(kIconUnits);
    generator.setSize(QSize(units, units));
    generator.setViewBox(QRect(0, 0, units, units));
    generator.setTitle(QStringLiteral("Morvelan"));
    generator.setDescription(QStringLiteral("Pieces on a corner of the Morvelan board"));
    {
        QPainter p(&generator);
        p.setRenderHint(QPainter::Antialiasing);
        // The icon has no text, but every group carries the painter's font: without a
        // Gui application the default one has no size, which SVG readers warn about.
        p.setFont(QFont(QStringLiteral("sans-serif"), kSvgFontPoints));
        DrawAppIcon(p, kIconLineUnits);
    }
    return svg;
}

QByteArray AppIconIco() {
    // An ICO file: a 6-byte header (0, type 1, the image count) and a 16-byte entry per image
    // (width and height, 0 meaning 256; no palette; 1 plane; 32 bits a pixel; the image's size
    // and offset), all little-endian, then the images, here PNG files.
    constexpr int kHeaderBytes = 6;
    constexpr int kEntryBytes = 16;
    constexpr int kIconType = 1;
    constexpr int kBitsPerPixel = 32;
    constexpr int kLargestByteSize = 256;
    QByteArray header;
    QByteArray images;
    const auto put = [](QByteArray& bytes, quint32 value, int count) {
        for (int i = 0; i < count; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const int count = static_cast<int>(std::size(kAppIconSizes));
    put(header, 0, 2);
    put(header, kIconType, 2);
    put(header, static_cast<quint32>(count), 2);
    for (int size : kAppIconSizes) {
        QByteArray png;
        QBuffer buffer(&png);
        AppIcon(size).save(&buffer, "PNG");
        const quint32 side = size == kLargestByteSize ? 0 : static_cast<quint32>(size);
        put(header, side, 1);
        put(header, side, 1);
        put(header, 0, 2);
        put(header, 1, 2);
        put(header, kBitsPerPixel, 2);
        put(header, static_cast<quint32>(png.size()), 4);
        put(header, static_cast<quint32>(kHeaderBytes + count * kEntryBytes + images.size()), 4);
        images.append(png);
    }
    return header + images;
}

QImage ToolbarUndo() {
    return RenderSupersampled(kToolbarWidth, kToolbarHeight, kSupersample, [](QPainter& p) {
        // A curved arrow turning back to the left.
        QPainterPath arc;
        arc.moveTo(4.5, 6.0);
        arc.cubicTo(7.5, 3.2, 13.8, 3.5, 13.8, 8.5);
        arc.cubicTo(13.8, 11.5, 11.5, 13.0, 8.5, 13.0);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kToolbarInk, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(arc);
        QPainterPath head;
        head.moveTo(0.8, 6.4);
        head.lineTo(7.4, 1.6);
        head.lineTo(7.0, 9.8);
        head.closeSubpath();
        p.setPen(QPen(kToolbarInk, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kToolbarInk);
        p.drawPath(head);
    });
}

QImage ToolbarAbout() {
    return RenderSupersampled(kToolbarWidth, kToolbarHeight, kSupersample, [](QPainter& p) {
        const QPointF centre(8.0, 7.5);
        QRadialGradient disc(centre - QPointF(2, 2), 9);
        disc.setColorAt(0, Mix(kToolbarInk, Qt::white, 0.25));
        disc.setColorAt(1, Mix(kToolbarInk, Qt::black, 0.3));
        p.setPen(QPen(Mix(kToolbarInk, Qt::black, 0.5), 0.8));
        p.setBrush(disc);
        p.drawEllipse(centre, 7.1, 7.1);
        // The question mark: a hook, a stem and a dot.
        QPainterPath hook;
        hook.moveTo(5.6, 5.6);
        hook.cubicTo(5.6, 3.2, 10.4, 3.0, 10.4, 5.6);
        hook.cubicTo(10.4, 7.4, 8.0, 7.3, 8.0, 9.2);
        p.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8.0, 11.7), 1.2, 1.2);
    });
}

QImage AboutPicture(const QImage& board) {
    // The opening position on the board picture: two home rows each, the middle row shared.
    const char* const opening[kRows] = {"aaaaaaaaa", "aaaaaaaaa", "babaVbaba", "bbbbbbbbb",
                                        "bbbbbbbbb"};
    QImage scene = board.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&scene);
        p.setRenderHint(QPainter::Antialiasing);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                if (opening[r][c] == 'V') continue;
                const ScreenPosition at = ScreenPositionAt(r, c);
                DrawStone(p, QPointF(at.x + 0.5, at.y + 0.5), kPieceRx, kPieceRy,
                          opening[r][c] == 'a' ? YellowStone() : BrownStone());
            }
        }
    }
    // A close view of the middle of the board, in the About picture's proportions.
    const int cropWidth = kAboutCropHeight * kAboutWidth / kAboutHeight;
    const ScreenPosition centre = ScreenPositionAt(kRows / 2, kColumns / 2);
    const QRect crop(centre.x - cropWidth / 2, centre.y - kAboutCropHeight / 2 + 20, cropWidth,
                     kAboutCropHeight);
    QImage about = scene.copy(crop).scaled(kAboutWidth, kAboutHeight, Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation);
    {
        // A thin dark edge sets the picture off from the dialog.
        QPainter p(&about);
        p.setPen(QColor(60, 36, 16));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, kAboutWidth - 1, kAboutHeight - 1);
    }
    return about.convertToFormat(QImage::Format_RGB888);
}

}  // namespace pictures
