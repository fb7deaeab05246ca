#include "shell/pictures/Stone.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

#include "shell/pictures/Canvas.h"

namespace pictures {

namespace {

// The visible thickness of the lens, as a share of its half-height.
constexpr double kThicknessShare = 0.22;

}  // namespace

StoneColours YellowStone() {
    return {QColor(252, 236, 140), QColor(232, 184, 34), QColor(150, 96, 8), QColor(92, 58, 6)};
}

StoneColours BrownStone() {
    return {QColor(186, 124, 80), QColor(120, 64, 32), QColor(58, 28, 12), QColor(36, 16, 6)};
}

StoneColours PaleYellowStone() {
    return {QColor(250, 246, 210), QColor(240, 224, 150), QColor(184, 160, 84),
            QColor(110, 92, 40)};
}

StoneColours GreyBrownStone() {
    return {QColor(196, 180, 164), QColor(140, 120, 102), QColor(84, 70, 58), QColor(50, 40, 32)};
}

void DrawStone(QPainter& painter, QPointF centre, double rx, double ry,
               const StoneColours& colours) {
    painter.save();
    const double half = ry * kThicknessShare;  // half the visible thickness
    const double faceRy = ry - half;
    const QPointF top = centre - QPointF(0, half);
    const QPointF bottom = centre + QPointF(0, half);

    // The silhouette: the top face and the underside, joined by the edge of the lens.
    QPainterPath silhouette;
    silhouette.addEllipse(top, rx, faceRy);
    QPainterPath under;
    under.addEllipse(bottom, rx, faceRy);
    silhouette = silhouette.united(under);
    QPainterPath band;
    band.addRect(QRectF(centre.x() - rx, top.y(), 2 * rx, bottom.y() - top.y()));
    silhouette = silhouette.united(band);

    // The edge: dark below, the body colour higher up.
    QLinearGradient edge(QPointF(centre.x(), top.y()), QPointF(centre.x(), centre.y() + ry));
    edge.setColorAt(0.0, colours.body);
    edge.setColorAt(0.55, Mix(colours.body, colours.shadow, 0.55));
    edge.setColorAt(1.0, colours.shadow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(edge);
    painter.drawPath(silhouette);

    // The domed top face, lit from the upper left.
    QRadialGradient dome(top, rx * 1.05, top + QPointF(-rx * 0.38, -faceRy * 0.45));
    dome.setColorAt(0.0, colours.light);
    dome.setColorAt(0.45, colours.body);
    dome.setColorAt(0.85, Mix(colours.body, colours.shadow, 0.35));
    dome.setColorAt(1.0, Mix(colours.body, colours.shadow, 0.6));
    painter.setBrush(dome);
    painter.drawEllipse(top, rx * 0.96, faceRy * 0.94);

    // A soft gleam on the lit side.
    const QPointF gleam = top + QPointF(-rx * 0.34, -faceRy * 0.42);
    QRadialGradient shine(gleam, rx * 0.32);
    QColor bright = Mix(colours.light, Qt::white, 0.6);
    shine.setColorAt(0.0, bright);
    bright.setAlpha(0);
    shine.setColorAt(1.0, bright);
    painter.setBrush(shine);
    painter.drawEllipse(gleam, rx * 0.34, faceRy * 0.26);

    // The outline keeps the stone crisp on any ground.
    QPen pen(colours.outline, std::max(0.8, rx / 18.0));
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(silhouette);
    painter.restore();
}

void DrawRim(QPainter& painter, QPointF centre, double rx, double ry, double width,
             const QColor& colour) {
    painter.save();
    const QPointF c = centre;
    painter.setPen(QPen(Mix(colour, Qt::black, 0.5), 0.9));
    painter.setBrush(colour);
    painter.drawEllipse(c, rx + width, ry + width);
    painter.setPen(QPen(Mix(colour, Qt::white, 0.45), 0.9));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, rx + width * 0.45, ry + width * 0.45);
    painter.restore();
}

}  // namespace pictures
