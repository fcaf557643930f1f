// The bootable-media page driven as a user drives it, against a burn manager that
// records what it is asked and sends what a builder would.
#include "CController.h"
#include "CMacBurnManager.h"
#include "CUSBWinPEWidget.h"
#include "FakeEngine.h"
#include "MainWindowGlobals.h"
#include "FakeBurnManager.h"
#include "FlowTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTranslator>

namespace {

class BootMediaWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = new QPushButton(&frame);
        page = new CUSBWinPEWidget(&frame);
        page->SetHomeButton(home);
        frame.resize(1120, 700);
        page->resize(1120, 650);
        frame.show();
        page->InitView();
    }

    template <class T> T* Get(const char* name) const { return page->findChild<T*>(QString::fromLatin1(name)); }
    int Page() const { return Get<QStackedWidget>("m_pMainStack")->currentIndex(); }
    QPushButton* Next() const { return Get<QPushButton>("m_pNextBtn"); }
    QPushButton* Back() const { return Get<QPushButton>("m_pBackBtn"); }
    QString Text(const char* label) const { return Get<QLabel>(label)->text(); }
    QStringList Sticks() const
    {
        QStringList texts;
        auto* box = Get<QComboBox>("m_pUSBBox");
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // From the introduction through a confirmed erase to the progress page.
    void StartBuild()
    {
        Next()->click();
        ASSERT_EQ(Page(), 1);
        boxes.Answer("yes");
        Next()->click();
        ASSERT_EQ(Page(), 2);
    }

    FakeBurnManager manager;
    flowtest::BoxAnswerer boxes;
    QWidget frame;
    QPushButton* home = nullptr;
    CUSBWinPEWidget* page = nullptr;
};

} // namespace

TEST_F(BootMediaWizard, PagesAndButtonsWithoutAStick)
{
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Next()->text(), "Start");
    EXPECT_TRUE(Next()->isEnabled());
    QSignalSpy leave(page, &CUSBWinPEWidget::SignalShowBeforeWidget);

    Next()->click();
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(Next()->text(), "Create");
    EXPECT_TRUE(manager.m_bCanRefresh);
    EXPECT_EQ(Sticks(), QStringList{"Please connect a USB flash drive"});
    EXPECT_FALSE(Get<QComboBox>("m_pUSBBox")->isEnabled());
    EXPECT_FALSE(Next()->isEnabled());

    Back()->click();
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(leave.count(), 0);
    Back()->click();
    EXPECT_EQ(leave.count(), 1);
}

TEST_F(BootMediaWizard, TheEraseIsAskedBeforeAnythingStarts)
{
    manager.Offer({{"disk4", "KINGSTON"}, {"disk5", ""}});
    Next()->click();
    EXPECT_EQ(Sticks(), (QStringList{"KINGSTON(disk4)", "USB Drive(disk5)"}));
    ASSERT_TRUE(Next()->isEnabled());
    Get<QComboBox>("m_pUSBBox")->setCurrentIndex(1);

    boxes.Answer("cancel");
    Next()->click();
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_TRUE(boxes.seen[0].startsWith("This operation will format and erase your USB flash drive")) << boxes.seen[0];
    EXPECT_EQ(Page(), 1);
    EXPECT_FALSE(manager.calls.contains("LoadIso(1)"));

    boxes.Answer("yes");
    Next()->click();
    EXPECT_EQ(manager.calls, (QStringList{"SetBurnDevice(disk5)", "SetBurnDevice(disk5)", "LoadIso(1)"}));
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(page->GetCreateStage(), 1);
    EXPECT_FALSE(manager.m_bCanRefresh);
    EXPECT_FALSE(home->isEnabled()) << "Home is off while the build starts";
    EXPECT_FALSE(Next()->isEnabled());
    EXPECT_EQ(Next()->text(), "Cancel");
    EXPECT_EQ(Text("m_pProgressLab"), "Downloading bootable media files...");
    EXPECT_EQ(Text("m_pPercenLab"), "0%");
}

