#pragma once

#include <QImage>
#include <QResource>
#include <QString>

namespace pivra {

// 32-bit pixels that the build embedded uncompressed in the Qt resources, wrapped where they lie,
// with nothing to decode or copy. Null when the resource is missing or not as built.
inline QImage EmbeddedPixels(const QString& path, int width, int height, QImage::Format format) {
    const QResource pixels(path);
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() != qint64(width) * height * 4)
        return {};
    return QImage(pixels.data(), width, height, width * 4, format);
}

}  // namespace pivra
