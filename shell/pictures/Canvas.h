#pragma once

// Small drawing helpers shared by the picture makers: supersampled rendering, flattening a
// piece onto the pure white background that the board view draws transparent, a repeatable
// noise source for textures, and PNG output.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <functional>

namespace pictures {

// Renders w x h pixels by drawing at `scale` times the size with anti-aliasing and averaging
// down. The painter is already scaled, so `draw` works in final pixel units. The result has
// an alpha channel (transparent where nothing was drawn).
QImage RenderSupersampled(int w, int h, int scale, const std::function<void(QPainter&)>& draw);

// A rendered piece with hard edges: pixels at least half covered become fully opaque in their
// own colour, no brighter than a piece may be; the others fully transparent.
QImage HardEdged(const QImage& rendered);

// Turns a rendered piece into a 24-bit picture on pure white: pixels at least half covered
// become fully opaque in their own colour (no blending toward white at the edge), the others
// pure white. No pixel of the piece is left pure white.
QImage FlattenOnWhite(const QImage& rendered);

// Pure white, the colour the board view draws transparent.
constexpr QRgb kPureWhite = 0xFFFFFFFFu;

// A repeatable pseudo-random source (xorshift), so that every run draws the same pictures.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    // Uniform in [0, 1).
    double Next();

  private:
    std::uint32_t state_;
};

// Smooth value noise in [0, 1] on a lattice of `cell` pixels, repeatable for a given seed.
double ValueNoise(double x, double y, double cell, std::uint32_t seed);

// Mixes two colours: t = 0 gives a, t = 1 gives b.
QColor Mix(const QColor& a, const QColor& b, double t);

// Writes `image` as PNG into `folder`; prints an error and returns false on failure.
bool SavePng(const QImage& image, const QString& folder, const QString& name);
// Writes `bytes` as the file `name` into `folder`; prints an error and returns false on failure.
bool SaveFile(const QByteArray& bytes, const QString& folder, const QString& name);

}  // namespace pictures
