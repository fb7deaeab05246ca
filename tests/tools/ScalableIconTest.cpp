// The scalable application icon (installed beside the PNG sizes): it is the PNG icon drawn
// as SVG, so rendered at a PNG size it must look like that PNG.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>

namespace {

const QString kPictures = QString(MORVELAN_SOURCE_DIR) + "/shell/resources/pictures/";

// A pixel differs when one of its channels (alpha included) is off by more than this.
constexpr int kChannelTolerance = 48;
// The PNG is supersampled and the SVG is not: a thin share of edge pixels may differ.
constexpr double kDifferingShare = 0.02;

int LargestChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

TEST(ScalableIconTest, RendersLikeThePngIconAtEachLargeSize) {
    QSvgRenderer svg(kPictures + "app-icon.svg");
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 256, 256));
    // Below 24 pixels the PNG icons widen their lines to stay visible.
    for (int size : {32, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage png = QImage(kPictures + QString("app-icon-%1.png").arg(size))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(png.size(), QSize(size, size));
        QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            svg.render(&painter, QRectF(0, 0, size, size));
        }
        int differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (LargestChannelDifference(drawn.pixel(x, y), png.pixel(x, y)) >
                    kChannelTolerance)
                    ++differing;
        EXPECT_LE(differing, kDifferingShare * size * size);
    }
}

}  // namespace
