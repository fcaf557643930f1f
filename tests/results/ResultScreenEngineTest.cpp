// The result screen on the staged engine: a FAT32 volume made with mtools on a loop
// device is chosen on the location page and scanned through the main window to its end;
// the screen shows the files found with their count.
#include "CDirTreeView.h"
#include "CFennick.h"
#include "CNotFoundOrNoItemView.h"
#include "CScanResultView.h"
#include "CTableViewList.h"
#include "FennickImages.h"
#include "FlowTestSupport.h"
#include "ListPaneTestSupport.h"
#include "MainWindowGlobals.h"
#include "ResultsTestTools.h"
#include "TestSupport.h"
#include "KpStyleSkin.h"
#include "SystemFacts.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using resultstest::Tool;

std::set<std::string> FileNames(TREEVIEWTYPE* node)
{
    std::set<std::string> names;
    std::vector<TREEVIEWTYPE*> stack{node};
    while (!stack.empty()) {
        TREEVIEWTYPE* at = stack.back();
        stack.pop_back();
        for (int i = 0; i < at->listChild.size(); ++i) {
            TREEVIEWTYPE* child = at->listChild.value(i);
            if (child->pFileInfo)
                names.insert(child->pFileInfo->GetFileNameA());
            else
                stack.push_back(child);
        }
    }
    return names;
}

TEST(ResultScreenEngine, AVolumeScannedFromTheLocationPageShowsItsFilesAndCounts)
{
    // The engine, once loaded, and its listener stay for the life of the process: this
    // test runs in a process of its own.
    RUN_IN_OWN_PROCESS("FENNICK_RESULT_ENGINE_RUN", "ResultScreenEngine.*");
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for loop devices";
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "mkfs.fat", "mcopy", "mmd", "truncate", "dd"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";

    CController::GetInitance()->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    FennickImages::init();
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    const long long megabytes = 60 + getpid() % 50;
    const std::string image = dir.file("volume.img"), part = dir.file("fat.part");
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", std::to_string(megabytes) + "M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:+40M", "-t1:0700", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "40M", part}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.fat", "-F", "32", "-s", "1", "-n", "RESULTS", part}));
    const std::vector<std::pair<std::string, std::string>> planted = {
        {"DCIM", "IMG_0001.JPG"}, {"DCIM", "IMG_0002.JPG"}, {"Docs", "notes.txt"}};
    ASSERT_NO_FATAL_FAILURE(Tool({"mmd", "-i", part, "::/DCIM", "::/Docs"}));
    for (const auto& [folder, name] : planted) {
        const std::string local = dir.file(name);
        testsupport::WriteFile(local, std::string(3000 + name.size() * 100, 'x'));
        ASSERT_NO_FATAL_FAILURE(Tool({"mcopy", "-i", part, local, "::/" + folder + "/" + name}));
    }
    ASSERT_NO_FATAL_FAILURE(Tool({"dd", "if=" + part, "of=" + image, "bs=1M", "seek=1", "conv=notrunc", "status=none"}));

    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Desktop"));
    platform::SetConsoleHomeForTests(home.path());
    flowtest::BoxAnswerer boxes;
    auto window = std::make_unique<CFennick>();
    ASSERT_TRUE(window->EngineLoaded());
    window->show();
    auto stick = std::make_unique<testsupport::LoopDevice>(image);
    ASSERT_TRUE(stick->ok());
    // Chosen and started as a user does; the end notice is confirmed.
    ASSERT_NO_FATAL_FAILURE(flowtest::ScanListedVolume(window.get(), boxes, "RESULTS", stick->node()));
    CScanResultView* screen = window->ResultView();
    EXPECT_TRUE(boxes.seen.value(0).startsWith("Scan complete!")) << boxes.seen.join('|');

    const qint64 count = gController->GetScanFileCount(0);
    EXPECT_GE(count, static_cast<qint64>(planted.size()));
    const std::set<std::string> names = FileNames(gController->GetRoot(VIEW_PATH));
    for (const auto& entry : planted)
        EXPECT_TRUE(names.count(entry.second)) << entry.second;
    const QString size = KpStyleSkin::FormatFileSize(gController->GetScanFileSize(0));
    EXPECT_EQ(screen->findChild<QLabel*>("label_findFileSizeAndCount")->text(),
              QStringLiteral("%1 in %2 file(s) found.").arg(size).arg(count));
    EXPECT_EQ(screen->findChild<QLabel*>("label_scanFinishText")->text(),
              QStringLiteral("Scan completed, %1 missing files (%2) have been found.").arg(count).arg(size));
    // The list shows the folder the folder pane chose, with rows.
    EXPECT_TRUE(panetest::WaitLoaded(*screen->TableViewList()));
    EXPECT_TRUE(flowtest::WaitFor([&] { return screen->TableViewList()->GetCurrentTableRowCount() > 0; }));
    EXPECT_TRUE(screen->TableViewList()->isVisible());
    EXPECT_FALSE(screen->NotFoundView()->isVisible());

    boxes.Answer("yes");
    window->findChild<QPushButton*>(QStringLiteral("btnHome"))->click();
    EXPECT_TRUE(flowtest::WaitFor([&] { return window->GetCurrentView() == window->LocationView(); }));
    window.reset();
    stick.reset();
    platform::SetConsoleHomeForTests(QString());
}

