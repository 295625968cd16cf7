#include "ProgramIcon.h"

#include <QPixmap>
#include <QResource>

namespace pivra {

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32}) {
        const QResource pixels(QStringLiteral(":/assets/pivra-%1.argb32").arg(size));
        if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64(size) * size * 4)
            continue;
        icon.addPixmap(
            QPixmap::fromImage(QImage(pixels.data(), size, size, size * 4, QImage::Format_ARGB32)));
    }
    return icon;
}

}  // namespace pivra
