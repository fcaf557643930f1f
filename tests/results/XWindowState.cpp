#include "XWindowState.h"

#include <X11/Xlib.h>

namespace xwindow {

namespace {

// A window that is gone answers with an error, which is no reason to end the test.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

Display* Open()
{
    XSetErrorHandler(IgnoreError);
    return XOpenDisplay(nullptr);
}

}  // namespace

bool TakeDown(unsigned long window)
{
    Display* display = Open();
    if (display == nullptr)
        return false;
    XUnmapWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

int OnScreen(unsigned long window)
{
    Display* display = Open();
    if (display == nullptr)
        return -1;
    XWindowAttributes attributes;
    const int state = XGetWindowAttributes(display, window, &attributes) != 0 ? attributes.map_state : -1;
    XCloseDisplay(display);
    return state < 0 ? -1 : (state == IsViewable ? 1 : 0);
}

}  // namespace xwindow
