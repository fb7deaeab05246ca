// The Windows program's icon file (built into morvelan.exe) holds the PNG icon at each of its
// sizes: the three are drawn together by morvelan-pictures, and a stale one would show another
// icon on Windows than on Linux.

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QString>

namespace {

const QString kPictures = QString(MORVELAN_SOURCE_DIR) + "/shell/resources/pictures/";
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

TEST(WindowsIconTest, HoldsEachPngIconAsItIs) {
    QImageReader reader(kPictures + "app-icon.ico", "ico");
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    ASSERT_EQ(reader.imageCount(), static_cast<int>(std::size(kIconSizes)));
    QSet<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage icon = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(icon.isNull()) << i;
        const int size = icon.width();
        SCOPED_TRACE(size);
        sizes.insert(size);
        const QImage png = QImage(kPictures + QString("app-icon-%1.png").arg(size))
                               .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(icon, png);
    }
    EXPECT_EQ(sizes, QSet<int>(std::begin(kIconSizes), std::end(kIconSizes)));
}

}  // namespace
