// The stand-in preview application's entry: one instance per bus, the command line as
// the protocol gives it.
#include "GlimmetStandIn.h"

#ifdef GLIMMET_TEST_HOOKS
#include "StandInTestHooks.h"
#endif

#include <QApplication>

#include <cstdlib>

#include "QtLeakSuppressions.h"

int main(int argc, char** argv)
{
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    GlimmetStandIn standIn;
    if (!standIn.Start(app.arguments().mid(1)))
        return 0;
#ifdef GLIMMET_TEST_HOOKS
    StandInTestHooks hooks(&standIn);
    hooks.Export();
#endif
    return app.exec();
}
