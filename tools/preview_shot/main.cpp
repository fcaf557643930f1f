// preview_shot FILE --out P.png [--bytes | --copy | --large | --bad | --nosupport] [--language NAME]
// Starts the main program's preview driver on a private bus of its own and, through it,
// the staged preview application on the current display; previews FILE through the
// real protocol (from where it lies; with --bytes as the bytes of a file no longer on
// its volume; with --copy as such a file copied to the preview's temporary folder, as
// large files are, printing the copy's path; or as one of the three messages) and
// writes the preview window, once it is on screen, as a PNG.
#include "CLanguageSetting.h"
#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"
#include "CPreviewQObj.h"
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
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "../common/ToolStart.h"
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

// A found file that is no longer where it was: its bytes come from FILE, read the way
// the engine hands them out, and its recorded path leads nowhere on this machine.
class GoneFile final : public IFileInfo {
public:
    GoneFile(const QString& path, long long size)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)), m_size(size),
          m_name(QFileInfo(path).fileName().toStdString())
    {
    }
    ~GoneFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Ok() const { return m_fd >= 0; }
    long long GetSize() override { return m_size; }
    long GetCreateTime() override { return 0; }
    long GetModifyTime() override { return 0; }
    int GetAttribute() override { return 64; }   // deleted
    int GetValidityLevel() override { return 0; }
    bool IsDelete() override { return true; }
    bool IsDir() override { return false; }
    bool IsTrash() override { return false; }
    const char* GetPathA() override { return m_folder.c_str(); }
    const wchar_t* GetPathW() override { return L""; }
    const wchar_t* GetFileNameW() override { return L""; }
    const char* GetFileNameA() override { return m_name.c_str(); }
    IFileInfo* GetParent() override { return nullptr; }
    int ReadFile(void* buffer, int size, long long offset, int* read) override
    {
        *read = 0;
        if (size < 0 || offset < 0)
            return -1;
        const ssize_t got = ::pread(m_fd, buffer, static_cast<size_t>(size), offset);
        if (got < 0)
            return 1002;
        *read = static_cast<int>(got);
        return 0;
    }
    int SaveFile(FILE*) override { return -1; }
    void Release() override {}
    long long GetFileID() override { return 0; }
    void SetSize(long long size) override { m_size = size; }
    void SetCreateTime(long) override {}
    void SetModifyTime(long) override {}
    void SetFileStautus(int) override {}
    void SetValidityLevel(int) override {}
    void SetAttribute(int) override {}
    void SetParent(IFileInfo*) override {}
    void SetFileNameW(const wchar_t*) override {}
    void SetFileNameA(const char* name) override { m_name = name != nullptr ? name : ""; }

private:
    int m_fd = -1;
    long long m_size = 0;
    std::string m_folder = "/Gone";
    std::string m_name;
};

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
    const ProgramStart::Bundle bundle = StartAsTheProgram("preview_shot", &argc, argv);
    QApplication app(argc, argv);
    ProgramStart::AfterApplication(bundle);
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
        !QStringList{"file", "bytes", "copy", "large", "bad", "nosupport"}.contains(mode)) {
        std::fprintf(stderr, "usage: preview_shot FILE --out P.png [--bytes | --copy | --large | --bad | --nosupport] "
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
    platform::SetApplicationDirForTests(bundle.MacOS());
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
    GoneFile gone(path, info.size());
    QString copied;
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
    } else if (mode == QLatin1String("copy")) {
        // As the result screen copies a large file: into the preview's temporary folder
        // (in memory; on a disk only where the copy-folder check allows, which nobody
        // sets here), then shown from the copy. Without a folder, the large-file message.
        if (!gone.Ok() || info.size() > CMacPreviewObj::kLargeFileSize) {
            std::fprintf(stderr, "preview_shot: %s cannot be copied for a preview\n", file);
            return 1;
        }
        const QString origin = QString::fromUtf8(gone.GetPathA()) + QLatin1Char('/') + info.fileName();
        driver->SetOriginFilePath(origin);
        driver->SetBaseFileInfo(&gone);
        CMacPreviewObj::CopyFolderState state = CMacPreviewObj::CopyFolderState::Ready;
        const QString target = CMacPreviewObj::PreviewCopyPath(info.suffix(), &state);
        if (state == CMacPreviewObj::CopyFolderState::NoSafeFolder) {
            std::fprintf(stderr, "preview_shot: no memory folder for the copy; the large-file message is shown\n");
            driver->ShowLargeFile(origin);
        } else if (target.isEmpty()) {
            std::fprintf(stderr, "preview_shot: no folder for the preview copy could be made\n");
            return 1;
        } else {
            CPreviewQObj worker;
            worker.SetFileInfo(&gone);
            worker.SetTargetPath(target);
            worker.SetOriginPath(origin);
            QObject::connect(&worker, &CPreviewQObj::SignalMacPreviewSendFilePath,
                             [driver, &copied](const QString& from, const QString& to) {
                                 copied = to;
                                 driver->ShowFilePath(from, to);
                             });
            worker.MacRecoverOneFileDoc();
            if (copied.isEmpty()) {
                std::fprintf(stderr, "preview_shot: the copy failed: %s\n",
                             worker.GetFailureText().toLocal8Bit().constData());
                status = 1;
            } else {
                std::printf("%s\n", QFile::encodeName(copied).constData());
                std::fflush(stdout);
            }
        }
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
        } else if (mode != QLatin1String("copy")) {
            std::printf("%s\n", out);
        }
    }
    XCloseDisplay(display);
    driver->quitPreviewProcess();
    Wait(300);
    driver->StopBridge();
    return status;
}
