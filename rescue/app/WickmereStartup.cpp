#include "WickmereStartup.h"

#include "KitFonts.h"
#include "RootFiles.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

static void InitResources()
{
    Q_INIT_RESOURCE(wickmere_images);
    Q_INIT_RESOURCE(wickmere_style);
}

namespace WickmereStartup {

void KeepOwnFilesInMemory()
{
    QString error;
    if (!RootFiles::KeepProcessFilesOffDisks(&error))
        std::fprintf(stderr, "Wickmere: %s\n", error.toLocal8Bit().constData());
}

void ApplyScale(int screenWidth)
{
    if (screenWidth > 2500 && screenWidth < 3500) {
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        qputenv("QT_SCALE_FACTOR", "1.5");
    } else if (screenWidth > 3500) {
        qputenv("QT_SCALE_FACTOR", "2");
    }
}

void InitApplication(QApplication& app)
{
    // A window without a title of its own (its message and wait boxes) is listed by the
    // window system under the program's name.
    app.setApplicationDisplayName(QStringLiteral("Wickmere"));
    InitResources();
    KitFonts::InstallSubstitutions();
    QFile sheet(QStringLiteral(":/res/Wickmere.qss"));
    if (sheet.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = sheet.readAll();
        const int end = bytes.indexOf('\0');
        app.setStyleSheet(QString::fromUtf8(end < 0 ? bytes : bytes.left(end)));
    }
}

}  // namespace WickmereStartup
