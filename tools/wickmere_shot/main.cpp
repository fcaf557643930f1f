// wickmere_shot --out P.png [--page 0|1] [--language NAME] [--volumes DIR] [--tick] [--box]
// Builds the rescue copier's window in the given language, with the volumes of DIR (a
// folder of volume folders; those whose names start with "USB" count as USB disks) or
// the machine's own, shows the selection page (optionally with the first source
// ticked) or the copy page with sample progress, and writes the window as a PNG; with
// --box, the message box with the copier's longest message instead.
#include "CCopyFileWidget.h"
#include "CDirModel.h"
#include "CFileTreeView.h"
#include "CSelFileWidget.h"
#include "CWickmere.h"
#include "SoftwareDrawing.h"
#include "UserFolders.h"
#include "Volumes.h"
#include "WickmereMessageBox.h"
#include "WickmereLanguage.h"
#include "WickmereStartup.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include "QtLeakSuppressions.h"

int main(int argc, char** argv)
{
    WickmereStartup::KeepOwnFilesInMemory();
    platform::app::DrawInSoftwareOnly();
    QApplication app(argc, argv);
    WickmereStartup::InitApplication(app);

    const char* out = nullptr;
    const char* language = "English";
    const char* volumes = nullptr;
    int page = 0;
    bool tick = false;
    bool box = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--page") == 0 && i + 1 < argc)
            page = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc)
            language = argv[++i];
        else if (std::strcmp(argv[i], "--volumes") == 0 && i + 1 < argc)
            volumes = argv[++i];
        else if (std::strcmp(argv[i], "--tick") == 0)
            tick = true;
        else if (std::strcmp(argv[i], "--box") == 0)
            box = true;
    }
    if (out == nullptr) {
        std::fprintf(stderr, "usage: wickmere_shot --out P.png [--page 0|1] [--language NAME] [--volumes DIR] [--tick]\n");
        return 2;
    }

    // The catalogues are the staged program's.
    platform::SetApplicationDirForTests(QStringLiteral(WICKMERE_MACOS_DIR));
    CLanguageSetting::GetInstance()->SetLanguage(QString::fromLocal8Bit(language));
    if (volumes != nullptr) {
        platform::SetVolumesRoot(volumes);
        CSelFileWidget::SetUsbTestForTests(
            [](const QString& path) { return QFileInfo(path).fileName().startsWith(QLatin1String("USB")); });
    }

    CWickmere window;
    window.show();
    if (tick && CDirModel::GetInstence()->rowCount() > 0) {
        CDirModel* model = CDirModel::GetInstence();
        model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        // As a click on the row's box reports it.
        emit window.SelectionPage()->findChild<CFileTreeView*>(QStringLiteral("m_pFileTree"))->SignalItemClicked();
    }
    if (page == 1) {
        window.Pages()->setCurrentIndex(1);
        CCopyFileWidget* copy = window.CopyPage();
        const QString name = window.SelectionPage()->GetUsbName();
        copy->findChild<QLabel*>(QStringLiteral("m_pCopyTitleLab"))
            ->setText(QObject::tr("Copying files to (%1): %2").arg(name, QStringLiteral("IMG_2041.JPG")));
        copy->findChild<QProgressBar*>(QStringLiteral("m_pProgress"))->setValue(42);
        copy->findChild<QLabel*>(QStringLiteral("m_pTimeLab"))
            ->setText(QObject::tr("Remaining Time: %1").arg(CCopyFileWidget::FormatRemainTime(205)));
    }
    KpMessageBox message(QObject::tr("The destination storage device has been removed! Please check and connect the storage device then try again."),
                         KpMessageBox_OK, &window);
    message.SetBtnText(KpMessageBox_OK, QObject::tr("OK"));
    message.setIcon(QStringLiteral(":/res/Tip/tips.png"));
    if (box)
        message.show();
    QWidget* shown = box ? static_cast<QWidget*>(&message) : &window;
    int code = 1;
    QTimer::singleShot(300, [&]() {
        code = shown->grab().save(QString::fromLocal8Bit(out)) ? 0 : 1;
        app.quit();
    });
    app.exec();
    CSelFileWidget::SetUsbTestForTests(nullptr);
    return code;
}
