// The result screen over a scan of 1,000,000 found files in 10,000 folders, delivered by
// the stand-in engine: the screen is shown and the scan started from it, so its refresh
// ticks run while the controller files; once the scan has ended and the panes have
// loaded, the folder pane's top row is ticked as a user clicks its check box. Prints the
// longest stall of the GUI thread while filing, while the panes load after the end, and
// while the tick is worked out, the time of each, and the resident memory per file that
// the screen adds on top of the trees. The trees' own share is measured in a child run
// of this program that files the same scan without the screen (--trees-only).
//
// The stand-in engine delivers as fast as the controller files, so the screen's refresh
// (every 2 s) runs once or not at all before the end; --seconds S spreads the files over
// S seconds instead, as a real scan does, so that the refreshes meet a growing tree.
//
// Usage: result_screen [files] [folders] [--seconds S] [--trees-only]
#include "CController.h"
#include "CScanResultView.h"
#include "CTreeModel.h"
#include "FakeEngineBench.h"
#include "KpStyleDialog.h"
#include "KpStyleSkin.h"
#include "MainWindowGlobals.h"
#include "SoftwareDrawing.h"
#include "StallMeter.h"
#ifdef FENNICK_HAVE_IMAGES
#include "FennickImages.h"
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QThread>
#include <QTreeView>

#include <chrono>
#include <thread>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::FakeEngine;
using bench::ResidentBytes;

// Delivers events until the condition holds or the time is up; the seconds it took.
double WaitFor(const std::function<bool()>& done, double seconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.nsecsElapsed() < seconds * 1e9)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return clock.nsecsElapsed() / 1e9;
}

void Idle(int milliseconds)
{
    WaitFor([] { return false; }, milliseconds / 1000.0);
}

// The scan the engine plays: files spread over the folders, as a fragmented catalogue
// delivers them.
fake::Partition* MakeScan(fake::Manager* engine, long files, long folders)
{
    fake::Partition* volume = engine->AddDisk("disk1")->AddPartition("BENCHVOL");
    const char* suffixes[] = {".jpg", ".png", ".pdf", ".mp3", ".mov", ".zip", ".txt", ".dat"};
    std::vector<std::string> paths;
    paths.reserve(static_cast<size_t>(folders));
    for (long d = 0; d < folders; ++d) {
        char name[64];
        std::snprintf(name, sizeof name, "BENCHVOL/Folder%05ld", d);
        paths.emplace_back(name);
    }
    engine->files.reserve(static_cast<size_t>(files));
    volume->scan.steps.reserve(static_cast<size_t>(files) + 2);
    volume->scan.steps.push_back({NOTIFY_SCAN_BEGIN, 0, 0, nullptr});
    for (long i = 0; i < files; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "f%07ld%s", i, suffixes[i % 8]);
        fake::File* file = engine->MakeFile(paths[static_cast<size_t>(i % folders)], name, 1000 + i % 4096);
        volume->scan.steps.push_back({NOTIFY_FILE_FOUND, 0, 0, file});
    }
    volume->scan.steps.push_back({NOTIFY_SCAN_END, 0, 0, nullptr});
    return volume;
}

// Presses the check box of the top row of the folder tree on show, as a user does.
bool TickTopFolder(CScanResultView& screen)
{
    for (const char* name : {"treeView_treeView", "treeView_fileView"}) {
        auto* view = screen.findChild<QTreeView*>(QLatin1String(name));
        if (!view || !view->isVisible() || !view->model() || view->model()->rowCount() == 0)
            continue;
        const QRect rect = view->visualRect(view->model()->index(0, 0));
        const QPoint at(rect.left() + 8, rect.center().y());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
        return true;
    }
    return false;
}

// The trees' resident bytes per file, from a child run without the screen.
double TreesPerFile(const char* self, long files, long folders)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(self),
                {QString::number(files), QString::number(folders), QStringLiteral("--trees-only")});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return -1;
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble();
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::app::DrawInSoftwareOnly();   // as the programs draw
    long files = 1000000, folders = 10000;
    bool treesOnly = false;
    double seconds = 0;
    int number = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trees-only") == 0)
            treesOnly = true;
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (number++ == 0)
            files = std::atol(argv[i]);
        else
            folders = std::atol(argv[i]);
    }
    if (files <= 0 || folders <= 0) {
        std::fprintf(stderr, "usage: result_screen [files] [folders] [--seconds S] [--trees-only]\n");
        return 2;
    }
    const double treesPerFile = treesOnly ? 0 : TreesPerFile(argv[0], files, folders);

    QApplication app(argc, argv);
