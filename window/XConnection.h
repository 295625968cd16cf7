#pragma once

#include <xcb/xcb.h>

namespace pivra {

// The connection to the X server the application shows its windows on; null on any other
// window system.
xcb_connection_t* XConnection();

}  // namespace pivra
