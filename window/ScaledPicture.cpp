/*
 * Resamples an image by area for drawing at a fractional screen scale. For each axis, Shares works
 * out which source pixels every output pixel overlaps and the fraction each one contributes.
 * ScaledByArea applies these weights across each source row into a float buffer, then down the
 * columns of that buffer, and rounds the result into an RGB32 image tagged with the scale.
 */
#include "ScaledPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pivra {

namespace {

// Weights are indexed from from onwards, so weights[i] belongs to source pixel from + i.
struct Share {
    int from;                    // the first picture pixel a screen pixel covers
    std::vector<float> weights;  // of it and the ones after it, adding up to 1
};

// What each of `length` screen pixels covers of a line of `sourceLength` picture pixels.
std::vector<Share> Shares(int sourceLength, int length, qreal scale) {
    std::vector<Share> shares(static_cast<size_t>(length));
    for (int d = 0; d < length; ++d) {
        // At scale 1.5, output pixel 1 spans source 0.667 to 1.333: pixels 0 and 1 each overlap it
        // by 0.333, which normalises to 0.5 and 0.5. Clamping end to sourceLength keeps the last
        // output pixel, which the rounded-up size can push past the image, from reading beyond it.
        const double begin = d / scale, end = std::min((d + 1) / scale, double(sourceLength));
        Share& share = shares[size_t(d)];
        share.from = int(begin);
        double total = 0;
        for (int s = share.from; s < end; ++s) {
            const double part = std::min(end, s + 1.0) - std::max(begin, double(s));
            share.weights.push_back(float(part));
            total += part;
        }
        // Normalising makes the weights sum to 1, so a partly covered edge pixel still gets a
        // full-strength colour.
        for (float& w : share.weights) w = float(w / total);
    }
    return shares;
}

}  // namespace

QImage ScaledByArea(const QImage& picture, qreal scale) {
    // After conversion each scanline is an array of QRgb, and any alpha is dropped.
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    // Rounding up makes sure every source pixel is covered by some output pixel.
    const int width = int(std::ceil(source.width() * scale));
    const int height = int(std::ceil(source.height() * scale));
    const std::vector<Share> across = Shares(source.width(), width, scale);
    const std::vector<Share> down = Shares(source.height(), height, scale);

    // Across first, into one row of three channels per picture row; then down.
    std::vector<float> rows(size_t(source.height()) * size_t(width) * 3);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        float* out = &rows[size_t(y) * size_t(width) * 3];
        for (const Share& share : across) {
            float r = 0, g = 0, b = 0;
            for (size_t i = 0; i < share.weights.size(); ++i) {
                const QRgb c = line[share.from + int(i)];
                r += share.weights[i] * float(qRed(c));
                g += share.weights[i] * float(qGreen(c));
                b += share.weights[i] * float(qBlue(c));
            }
            *out++ = r;
            *out++ = g;
            *out++ = b;
        }
    }
    QImage scaled(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const Share& share = down[size_t(y)];
        QRgb* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < width; ++x) {
            float c[3] = {0, 0, 0};
            for (size_t i = 0; i < share.weights.size(); ++i) {
                const float* in =
                    &rows[(size_t(share.from) + i) * size_t(width) * 3 + size_t(x) * 3];
                for (int k = 0; k < 3; ++k) c[k] += share.weights[i] * in[k];
            }
            // Each channel is rounded once, at the very end.
            line[x] = qRgb(int(std::lround(c[0])), int(std::lround(c[1])), int(std::lround(c[2])));
        }
    }
    // Declaring the scale as the device pixel ratio makes the image draw at the source's logical
    // size.
    scaled.setDevicePixelRatio(scale);
    return scaled;
}

}  // namespace pivra
