/*
 * Finds the icon build's outputs under compiled-in directories and reads each one whole, throwing
 * std::runtime_error when a file cannot be opened. ExpectedEntry builds the icon directory entry
 * that an ExpectedImage should produce.
 */
#include "IconFiles.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace pivra::testing {

QString BuiltFile(const QString& name) {
    return QDir(QStringLiteral(PIVRA_ICON_DIR)).filePath(name);
}

QByteArray ReadBuiltFile(const QString& name) {
    QFile file(BuiltFile(name));
    // The message names the full path tried, so a missing build output shows where it was looked
    // for.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    return file.readAll();
}

std::vector<Resource> CompiledResources() {
    return ReadResFile(ReadBuiltFile(QStringLiteral(PIVRA_RES_FILE)));
}

IconEntry ExpectedEntry(const ExpectedImage& image, uint32_t where) {
    return {image.size, image.size, image.colourCount, 0, 1, image.bitCount, image.bytes, where};
}

}  // namespace pivra::testing
