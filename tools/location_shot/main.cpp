// location_shot --out P.png [--bubble] [--bottom] [--image FILE] [--folder DIR] [--gone]
//               [--language NAME]
// Builds the location page at the main window's content size, fills it from the real
// engine's disk list (loaded as the program loads it), optionally picks a disk image or
// a folder and shows the format hint, and writes the page as a PNG, in the interface
// language NAME (a catalogue of the bundle's Language folder, such as German) when given.
// --gone chooses the first volume card and then lists no volumes, as when its device
// has left meanwhile.
#include "CBubbleWidget.h"
#include "CController.h"
#include "CLanguageSetting.h"
#include "CSelectionCards.h"
#include "CSelectLocationView.h"
#include "KpStyleSkin.h"
#include "LocationChoosers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstring>

#include "../common/ToolLook.h"
#include "../common/ToolStart.h"
#include "QtLeakSuppressions.h"

int main(int argc, char** argv)
{
    const ProgramStart::Bundle bundle = StartAsTheProgram("location_shot", &argc, argv);
    QApplication app(argc, argv);
    ProgramStart::AfterApplication(bundle);
    SetUpProgramLook();

    const char* out = nullptr;
    const char* image = nullptr;
    const char* folder = nullptr;
    const char* language = nullptr;
    bool bubble = false;
    bool bottom = false;
    bool gone = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bubble") == 0)
            bubble = true;
        else if (std::strcmp(argv[i], "--bottom") == 0)
            bottom = true;
        else if (std::strcmp(argv[i], "--gone") == 0)
            gone = true;
        else if (i + 1 < argc && std::strcmp(argv[i], "--out") == 0)
            out = argv[++i];
        else if (i + 1 < argc && std::strcmp(argv[i], "--image") == 0)
            image = argv[++i];
        else if (i + 1 < argc && std::strcmp(argv[i], "--folder") == 0)
            folder = argv[++i];
        else if (i + 1 < argc && std::strcmp(argv[i], "--language") == 0)
            language = argv[++i];
    }
    if (out == nullptr) {
        std::fprintf(stderr, "usage: location_shot --out P.png [--bubble] [--bottom] [--image FILE] [--folder DIR] "
                             "[--gone] [--language NAME]\n");
        return 2;
    }
    QTranslator catalogue;
    if (language != nullptr) {
        const QString path = bundle.MacOS() + QStringLiteral("/Language/%1.qm").arg(QString::fromLocal8Bit(language));
        if (!catalogue.load(path) || !QCoreApplication::installTranslator(&catalogue)) {
            std::fprintf(stderr, "location_shot: cannot load %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    CLanguageSetting::GetInstance()->SetLanguage(language ? QString::fromLocal8Bit(language) : QStringLiteral("English"));

    CController* controller = CController::GetInitance();
    controller->SetEngineFolder(bundle.Frameworks());
    if (!controller->Init() || !controller->LoadDisk())
        std::fprintf(stderr, "location_shot: no engine disks; the page shows empty sections\n");

    const auto scene = static_cast<ENRecoverySences>(5);
    CSelectLocationView page;
    page.resize(1093, 818);
    page.SetDiskWidgetShow(scene);
    page.LoadData(scene);
    page.show();
    if (folder != nullptr) {
        const QString answer = QString::fromLocal8Bit(folder);
        locationchoosers::SetFolderChooser(
            [answer](QWidget*, const QString&, const QString&, QFileDialog::Options) { return answer; });
        page.findChild<QPushButton*>("pushButton_Browse")->click();
    }
    if (image != nullptr) {
        const QString answer = QString::fromLocal8Bit(image);
        locationchoosers::SetFileChooser(
            [answer](QWidget*, const QString&, const QString&, const QString&) { return answer; });
        page.findChild<QPushButton*>("VirtualDisk_Browse")->click();
    }

    if (gone) {
        const QList<CDiskInfoWidget*> cards = page.findChildren<CDiskInfoWidget*>();
        for (CDiskInfoWidget* card : cards)
            if (card->GetDisk() == nullptr) {
                page.SlotRadioButtonChange(card->GetDriveLetter(), 1);
                break;
            }
        controller->m_mapDiskPartitions.clear();
        page.RefreshDiskLists();
    }

    int status = 1;
    QTimer::singleShot(300, [&] {
        if (bottom) {
            auto* area = page.findChild<QScrollArea*>("scrollArea");
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        }
        QPixmap shot = page.grab();
        if (bubble) {
            // The bubble is a window of its own: point at the tip mark, then paint the
            // bubble into the page's picture where it stands on the screen.
            auto* tips = page.findChild<QLabel*>("label_Tips");
            QCursor::setPos(tips->mapToGlobal(tips->rect().center()));
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(tips, &enter);
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<CBubbleWidget*>(widget); found && found->isVisible()) {
                    QPainter painter(&shot);
                    painter.drawPixmap(page.mapFromGlobal(found->pos()), found->grab());
                }
        }
        status = shot.save(QString::fromLocal8Bit(out), "PNG") ? 0 : 1;
        if (status != 0)
            std::fprintf(stderr, "location_shot: cannot write %s\n", out);
        app.quit();
    });
    app.exec();
    return status;
}
