#include "ProtractorPicture.h"

#include <QResource>

namespace pivra {

QImage ProtractorPicture() {
    constexpr int BytesPerLine = PictureWidth * 4;
    const QResource pixels(QStringLiteral(":/assets/protractor.rgb32"));
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() != qint64(BytesPerLine) * PictureHeight)
        return {};
    return QImage(pixels.data(), PictureWidth, PictureHeight, BytesPerLine, QImage::Format_RGB32);
}

}  // namespace pivra
