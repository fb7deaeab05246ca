/*
 * Shared drawing helpers for the picture makers. RenderSupersampled draws at a multiple of the
 * size and averages down to a straight-alpha image. HardEdged turns that image into fully opaque
 * or fully transparent pixels, and FlattenOnWhite builds on HardEdged to replace the transparent
 * ones with pure white. Hash feeds LatticeValue, which ValueNoise blends smoothly between lattice
 * corners, while Noise is a separate xorshift sequence. Mix blends colours, and the two save
 * functions write to a folder and report failures on stderr.
 */
#include "shell/pictures/Canvas.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pictures {

namespace {

// A pixel counts as part of the piece when at least this much of it is covered.
constexpr int kOpaqueAlphaThreshold = 128;
// The brightest channel value a piece pixel may keep, so it never reads as background.
constexpr int kBrightestPieceChannel = 250;

// Casting to unsigned wraps negative coordinates, so cells left of or above the origin still get
// distinct, repeatable values for a seed.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = seed ^ 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h *= 0x27D4EB2Fu;
    h ^= h >> 15;
    return h;
}

double LatticeValue(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    // The low 24 bits over 2^24 give a value in [0, 1); 0xFFFFFF gives about 0.99999994, never 1.
    return (Hash(x, y, seed) & 0xFFFFFFu) / double(0x1000000);
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so value noise shows no creases
// at cell borders.
double SmoothStep(double t) {
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace

QImage RenderSupersampled(int w, int h, int scale, const std::function<void(QPainter&)>& draw) {
    // The transparent fill makes every subpixel that `draw` leaves alone end up with alpha 0.
    QImage big(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter painter(&big);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.scale(scale, scale);
        draw(painter);
    }
    // The smooth downscale averages each scale x scale block; the conversion to straight ARGB32
    // lets callers read unpremultiplied channels.
    return big.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

QImage HardEdged(const QImage& rendered) {
    const QImage src = rendered.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            // Alpha 127 becomes fully transparent and alpha 128 stays, fully opaque.
            if (qAlpha(in[x]) < kOpaqueAlphaThreshold) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // A pure white (255, 255, 255) pixel becomes (250, 250, 250), so no piece pixel
            // matches kPureWhite.
            auto channel = [](int v) { return std::min(v, kBrightestPieceChannel); };
            line[x] = qRgb(channel(qRed(in[x])), channel(qGreen(in[x])), channel(qBlue(in[x])));
        }
    }
    // Every alpha is now 0 or 255, so premultiplying leaves the colours unchanged.
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage FlattenOnWhite(const QImage& rendered) {
    const QImage edged = HardEdged(rendered).convertToFormat(QImage::Format_ARGB32);
    QImage out(edged.size(), QImage::Format_RGB32);
    for (int y = 0; y < edged.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(edged.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // After HardEdged each alpha is either 0 or 255, so testing for 0 separates background
        // from piece.
        for (int x = 0; x < edged.width(); ++x) line[x] = qAlpha(in[x]) == 0 ? kPureWhite : in[x];
    }
    // 24-bit output with no alpha channel.
    return out.convertToFormat(QImage::Format_RGB888);
}

double Noise::Next() {
    // Xorshift maps nonzero states to nonzero states, and the constructor turns a zero seed into
    // 1, so the sequence never sticks at 0.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xFFFFFFu) / double(0x1000000);
}

double ValueNoise(double x, double y, double cell, std::uint32_t seed) {
    const double gx = x / cell;
    const double gy = y / cell;
    // Floor rather than truncation keeps negative coordinates in the right cell: gx = -0.5 gives
    // x0 = -1 and a fraction of 0.5.
    const auto x0 = static_cast<std::int32_t>(std::floor(gx));
    const auto y0 = static_cast<std::int32_t>(std::floor(gy));
    const double tx = SmoothStep(gx - x0);
    const double ty = SmoothStep(gy - y0);
    // Bilinear blend of the four corner values, weighted by the smoothed fractions, so the result
    // stays within the corner values' range.
    const double top = LatticeValue(x0, y0, seed) * (1 - tx) + LatticeValue(x0 + 1, y0, seed) * tx;
    const double bottom =
        LatticeValue(x0, y0 + 1, seed) * (1 - tx) + LatticeValue(x0 + 1, y0 + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    // Clamping keeps t outside [0, 1] from extrapolating past either colour.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

bool SavePng(const QImage& image, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "morvelan-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool SaveFile(const QByteArray& bytes, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    // Short-circuiting writes only after a successful open and flushes only after a complete
    // write; each failure prints the same message.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "morvelan-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace pictures
