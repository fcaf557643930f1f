// The rescue copier on real volumes, through its window on an X server (Xvfb): an ext4
// source mounted through fuse2fs, an exFAT stick (marked as a USB disk) mounted through
// exfat-fuse while the window is open, the source ticked and copied byte for byte; and
// the stick pulled while a copy runs.
#include "CCopyFileWidget.h"
#include "CDirModel.h"
#include "CFileTreeView.h"
#include "CSelFileWidget.h"
#include "CWickmere.h"
#include "QtWait.h"
#include "RescueTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <cstdlib>
#include <memory>

using rescuetest::Offered;
using testsupport::WaitFor;

namespace {

std::string MissingTool()
{
    for (const char* tool : {"mkfs.ext4", "fuse2fs", "mkfs.exfat", "mount.exfat-fuse", "truncate", "diff"}) {
        if (!testsupport::HaveTool(tool))
            return std::string(tool) + " is not installed";
    }
    return std::string();
}

// Unsets the USB marking of the loop device when the test ends.
struct UsbMark {
    explicit UsbMark(const std::string& node) { setenv("FENNICK_USB_LOOP_DEVICES", node.substr(node.rfind('/') + 1).c_str(), 1); }
    ~UsbMark() { unsetenv("FENNICK_USB_LOOP_DEVICES"); }
};

// The source (an ext4 image through fuse2fs, read-only) and the stick (exFAT through
// exfat-fuse, marked USB, mounted while the window is open), the source ticked and the
// stick chosen on the selection page. `big` bytes more in one file make a copy that lasts.
class LoopRig {
public:
    // Callers check HasFatalFailure().
    void SetUp(size_t big)
    {
        const QString content = QString::fromStdString(dir.file("content"));
        rescuetest::WriteFile(content + "/Users/ann/Documents/report.txt", 12345, 'r');
        rescuetest::WriteFile(content + "/Users/ann/Pictures/Été 2024/IMG_0001.JPG", 3 << 20, 'p');
        rescuetest::WriteFile(content + "/Users/ann/empty.dat", 0, 'e');
        if (big)
            rescuetest::WriteFile(content + "/Users/ann/Movies/trip.mov", static_cast<qint64>(big), 'm');
        QDir().mkpath(content + "/Users/ann/Empty Folder");
        const std::string megs = std::to_string(48 + (big >> 20) * 5 / 4) + "M";
        const std::string srcImage = dir.file("mac.img");
        const std::string dstImage = dir.file("stick.img");
        ASSERT_TRUE(testsupport::MustRun({"truncate", "-s", megs, srcImage}));
        ASSERT_TRUE(testsupport::MustRun({"mkfs.ext4", "-q", "-F", "-L", "MacHD", "-d", content.toStdString(), srcImage}));
        ASSERT_TRUE(testsupport::MustRun({"truncate", "-s", std::to_string(64 + (big >> 20) * 5 / 4) + "M", dstImage}));
        ASSERT_TRUE(testsupport::MustRun({"mkfs.exfat", "-L", "RESCUE", dstImage}));
        source = std::make_unique<testsupport::LoopDevice>(srcImage, 0, true);
        stick = std::make_unique<testsupport::LoopDevice>(dstImage);
        ASSERT_TRUE(source->ok() && stick->ok());
        usb = std::make_unique<UsbMark>(stick->node());
        srcMount = dir.file("mnt/mac");
        dstMount = dir.file("mnt/stick");
        QDir().mkpath(QString::fromStdString(srcMount));
        QDir().mkpath(QString::fromStdString(dstMount));
        mac = std::make_unique<testsupport::ScopedMount>(
            std::vector<std::string>{"fuse2fs", "-o", "ro", source->node(), srcMount}, srcMount);
        ASSERT_TRUE(mac->ok());

        // The window lists the volumes mounted when it opens.
        window = std::make_unique<CWickmere>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        CSelFileWidget* page = window->SelectionPage();
        EXPECT_FALSE(Offered(page).contains("RESCUE"));
        // The stick arrives while the window is open: the system's mount event offers it.
        usbMount = std::make_unique<testsupport::ScopedMount>(
            std::vector<std::string>{"mount.exfat-fuse", stick->node(), dstMount}, dstMount);
        ASSERT_TRUE(usbMount->ok());
        ASSERT_TRUE(WaitFor([&] { return Offered(page).contains("RESCUE"); }, 15000))
            << Offered(page).join(",").toStdString();
        // The ext4 source is never offered as a destination.
        EXPECT_FALSE(Offered(page).contains("MacHD"));

        // Tick the source's row in the tree and choose the stick.
        auto* tree = page->findChild<CFileTreeView*>("m_pFileTree");
        CDirModel* model = CDirModel::GetInstence();
        QModelIndex row;
        for (int i = 0; i < model->rowCount(); ++i) {
            if (model->nodeFromIndex(model->index(i, 0))->m_fileInfo.absoluteFilePath() ==
                QString::fromStdString(srcMount))
                row = model->index(i, 0);
        }
        ASSERT_TRUE(row.isValid());
        const QRect rect = tree->visualRect(row);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 7, rect.center().y()));
        for (int tries = 0; tries < 3 && page->GetUsbName() != QLatin1String("RESCUE"); ++tries) {
            QTest::mouseClick(page->findChild<QPushButton*>("m_pDropBtn"), Qt::LeftButton);
            auto* list = page->findChild<QListWidget*>("m_pListWidget");
            const QListWidgetItem* item = list->findItems("RESCUE", Qt::MatchExactly).value(0);
            ASSERT_NE(item, nullptr);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        }
        ASSERT_EQ(page->GetUsbName(), QStringLiteral("RESCUE"));
        copy = page->findChild<QPushButton*>("toolBtn");
        ASSERT_TRUE(copy->isEnabled());
    }
    ~LoopRig() { rescuetest::UntickAll(); }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::LoopDevice> source, stick;
    std::unique_ptr<UsbMark> usb;
    std::string srcMount, dstMount;
    std::unique_ptr<testsupport::ScopedMount> mac, usbMount;
    std::unique_ptr<CWickmere> window;
    QPushButton* copy = nullptr;
};

