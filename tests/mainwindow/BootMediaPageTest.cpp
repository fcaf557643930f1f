// The bootable-media page driven as a user drives it, against a burn manager that
// records what it is asked and sends what a builder would.
#include "CController.h"
#include "CMacBurnManager.h"
#include "CUSBWinPEWidget.h"
#include "Disks.h"
#include "FakeEngine.h"
#include "MainWindowGlobals.h"
#include "FakeBurnManager.h"
#include "FlowTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QProcess>
#include <QTimer>
#include <QTranslator>

#include <unistd.h>

#include <cmath>
#include <iterator>
#include <memory>

namespace {

// Members are destroyed in reverse order of declaration, so frame goes first and deletes the page
// and the Home button as its children, while the answerer and the fake manager still exist. Keep
// manager and boxes declared above frame, or the page would be torn down after the objects it
// works with. The two raw pointers own nothing.
class BootMediaWizard : public ::testing::Test {
protected:
    // The frame has to be shown, because isVisible() is false for a child of a hidden window and
    // several tests ask it about the page's buttons. InitView then puts the page at its
    // introduction, index 0, where the tests begin.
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

    // Looks a child up by object name and type. findChild gives null when either does not match,
    // and the helpers below dereference the result at once, so renaming a widget in the page
    // crashes these tests instead of failing an expectation.
    template <class T> T* Get(const char* name) const { return page->findChild<T*>(QString::fromLatin1(name)); }
    // Index 0 is the introduction, 1 the choice of drive and 2 the progress page.
    int Page() const { return Get<QStackedWidget>("m_pMainStack")->currentIndex(); }
    QPushButton* Next() const { return Get<QPushButton>("m_pNextBtn"); }
    QPushButton* Back() const { return Get<QPushButton>("m_pBackBtn"); }
    QString Text(const char* label) const { return Get<QLabel>(label)->text(); }
    // Reads the entries in the order shown. With no stick connected the result is not empty: it
    // holds the one hint text that asks for a drive.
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
        // A failed ASSERT returns from this helper but not from the test that called it, which is
        // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        Next()->click();
        ASSERT_EQ(Page(), 1);
        // The answer is queued before the click, because the question opens inside click() and has
        // to be answered before that call returns.
        boxes.Answer("yes");
        Next()->click();
        ASSERT_EQ(Page(), 2);
    }

    // The scripted side of each test: manager supplies the drives and logs the page's requests in
    // calls, while boxes answers the message boxes and keeps their texts in seen.
    FakeBurnManager manager;
    flowtest::BoxAnswerer boxes;
    QWidget frame;
    QPushButton* home = nullptr;
    CUSBWinPEWidget* page = nullptr;
};

