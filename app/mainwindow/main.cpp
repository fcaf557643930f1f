// The main program: turns a process start into a running main window.
#include "CFennick.h"
#include "CGetScreenPixel.h"
#include "CLogFennick.h"
#include "CMacPreviewObj.h"
#include "CSingleApplication.h"
#include "EndOnSignals.h"
#include "ExecutablePath.h"
#include "FennickDebug.h"
#include "FennickImages.h"
#include "KitFonts.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#include "ProgramStart.h"
#include "RootFiles.h"
#include "SaveFolderCheck.h"
#include "StartupSteps.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

#include "QtLeakSuppressions.h"

int main(int argc, char* argv[])
{
    // A request to end (logout, shutdown, Ctrl-C, a closed terminal) that comes during
    // the start waits until the program has its way out, instead of killing it with its
    // single-instance socket or its bus half made. It stays held across the start anew
    // below.
    platform::app::HoldEndSignals();
    // Root runs only root-owned code: before anything else is loaded, make sure that
    // nobody else could have changed (or could still change) what this process is
    // about to run.
    if (geteuid() == 0 && !FennickStartup::StartAsRoot("Fennick", platform::app::ExecutablePath(), std::string(),
                                                        &argc, argv))
        return 1;

    // The start-up the screen tools share: Qt loads plugins from the bundle's own folder
    // only, whose picture readers are those of the program's own pictures, so no reader
    // of any other format comes into this process, whatever loads a picture
    // (OwnImages.h); found pictures are decoded by the bundle's Thumbnailer.
    const ProgramStart::Bundle bundle = ProgramStart::FindBundle(platform::app::ExecutablePath());
    QString startError;
    if (!ProgramStart::BeforeApplication(bundle, &argc, argv, &startError))
        std::fprintf(stderr, "Fennick: %s\n", startError.toLocal8Bit().constData());

    {
        CGetScreenPixel probe;
        FennickStartup::ApplyScale(FennickStartup::ChooseScale(probe.GetScreen()));
    }

    // No set-uid start: the program is started as the superuser by pkexec or sudo.
    QApplication app(argc, argv);
    ProgramStart::AfterApplication(bundle);

    // From here on a request to end takes the way out that Exit takes; it waits in its
    // pipe until an event loop runs, and everything below is undone on that way out. One
    // that came during the start is caught now.
    static CFennick* mainWindow = nullptr;
    QString signalError;
    if (!platform::app::EndOnSignals(
            [](int) {
                if (mainWindow != nullptr)
                    mainWindow->EndWithoutAsking();
                else
                    QCoreApplication::exit(0);
            },
            &signalError))
        qCDebug(fennickDebug) << "Signals not caught:" << signalError;
    // Ended by a signal, the program says so in its status as a shell would.
    const auto status = [](int ordinary) {
        const int signal = platform::app::EndSignalCaught();
        return signal != 0 ? 128 + signal : ordinary;
    };

    if (FennickStartup::HandOffUnlessSuperuser(static_cast<unsigned>(geteuid())))
        return status(0);

    const QString appFolder = QCoreApplication::applicationDirPath();
    if (chdir(appFolder.toUtf8().constData()) != 0)
        perror("chdir");
    qCDebug(fennickDebug) << "strCurrentPath==============:" << appFolder;
    char cwd[255] = {};
    if (getcwd(cwd, sizeof cwd) == nullptr)
        perror("getcwd");
    qCDebug(fennickDebug) << "getcwd pwd is================:" << cwd;
    // The logs: for root in a root-only folder of the runtime folder (named to the engine
    // before the main window loads it), copied into the bundle's Log folder at exit.
    const QString logFolder = RootFiles::LogFolderForRun(appFolder);

    CSingleApplication guard;
    if (guard.IsRunning())
        return status(0);
    // Asked to end before anything was made: the socket goes with the guard.
    if (platform::app::EndSignalCaught() != 0)
        return status(0);
    // The private bus to the preview application: started by the one running instance.
    CMacPreviewObj::getInstance()->StartBridge();

    KitFonts::InstallSubstitutions();
    FennickImages::init();

    static KpStyleSkin skin;
    if (!gSkin)
        gSkin = &skin;
    gSkin->SetFontName(QStringLiteral("Avenir"));
    gSkin->ReadConf(appFolder);

    if (geteuid() == 0) {
        // A Log folder that an earlier version handed to the login user is root's again.
        QString error;
        if (!RootFiles::TakeBackLogFolder(appFolder, &error))
            qCDebug(fennickDebug) << "Log folder not taken back:" << error;
    }
    app.setStyleSheet(FennickStartup::CheckBoxStyleSheet(gSkin->GetImagePath()));

    auto window = std::make_unique<CFennick>(nullptr);
    mainWindow = window.get();

    g_FennickLog.InitFolder(logFolder.toUtf8().constData(), 0x500000, "Fennick", ".log");
    g_FennickLog.KeepDays(7, QString());
    g_FennickLog.LogExt(QStringLiteral("==========================start Fennick=================="));

    if (const QDesktopWidget* desktop = QApplication::desktop()) {
        if (desktop->width() > 0 && desktop->height() > 0)
            window->move((desktop->width() - window->width()) / 2, (desktop->height() - window->height()) / 2);
    }
    // The logs of this run go to the bundle at exit only when it lies away from every
    // disk a scan of the run read.
    RootFiles::SetLogCopyPermission(&SaveFolderCheck::AwayFromEveryScan);
    window->show();
    // A request to end that came while the window was being made (caught already,
    // whether or not a dialog's event loop has handed it on) ends the program here: no
    // event loop would be told of it again.
    const int result = platform::app::EndSignalCaught() != 0 ? 0 : app.exec();
    // Whatever ended the event loop, no scan, search or save may outlive the window
    // and the application object.
    window->StopWorkersAndWait();
    mainWindow = nullptr;
    window.reset();
    QString copyError;
    if (RootFiles::CopyLogsToBundle(logFolder, appFolder, &copyError) < 0)
        qCDebug(fennickDebug) << "Logs not copied to the bundle:" << copyError;
    return status(result);
}
