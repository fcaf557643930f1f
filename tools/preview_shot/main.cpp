// preview_shot FILE --out P.png [--bytes | --large | --bad | --nosupport] [--language NAME]
// Starts the main program's preview driver on a private bus of its own and, through it,
// the staged preview application on the current display; previews FILE through the
// real protocol (from where it lies, or with --bytes as the bytes of a file no longer on
// its volume, or as one of the three messages) and writes the preview window, once it
// is on screen, as a PNG.
#include "CLanguageSetting.h"
#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"
#include "PreviewProtocol.h"
#include "UserFolders.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "QtLeakSuppressions.h"

namespace {

// The viewable top-level window of the process, below `window`; 0 when there is none.
Window FindWindowOf(Display* display, Window window, unsigned long pid)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr) {
            const bool ours = count == 1 && format == 32 && *reinterpret_cast<unsigned long*>(data) == pid;
            XFree(data);
            XWindowAttributes attributes;
            if (ours && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
                return window;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = FindWindowOf(display, children[i], pid);
    if (children != nullptr)
        XFree(children);
    return found;
}

void Wait(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const char* out = nullptr;
    const char* file = nullptr;
    QString mode = QStringLiteral("file");
    QString languageName = QStringLiteral("English");
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--out") == 0)
            out = argv[++i];
        else if (i + 1 < argc && std::strcmp(argv[i], "--language") == 0)
            languageName = QString::fromUtf8(argv[++i]);
        else if (std::strncmp(argv[i], "--", 2) == 0)
            mode = QString::fromUtf8(argv[i] + 2);
        else
            file = argv[i];
    }
    if (out == nullptr || file == nullptr ||
        !QStringList{"file", "bytes", "large", "bad", "nosupport"}.contains(mode)) {
        std::fprintf(stderr, "usage: preview_shot FILE --out P.png [--bytes | --large | --bad | --nosupport] "
                             "[--language NAME]\n");
        return 2;
    }
    if (qgetenv("DISPLAY").isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "preview_shot: needs an X display (run it under xvfb-run -a)\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "preview_shot: the X display cannot be opened\n");
        return 1;
    }

    // The staged preview, started as the user who runs this tool, in its language.
    platform::SetApplicationDirForTests(QStringLiteral(FENNICK_MACOS_DIR));
    platform::SetConsoleUserForTests(::geteuid(), ::getegid());
    CLanguageSetting language;
    gLanguageSetting = &language;
    language.SetLanguage(languageName);

    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    driver->StartBridge();
    QDBusConnection bus = driver->Poster()->Bus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "preview_shot: no private bus (dbus-daemon is in the Debian package dbus)\n");
        return 1;
    }
    const QFileInfo info(QString::fromLocal8Bit(file));
    const QString path = info.absoluteFilePath();
    driver->SetOriginFilePath(path);
    driver->SetFileNameAndSize(info.fileName(), info.size());
    driver->SetFileSuffix(info.suffix());
    int status = 0;
    if (mode == QLatin1String("file")) {
        driver->ShowFilePath(path, path);
    } else if (mode == QLatin1String("bytes")) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly) || info.size() > CMacPreviewObj::kLargeFileSize) {
            std::fprintf(stderr, "preview_shot: %s cannot be read into memory\n", file);
            return 1;
        }
        const QByteArray bytes = in.readAll();
        char* region = driver->NewTempDataRegion(bytes.size());
        if (region == nullptr)
            return 1;
        std::copy(bytes.begin(), bytes.end(), region);
        driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region));
        driver->ShowFromMemory(path);
    } else if (mode == QLatin1String("large")) {
        driver->ShowLargeFile(path);
    } else if (mode == QLatin1String("bad")) {
        driver->ShowBadFile(path);
    } else {
        driver->ShowNoSupport(QStringLiteral("1"));
    }

    // The preview's window, once it is on screen and has drawn its view.
    Window window = 0;
    QElapsedTimer timer;
    timer.start();
    while (window == 0 && timer.elapsed() < 30000) {
        Wait(100);
        const QDBusReply<uint> pid = bus.interface()->servicePid(QString::fromLatin1(previewprotocol::kGlimmetName));
        if (pid.isValid())
            window = FindWindowOf(display, DefaultRootWindow(display), pid.value());
    }
    if (window == 0) {
        std::fprintf(stderr, "preview_shot: the preview window did not come up\n");
        status = 1;
    } else {
        // Past the half second above every other window (the window may be made anew
        // then) and the first paint.
        Wait(900);
        const QDBusReply<uint> pid = bus.interface()->servicePid(QString::fromLatin1(previewprotocol::kGlimmetName));
        window = pid.isValid() ? FindWindowOf(display, DefaultRootWindow(display), pid.value()) : 0;
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window);
        if (shot.isNull() || !shot.save(QString::fromLocal8Bit(out), "PNG")) {
            std::fprintf(stderr, "preview_shot: %s could not be written\n", out);
            status = 1;
        } else {
            std::printf("%s\n", out);
        }
    }
    XCloseDisplay(display);
    driver->quitPreviewProcess();
    Wait(300);
    driver->StopBridge();
    return status;
}