TEST_F(BootMediaWizard, PagesAndButtonsWithoutAStick)
{
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Next()->text(), "Start");
    EXPECT_TRUE(Next()->isEnabled());
    // The spy separates the two meanings of Back: from the drive page it returns to the
    // introduction without a signal, and from the introduction it emits this one to leave the
    // wizard.
    QSignalSpy leave(page, &CUSBWinPEWidget::SignalShowBeforeWidget);

    Next()->click();
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(Next()->text(), "Create");
    // Opening the drive page turns refreshing on; starting a build turns it off again, so the list
    // cannot change under a running build.
    EXPECT_TRUE(manager.m_bCanRefresh);
    // The hint is a real entry of the box, so a count of 1 does not mean a stick is present. The
    // disabled box and the disabled Next button are what keep it from being chosen.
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
    // A pair is a disk name and a volume label. An entry reads label(disk), and an empty label is
    // replaced by "USB Drive". No sizes are given here, so none are shown.
    manager.Offer({{"disk4", "KINGSTON"}, {"disk5", ""}});
    Next()->click();
    EXPECT_EQ(Sticks(), (QStringList{"KINGSTON(disk4)", "USB Drive(disk5)"}));
    ASSERT_TRUE(Next()->isEnabled());
    // Picking the second entry makes the log below prove that the selected drive is passed on, and
    // not simply the first in the list.
    Get<QComboBox>("m_pUSBBox")->setCurrentIndex(1);

    boxes.Answer("cancel");
    Next()->click();
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_TRUE(boxes.seen[0].startsWith("This operation will format and erase your USB flash drive")) << boxes.seen[0];
    EXPECT_EQ(Page(), 1);
    EXPECT_FALSE(manager.calls.contains("LoadIso(1)"));

    // The log is not cleared between the two attempts. The cancelled one left one
    // ChooseListedDevice entry and this one adds two more and then LoadIso(1), which gives the
    // four entries expected below.
    boxes.Answer("yes");
    Next()->click();
    // Checked before the question and again after it.
    EXPECT_EQ(manager.calls, (QStringList{"ChooseListedDevice(disk5)", "ChooseListedDevice(disk5)",
                                          "ChooseListedDevice(disk5)", "LoadIso(1)"}));
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(page->GetCreateStage(), 1);
    EXPECT_FALSE(manager.m_bCanRefresh);
    EXPECT_FALSE(home->isEnabled()) << "Home is off while the build starts";
    // The same button now reads Cancel but stays disabled until the first progress report arrives;
    // the cancel test below relies on that report.
    EXPECT_FALSE(Next()->isEnabled());
    EXPECT_EQ(Next()->text(), "Cancel");
    EXPECT_EQ(Text("m_pProgressLab"), "Downloading bootable media files...");
    EXPECT_EQ(Text("m_pPercenLab"), "0%");
}

TEST_F(BootMediaWizard, ReturnOnTheEraseQuestionErasesNothing)
{
    // The question starts on Cancel, for a stick and for a disc alike: only a click on
    // Format erases.
    manager.Offer({{"disk4", "KINGSTON"}});
    // A rewritable disc is offered as well, so that both radio buttons lead to an enabled Next
    // button and the same test body serves both media.
    manager.discs = {{0, QStringLiteral("DVD-RW")}};
    Next()->click();
    ASSERT_EQ(Page(), 1);
    struct Row {
        const char* radio;
        const char* started;
    };
    // LoadIso takes 1 for a stick and 2 for a disc, so the forbidden call differs by row.
    for (const Row& row : {Row{"m_pUSBRad", "LoadIso(1)"}, Row{"m_pCDRad", "LoadIso(2)"}}) {
        SCOPED_TRACE(row.radio);
        Get<QRadioButton>(row.radio)->click();
        ASSERT_TRUE(Next()->isEnabled());
        // Questions and stage are compared with their values before the click, since both rows
        // share one page and one list of seen boxes.
        const int asked = boxes.seen.size();
        const int stage = page->GetCreateStage();
        // This answer presses Return instead of naming a button, so the outcome depends on which
        // button the box has as its default.
        boxes.Answer("return");
        Next()->click();
        ASSERT_EQ(boxes.seen.size(), asked + 1);
        EXPECT_TRUE(boxes.seen.back().startsWith("This operation will format and erase")) << boxes.seen.back();
        EXPECT_EQ(Page(), 1);
        EXPECT_FALSE(manager.calls.contains(row.started)) << manager.calls.join(", ").toStdString();
        EXPECT_EQ(page->GetCreateStage(), stage);
    }
}

