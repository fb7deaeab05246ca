// Checks the committed pictures of the desktop program: the board's lines pass through the
// 45 point positions (diagonals only through the even points), the piece pictures sit on pure
// white with crisp edges and are centred on their anchors, and the resource list is complete.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "shell/ScreenPositions.h"

namespace {

// The tests read the files under the source folder named by MORVELAN_SOURCE_DIR.
const QString kResources = QString(MORVELAN_SOURCE_DIR) + "/shell/resources";
const QString kPictures = kResources + "/pictures/";

// A line pixel is at least this much darker than the sand around it.
constexpr int kLineContrast = 60;
// Pixels that touch the white background must be darker than this (no light halo).
constexpr int kBrightestEdge = 200;

QImage Load(const QString& name) {
    QImage image(kPictures + name);
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    return image;
}

// Weights red, green and blue at 30, 59 and 11 per cent with integer division: white gives 255,
// pure red (255, 0, 0) gives 76.
int Luminance(QRgb c) {
    return (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
}

// The darkest pixel of the 3 x 3 square around (x, y): lines are anti-aliased.
int DarkestAround(const QImage& image, double x, double y) {
    int darkest = 255;
    // The fractional sample point is rounded to the nearest pixel, and the 3 x 3 window around it
    // still finds a line drawn between pixels.
    const int cx = int(std::lround(x)), cy = int(std::lround(y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            darkest = std::min(darkest, Luminance(image.pixel(cx + dx, cy + dy)));
    return darkest;
}

class BoardPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        board = Load("board.png");
        ASSERT_FALSE(board.isNull());
        // The sand's brightness: the median over the playing field, which lines barely cover.
        std::vector<int> field;
        // Samples every third pixel of the rectangle spanned by the first and last points, so the
        // margins outside the field do not count.
        const ScreenPosition topLeft = ScreenPositionAt(0, 0);
        const ScreenPosition bottomRight = ScreenPositionAt(kRows - 1, kColumns - 1);
        for (int y = topLeft.y; y < bottomRight.y; y += 3)
            for (int x = topLeft.x; x < bottomRight.x; x += 3)
                field.push_back(Luminance(board.pixel(x, y)));
        // nth_element places the median without a full sort; the few dark line pixels barely move
        // a median, where they would pull a mean down.
        std::nth_element(field.begin(), field.begin() + field.size() / 2, field.end());
        sand = field[field.size() / 2];
    }

    bool OnLine(double x, double y) const {
        // With sand at 180, a place counts as on a line when some pixel around it is darker than
        // 120.
        return DarkestAround(board, x, y) < sand - kLineContrast;
    }

    bool SegmentDrawn(int r1, int c1, int r2, int c2) const {
        const ScreenPosition a = ScreenPositionAt(r1, c1), b = ScreenPositionAt(r2, c2);
        // Three samples strictly inside the segment and none at its ends, so lines that only pass
        // through the two points do not make it count as drawn.
        for (double t : {0.25, 0.5, 0.75})
            if (!OnLine(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t)) return false;
        return true;
    }

    QImage board;
    int sand = 0;
};

TEST_F(BoardPictureTest, HasTheViewSizeAndNoAlpha) {
    // The board picture must be exactly 990 by 526 pixels and opaque.
    EXPECT_EQ(board.width(), 990);
    EXPECT_EQ(board.height(), 526);
    EXPECT_FALSE(board.hasAlphaChannel());
}

TEST_F(BoardPictureTest, EveryPointPositionIsOnTheLines) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const ScreenPosition p = ScreenPositionAt(r, c);
            EXPECT_TRUE(OnLine(p.x, p.y)) << "row " << r << " column " << c;
        }
}

TEST_F(BoardPictureTest, RowsAndColumnsJoinNeighbouringPoints) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Each point is joined only to its right and lower neighbours, which covers every
            // horizontal and vertical segment once.
            if (c + 1 < kColumns) {
                EXPECT_TRUE(SegmentDrawn(r, c, r, c + 1)) << r << "," << c;
            }
            if (r + 1 < kRows) {
                EXPECT_TRUE(SegmentDrawn(r, c, r + 1, c)) << r << "," << c;
            }
        }
}

TEST_F(BoardPictureTest, DiagonalsLeaveOnlyTheEvenPoints) {
    // Each diagonal is checked from its upper end, going down-left (dc -1) and down-right (dc +1).
    for (int r = 0; r + 1 < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // (0, 0) is even: its down-right diagonal must be drawn, and its down-left one, which
            // leaves the board, is skipped by the next check; (0, 1) is odd.
            const bool even = (r + c) % 2 == 0;
            for (int dc : {-1, 1}) {
                if (c + dc < 0 || c + dc >= kColumns) continue;
                if (even) {
                    EXPECT_TRUE(SegmentDrawn(r, c, r + 1, c + dc)) << r << "," << c << " " << dc;
                } else {
                    // Near an odd point, where no other line crosses, the sand shows.
                    const ScreenPosition a = ScreenPositionAt(r, c);
                    const ScreenPosition b = ScreenPositionAt(r + 1, c + dc);
                    // The midpoint is not sampled because the drawn diagonal between the two even
                    // points beside this segment crosses it there.
                    EXPECT_FALSE(OnLine(a.x + (b.x - a.x) * 0.25, a.y + (b.y - a.y) * 0.25))
                        << r << "," << c << " " << dc;
                }
            }
        }
}

