/*
 * Wraps the embedded protractor pixels in place as an RGB32 image, which is null when the resource
 * is absent.
 */
#include "ProtractorPicture.h"

#include "EmbeddedPixels.h"

namespace pivra {

QImage ProtractorPicture() {
    return EmbeddedPixels(QStringLiteral(":/assets/protractor.rgb32"), PictureWidth, PictureHeight,
                          QImage::Format_RGB32);
}

}  // namespace pivra
