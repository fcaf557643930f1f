// Included by exactly one file of each Qt program (its main), in sanitizer builds only:
// the offscreen platform plugin never frees the screen it adds at start-up, and on a
// real X display the platform plugin's session-bus connection keeps a buffer of libdbus
// to the end; sound played through Qt's multimedia backend leaves a buffer of its glib
// (allocated by glib itself, whose frames carry no further stack). The leak checker is
// told about those, and only those.
#ifndef FENNICK_QTLEAKSUPPRESSIONS_H
#define FENNICK_QTLEAKSUPPRESSIONS_H

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n"
           "leak:QOffscreenIntegration\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:QScreen::QScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n";
}
#endif

#endif