TEST_F(BootMediaWizard, ProgressStepsCancelAndSuccess)
{
    manager.Offer({{"disk4", "STICK"}});
    ASSERT_NO_FATAL_FAILURE(StartBuild());

    // Cancel while downloading: asked, then the workers stop and the device page returns.
    emit manager.SignalBrunProcessToUI(5);
    // The first report, 5 percent, is what enables both Cancel and Home after the start of a
    // build.
    EXPECT_TRUE(Next()->isEnabled());
    EXPECT_TRUE(home->isEnabled());
    boxes.Answer("yes");
    Next()->click();
    // The first box was the erase question answered in StartBuild, so the cancel question is the
    // second, at index 1.
    ASSERT_EQ(boxes.seen.size(), 2);
    EXPECT_EQ(boxes.seen[1], "Are you sure to cancel the process?");
    EXPECT_TRUE(manager.calls.contains("StopBuild(1)")) << manager.calls.join(" | ").toStdString();
    EXPECT_EQ(Page(), 1);
    // Stage 4 is the state with no build under way: cancelling, success and failure all end there,
    // while 1 to 3 are the running steps.
    EXPECT_EQ(page->GetCreateStage(), 4);

    ASSERT_NO_FATAL_FAILURE(StartBuild());
    // The stage follows from the percentage: 10 is still downloading, 15 is formatting and 60 is
    // creating. Cancel could be clicked at 5 but is hidden from 10 on. A report of 100 is shown as
    // 99%, because the build counts as finished only when the success signal comes.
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
    // This signal, not the last percentage, moves the label from 99% to 100%, switches the inner
    // stack to the completed view and ends with FinishBuild as the last request to the manager.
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
    // Codes 0 to 3 have their own texts. Code 9 stands for a value outside them and must fall back
    // to the text of code 0, so an unexpected code still produces a message.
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
        // Every round starts again from the introduction, because a failure leaves the page on the
        // drive list.
        page->InitView();
        ASSERT_NO_FATAL_FAILURE(StartBuild());
        // StartBuild has already put the erase question into seen. Clearing it here makes the
        // failure message the entry at index 0.
        boxes.seen.clear();
        // The failure box opens while the signal is being emitted, so its answer must be waiting
        // beforehand.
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
    // Two entries before and two after the change: a page that compared only the number of drives
    // would keep showing RED and BLUE.
    EXPECT_EQ(Sticks(), (QStringList{"RED(disk4)", "BLUE(disk5)"}));
    // Two other sticks, as many as before: the box follows.
    manager.Offer({{"disk6", "GREEN"}, {"disk7", "WHITE"}});
    emit manager.SignalRefreshUSBToUI();
    EXPECT_EQ(Sticks(), (QStringList{"GREEN(disk6)", "WHITE(disk7)"}));
    manager.Offer({});
    emit manager.SignalRefreshUSBToUI();
    // An emptied list brings back the hint and disables Next, the same state as opening the page
    // without a stick.
    EXPECT_EQ(Sticks(), QStringList{"Please connect a USB flash drive"});
    EXPECT_FALSE(Next()->isEnabled());
}

TEST_F(BootMediaWizard, TheListShowsSizesAndTheQuestionNamesTheDrive)
{
    // Sizes are divided by powers of 1024 and shown with two decimals: 15376318464 / 1073741824 is
    // 14.32, and 1LL << 30 is exactly 1.00 GB.
    manager.Offer({{"disk4", "KINGSTON"}, {"disk5", ""}}, {15376318464LL, 1LL << 30});
    Next()->click();
    EXPECT_EQ(Sticks(), (QStringList{"KINGSTON(disk4) 14.32 GB", "USB Drive(disk5) 1.00 GB"}));
    Get<QComboBox>("m_pUSBBox")->setCurrentIndex(1);
    boxes.Answer("cancel");
    Next()->click();
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_TRUE(boxes.seen[0].startsWith("This operation will format and erase your USB flash drive")) << boxes.seen[0];
    EXPECT_TRUE(boxes.seen[0].endsWith("Drive to erase: USB Drive(disk5) 1.00 GB")) << boxes.seen[0];

    // A volume label is shown as it is, not read as markup.
    manager.Offer({{"disk6", "<b>A&B</b>"}}, {2048});
    // The new list has one entry, so the question that follows concerns disk6. Its 2048 bytes are
    // written as 2.00 KB.
    emit manager.SignalRefreshUSBToUI();
    boxes.Answer("cancel");
    Next()->click();
    ASSERT_EQ(boxes.seen.size(), 2);
    EXPECT_TRUE(boxes.seen[1].endsWith("Drive to erase: <b>A&B</b>(disk6) 2.00 KB")) << boxes.seen[1];
}

