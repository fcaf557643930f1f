// The preview application's entry: one instance per bus (its bus name is the guard),
// the command line as the main program gives it (the mode word and the language), and
// an exception hook that logs and ends the program instead of aborting it.
#include "AppDelegate.h"

#ifdef GLIMMET_TEST_HOOKS
#include "GlimmetTestHooks.h"
#endif

#include "FennickImages.h"
#include "TemporaryFolders.h"
#include "SoftwareDrawing.h"

#include <QApplication>
#include <QFont>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "QtLeakSuppressions.h"

namespace {

void LogException(const char* where)
{
    const std::exception_ptr current = std::current_exception();
    try {
        if (current)
            std::rethrow_exception(current);
        std::fprintf(stderr, "Glimmet: ended %s without an exception\n", where);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Glimmet: uncaught exception %s: %s (%s)\n", where, error.what(), typeid(error).name());
    } catch (...) {
        std::fprintf(stderr, "Glimmet: uncaught exception %s of an unknown type\n", where);
    }
    std::fflush(stderr);
}

[[noreturn]] void OnTerminate()
{
    LogException("(terminate)");
    std::_Exit(EXIT_FAILURE);
}

// Exceptions must not unwind through Qt's event loop: one that escapes an event handler
// is logged and the program ends with a failure status, at once and without a core.
class GlimmetApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            LogException("in an event handler");
            std::_Exit(EXIT_FAILURE);
        }
    }
};

// The window's font families, mapped to free faces of this system.
void MapFonts()
{
    for (const char* family : {"Avenir", "AvenirNext-Medium", "Verdana"})
        QFont::insertSubstitutions(QLatin1String(family), {QStringLiteral("Lato"), QStringLiteral("DejaVu Sans")});
}

}  // namespace

int main(int argc, char** argv)
{
    std::set_terminate(&OnTerminate);
    // Started for the login user, who may have no session folder (or none in memory):
    // Qt would make its runtime folder in the temporary folder, on a disk.
    std::string runtimeError;
    if (!platform::app::KeepTemporaryFoldersInMemory(&runtimeError))
        std::fprintf(stderr, "Glimmet: %s\n", runtimeError.c_str());
    platform::app::DrawInSoftwareOnly();
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    GlimmetApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Glimmet"));
    // Also the name the window system lists a window under when it has no title.
    app.setApplicationDisplayName(QStringLiteral("Glimmet"));
    app.setQuitOnLastWindowClosed(false);
    FennickImages::init();
    MapFonts();
    AppDelegate delegate;
    if (!delegate.Start(app.arguments().mid(1)))
        return 0;
#ifdef GLIMMET_TEST_HOOKS
    GlimmetTestHooks hooks(&delegate);
    hooks.Export();
#endif
    return app.exec();
}
