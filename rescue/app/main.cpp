// The rescue copier: copies the ticked files of a Mac's volumes onto an external USB
// volume. Takes no arguments.
#include "CGetScreenPixel.h"
#include "CLogFennick.h"
#include "CWickmere.h"
#include "SoftwareDrawing.h"
#include "WickmereStartup.h"

#include <QApplication>
#include <QDesktopWidget>

#include "QtLeakSuppressions.h"

int main(int argc, char** argv)
{
    WickmereStartup::KeepOwnFilesInMemory();
    // Made once and kept for the life of the program.
    static CGetScreenPixel* screen = new CGetScreenPixel();
    platform::app::DrawInSoftwareOnly();
    WickmereStartup::ApplyScale(screen->GetScreen());
    QApplication app(argc, argv);
    WickmereStartup::InitApplication(app);

    auto* window = new CWickmere();
    g_FennickLog.InitFolder("Log", 0x500000, "Wickmere", ".log");
    g_FennickLog.KeepDays(7, QString());
    g_FennickLog.LogExt(QStringLiteral("==========================start Wickmere=================="));

    QDesktopWidget* desktop = QApplication::desktop();
    if (desktop != nullptr && desktop->width() > 0 && desktop->height() > 0)
        window->move((desktop->width() - window->width()) / 2, (desktop->height() - window->height()) / 2);
    window->show();
    const int code = app.exec();
    delete window;
    return code;
}