// A disk image with one FAT32 volume "SHOT": /Trip/a.txt, and /gone.txt deleted.
void MakeShotImage(const testsupport::TempDir& dir, const std::string& image)
{
    const std::string part = dir.file("fat.part");
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "50M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:+40M", "-t1:0700", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "40M", part}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.fat", "-F", "32", "-s", "1", "-n", "SHOT", part}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mmd", "-i", part, "::/Trip"}));
    testsupport::WriteFile(dir.file("a.txt"), std::string(1234, 'a'));
    ASSERT_NO_FATAL_FAILURE(Tool({"mcopy", "-i", part, dir.file("a.txt"), "::/Trip/a.txt"}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mcopy", "-i", part, dir.file("a.txt"), "::/gone.txt"}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mdel", "-i", part, "::/gone.txt"}));
    ASSERT_NO_FATAL_FAILURE(Tool({"dd", "if=" + part, "of=" + image, "bs=1M", "seek=1", "conv=notrunc", "status=none"}));
}

const char* const kShotTools[] = {"sgdisk", "mkfs.fat", "mcopy", "mmd", "mdel", "truncate", "dd"};

// The screenshot tool on an image file: the rows it writes are the files the screen holds.
TEST(ResultScreenEngine, ResultShotWritesTheScreenAndItsFoundFiles)
{
    for (const char* tool : kShotTools)
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir dir;
    const std::string image = dir.file("disk.img");
    ASSERT_NO_FATAL_FAILURE(MakeShotImage(dir, image));

    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    int status = -1;
    const std::string output = testsupport::Run({RESULT_SHOT_PATH, "--image", image, "--partition", "0", "--type", "8",
                                                 "--out", dir.file("shot.png"), "--rows", dir.file("rows.tsv")},
                                                &status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_FALSE(QImage(QString::fromStdString(dir.file("shot.png"))).isNull());
    QFile rows(QString::fromStdString(dir.file("rows.tsv")));
    ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
    std::set<std::string> lines;
    for (const QByteArray& line : rows.readAll().split('\n'))
        if (!line.isEmpty()) {
            const QList<QByteArray> fields = line.split('\t');
            ASSERT_EQ(fields.size(), 5) << line.toStdString();
            EXPECT_GT(fields[3].toLongLong(), 0) << line.toStdString();
            lines.insert((fields[0] + '|' + fields[1] + '|' + fields[2] + '|' + fields[4]).toStdString());
        }
    // The all-round scan holds the existing file and the deleted one (its first letter
    // lost, as FAT keeps it).
    EXPECT_EQ(lines, (std::set<std::string>{"SHOT/Trip|a.txt|1234|Document", "SHOT|#one.txt|1234|Document"}));
}

// Saving as the program does it, run as root: with no login user in the environment or
// the session, the save is refused with its box and nothing is written; root as the login
// user (pkexec from root's own session) saves as before.
TEST(ResultScreenEngine, ResultShotSavesOnlyForALoginUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may write for somebody else";
    for (const char* tool : kShotTools)
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    testsupport::ScopedEnv sudo("SUDO_USER", nullptr);
    testsupport::ScopedEnv pkexec("PKEXEC_UID", nullptr);
    if (!platform::LoginUserName().empty())
        GTEST_SKIP() << "this session has a login user of its own (" << platform::LoginUserName() << ")";
    testsupport::TempDir dir;
    const std::string image = dir.file("disk.img"), out = dir.file("out");
    ASSERT_NO_FATAL_FAILURE(MakeShotImage(dir, image));
    ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
    testsupport::ScopedChdir cwd(dir.path());
    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    const auto save = [&] {
        int status = -1;
        const std::string output =
            testsupport::Run({RESULT_SHOT_PATH, "--image", image, "--partition", "0", "--type", "8", "--out",
                              dir.file("shot.png"), "--save", out, "--answer", "save"},
                             &status);
        EXPECT_EQ(status, 0) << output;
        return output;
    };
    const QDir saved(QString::fromStdString(out));
    const std::string refused = save();
    EXPECT_NE(refused.find("Fennick cannot tell which user is signed in, so it cannot save files for you. Start "
                           "Fennick from your own desktop session."),
              std::string::npos)
        << refused;
    EXPECT_EQ(refused.find("Congratulations"), std::string::npos) << refused;
    EXPECT_TRUE(saved.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    testsupport::ScopedEnv rootSession("PKEXEC_UID", "0");
    const std::string done = save();
    EXPECT_NE(done.find("Congratulations"), std::string::npos) << done;
    EXPECT_EQ(saved.entryList({"Fennick *"}, QDir::Dirs).size(), 1) << done;
}

// The screenshot tool starts as the program does: run from the build tree, it has the
// found pictures decoded by the staged decoder, so their tiles show them, and its own
// process loads no reader of a found file's format (the bundle's plugins only). On an X
// server, as a user meets it, it loads no GL driver either: its windows are drawn in
// software.
TEST(ResultScreenEngine, ResultShotDrawsThumbnailsWithTheProgramsDecoderAndPlugins)
{
    for (const char* tool : {"sgdisk", "mkfs.fat", "mcopy", "mmd", "truncate", "dd"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir dir;
    const std::string image = dir.file("disk.img"), part = dir.file("fat.part");
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "50M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:+40M", "-t1:0700", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "40M", part}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.fat", "-F", "32", "-s", "1", "-n", "PICS", part}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mmd", "-i", part, "::/DCIM"}));
    // Pictures of one colour each, which nothing else on the screen has: red JPEGs and
    // a green PNG.
    const QColor red(220, 20, 20), green(20, 170, 40);
    const struct {
        const char* name;
        const char* format;
        QColor colour;
    } pictures[] = {{"IMG_0001.JPG", "JPEG", red}, {"IMG_0002.JPG", "JPEG", red}, {"shot.png", "PNG", green}};
    for (const auto& picture : pictures) {
        QImage filled(320, 240, QImage::Format_RGB32);
        filled.fill(picture.colour);
        const std::string local = dir.file(picture.name);
        ASSERT_TRUE(filled.save(QString::fromStdString(local), picture.format)) << picture.name;
        ASSERT_NO_FATAL_FAILURE(Tool({"mcopy", "-i", part, local, std::string("::/DCIM/") + picture.name}));
    }
    ASSERT_NO_FATAL_FAILURE(Tool({"dd", "if=" + part, "of=" + image, "bs=1M", "seek=1", "conv=notrunc", "status=none"}));

    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    const bool onX = testsupport::HaveTool("xvfb-run");
    testsupport::ScopedEnv platform("QT_QPA_PLATFORM", onX ? "xcb" : "offscreen");
    // Whether GL is loaded is the tool's own choice, not this test program's.
    testsupport::ScopedEnv gl("QT_XCB_GL_INTEGRATION", nullptr);
    // A plugin folder named to Qt is not taken, as the program takes none.
    const QByteArray qtPlugins = QLibraryInfo::location(QLibraryInfo::PluginsPath).toLocal8Bit();
    testsupport::ScopedEnv plugins("QT_PLUGIN_PATH", qtPlugins.constData());
    std::vector<std::string> command = {RESULT_SHOT_PATH, "--image", image, "--partition", "0", "--type", "8",
                                        "--show", "PICS/DCIM", "--tiles", "--out", dir.file("shot.png"),
                                        "--libraries", dir.file("libraries.txt")};
    if (onX)
        command.insert(command.begin(), {"xvfb-run", "-a", "-s", "-screen 0 1440x900x24"});
    int status = -1;
    std::string errors;
    const std::string output = testsupport::Run(command, &status, std::string(), &errors);
    ASSERT_EQ(status, 0) << output << errors;
    EXPECT_EQ(errors.find("no decoder"), std::string::npos) << errors;

    const QImage shot(QString::fromStdString(dir.file("shot.png")));
    ASSERT_FALSE(shot.isNull());
    const auto near = [](QRgb pixel, const QColor& colour) {
        return std::abs(qRed(pixel) - colour.red()) < 40 && std::abs(qGreen(pixel) - colour.green()) < 40 &&
               std::abs(qBlue(pixel) - colour.blue()) < 40;
    };
    int reds = 0, greens = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            reds += near(pixel, red);
            greens += near(pixel, green);
        }
    // A tile's picture is at most 120 x 94: two red tiles and a green one, well filled.
    EXPECT_GT(reds, 2 * 5000);
    EXPECT_GT(greens, 5000);

    QFile libraries(QString::fromStdString(dir.file("libraries.txt")));
    ASSERT_TRUE(libraries.open(QIODevice::ReadOnly));
    const QByteArray mapped = libraries.readAll();
    EXPECT_TRUE(mapped.contains("libQt5Gui")) << mapped.toStdString();
    for (const char* reader : {"kimg_", "libqjpeg", "libqtiff", "libqwebp"})
        EXPECT_FALSE(mapped.contains(reader)) << reader << " is loaded into the tool:\n" << mapped.toStdString();
    if (onX) {
        EXPECT_TRUE(mapped.contains("libqxcb")) << mapped.toStdString();
        EXPECT_EQ(testsupport::GlDriversIn(mapped.toStdString()), std::vector<std::string>());
    }
}

}  // namespace
