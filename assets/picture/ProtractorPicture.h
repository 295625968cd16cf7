#pragma once

#include <QImage>

namespace pivra {

inline constexpr int PictureWidth = 800;   // pixels
inline constexpr int PictureHeight = 530;  // pixels

// The protractor picture as the window shows it: the pixels the build drew, embedded
// uncompressed in the display's 32-bit form and wrapped where they lie, with nothing to decode
// or copy. Null when the resource is missing or not as built.
QImage ProtractorPicture();

}  // namespace pivra