TEST_F(BootMediaWizard, ProgressStepsCancelAndSuccess)
{
    manager.Offer({{"disk4", "STICK"}});
    ASSERT_NO_FATAL_FAILURE(StartBuild());

    // Cancel while downloading: asked, then the workers stop and the device page returns.
    emit manager.SignalBrunProcessToUI(5);
    EXPECT_TRUE(Next()->isEnabled());
    EXPECT_TRUE(home->isEnabled());
    boxes.Answer("yes");
    Next()->click();
    ASSERT_EQ(boxes.seen.size(), 2);
    EXPECT_EQ(boxes.seen[1], "Are you sure to cancel the process?");
    EXPECT_TRUE(manager.calls.contains("StopBuild(1)")) << manager.calls.join(" | ").toStdString();
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(page->GetCreateStage(), 4);

    ASSERT_NO_FATAL_FAILURE(StartBuild());
    const struct {
        int progress;
        int stage;
        const char* text;
        const char* percent;
        bool nextVisible;
    } steps[] = {
        {10, 1, "Downloading bootable media files...", "10%", false},
        {15, 2, "Formatting USB flash drive...", "15%", false},
        {60, 3, "Creating bootable drive, please do not eject USB flash drive...", "60%", false},
        {100, 3, "Creating bootable drive, please do not eject USB flash drive...", "99%", false},
    };
    for (const auto& s : steps) {
        emit manager.SignalBrunProcessToUI(s.progress);
        EXPECT_EQ(page->GetCreateStage(), s.stage) << s.progress;
        EXPECT_EQ(Text("m_pProgressLab"), s.text) << s.progress;
        EXPECT_EQ(Text("m_pPercenLab"), s.percent) << s.progress;
        EXPECT_EQ(Next()->isVisible(), s.nextVisible) << s.progress;
    }
    emit manager.SignalBrunSuccessToUI();
    EXPECT_EQ(page->GetCreateStage(), 4);
    EXPECT_EQ(Get<QStackedWidget>("m_pBurnStack")->currentIndex(), 1);
    EXPECT_EQ(Text("m_pCompletedLab"), "Bootable USB flash drive is created successfully!");
    EXPECT_EQ(Text("m_pPercenLab"), "100%");
    EXPECT_TRUE(Back()->isVisible());
    EXPECT_TRUE(home->isEnabled());
    EXPECT_EQ(manager.calls.last(), "FinishBuild");
}

TEST_F(BootMediaWizard, EachFailureCodeHasItsMessage)
{
    manager.Offer({{"disk4", "STICK"}});
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "Format failed! Please retry or use another USB flash drive."},
        {1, "Downloading bootable media files failed. Please check your internet connection and retry."},
        {2, "Fennick can not write to this drive, please check your drive."},
        {3, "Not enough space,please clean up your disk and retry."},
        {9, "Format failed! Please retry or use another USB flash drive."},
    };
    for (const auto& c : cases) {
        page->InitView();
        ASSERT_NO_FATAL_FAILURE(StartBuild());
        boxes.seen.clear();
        boxes.Answer("ok");
        emit manager.SignalBrunFailedToUI(c.code);
        ASSERT_EQ(boxes.seen.size(), 1) << c.code;
        EXPECT_EQ(boxes.seen[0], c.text);
        EXPECT_EQ(Page(), 1);
        EXPECT_EQ(page->GetCreateStage(), 4);
        EXPECT_TRUE(home->isEnabled());
    }
}

TEST_F(BootMediaWizard, TheChooserShowsWhatTheListHolds)
{
    manager.Offer({{"disk4", "RED"}, {"disk5", "BLUE"}});
    Next()->click();
    EXPECT_EQ(Sticks(), (QStringList{"RED(disk4)", "BLUE(disk5)"}));
    // Two other sticks, as many as before: the box follows.
    manager.Offer({{"disk6", "GREEN"}, {"disk7", "WHITE"}});
    emit manager.SignalRefreshUSBToUI();
    EXPECT_EQ(Sticks(), (QStringList{"GREEN(disk6)", "WHITE(disk7)"}));
    manager.Offer({});
    emit manager.SignalRefreshUSBToUI();
    EXPECT_EQ(Sticks(), QStringList{"Please connect a USB flash drive"});
    EXPECT_FALSE(Next()->isEnabled());
}

