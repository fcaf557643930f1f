// Preview of a file found by the staged engine in a FAT volume image (made with mtools,
// never mounted), through the preview's test variant on a private bus. A different
// picture lies on this machine at the very path the record names: the preview and the
// Recover click in it must both use the volume's bytes.
#include "CMacPreviewObj.h"
#include "CScanResultView.h"

#include "FlowTestSupport.h"
#include "KpStyleSkin.h"
#include "MainWindowGlobals.h"
#include "PngBytes.h"
#include "PreviewTestSupport.h"
#include "ResultsTestTools.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using resultstest::Tool;

// At 64 by 48 the picture has 3072 pixels, so the later demand for more than 500 red ones leaves
// room for it being drawn smaller.
QByteArray Png(Qt::GlobalColor colour) { return testsupport::PngBytes(64, 48, colour); }

// Walks the tree depth first with its own stack and returns the first record of that name, or
// null. The pointer is the tree's own, not a copy, so it is good only as long as the tree keeps
// the record.
IFileInfo* Found(TREEVIEWTYPE* node, const char* name)
{
    std::vector<TREEVIEWTYPE*> stack{node};
    while (!stack.empty()) {
        TREEVIEWTYPE* at = stack.back();
        stack.pop_back();
        // A null node, such as a missing root, is popped and passed over here, so the caller gets
        // null.
        for (int i = 0; at != nullptr && i < at->listChild.size(); ++i) {
            TREEVIEWTYPE* child = at->listChild.value(i);
            if (child->pFileInfo != nullptr && qstrcmp(child->pFileInfo->GetFileNameA(), name) == 0)
                return child->pFileInfo;
            // Only nodes without a record are descended into; a node with one counts as a file and
            // ends its branch.
            if (child->pFileInfo == nullptr)
                stack.push_back(child);
        }
    }
    return nullptr;
}

// A pixel counts when each channel is less than 30 off. For red (255, 0, 0), a pixel of (226, 29,
// 29) counts and (225, 0, 0) does not. A null image has no rows and gives 0.
int PixelsNear(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += std::abs(qRed(p) - colour.red()) < 30 && std::abs(qGreen(p) - colour.green()) < 30 &&
                             std::abs(qBlue(p) - colour.blue()) < 30
                         ? 1
                         : 0;
        }
    return count;
}