TEST_F(BootMediaWizard, AStickThatChangedSinceTheListIsRefused)
{
    manager.Offer({{"disk4", "RED"}}, {1LL << 30});
    Next()->click();
    // The number of erase questions tells which of the two checks refused. Adding the refusal
    // message itself gives 1 box in the first case and 2 in the second.
    const struct {
        const char* when;
        int questions;   // erase questions seen before the refusal
    } cases[] = {{"before the question", 0}, {"while the question is open", 1}};
    for (const auto& c : cases) {
        manager.calls.clear();
        boxes.seen.clear();
        manager.changed.clear();
        if (c.questions == 0) {
            // The disk is marked as changed before the click, so the check ahead of the question
            // fails and the one queued answer closes the refusal message.
            manager.changed << "disk4";
            boxes.Answer("cancel");
        } else {
            // The stick changes while the user reads the question.
            boxes.Answer("yes");
            // Answers are used in order: "yes" confirms the erase, and this one closes the refusal
            // that the second check then shows.
            boxes.Answer("cancel");
            // A zero timer fires only once an event loop runs, and the first one to run is that of
            // the open question. The disk is therefore unchanged at the first check and changed at
            // the second.
            QTimer::singleShot(0, [this] { manager.changed << "disk4"; });
        }
        Next()->click();
        ASSERT_EQ(boxes.seen.size(), c.questions + 1) << c.when;
        EXPECT_EQ(boxes.seen.last(),
                  "The drive RED(disk4) 1.00 GB is no longer the one that was listed. Nothing was erased. Please check "
                  "the list of drives and choose again.") << c.when;
        EXPECT_FALSE(manager.calls.contains("LoadIso(1)")) << c.when;
        EXPECT_EQ(Page(), 1) << c.when;
        // Even after a confirmed question the stage remains 4, which shows that no build was
        // begun.
        EXPECT_EQ(page->GetCreateStage(), 4) << c.when;
    }
}