TEST_F(BootMediaWizard, TextsFollowALanguageSwitch)
{
    manager.Offer({{"disk4", ""}});
    ASSERT_NO_FATAL_FAILURE(StartBuild());
    emit manager.SignalBrunProcessToUI(15);
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/German.qm")));
    QCoreApplication::installTranslator(&german);
    QCoreApplication::processEvents();
    const QString progress = Text("m_pProgressLab");
    const QString title = Text("m_pTitleLab");
    const QString cancel = Next()->text();
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::processEvents();
    EXPECT_NE(progress, "Formatting USB flash drive...");
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_NE(title, Text("m_pTitleLab"));
    EXPECT_NE(cancel, "Cancel");
    EXPECT_EQ(Text("m_pProgressLab"), "Formatting USB flash drive...");
}

// The real manager's list of sticks, from the engine's disks.
TEST(BootMediaManager, OffersUsbDisksOnlyUnderTheirNames)
{
    fake::Manager engine;
    auto usb = [&](const char* name, ENDiskType type, const char* media) {
        fake::Disk* disk = engine.AddDisk(name, type);
        disk->info.media = media;
        return disk;
    };
    usb("disk1", DISK_TYPE_SATA, "Internal")->AddPartition("Macintosh HD");
    usb("disk2", DISK_TYPE_USB_FIXED, "WD Passport")->AddPartition("DATA");
    usb("disk3", DISK_TYPE_USB_REMOVABLE, "SanDisk")->AddPartition("EFI", PARTITION_FAT32, true);
    usb("disk4", DISK_TYPE_USB_REMOVABLE, "Kingston")->AddPartition("");
    usb("disk5", DISK_TYPE_USB_REMOVABLE, "Container")->info.scheme = DISK_SCHEME_APFS;
    fake::Disk* two = usb("disk6", DISK_TYPE_USB_FIXED, "Two Parts");
    two->AddPartition("A");
    two->AddPartition("B");
    usb("disk7", DISK_TYPE_IMAGE, "Image")->AddPartition("IMG");
    usb("disk8", DISK_TYPE_SSD, "SSD")->AddPartition("Fast");

    CController controller;
    CController* const saved = gController;
    gController = &controller;
    controller.m_pDiskManager = &engine;
    CMacBurnManager* manager = CMacBurnManager::GetInstence();

    QStringList listed;
    for (const BrunDeviceInfo& info : manager->GetDeviceInfo())
        listed << QStringLiteral("%1 %2 %3").arg(info.nIndex).arg(info.strDevName, info.strDisplayName);
    EXPECT_EQ(listed, (QStringList{"0 disk2 DATA", "1 disk3 SanDisk", "2 disk4 ", "3 disk6 Two Parts"}));
    QString name;
    EXPECT_FALSE(manager->SetBurnDevice(name, 4, 1));

    // A disk change is acted on only while the page lists sticks.
    QSignalSpy refreshed(manager, &CBurnManagerBase::SignalRefreshUSBToUI);
    manager->m_bCanRefresh = false;
    manager->SlotUSBRefreshForMac();
    EXPECT_EQ(engine.refreshCalls, 0);
    EXPECT_EQ(refreshed.count(), 0);
    manager->m_bCanRefresh = true;
    manager->SlotUSBRefreshForMac();
    EXPECT_EQ(engine.refreshCalls, 1);
    EXPECT_EQ(refreshed.count(), 1);

    manager->m_bCanRefresh = false;
    controller.m_pDiskManager = nullptr;
    gController = saved;
}
