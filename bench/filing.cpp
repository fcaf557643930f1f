// Filing speed and memory: 1,000,000 found files in 10,000 folders, delivered by the
// stand-in engine as one normal scan, filed by the controller into the path tree and
// the file-type tree. Prints the time from the start of the scan to the end of its
// thread, and the resident memory the trees took per file (the engine's own records are
// made before the measurement starts).
//
// Usage: filing [files] [folders]
#include "CController.h"
#include "FakeEngineBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <dlfcn.h>
#include <unistd.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using bench::FakeEngine;
using bench::ResidentBytes;

// CPU seconds of the whole process: the waiting main thread adds next to nothing, so on
// a busy machine this is the filing's own cost.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const long files = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long folders = argc > 2 ? std::atol(argv[2]) : 10000;
    if (files <= 0 || folders <= 0) {
        std::fprintf(stderr, "usage: filing [files] [folders]\n");
        return 2;
    }

    CController controller;
    controller.SetEngineFolder(QStringLiteral(FAKE_ENGINE_DIR));
    if (!controller.Init()) {
        std::fprintf(stderr, "the stand-in engine did not load from %s\n", FAKE_ENGINE_DIR);
        return 1;
    }
    fake::Manager* engine = FakeEngine();
    fake::Partition* volume = engine->AddDisk("disk1")->AddPartition("BENCHVOL");

    // The engine's side: records and the notifications that carry them.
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
        // Files arrive spread over the folders, as a scan of a fragmented catalogue does.
        fake::File* file = engine->MakeFile(paths[static_cast<size_t>(i % folders)], name, 1000 + i % 4096);
        volume->scan.steps.push_back({NOTIFY_FILE_FOUND, 0, 0, file});
    }
    volume->scan.steps.push_back({NOTIFY_SCAN_END, 0, 0, nullptr});

    const size_t residentBefore = ResidentBytes();
    const double cpuBefore = CpuSeconds();
    QElapsedTimer timer;
    timer.start();
    controller.ScanDataThread(0, volume, false, false, false, SCAN_MODE_NORMAL);
    controller.m_pScanDataThread->wait();
    const double filing = timer.nsecsElapsed() / 1e9;
    const double cpu = CpuSeconds() - cpuBefore;
    const size_t residentAfter = ResidentBytes();

    const long filed = static_cast<long>(controller.GetScanFileCount(FILE_COUNT_SCAN));
    timer.restart();
    controller.CleanScanData();
    const double clearing = timer.nsecsElapsed() / 1e9;

    const double perFile = static_cast<double>(residentAfter - residentBefore) / static_cast<double>(files);
    std::printf("files %ld folders %ld filed %ld\n", files, folders, filed);
    std::printf("filing %.3f s elapsed, %.3f s CPU (%.0f files/s), clearing %.3f s\n", filing, cpu,
                files / filing, clearing);
    std::printf("trees %.1f resident bytes per file (path tree and file-type tree together)\n", perFile);
    std::printf("targets: under 3 s, under 400 bytes per file\n");
    return filed == files ? 0 : 1;
}
