// A small program the application tests start as a real process: the log under a pinned
// clock, two copies of a guarded program, the screen width on a virtual display.
//   app_probe log <app folder> <keep days> <backup folder or -> <lines> [line text]
//   app_probe guard <runtime base>
//   app_probe screen
//   app_probe dialog <folder>   (the root program's start-up, then a file dialog that
//                                visits the folder, a temporary file and Qt's runtime folder)
//   app_probe qt-exit-thread bus|pool   (starts a thread that Qt itself ends at exit: its
//                                D-Bus connection thread, or a thread of its global pool)
#include "CGetScreenPixel.h"
#include "CLogFennick.h"
#include "CSingleApplication.h"
#include "ExecutablePath.h"
#include "PrivateRuntimeFolder.h"
#include "RootFiles.h"
#include "SoftwareDrawing.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileDialog>
#include <QSemaphore>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "QtLeakSuppressions.h"

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    platform::app::DrawInSoftwareOnly();
    if (command == "screen") {
        std::printf("%d\n", CGetScreenPixel().GetScreen());
        return 0;
    }
    if (command == "log" && argc >= 6) {
        platform::app::SetExecutablePathForTests(std::string(argv[2]) + "/Fennick");
        g_FennickLog.InitFolder("Log", 0x500000, "Fennick", ".log");
        const std::string backup = argv[4];
        g_FennickLog.KeepDays(std::atoi(argv[3]), backup == "-" ? QString() : QString::fromStdString(backup));
        const int lines = std::atoi(argv[5]);
        const QString text = argc > 6 ? QString::fromUtf8(argv[6]) : QString("line");
        for (int i = 0; i < lines; ++i) g_FennickLog.LogExt(text);
        std::printf("%s\n", g_FennickLog.CurrentPath().toUtf8().constData());
        return 0;
    }
    if (command == "guard" && argc >= 3) {
        platform::app::SetRuntimeBaseForTests(argv[2]);
        QCoreApplication app(argc, argv);
        CSingleApplication guard;
        if (guard.IsRunning()) {
            std::printf("running\n");
            return 0;
        }
        std::printf("%s %s\n", guard.IsListening() ? "listening" : "unguarded", guard.SocketPath().toUtf8().constData());
        std::fflush(stdout);
        return app.exec();
    }
    if (command == "dialog" && argc >= 3) {
        if (geteuid() == 0) {
            QString error;
            if (!RootFiles::KeepProcessFilesOffDisks(&error))
                std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        }
        QApplication app(argc, argv);
        const QString folder = QString::fromLocal8Bit(argv[2]);
        {
            QFileDialog dialog(nullptr, QString(), folder);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog);
            QTimer::singleShot(0, &dialog, [&dialog, folder] {
                dialog.setDirectory(folder);
                static_cast<QDialog&>(dialog).accept();
            });
            dialog.exec();
        }
        QTemporaryFile temporary;
        temporary.open();
        std::printf("%s\ntemporary: %s\nruntime: %s\n",
                    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName().toLocal8Bit().constData(),
                    temporary.fileName().toLocal8Bit().constData(),
                    QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toLocal8Bit().constData());
        return 0;
    }
    if (command == "qt-exit-thread" && argc >= 3) {
        QCoreApplication app(argc, argv);
        const std::string kind = argv[2];
        if (kind == "bus") {
            // Qt's connection thread starts with the first connection, made or not.
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/fennick-probe-bus"),
                                          QStringLiteral("probe"));
            QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
            return 0;
        }
        if (kind == "pool") {
            // The pool's thread has run its task and waits for another until the exit.
            QSemaphore ran;
            QThreadPool::globalInstance()->start([&ran] { ran.release(); });
            ran.acquire();
            return 0;
        }
    }
    std::fprintf(stderr, "usage: app_probe log|guard|screen|dialog|qt-exit-thread ...\n");
    return 2;
}