TEST_F(BootMediaWizard, TextsFollowALanguageSwitch)
{
    manager.Offer({{"disk4", ""}});
    ASSERT_NO_FATAL_FAILURE(StartBuild());
    // 15 percent puts the page in the formatting step, so the text under test is one set during a
    // build and not a fixed caption.
    emit manager.SignalBrunProcessToUI(15);
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/German.qm")));
    QCoreApplication::installTranslator(&german);
    // Installing a translator posts the language change to the windows. Until those events are
    // processed the labels still hold the old texts.
    QCoreApplication::processEvents();
    // The German texts are copied now and compared after the translator is gone, so the same run
    // also shows that the page returns to English.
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

// The five step names under the strip fit their labels in every language, whichever step
// is the current one (it is drawn in the larger font), at the page's size.
TEST_F(BootMediaWizard, StepNamesFitInEveryLanguage)
{
    manager.Offer({{"disk4", "STICK"}});
    ASSERT_NO_FATAL_FAILURE(StartBuild());
    const QStringList languages = QDir(QStringLiteral(FENNICK_MACOS_DIR "/Language")).entryList({"*.qm"});
    // Without this guard a wrong or empty directory would let the loop run zero times and the test
    // pass without checking anything.
    ASSERT_GE(languages.size(), 10);
    for (const QString& language : languages) {
        if (language.startsWith("Wickmere"))
            continue;
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/") + language));
        QCoreApplication::installTranslator(&translator);
        QCoreApplication::processEvents();
        // These values select stages 1, 2 and 3, so the larger font moves from one label to
        // another and each is measured in both sizes where it applies.
        for (int progress : {5, 15, 60}) {
            emit manager.SignalBrunProcessToUI(progress);
            QCoreApplication::processEvents();
            for (const char* name : {"m_pStepSDLab", "m_pStepDLLab", "m_pStepFDLab", "m_pStepCBLab", "m_pStepCLab"}) {
                QLabel* label = Get<QLabel>(name);
                const int spacing = label->fontMetrics().lineSpacing();
                // Rounds to the nearest whole number of lines, so a few pixels of margin do not
                // count as another line. With a spacing of 16, a height of 34 gives (34 + 8) / 16
                // = 2, and a height of 40 gives 3.
                const int lines = (label->heightForWidth(label->width()) + spacing / 2) / spacing;
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << language.toStdString() << " " << name << " at " << progress << ": " << label->text().toStdString();
                EXPECT_LE(lines, 2) << language.toStdString() << " " << name << ": " << label->text().toStdString();
            }
        }
        QCoreApplication::removeTranslator(&translator);
    }
}

// The step strip as drawn: one dot per step name, each centred within its name's width,
// in languages whose names differ in length, at each step of a build.
TEST_F(BootMediaWizard, OneDotAboveEachStepName)
{
    manager.Offer({{"disk4", "STICK"}});
    ASSERT_NO_FATAL_FAILURE(StartBuild());
    // Listed from left to right: the dots are found in that order too, and the two are matched by
    // index.
    const char* const names[] = {"m_pStepSDLab", "m_pStepDLLab", "m_pStepFDLab", "m_pStepCBLab", "m_pStepCLab"};
    QWidget* strip = Get<QWidget>("m_pStepImg");
    // The empty name means the built-in English texts, for which no translator is loaded.
    for (const char* language : {"", "German", "Japanese"}) {
        QTranslator translator;
        if (*language != '\0') {
            ASSERT_TRUE(translator.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        for (int progress : {5, 60}) {
            emit manager.SignalBrunProcessToUI(progress);
            QCoreApplication::processEvents();
            // A row through the dots above the lines between them: each dot is one run of
            // pixels that differ from the background, its ring or its fill.
            const QImage shot = strip->grab().toImage();
            const int y = shot.height() / 2 - 7;
            // The leftmost pixel of the row serves as the background colour, which requires that
            // no dot reaches the strip's left edge.
            const QRgb background = shot.pixel(0, y);
            QList<QPair<int, int>> dots;
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixel(x, y) == background)
                    continue;
                // A ring shows as two edges with background between them, so hits at most 20
                // pixels apart are joined. Columns 40, 41, 54 and 55 become one run from 40 to 55,
                // since 54 - 41 is 13; a hit at 200 starts a new one. Neighbouring dots must
                // therefore stand more than 20 pixels apart.
                if (!dots.isEmpty() && x - dots.last().second <= 20)
                    dots.last().second = x;
                else
                    dots.append({x, x});
            }
            const std::string where = std::string(*language ? language : "English") + " at " + std::to_string(progress);
            // This must stop the test, because the loop below uses the dot's index to read from
            // names.
            ASSERT_EQ(dots.size(), int(std::size(names))) << where;
            for (int i = 0; i < dots.size(); ++i) {
                const QLabel* label = Get<QLabel>(names[i]);
                // Label and strip have different parents' coordinates, so both are mapped to the
                // page and subtracted, giving the label's left edge as seen in the grabbed image.
                const int left = label->mapTo(page, QPoint(0, 0)).x() - strip->mapTo(page, QPoint(0, 0)).x();
                const double centre = (dots[i].first + dots[i].second) / 2.0;
                EXPECT_GE(centre, left) << where << " " << names[i];
                EXPECT_LE(centre, left + label->width()) << where << " " << names[i];
                // Lying within the name's width is not enough: the dot may be at most 2 pixels
                // from the label's middle. A run from 40 to 55 has its centre at 47.5.
                EXPECT_LE(std::abs(centre - (left + label->width() / 2.0)), 2.0) << where << " " << names[i];
            }
        }
        // For English nothing was installed, and removing an unknown translator merely returns
        // false.
        QCoreApplication::removeTranslator(&translator);
    }
}

} // namespace

