// The location page while disks come and go: the main window with the real engine shows
// its first page, and ten small disk images of this bench's own (each a FAT volume in a
// folder on a memory file system) are attached and detached as loop devices, one every
// 100 ms, so that each second ten devices arrive or leave. Prints the longest stall of
// the GUI thread while that goes on, and while the page settles after the last change,
// and how many volume cards the page lists at the end.
//
// Needs root and free loop devices; says why and stops otherwise. Only the devices this
// bench attached are ever detached, also when it is interrupted. It works in its own
// folder in /dev/shm, where the engine's log goes too, and removes it at the end.
//
// Usage: location_hotplug [seconds]
#include "CController.h"
#include "CFennick.h"
#include "CSelectionCards.h"
#include "FennickImages.h"
#include "MainWindowGlobals.h"
#include "StallMeter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QString>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kImages = 10;
constexpr int kStepMs = 100;

// Runs a program with an argument vector; its standard output, and whether it ended well.
bool Run(const std::vector<std::string>& argv, std::string* out = nullptr)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    if (spawned != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (out)
        *out = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Have(const char* tool)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

// The devices this bench attached; detached at the end, at exit and on a signal.
std::mutex g_attachedLock;
std::vector<std::string> g_attached;

void DetachAll()
{
    std::lock_guard<std::mutex> guard(g_attachedLock);
    for (const std::string& node : g_attached)
        Run({"losetup", "-d", node});
    g_attached.clear();
}

void OnSignal(int)
{
    DetachAll();
    _exit(130);
}

std::string g_folder;
void RemoveFolder()
{
    if (g_folder.empty())
        return;
    for (int i = 0; i < kImages; ++i)
        unlink((g_folder + "/disk" + std::to_string(i) + ".img").c_str());
    // The engine's log, written to the working folder.
    unlink((g_folder + "/Log/Tarnwell.log").c_str());
    rmdir((g_folder + "/Log").c_str());
    rmdir(g_folder.c_str());
}

// Delivers events until the condition holds or the time is up.
void WaitFor(const std::function<bool()>& done, double seconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.nsecsElapsed() < seconds * 1e9)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

int ListedVolumes(QWidget* page)
{
    int count = 0;
    for (CDiskInfoWidget* card : page->findChildren<CDiskInfoWidget*>())
        count += card->GetPartition() != nullptr && card->isVisible() ? 1 : 0;
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 20;
    if (geteuid() != 0) {
        std::printf("location_hotplug: skipped, loop devices need root\n");
        return 0;
    }
    for (const char* tool : {"losetup", "mkfs.fat", "truncate"}) {
        if (!Have(tool)) {
            std::printf("location_hotplug: skipped, %s is not installed\n", tool);
            return 0;
        }
    }
    if (access("/dev/loop-control", R_OK | W_OK) != 0) {
        std::printf("location_hotplug: skipped, no /dev/loop-control\n");
        return 0;
    }
    char folder[] = "/dev/shm/location-hotplug-XXXXXX";
    if (!mkdtemp(folder)) {
        std::printf("location_hotplug: skipped, no folder in /dev/shm\n");
        return 0;
    }
    g_folder = folder;
    std::atexit(RemoveFolder);
    // The engine writes its log below the working folder: a memory file system's.
    if (chdir(folder) != 0) {
        std::printf("location_hotplug: skipped, cannot work in %s\n", folder);
        return 0;
    }
    std::atexit(DetachAll);
    signal(SIGINT, OnSignal);
    signal(SIGTERM, OnSignal);

    std::vector<std::string> images;
    for (int i = 0; i < kImages; ++i) {
        const std::string image = g_folder + "/disk" + std::to_string(i) + ".img";
        // Sizes of their own, so the page lists them as distinct disks.
        if (!Run({"truncate", "-s", std::to_string(8 + i) + "M", image}) ||
            !Run({"mkfs.fat", "-n", "BENCH" + std::to_string(i), image})) {
            std::printf("location_hotplug: skipped, could not make %s\n", image.c_str());
            return 0;
        }
        images.push_back(image);
    }

    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    CController::GetInitance()->SetEngineFolder(QString::fromLatin1(TARNWELL_FOLDER));
    FennickImages::init();
    CFennick window;
    if (!window.EngineLoaded()) {
        std::printf("location_hotplug: skipped, the engine did not load from %s\n", TARNWELL_FOLDER);
        return 0;
    }
    window.show();
    QWidget* page = window.LocationView();
    WaitFor([] { return false; }, 1.0);
    const int before = ListedVolumes(page);

    // Attaches or detaches one image every step, in turn, for the given time.
    std::atomic<bool> stop{false};
    std::atomic<int> changes{0};
    std::thread plugger([&] {
        std::vector<std::string> nodes(kImages);
        int step = 0;
        while (!stop) {
            const int i = step % kImages;
            if (nodes[i].empty()) {
                std::string out;
                std::lock_guard<std::mutex> guard(g_attachedLock);
                if (Run({"losetup", "-f", "--show", images[i]}, &out)) {
                    nodes[i] = out.substr(0, out.find('\n'));
                    g_attached.push_back(nodes[i]);
                }
            } else {
                std::lock_guard<std::mutex> guard(g_attachedLock);
                Run({"losetup", "-d", nodes[i]});
                for (auto it = g_attached.begin(); it != g_attached.end(); ++it) {
                    if (*it == nodes[i]) {
                        g_attached.erase(it);
                        break;
                    }
                }
                nodes[i].clear();
            }
            ++changes;
            ++step;
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
        }
    });

    StallMeter meter;
    meter.Start();
    WaitFor([] { return false; }, seconds);
    stop = true;
    plugger.join();
    const double churnStall = meter.StopMs();
    const double churnAt = meter.LongestEndSeconds();

    int attachedNow = 0;
    {
        std::lock_guard<std::mutex> guard(g_attachedLock);
        attachedNow = static_cast<int>(g_attached.size());
    }
    meter.Start();
    WaitFor([] { return false; }, 5.0);
    const double settleStall = meter.StopMs();
    const int listed = ListedVolumes(page);

    std::printf("location_hotplug: %d attach/detach in %d s (%d images, one every %d ms)\n", changes.load(), seconds,
                kImages, kStepMs);
    std::printf("  longest GUI stall while disks come and go: %.1f ms (ending %.1f s in)\n", churnStall, churnAt);
    std::printf("  longest GUI stall while the page settles:  %.1f ms\n", settleStall);
    std::printf("  volume cards shown: %d before, %d after (%d of the bench's images attached at the end)\n", before,
                listed, attachedNow);
    DetachAll();
    return 0;
}
