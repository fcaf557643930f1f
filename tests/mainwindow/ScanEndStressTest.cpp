// The end of a scan under pressure, with the real engine and an exFAT stick on a loop
// device: while the window scans the stick again and again and shows its pictures as
// thumbnails, other loop devices are attached and detached about ten times a second,
// a second start knocks at the single-instance socket, and the thumbnail decoder is
// killed now and then. Every scan must end, its closing box must come, and the way home
// must work; the sanitizers watch every step.
#include "CFennick.h"
#include "CScanResultView.h"
#include "CSingleApplication.h"
#include "FennickImages.h"
#include "FlowTestSupport.h"
#include "MainWindowGlobals.h"
#include "TestSupport.h"
#include "ThumbnailDecoderProcess.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using flowtest::Tool;

namespace {

// A small picture the decoder turns into a thumbnail, different for every seed.
std::string PictureBytes(int seed)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 47) % 360, 200, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Connects to the guard's socket and leaves at once, as a second start does.
void Knock(const std::string& path)
{
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(fd);
}

// Kills every thumbnail decoder this process has started.
int KillDecoders()
{
    int killed = 0;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return 0;
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t open = line.find('('), shut = line.rfind(')');
        if (open == std::string::npos || shut == std::string::npos || shut + 4 >= line.size())
            continue;
        const std::string name = line.substr(open + 1, shut - open - 1);
        const pid_t parent = static_cast<pid_t>(atoi(line.c_str() + shut + 4));
        if (parent == getpid() && name.rfind("Thumbnailer", 0) == 0 && kill(pid, SIGKILL) == 0)
            ++killed;
    }
    closedir(proc);
    return killed;
}

TEST(ScanEndStress, ScansEndWhileDisksComeAndGoTheGuardIsKnockedAndTheDecoderDies)
{
    RUN_IN_OWN_PROCESS("FENNICK_SCANEND_STRESS_RUN", "ScanEndStress.*");
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty())
        reason = testsupport::FuseUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "truncate", "mkfs.exfat", "mount.exfat-fuse"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";

    CController::GetInitance()->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    ThumbnailDecoderProcess::SetProgram(QStringLiteral(THUMBNAILER_PATH));
    FennickImages::init();
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder

    // The stick: pictures on exFAT, every second one deleted.
    const std::string image = dir.file("stick.img");
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", std::to_string(80 + getpid() % 40) + "M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:+48M", "-t1:0700", image}));
    auto stick = std::make_unique<testsupport::LoopDevice>(image);
    ASSERT_TRUE(stick->ok());
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.exfat", "-L", "STRESSED", stick->partition(1)}));
    {
        const std::string point = dir.file("stick");
        testsupport::ScopedMount mount({"mount.exfat-fuse", stick->partition(1), point}, point);
        ASSERT_TRUE(mount.ok());
        for (int i = 0; i < 40; ++i)
            testsupport::WriteFile(point + "/picture" + std::to_string(i) + ".png", PictureBytes(i));
        for (int i = 0; i < 40; i += 2)
            ASSERT_EQ(unlink((point + "/picture" + std::to_string(i) + ".png").c_str()), 0);
    }
    // Disks of other programs, each with a partition of its own.
    std::vector<std::string> others;
    for (int i = 0; i < 4; ++i) {
        others.push_back(dir.file("other" + std::to_string(i) + ".img"));
        ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", std::to_string(8 + i) + "M", others.back()}));
        ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:0", "-t1:0700", others.back()}));
    }

    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Desktop"));
    platform::SetConsoleHomeForTests(home.path());
    CSingleApplication guard;
    ASSERT_TRUE(guard.IsListening());
    const std::string socketPath = QFile::encodeName(guard.SocketPath()).toStdString();

    flowtest::BoxAnswerer boxes;
    auto window = std::make_unique<CFennick>();
    ASSERT_TRUE(window->EngineLoaded());
    window->show();

    std::atomic<bool> stop{false};
    std::atomic<int> attached{0}, knocks{0}, decodersKilled{0};
    std::thread churn([&] {
        for (size_t n = 0; !stop; ++n) {
            testsupport::LoopDevice other(others[n % others.size()]);
            if (other.ok())
                ++attached;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    std::thread knocker([&] {
        while (!stop) {
            Knock(socketPath);
            ++knocks;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
    std::thread decoderKiller([&] {
        while (!stop) {
            decodersKilled += KillDecoders();
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    });
    struct Joiner {
        std::atomic<bool>& stop;
        std::vector<std::thread*> threads;
        ~Joiner()
        {
            stop = true;
            for (std::thread* thread : threads)
                thread->join();
        }
    } joiner{stop, {&churn, &knocker, &decoderKiller}};

    // FENNICK_STRESS_ROUNDS makes a longer run by hand.
    const char* asked = getenv("FENNICK_STRESS_ROUNDS");
    const int rounds = asked != nullptr && atoi(asked) > 0 ? atoi(asked) : 4;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        boxes.seen.clear();
        ASSERT_NO_FATAL_FAILURE(flowtest::ScanListedVolume(window.get(), boxes, "STRESSED", stick->node()));
        ResultPage* result = window->ResultView();
        // Pictures as tiles, while the decoder is killed under them.
        auto* tiles = result->findChild<QPushButton*>(QStringLiteral("pushButton_tile"));
        ASSERT_NE(tiles, nullptr);
        tiles->click();
        flowtest::Settle(700);
        boxes.Answer("yes");
        window->findChild<QPushButton*>(QStringLiteral("btnHome"))->click();
        ASSERT_TRUE(flowtest::WaitFor([&] { return window->GetCurrentView() == window->LocationView(); }, 30000));
        flowtest::Settle(200);
    }
    stop = true;
    std::cout << rounds << " scans; " << attached << " loop devices attached and detached, " << knocks
              << " knocks, " << decodersKilled << " decoders killed\n";
    EXPECT_GT(attached.load(), rounds);
    EXPECT_GT(knocks.load(), rounds);
    EXPECT_TRUE(guard.IsListening());
    window.reset();
    stick.reset();
    platform::SetConsoleHomeForTests(QString());
}

}  // namespace