// The real manager's list of sticks, from the engine's disks.
TEST(BootMediaManager, OffersUsbDisksOnlyUnderTheirNames)
{
    fake::Manager engine;
    // Despite its name this helper adds a disk of whatever type is passed, including the internal
    // ones that must not be offered.
    auto usb = [&](const char* name, ENDiskType type, const char* media) {
        fake::Disk* disk = engine.AddDisk(name, type);
        disk->info.media = media;
        return disk;
    };
    // The disks cover one rule apiece. SATA, image and SSD types are left out, as is disk5, whose
    // scheme is APFS. A single ordinary partition gives its label, even an empty one as on disk4;
    // the EFI partition of disk3 and the two partitions of disk6 lead to the media name instead.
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
    // The manager is a shared instance that finds the disks through gController, so the global is
    // pointed at a local controller and put back at the end.
    CController* const saved = gController;
    gController = &controller;
    controller.m_pDiskManager = &engine;
    CMacBurnManager* manager = CMacBurnManager::GetInstence();

    QStringList listed;
    for (const BrunDeviceInfo& info : manager->GetDeviceInfo())
        listed << QStringLiteral("%1 %2 %3").arg(info.nIndex).arg(info.strDevName, info.strDisplayName);
    EXPECT_EQ(listed, (QStringList{"0 disk2 DATA", "1 disk3 SanDisk", "2 disk4 ", "3 disk6 Two Parts"}));
    QString name;
    // The offered drives are numbered 0 to 3 by their place in the list, not by disk number, so 4
    // is one past the end and is refused.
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

    // The shared manager outlives this test, so refreshing is switched off and the pointers to
    // local objects are withdrawn before those objects go out of scope.
    manager->m_bCanRefresh = false;
    controller.m_pDiskManager = nullptr;
    gController = saved;
}

// A disk change handled by the manager while the wizard lists sticks says nothing on the
// console (its timing lines are debug output, off unless asked for).
TEST(BootMediaManager, ARefreshPrintsNothing)
{
    fake::Manager engine;
    engine.AddDisk("disk2", DISK_TYPE_USB_FIXED)->AddPartition("DATA");
    CController controller;
    CController* const saved = gController;
    gController = &controller;
    controller.m_pDiskManager = &engine;
    CMacBurnManager* manager = CMacBurnManager::GetInstence();

    // A message handler is a plain function pointer, so the lambda cannot capture and has to write
    // to a static. It keeps its contents when the test is repeated in one process, hence the
    // clear.
    static QStringList printed;
    printed.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        printed << QStringLiteral("%1: %2").arg(QLatin1String(context.category ? context.category : ""), text);
    });
    manager->m_bCanRefresh = true;
    for (int i = 0; i < 3; ++i)
        manager->SlotUSBRefreshForMac();
    qInstallMessageHandler(previous);
    // Just the lines that mention QDateTime, in category or text, count as timing output. Other
    // messages do not fail the test but are listed if it does.
    EXPECT_TRUE(printed.filter("QDateTime").isEmpty()) << printed.join("\n").toStdString();

    manager->m_bCanRefresh = false;
    controller.m_pDiskManager = nullptr;
    gController = saved;
}

