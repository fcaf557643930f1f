// The rescue copier on real volumes, through its window on an X server (Xvfb): an ext4
// source mounted through fuse2fs, an exFAT stick (marked as a USB disk) mounted through
// exfat-fuse while the window is open, the source ticked and copied byte for byte.
#include "CCopyFileWidget.h"
#include "CDirModel.h"
#include "CFileTreeView.h"
#include "CSelFileWidget.h"
#include "CWickmere.h"
#include "QtWait.h"
#include "RescueTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <cstdlib>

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

QStringList Offered(CSelFileWidget* page)
{
    QStringList names;
    auto* list = page->findChild<QListWidget*>("m_pListWidget");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Unsets the USB marking of the loop device when the test ends.
struct UsbMark {
    explicit UsbMark(const std::string& node) { setenv("FENNICK_USB_LOOP_DEVICES", node.substr(node.rfind('/') + 1).c_str(), 1); }
    ~UsbMark() { unsetenv("FENNICK_USB_LOOP_DEVICES"); }
};

}  // namespace

TEST(RescueLoop, TickedVolumeCopiedFromExt4ToUsbExfat)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on an X server: ctest runs it as RescueLoop.Xvfb under xvfb-run";
    for (const std::string& reason : {testsupport::LoopDevicesUnusableReason(), testsupport::FuseUnusableReason(), MissingTool()}) {
        if (!reason.empty())
            GTEST_SKIP() << reason;
    }

    testsupport::TempDir dir;
    // The source's content, put into the ext4 image when it is made.
    const QString content = QString::fromStdString(dir.file("content"));
    rescuetest::WriteFile(content + "/Users/ann/Documents/report.txt", 12345, 'r');
    rescuetest::WriteFile(content + "/Users/ann/Pictures/Été 2024/IMG_0001.JPG", 3 << 20, 'p');
    rescuetest::WriteFile(content + "/Users/ann/empty.dat", 0, 'e');
    QDir().mkpath(content + "/Users/ann/Empty Folder");

    const std::string srcImage = dir.file("mac.img");
    const std::string dstImage = dir.file("stick.img");
    ASSERT_TRUE(testsupport::MustRun({"truncate", "-s", "48M", srcImage}));
    ASSERT_TRUE(testsupport::MustRun({"mkfs.ext4", "-q", "-F", "-L", "MacHD", "-d", content.toStdString(), srcImage}));
    ASSERT_TRUE(testsupport::MustRun({"truncate", "-s", "64M", dstImage}));
    ASSERT_TRUE(testsupport::MustRun({"mkfs.exfat", "-L", "RESCUE", dstImage}));

    testsupport::LoopDevice source(srcImage, 0, true);
    testsupport::LoopDevice stick(dstImage);
    ASSERT_TRUE(source.ok() && stick.ok());
    UsbMark usb(stick.node());

    const std::string srcMount = dir.file("mnt/mac");
    const std::string dstMount = dir.file("mnt/stick");
    QDir().mkpath(QString::fromStdString(srcMount));
    QDir().mkpath(QString::fromStdString(dstMount));
    testsupport::ScopedMount mac({"fuse2fs", "-o", "ro", source.node(), srcMount}, srcMount);
    ASSERT_TRUE(mac.ok());

    CWickmere window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CSelFileWidget* page = window.SelectionPage();
    EXPECT_FALSE(Offered(page).contains("RESCUE"));

    // The stick arrives while the window is open: the system's mount event offers it.
    testsupport::ScopedMount usbMount({"mount.exfat-fuse", stick.node(), dstMount}, dstMount);
    ASSERT_TRUE(usbMount.ok());
    ASSERT_TRUE(WaitFor([&] { return Offered(page).contains("RESCUE"); }, 15000)) << Offered(page).join(",").toStdString();
    // The ext4 source is never offered as a destination.
    EXPECT_FALSE(Offered(page).contains("MacHD"));

    // Tick the source's row in the tree and copy.
    auto* tree = page->findChild<CFileTreeView*>("m_pFileTree");
    CDirModel* model = CDirModel::GetInstence();
    QModelIndex row;
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->nodeFromIndex(model->index(i, 0))->m_fileInfo.absoluteFilePath() == QString::fromStdString(srcMount))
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
    auto* copy = page->findChild<QPushButton*>("toolBtn");
    ASSERT_TRUE(copy->isEnabled());

    QSignalSpy finished(window.CopyPage(), &CCopyFileWidget::SignalCopyFileFinish);
    rescuetest::BoxAnswerer answers;
    QTest::mouseClick(copy, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return finished.count() == 1; }, 120000));
    EXPECT_EQ(answers.texts(), QStringList({"Copy file completed!"}));

    const QStringList made = QDir(QString::fromStdString(dstMount)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1) << made.join(",").toStdString();
    const QString copied = QString::fromStdString(dstMount) + "/" + made.first() + "/MacHD";
    // lost+found is the file system's own, and root's alone; it is copied like any folder.
    EXPECT_EQ(rescuetest::DiffTrees(QString::fromStdString(srcMount), copied), QString());
    rescuetest::UntickAll();
}