TEST(ResultPreviewEngine, APictureOfAVolumeImageIsShownAndSavedFromTheVolumeNotFromThisMachine)
{
    // The engine, once loaded, stays for the life of the process.
    RUN_IN_OWN_PROCESS("FENNICK_RESULT_PREVIEW_ENGINE_RUN", "ResultPreviewEngine.*");
    for (const char* tool : {"sgdisk", "mkfs.fat", "mcopy", "mmd", "truncate", "dd"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    platform::SetConsoleUserForTests(::geteuid(), ::getegid());
    previewtest::Bridge bridge(GLIMMET_TEST_VARIANT_DIR);
    if (!bridge.Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";

    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    // Two colours let the drawn pixels tell which file was read.
    const QByteArray onVolume = Png(Qt::red);
    const QByteArray planted = Png(Qt::blue);
    const std::string image = dir.file("disk.img"), part = dir.file("fat.part");
    // The process number keeps the folder apart from other runs' when the record's path resolves
    // to the real /tmp.
    const std::string folder = "tmp/preview" + std::to_string(::getpid());
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "50M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:+40M", "-t1:0700", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "40M", part}));
    // FAT32 needs at least 65525 clusters. At one 512-byte sector each, 40 MiB gives about 80,000;
    // two sectors each would give only some 40,000.
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.fat", "-F", "32", "-s", "1", "-n", "PLANT", part}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mmd", "-i", part, "::/tmp", "::/" + folder}));
    testsupport::WriteFile(dir.file("red.png"), onVolume.toStdString());
    ASSERT_NO_FATAL_FAILURE(Tool({"mcopy", "-i", part, dir.file("red.png"), "::/" + folder + "/pic.png"}));
    // The partition starts at sector 2048, and 2048 * 512 bytes is 1 MiB, hence one 1M block
    // skipped. Without notrunc, dd would cut the image off after the copied data and lose the end
    // of the 50 MB disk.
    ASSERT_NO_FATAL_FAILURE(Tool({"dd", "if=" + part, "of=" + image, "bs=1M", "seek=1", "conv=notrunc", "status=none"}));

    CController* controller = CController::GetInitance();
    gController = controller;
    controller->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    ASSERT_TRUE(controller->Init());
    if (gSkin)
        gSkin->ReadConf(QStringLiteral(FENNICK_MACOS_DIR));
    bool opened = false;
    // Connected before the scan starts, so the signal cannot come unnoticed.
    QObject::connect(controller, &CController::SignalScanLostPartitionFinish, [&] { opened = true; });
    ASSERT_TRUE(controller->ScanVirDiskThread(QString::fromStdString(image)));
    ASSERT_TRUE(flowtest::WaitFor([&] { return opened; }, 60000));
    ASSERT_NE(controller->GetDisk(), nullptr);
    IPartition* partition = controller->GetDisk()->GetPartition(0);
    ASSERT_NE(partition, nullptr);

    flowtest::BoxAnswerer boxes;
    auto screen = std::make_unique<CScanResultView>(nullptr, nullptr);
    screen->resize(1200, 700);
    screen->show();
    screen->SetSelectImgPath(QString::fromStdString(image));
    screen->StartScanData(partition, RECOVERY_SCENE_ALL_ROUND);
    ASSERT_TRUE(flowtest::WaitFor([&] { return screen->ScanFinished(); }, 60000));
    IFileInfo* record = Found(controller->GetRoot(VIEW_PATH), "pic.png");
    ASSERT_NE(record, nullptr);
    const QString origin = QString::fromUtf8(record->GetPathA()) + "/pic.png";

    // The other picture at the path the record names, as this machine resolves it.
    const QString plantedPath = QDir::current().absoluteFilePath(origin);
    // Limits where the test may write: a relative path lands below the temporary folder, which is
    // the working folder, while an absolute one stays as it is and must begin with /tmp/preview.
    ASSERT_TRUE(plantedPath.startsWith(QString::fromStdString(dir.path())) || plantedPath.startsWith("/tmp/preview"))
        << plantedPath.toStdString();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(plantedPath).absolutePath()));
    testsupport::WriteFile(plantedPath.toStdString(), planted.toStdString());
    // Asks with the record's own path, not the resolved one. If nothing answered to it, a preview
    // that wrongly read this machine's files would go unnoticed.
    ASSERT_TRUE(QFileInfo::exists(origin)) << "the planted file answers to the record's path";

    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    const QString chosen = QString::fromStdString(dir.file("saved"));
    QDir().mkpath(chosen);
    driver->SetFolderChooserForTests([chosen] { return chosen; });
    // The fixed time makes the name of the dated folder, looked for below, known beforehand.
    driver->SetClockForTests([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
    driver->SetInteractiveFinishForTests(false);

    screen->SlotPreviewFileMac(record);
    const QByteArray sha1 = QCryptographicHash::hash(onVolume, QCryptographicHash::Sha1).toHex();
    // The origin would be the same for either picture; only the hash shows that the volume's bytes
    // arrived.
    ASSERT_TRUE(previewtest::WaitFor([&] {
        const QMap<QString, QString> shown = previewtest::Shown(bridge.Bus());
        return shown.value("origin") == origin && shown.value("sha1").toLatin1() == sha1;
    }, 30000)) << previewtest::Shown(bridge.Bus()).value("kind").toStdString();
    // The preview draws the volume's picture.
    QImage drawn;
    // An early grab may be null or not yet show the picture, so it is repeated. The last one stays
    // in `drawn` for the check for blue.
    ASSERT_TRUE(previewtest::WaitFor([&] {
        drawn = previewtest::Grab(bridge.Bus());
        return !drawn.isNull() && PixelsNear(drawn, Qt::red) > 500;
    }));
    EXPECT_EQ(PixelsNear(drawn, Qt::blue), 0);

    // Recover in the preview saves the volume's bytes too.
    previewtest::Click(bridge.Bus(), "ClickRecover");
    const QString saved = chosen + "/Fennick 2024-01-02 at 03.04.05/pic.png";
    // A missing file has size 0, so polling may begin before the save does. The size only says
    // when to look; the comparison of the bytes decides.
    ASSERT_TRUE(previewtest::WaitFor([&] { return QFileInfo(saved).size() == onVolume.size(); }));
    EXPECT_TRUE(testsupport::ReadFile(saved.toStdString()) == onVolume.toStdString());

    // The driver is a single shared object that outlives this test, so its hooks and its pointer
    // to the record are taken back by hand.
    driver->SetFolderChooserForTests(nullptr);
    driver->SetClockForTests(nullptr);
    driver->SetInteractiveFinishForTests(true);
    driver->SetBaseFileInfo(nullptr);
    driver->ReleaseTempData();
    if (driver->isPreviewAppRunning()) {
        driver->quitPreviewProcess();
        previewtest::WaitFor([driver] { return !driver->isPreviewAppRunning(); });
    }
    // Destroying a QProcess kills a program still running in it, so the screen's children get up
    // to ten seconds each to end before the screen goes.
    for (QProcess* process : screen->findChildren<QProcess*>())
        process->waitForFinished(10000);
    screen.reset();
    platform::ClearConsoleUserForTests();
}

}  // namespace
