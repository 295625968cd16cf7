/*
 * Builds the program icon from the embedded 16- and 32-pixel ARGB32 images, adding each size that
 * is present.
 */
#include "ProgramIcon.h"

#include <QPixmap>

#include "EmbeddedPixels.h"

namespace pivra {

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32}) {
        const QImage pixels = EmbeddedPixels(QStringLiteral(":/assets/pivra-%1.argb32").arg(size),
                                             size, size, QImage::Format_ARGB32);
        // A missing or mismatched size is skipped, so the icon may end up with one size or none.
        if (!pixels.isNull()) icon.addPixmap(QPixmap::fromImage(pixels));
    }
    return icon;
}

}  // namespace pivra
