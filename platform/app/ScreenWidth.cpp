/*
 * Opens a short-lived X connection, reads the default screen's width and closes the connection
 * before returning.
 */
#include "ScreenWidth.h"

#include <X11/Xlib.h>

namespace platform {
namespace app {

int MainScreenWidth(const char* display) {
    Display* connection = XOpenDisplay(display);
    if (!connection) return 0;
    int width = DisplayWidth(connection, DefaultScreen(connection));
    XCloseDisplay(connection);
    return width > 0 ? width : 0;
}

}  // namespace app
}  // namespace platform
