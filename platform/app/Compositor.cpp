#include "Compositor.h"

#include <X11/Xlib.h>

#include <string>

namespace platform {
namespace app {

bool CompositingManagerRunning(const char* display)
{
    Display* connection = XOpenDisplay(display);
    if (connection == nullptr)
        return false;
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(connection));
    // Without creating it: an atom nobody has made has no owner either.
    const Atom selection = XInternAtom(connection, name.c_str(), True);
    const bool owned = selection != None && XGetSelectionOwner(connection, selection) != None;
    XCloseDisplay(connection);
    return owned;
}

}  // namespace app
}  // namespace platform