#ifdef FENNICK_HAVE_IMAGES
    FennickImages::init();
#endif
    static KpStyleSkin skin;
    skin.ReadConf(QStringLiteral(FENNICK_MACOS_DIR));
    gSkin = &skin;
    CController controller;
    controller.SetEngineFolder(QStringLiteral(FAKE_ENGINE_DIR));
    if (!controller.Init()) {
        std::fprintf(stderr, "the stand-in engine did not load from %s\n", FAKE_ENGINE_DIR);
        return 1;
    }
    gController = &controller;
    CController::SetRefileSecondForTests(0);
    fake::Manager* engine = FakeEngine();
    fake::Partition* volume = MakeScan(engine, files, folders);
    fake::ScanParam param;
    volume->param = &param;
    std::chrono::steady_clock::time_point paceStart;
    if (seconds > 0 && !treesOnly)
        volume->scan.beforeStep = [&](size_t step) {
            if (step == 0)
                paceStart = std::chrono::steady_clock::now();
            else if (step % 1000 == 0)
                std::this_thread::sleep_until(
                    paceStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(seconds * static_cast<double>(step) /
                                                                  static_cast<double>(files))));
        };

    if (treesOnly) {
        const size_t before = ResidentBytes();
        controller.ScanDataThread(0, volume, false, false, false, SCAN_MODE_NORMAL);
        controller.m_pScanDataThread->wait();
        std::printf("%.1f\n", static_cast<double>(ResidentBytes() - before) / static_cast<double>(files));
        std::fflush(stdout);
        std::_Exit(controller.GetScanFileCount(FILE_COUNT_SCAN) == files ? 0 : 1);
    }

    // The end-of-scan messages are confirmed as a user would.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<KpStyleDialog*>(top); box && box->isVisible())
                box->hide();
    });
    closer.start(50);

    CScanResultView screen(nullptr, nullptr);
    screen.resize(1093, 818);
    screen.show();
    screen.InitScanView();
    screen.InitReScanView();
    Idle(500);
    const size_t residentBefore = ResidentBytes();

    StallMeter meter;
    meter.Start();
    screen.StartScanData(volume, RECOVERY_SCENE_ALL_ROUND);
    const double filing = WaitFor([&] { return screen.ScanFinished(); }, 3600);
    const double filingStall = meter.StopMs();
    const double filingStallEnd = meter.LongestEndSeconds();
    if (!screen.ScanFinished()) {
        std::fprintf(stderr, "the scan did not end\n");
        return 1;
    }
    meter.Start();
    Idle(3000);   // the panes load what was found
    const double settleStall = meter.StopMs();
    const size_t residentFiled = ResidentBytes();

    meter.Start();
    QElapsedTimer clock;
    clock.start();
    if (!TickTopFolder(screen)) {
        std::fprintf(stderr, "the folder pane shows no row to tick\n");
        return 1;
    }
    WaitFor([&] { return screen.SelectedCount() == files; }, 600);
    const double tick = clock.nsecsElapsed() / 1e9;
    Idle(1000);
    const double tickStall = meter.StopMs();
    const size_t residentTicked = ResidentBytes();

    const qint64 filed = controller.GetScanFileCount(FILE_COUNT_SCAN);
    const auto perFile = [&](size_t after) {
        return static_cast<double>(after - residentBefore) / static_cast<double>(files) - treesPerFile;
    };
    std::printf("files %ld folders %ld filed %lld ticked %lld%s\n", files, folders, static_cast<long long>(filed),
                static_cast<long long>(screen.SelectedCount()), seconds > 0 ? " (delivery paced)" : "");
    std::printf("filing with the screen open  %.3f s   longest GUI stall %.1f ms (ended %.3f s after the start)\n",
                filing, filingStall, filingStallEnd);
    std::printf("panes loading after the end  3 s      longest GUI stall %.1f ms\n", settleStall);
    std::printf("tick of the top folder       %.3f s   longest GUI stall %.1f ms\n", tick, tickStall);
    std::printf("trees alone                  %.1f resident bytes per file\n", treesPerFile);
    std::printf("screen on top of the trees   %.1f bytes per file after filing, %.1f after the tick\n",
                perFile(residentFiled), perFile(residentTicked));
    std::printf("targets: no stall over 50 ms, under 300 bytes per file on top of the trees\n");
    std::fflush(stdout);
    // The process ends here: taking down a million rows adds nothing to the figures.
    std::_Exit(filed == files && screen.SelectedCount() == files ? 0 : 1);
}
