// Every window of these programs is painted in software: widgets, pictures, PDF pages and
// the preview's sound (played through GStreamer, with no video sink) need no OpenGL.
// Qt's X11 platform plugin would still load a GL integration as it connects to the
// display (GLX, else EGL), and with it the system's GL driver: a large library that
// nothing here calls, loaded into every process that shows a window, root's among them,
// and whose allocations outlive it in the leak checker's report.
//
// Called once in each program's main (and the test binaries' main) before the
// application object is made; the plugin reads the choice as it connects. Programs
// this process starts inherit it, except those started for the login user, whose
// environment is built anew (LoginUserProcess.h).
#ifndef FENNICK_PLATFORM_APP_SOFTWAREDRAWING_H
#define FENNICK_PLATFORM_APP_SOFTWAREDRAWING_H

#include <cstdlib>

namespace platform {
namespace app {

inline void DrawInSoftwareOnly()
{
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
}

}  // namespace app
}  // namespace platform

#endif