namespace {

// An image attached to a loop device, detached when the object goes; `wanted` asks for
// that node first (taken by somebody else meanwhile: any free one).
class LoopImage {
public:
    explicit LoopImage(const QString& image, const QString& wanted = QString())
    {
        // With a node given, losetup attaches the image exactly there. If that fails, or none was
        // asked for, -f picks a free node and --show prints it, and that output becomes m_node.
        if (!wanted.isEmpty() && Run({wanted, image}) == 0)
            m_node = wanted;
        else
            m_node = RunOut({QStringLiteral("-f"), QStringLiteral("--show"), image});
        for (int unit : platform::Disks().WholeDiskUnits()) {
            const std::string name = "disk" + std::to_string(unit);
            // Translates the node back to the disk name the program uses, by asking for the node
            // of each whole disk. If none matches, m_disk stays empty, which the test checks for.
            if (!m_node.isEmpty() && platform::Disks().DeviceNode(name) == m_node.toStdString())
                m_disk = QString::fromStdString(name);
        }
    }
    ~LoopImage() { Detach(); }
    // A copy would hold the same node and detach it a second time, by then perhaps from under
    // another image.
    LoopImage(const LoopImage&) = delete;
    LoopImage& operator=(const LoopImage&) = delete;
    void Detach()
    {
        if (!m_node.isEmpty())
            Run({QStringLiteral("-d"), m_node});
        // Clearing the node makes a second Detach, such as the one from the destructor, do
        // nothing.
        m_node.clear();
    }
    QString node() const { return m_node; }
    QString disk() const { return m_disk; }

private:
    // Gives the exit code of losetup, or -1 if it could not start, crashed or took longer than 60
    // seconds, so 0 always means success.
    static int Run(const QStringList& args)
    {
        QProcess process;
        process.start(QStringLiteral("losetup"), args);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // Returns the printed text without its line break. Any failure gives an empty string, which as
    // m_node means that nothing is attached.
    static QString RunOut(const QStringList& args)
    {
        QProcess process;
        process.start(QStringLiteral("losetup"), args);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QString();
        return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
    }
    QString m_node;
    QString m_disk;
};

}  // namespace

// The stick is listed, then swapped for another disk of the same size before Create: the
// other disk is never asked about, let alone erased, whether it took the same node and
// name or another one.
TEST(BootMediaStickIdentity, AStickSwappedAfterTheListIsNotErased)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to attach loop devices";
    if (access("/dev/loop-control", R_OK | W_OK) != 0)
        GTEST_SKIP() << "no loop devices";
    testsupport::TempDir dir;
    const QString first = QString::fromStdString(dir.file("first.img"));
    const QString second = QString::fromStdString(dir.file("second.img"));
    for (const QString& image : {first, second}) {
        // Both files are 64 << 20 = 67108864 bytes, the size the engine reports and the list shows
        // as 64.00 MB, so size cannot tell the two disks apart.
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(64 << 20));
    }
    // Held by pointer so that it can be detached in the middle of the test, before the second
    // image is attached.
    auto stick = std::make_unique<LoopImage>(first);
    ASSERT_FALSE(stick->disk().isEmpty()) << "the loop device has no disk name";
    const QString disk = stick->disk();

    // The engine lists the attached image as a USB stick under its disk name.
    fake::Manager engine;
    fake::Disk* listed = engine.AddDisk(disk.toUtf8().constData(), DISK_TYPE_USB_REMOVABLE);
    listed->info.size = 64 << 20;
    listed->AddPartition("STICK");
    CController controller;
    CController* const saved = gController;
    gController = &controller;
    controller.m_pDiskManager = &engine;
    // Cleanup sits in a destructor because a failed ASSERT returns at once. Being declared after
    // engine and controller, it runs before they are destroyed; the page, declared later still, is
    // gone by then.
    struct Restore {
        CController* saved;
        CController& controller;
        ~Restore()
        {
            CMacBurnManager::GetInstence()->m_bCanRefresh = false;
            controller.m_pDiskManager = nullptr;
            gController = saved;
        }
    } restore{saved, controller};

    flowtest::BoxAnswerer boxes;
    QWidget frame;
    auto* page = new CUSBWinPEWidget(&frame);
    frame.resize(1120, 700);
    frame.show();
    page->InitView();
    auto* next = page->findChild<QPushButton*>("m_pNextBtn");
    next->click();
    auto* box = page->findChild<QComboBox*>("m_pUSBBox");
    // The list entry is also the text by which both the question and the refusal name the drive.
    const QString entry = QStringLiteral("STICK(%1) 64.00 MB").arg(disk);
    ASSERT_EQ(box->currentText(), entry);

    // The listed stick itself: the question names it.
    boxes.Answer("cancel");
    next->click();
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_TRUE(boxes.seen[0].endsWith("Drive to erase: " + entry)) << boxes.seen[0];

    // Another disk of the same size takes its place.
    const QString node = stick->node();
    stick.reset();
    LoopImage other(second, node);
    ASSERT_FALSE(other.node().isEmpty());
    // Cancel closes the refusal message. Should the erase question appear instead, the same answer
    // would erase nothing and the text check below would fail.
    boxes.Answer("cancel");
    // The engine still lists the old name, label and size, so the refusal has to come from looking
    // at the attached disk itself.
    next->click();
    ASSERT_EQ(boxes.seen.size(), 2);
    EXPECT_TRUE(boxes.seen[1].startsWith("The drive " + entry + " is no longer the one that was listed.")) << boxes.seen[1];
    EXPECT_EQ(page->findChild<QStackedWidget*>("m_pMainStack")->currentIndex(), 1);
    EXPECT_EQ(page->GetCreateStage(), 4);
}