// A piece picture's expected width and height in pixels, and its anchor, the pixel drawn on a
// board point.
struct PieceCase {
    const char* file;
    int width;
    int height;
    int anchorX;
    int anchorY;
};

class PiecePictureTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(PiecePictureTest, StandsCrispOnPureWhiteAroundItsAnchor) {
    const PieceCase& piece = GetParam();
    const QImage image = Load(piece.file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), piece.width);
    EXPECT_EQ(image.height(), piece.height);
    EXPECT_FALSE(image.hasAlphaChannel());

    const QRgb white = qRgb(255, 255, 255);
    auto isWhite = [&](int x, int y) {
        // The alpha byte is masked off, so only the colour decides whether a pixel is background.
        return (image.pixel(x, y) & 0xFFFFFFu) == (white & 0xFFFFFFu);
    };
    // All four corners must be background, so white surrounds the stone on every side.
    EXPECT_TRUE(isWhite(0, 0));
    EXPECT_TRUE(isWhite(piece.width - 1, 0));
    EXPECT_TRUE(isWhite(0, piece.height - 1));
    EXPECT_TRUE(isWhite(piece.width - 1, piece.height - 1));

    // Starts from an empty bounding box (left past the right edge, right at -1) that each
    // non-white pixel widens.
    int left = piece.width, right = -1, top = piece.height, bottom = -1;
    for (int y = 0; y < piece.height; ++y)
        for (int x = 0; x < piece.width; ++x) {
            // Inside the stone's ellipse nothing is background.
            const double ex = (x - piece.anchorX) / 14.0, ey = (y - piece.anchorY) / 10.0;
            if (ex * ex + ey * ey <= 1.0) {
                EXPECT_FALSE(isWhite(x, y)) << x << "," << y;
            }
            if (isWhite(x, y)) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
            // A pixel of the piece next to the background is dark: no pale halo on the board.
            const bool edge =
                (x > 0 && isWhite(x - 1, y)) || (x + 1 < piece.width && isWhite(x + 1, y)) ||
                (y > 0 && isWhite(x, y - 1)) || (y + 1 < piece.height && isWhite(x, y + 1));
            if (edge) {
                EXPECT_LT(Luminance(image.pixel(x, y)), kBrightestEdge) << x << "," << y;
            }
        }
    // The stone is centred on the pixel drawn on the point.
    EXPECT_NEAR((left + right) / 2.0, piece.anchorX, 1.0);
    EXPECT_NEAR((top + bottom) / 2.0, piece.anchorY, 1.0);
}

// The marked pictures are larger, and their anchors move with their sizes.
INSTANTIATE_TEST_SUITE_P(Pieces, PiecePictureTest,
                         ::testing::Values(PieceCase{"piece-a.png", 39, 30, 20, 15},
                                           PieceCase{"piece-b.png", 39, 30, 20, 15},
                                           PieceCase{"piece-a-marked.png", 41, 34, 20, 17},
                                           PieceCase{"piece-b-marked.png", 42, 35, 21, 17}),
                         [](const ::testing::TestParamInfo<PieceCase>& info) {
                             // Each case is named after its file without the extension, with
                             // dashes turned into underscores because test names take only
                             // letters, digits and underscores: piece-a-marked.png becomes
                             // piece_a_marked.
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(SmallPicturesTest, HaveTheirSizes) {
    for (const char* name : {"cursor-hand-a-32.png", "cursor-hand-b-32.png"}) {
        const QImage image = Load(name);
        EXPECT_EQ(image.size(), QSize(32, 32)) << name;
        // The 32-pixel cursors must also keep transparency; the 48-pixel ones are checked for size
        // alone.
        EXPECT_TRUE(image.hasAlphaChannel()) << name;
    }
    for (const char* name : {"cursor-hand-a-48.png", "cursor-hand-b-48.png"})
        EXPECT_EQ(Load(name).size(), QSize(48, 48)) << name;
    // The application icon at each listed size from 16 to 256, each with an alpha channel.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage icon = Load(QString("app-icon-%1.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel());
    }
    EXPECT_EQ(Load("toolbar-undo.png").size(), QSize(16, 15));
    EXPECT_EQ(Load("toolbar-about.png").size(), QSize(16, 15));
    EXPECT_EQ(Load("about.png").size(), QSize(116, 93));
}

TEST(ResourceListTest, EveryListedFileExists) {
    QFile qrc(kResources + "/morvelan.qrc");
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(qrc.readAll());
    // Only entries written with an alias attribute match; the second capture is the path relative
    // to the resources folder.
    const QRegularExpression entry("<file alias=\"([^\"]+)\">([^<]+)</file>");
    int count = 0;
    // count goes up once per matched entry, in the loop's increment.
    for (auto it = entry.globalMatch(text); it.hasNext(); ++count) {
        const QString path = it.next().captured(2);
        EXPECT_TRUE(QFile::exists(kResources + "/" + path)) << path.toStdString();
    }
    // At least 20 entries and the two named aliases, so a list the pattern no longer matches fails
    // rather than passing with nothing checked.
    EXPECT_GE(count, 20);
    EXPECT_TRUE(text.contains("alias=\"board.png\""));
    EXPECT_TRUE(text.contains("alias=\"aide.html\""));
}

}  // namespace
