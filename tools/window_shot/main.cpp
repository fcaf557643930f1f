// window_shot --out P.png [--lang NAME] [--show page|menu|bubble|box|longbox]
// Shows the main window as a real window at the screen's top-left corner, filled from
// the real engine's disk list, opens the help menu, the location page's hint bubble or a
// message box over it, and writes what the screen shows (not what the widgets paint) as
// a PNG. Meant for a plain X server such as Xvfb, where a window's translucent pixels are
// shown as they are, without a compositor to blend them.
#include "CController.h"
#include "CFennick.h"
#include "CLanguageSetting.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#include "UserFolders.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

#include "../common/ToolLook.h"
#include "../common/ToolStart.h"
#include "QtLeakSuppressions.h"

int main(int argc, char** argv)
{
    const ProgramStart::Bundle bundle = StartAsTheProgram("window_shot", &argc, argv);
    QApplication app(argc, argv);
    ProgramStart::AfterApplication(bundle);
    const char* out = nullptr;
    const char* language = nullptr;
    QString show = QStringLiteral("page");
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--out") == 0)
            out = argv[++i];
        else if (i + 1 < argc && std::strcmp(argv[i], "--lang") == 0)
            language = argv[++i];
        else if (i + 1 < argc && std::strcmp(argv[i], "--show") == 0)
            show = QString::fromLocal8Bit(argv[++i]);
    }
    const QStringList shows = {"page", "menu", "bubble", "box", "longbox"};
    if (out == nullptr || !shows.contains(show)) {
        std::fprintf(stderr, "usage: window_shot --out P.png [--lang NAME] [--show page|menu|bubble|box|longbox]\n");
        return 2;
    }

    SetUpProgramLook();
    // The staged program's folder holds the catalogues and the language list.
    platform::SetApplicationDirForTests(bundle.MacOS());
    gLanguageSetting = new CLanguageSetting;
    gLanguageSetting->InitLanguage();
    if (language != nullptr)
        gLanguageSetting->SetLanguage(QString::fromLocal8Bit(language));

    CController::GetInitance()->SetEngineFolder(bundle.Frameworks());
    auto window = std::make_unique<CFennick>();
    window->move(0, 0);
    window->show();

    std::unique_ptr<KpMessageBox> box;
    QTimer::singleShot(400, [&] {
        if (show == QLatin1String("menu")) {
            const FennickMenus& menus = window->Menus();
            QAction* help = menus.helpMenu->menuAction();
            menus.helpMenu->popup(menus.bar->mapToGlobal(menus.bar->actionGeometry(help).bottomLeft()));
        } else if (show == QLatin1String("bubble")) {
            if (auto* tips = window->findChild<QLabel*>("label_Tips")) {
                QCursor::setPos(tips->mapToGlobal(tips->rect().center()));
                QEvent enter(QEvent::Enter);
                QCoreApplication::sendEvent(tips, &enter);
            }
        } else if (show != QLatin1String("page")) {
            const bool longText = show == QLatin1String("longbox");
            const QString text =
                longText ? QObject::tr("Saving data on the source partition will reduce the recovery rate. Are "
                                       "you sure to save the data on it?")
                         : QCoreApplication::translate("CFennick", "Are you sure you want to exit the program?");
            box = std::make_unique<KpMessageBox>(text, KpMessageBox::Yes | KpMessageBox::Cancel,
                                                 window.get());
            box->adjustSize();
            box->move(window->geometry().center() - box->rect().center());
            box->show();
        }
    });

    int status = 1;
    QTimer::singleShot(1200, [&] {
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1200, 780);
        status = shot.save(QString::fromLocal8Bit(out), "PNG") ? 0 : 1;
        if (status != 0)
            std::fprintf(stderr, "window_shot: cannot write %s\n", out);
        app.quit();
    });
    app.exec();
    box.reset();
    window.reset();
    return status;
}
