// The stand-in preview application's entry: one instance per session, the launch
// arguments as the protocol gives them.
#include "GlimmetStandIn.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    GlimmetStandIn standIn;
    if (!standIn.Start(app.arguments().mid(1)))
        return 0;
    return app.exec();
}
