/*
 * Gives back the X server connection Qt already holds, or null when not running on xcb.
 */
#include "XConnection.h"

#include <QGuiApplication>

namespace pivra {

xcb_connection_t* XConnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace pivra