std::string Unusable()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return "runs on an X server: ctest runs it as RescueLoop.Xvfb under xvfb-run";
    for (const std::string& reason :
         {testsupport::LoopDevicesUnusableReason(), testsupport::FuseUnusableReason(), MissingTool()}) {
        if (!reason.empty())
            return reason;
    }
    return std::string();
}

}  // namespace

TEST(RescueLoop, TickedVolumeCopiedFromExt4ToUsbExfat)
{
    const std::string why = Unusable();
    if (!why.empty())
        GTEST_SKIP() << why;
    LoopRig rig;
    rig.SetUp(0);
    ASSERT_FALSE(HasFatalFailure());

    QSignalSpy finished(rig.window->CopyPage(), &CCopyFileWidget::SignalCopyFileFinish);
    rescuetest::BoxAnswerer answers;
    QTest::mouseClick(rig.copy, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return finished.count() == 1; }, 120000));
    EXPECT_EQ(answers.texts(), QStringList({"Copy file completed!"}));

    const QStringList made = QDir(QString::fromStdString(rig.dstMount)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1) << made.join(",").toStdString();
    const QString copied = QString::fromStdString(rig.dstMount) + "/" + made.first() + "/MacHD";
    // lost+found is the file system's own, and root's alone; it is copied like any folder.
    EXPECT_EQ(rescuetest::DiffTrees(QString::fromStdString(rig.srcMount), copied), QString());
#ifdef RESCUE_COPY_PATH
    // The command-line copier, given the same volume, makes the same tree.
    const std::string byTool = rig.dir.file("tool");
    int status = -1;
    const std::string closing = testsupport::Run({RESCUE_COPY_PATH, "--dest", byTool, rig.srcMount}, &status);
    EXPECT_EQ(status, 0) << closing;
    EXPECT_EQ(rescuetest::DiffTrees(copied, QString::fromStdString(byTool) + "/MacHD"), QString());
#endif
}

// The stick is unmounted (lazily, as a pulled stick's FUSE mount goes) while a copy
// runs: the user is told once, the copy ends, and the window is ready for another try.
TEST(RescueLoop, StickUnmountedMidCopyIsToldOnce)
{
    const std::string why = Unusable();
    if (!why.empty())
        GTEST_SKIP() << why;
    LoopRig rig;
    rig.SetUp(160u << 20);
    ASSERT_FALSE(HasFatalFailure());

    QSignalSpy finished(rig.window->CopyPage(), &CCopyFileWidget::SignalCopyFileFinish);
    rescuetest::BoxAnswerer answers;
    QTest::mouseClick(rig.copy, Qt::LeftButton);
    // Once the large file is being written, the stick goes.
    const QString movies = QString::fromStdString(rig.dstMount);
    ASSERT_TRUE(WaitFor(
        [&] {
            QDirIterator it(movies, {"trip.mov"}, QDir::Files, QDirIterator::Subdirectories);
            return it.hasNext() || finished.count() > 0;
        },
        60000));
    ASSERT_EQ(finished.count(), 0) << "the copy ended before the stick could be pulled";
    ASSERT_TRUE(testsupport::MustRun({"fusermount", "-u", "-z", rig.dstMount}));
    ASSERT_TRUE(WaitFor([&] { return finished.count() > 0; }, 60000));
    WaitFor([] { return false; }, 3000);   // a second report would come now
    EXPECT_EQ(answers.texts(), QStringList({"The destination storage device has been removed! Please check and "
                                            "connect the storage device then try again."}));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(rig.window->SelectionPage()->isHidden()) << "back on the selection page";
}
