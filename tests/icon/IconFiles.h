#pragma once

// What the icon build made, where the tests find it, and what each icon image should be.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "ResourceFormats.h"

namespace pivra::testing {

QString BuiltFile(const QString& name);
QByteArray ReadBuiltFile(const QString& name);

// The compiled Windows resources. Fails the calling test when windres was missing at configure
// time, since the setup script installs it and a missing tool must not pass for a good build.
std::vector<Resource> CompiledResources();

constexpr uint16_t IconType = 3;
constexpr uint16_t GroupIconType = 14;
constexpr uint16_t VersionType = 16;

struct ExpectedImage {
    uint16_t id;
    const char* file;
    int size;
    int bitCount;
    int colourCount;
    uint32_t bytes;
    QRect figure;  // the pixels the mask leaves opaque, inclusive
};

inline const std::array<ExpectedImage, 3> ExpectedImages = {{
    {30001, "image-32x32-1bit.bin", 32, 1, 2, 304, QRect(QPoint(5, 6), QPoint(28, 26))},
    {30002, "image-32x32-4bit.bin", 32, 4, 16, 744, QRect(QPoint(5, 6), QPoint(28, 26))},
    {30003, "image-16x16-4bit.bin", 16, 4, 16, 296, QRect(QPoint(2, 3), QPoint(14, 13))},
}};

inline void PrintTo(const ExpectedImage& image, std::ostream* os) {
    *os << image.file;
}

// The directory entry an image should have; `where` is left to the caller.
IconEntry ExpectedEntry(const ExpectedImage& image, uint32_t where);

}  // namespace pivra::testing

// Lets failure messages show text rather than bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
