#pragma once

#include <QIcon>

namespace pivra {

// The window's icon in its two colour sizes, 16 and 32 pixels, from the pixels the build drew,
// embedded as they are shown: there is no image file to decode when the window starts.
QIcon ProgramIcon();

}  // namespace pivra
