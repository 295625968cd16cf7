#include "IconFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace pivra::testing {

QString BuiltFile(const QString& name) {
    return QDir(QStringLiteral(PIVRA_ICON_DIR)).filePath(name);
}

QByteArray ReadBuiltFile(const QString& name) {
    QFile file(BuiltFile(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    return file.readAll();
}

std::vector<Resource> CompiledResources() {
    const QString res = QStringLiteral(PIVRA_RES_FILE);
    if (res.isEmpty()) {
        ADD_FAILURE() << "i686-w64-mingw32-windres was not found when the build was configured, "
                         "so the Windows resources were not compiled. Install "
                         "binutils-mingw-w64-i686 (scripts/setup.sh does) and configure again.";
        return {};
    }
    return ReadResFile(ReadBuiltFile(res));
}

IconEntry ExpectedEntry(const ExpectedImage& image, uint32_t where) {
    return {image.size, image.size, image.colourCount, 0, 1, image.bitCount, image.bytes, where};
}

}  // namespace pivra::testing
