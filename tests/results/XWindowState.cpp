/*
 * Looks at and acts on windows by their X id, past Qt, so that a test learns what the X server
 * itself holds. Each public call opens a connection of its own through Open and closes it before
 * it returns. Failures come back as false, -1 or an empty name. What outlasts a call is the error
 * handler and the XTEST functions, which are loaded once.
 */
#include "XWindowState.h"

#include <X11/Xlib.h>

#include <dlfcn.h>

#include <cstdio>

namespace xwindow {

namespace {

// A window that is gone answers with an error, which is no reason to end the test.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Xlib's default handler would end the process on an error. The replacement holds for the whole
// process and stays set. The caller closes the display, which is null when no server answers.
Display* Open()
{
    XSetErrorHandler(IgnoreError);
    return XOpenDisplay(nullptr);
}

}  // namespace

// True means that the server was reached, not that the window existed: an error for a missing
// window is swallowed.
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

// Gives 1 for a viewable window, 0 for one that is unmapped or has an unmapped ancestor, and -1
// when the server or the window cannot be asked.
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

namespace {

// The XTEST calls, taken from the library at run time (no development headers needed).
struct Xtest {
    using Motion = int (*)(Display*, int, int, int, unsigned long);
    using Button = int (*)(Display*, unsigned int, int, unsigned long);
    Motion motion = nullptr;
    Button button = nullptr;
    Xtest()
    {
        // The handle is never closed, so the function pointers stay valid.
        void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            std::fprintf(stderr, "XTEST: %s\n", dlerror());
            return;
        }
        motion = reinterpret_cast<Motion>(dlsym(library, "XTestFakeMotionEvent"));
        button = reinterpret_cast<Button>(dlsym(library, "XTestFakeButtonEvent"));
    }
    bool Ok() const { return motion != nullptr && button != nullptr; }
};

bool Pointer(unsigned long window, int x, int y, bool click)
{
    // Loaded at the first call; a failure is kept too and not tried again.
    static const Xtest xtest;
    if (!xtest.Ok())
        return false;
    Display* display = Open();
    if (display == nullptr)
        return false;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    // x and y count from the window's corner, while XTEST wants places on the screen.
    const bool placed =
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child) != 0;
    if (!placed)
        std::fprintf(stderr, "XTEST: window %lu has no place on the screen\n", window);
    if (placed) {
        // From outside the window, in a few steps, as a hand moves it.
        for (int step = 4; step >= 0; --step) {
            // The offsets run from 120 left and 40 above through 90 and 30 down to 0 and 0, the
            // target itself.
            xtest.motion(display, -1, rootX - step * 30, rootY - step * 10, 0);
            XSync(display, False);
        }
        if (click) {
            xtest.button(display, 1, True, 0);
            XSync(display, False);
            xtest.button(display, 1, False, 0);
        }
        XSync(display, False);
    }
    XCloseDisplay(display);
    return placed;
}

}  // namespace

bool PointerClick(unsigned long window, int x, int y) { return Pointer(window, x, y, true); }

std::string Name(unsigned long window)
{
    Display* display = Open();
    if (display == nullptr)
        return std::string();
    std::string name;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    // The length is in units of four bytes, so at most 4096 bytes of the name are read. With
    // format 8 the count is in bytes.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 8)
        name.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr)
        XFree(data);
    // Falls back to the older WM_NAME property.
    if (name.empty()) {
        char* plain = nullptr;
        if (XFetchName(display, window, &plain) != 0 && plain != nullptr) {
            name = plain;
            XFree(plain);
        }
    }
    XCloseDisplay(display);
    return name;
}

}  // namespace xwindow
