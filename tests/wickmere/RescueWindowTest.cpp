// The rescue copier's window and pages, driven as a user would: volumes from a fake
// volumes folder, the destination chosen in the pop-up list, disks coming and going,
// ticks in the source tree, the copy with its questions and messages.
#include "CCopyFileWidget.h"
#include "CDirModel.h"
#include "CDiskListener.h"
#include "CFileTreeView.h"
#include "CSelFileWidget.h"
#include "CWickmere.h"
#include "QtWait.h"
#include "RescueTestSupport.h"
#include "SizeText.h"
#include "WickmereMessageBox.h"
#include "WickmereStartup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTest>
#include <QTextDocument>

#include <sys/stat.h>
#include <unistd.h>

using rescuetest::BoxAnswerer;
using rescuetest::FakeVolumes;
using rescuetest::Offered;
using testsupport::WaitFor;

namespace {

QString Title(CSelFileWidget* page) { return page->findChild<QLabel*>("m_pUSBTitleLab")->text(); }

// The copy page has a button of the same object name, its Cancel, so the search starts from the
// page and not from the window.
QPushButton* CopyButton(CSelFileWidget* page) { return page->findChild<QPushButton*>("toolBtn"); }

// Opens the pop-up list and clicks the named destination in it.
void Choose(CSelFileWidget* page, const QString& name)
{
    QTest::mouseClick(page->findChild<QPushButton*>("m_pDropBtn"), Qt::LeftButton);
    auto* list = page->findChild<QListWidget*>("m_pListWidget");
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // the old choice and fails at its own checks.
    ASSERT_TRUE(list->isVisible());
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << name.toStdString();
    // Item views take mouse events on their viewport, and visualItemRect is given in the
    // viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

// Clicks the check box of the tree's top-level row shown for `path`.
void TickInTree(CSelFileWidget* page, const QString& path)
{
    auto* tree = page->findChild<CFileTreeView*>("m_pFileTree");
    CDirModel* model = CDirModel::GetInstence();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // The path is compared as given, without the absoluteFilePath() that TickVolume applies,
        // so callers must pass an absolute one, such as what FakeVolumes::Add returns.
        if (model->nodeFromIndex(index)->m_fileInfo.absoluteFilePath() != path)
            continue;
        const QRect rect = tree->visualRect(index);
        // The click has to land on the check box at the row's left end; the middle of the row
        // would hit the name instead.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 7, rect.center().y()));
        return;
    }
    ADD_FAILURE() << "no row for " << path.toStdString();
}

void Notify(ENDiskEventType event, const QString& path)
{
    // Calls the listener directly, in place of a real disk event. The UTF-8 bytes are a temporary
    // that lasts only until this call returns.
    CDiskListener::GetInstance()->OnDiskChanged(event, path.toUtf8().constData());
}

// The one folder a copy made on the destination.
QString CopyFolderOn(const QString& usb)
{
    const QStringList made = QDir(usb).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // No folder, or more than one, gives an empty string, which the caller's ASSERT then reports.
    return made.size() == 1 ? usb + "/" + made.first() : QString();
}

}  // namespace

// Follows one window through a series of disk events, so each step starts from the list and the
// choice the step before left behind.
TEST(RescueSelection, OffersOnlyUsbVolumesAndKeepsTheChoice)
{
    FakeVolumes volumes;
    const QString mac = volumes.Add("Macintosh HD");
    volumes.Add("USB Alpha");
    volumes.Add("USB Beta");

    // The volumes are made before the window, because the page is expected to list them from the
    // start, with no arrival event.
    CWickmere window;
    window.show();
    CSelFileWidget* page = window.SelectionPage();
    EXPECT_EQ(Offered(page), QStringList({"USB Alpha", "USB Beta"}));
    EXPECT_EQ(Title(page), QStringLiteral("USB Alpha"));
    EXPECT_FALSE(CopyButton(page)->isEnabled());   // nothing ticked yet

    Choose(page, "USB Beta");
    EXPECT_EQ(Title(page), QStringLiteral("USB Beta"));

    // A volume mounted meanwhile: a USB one is offered, the choice stays; a disk that is
    // not on USB never becomes a destination.
    Notify(DiskEvent_Arrived, volumes.Add("USB Gamma"));
    Notify(DiskEvent_Arrived, volumes.Add("Internal Data"));
    // A device node instead of a volume folder: the event must add nothing to the list.
    Notify(DiskEvent_Arrived, "/dev/disk9");
    EXPECT_EQ(Offered(page), QStringList({"USB Alpha", "USB Beta", "USB Gamma"}));
    EXPECT_EQ(Title(page), QStringLiteral("USB Beta"));

    // The chosen one leaves: the first left is chosen.
    QDir(volumes.root() + "/USB Beta").removeRecursively();
    // The folder is already gone when the event arrives, as it is after a real unmount.
    Notify(DiskEvent_Removed, volumes.root() + "/USB Beta");
    EXPECT_EQ(Offered(page), QStringList({"USB Alpha", "USB Gamma"}));
    EXPECT_EQ(Title(page), QStringLiteral("USB Alpha"));

    // A tick in the source tree enables Copy.
    TickInTree(page, mac);
    // Copy needs both a tick and a destination. Earlier there was a destination without a tick,
    // here there are both, and at the end the tick stays but the destinations are gone.
    EXPECT_TRUE(CopyButton(page)->isEnabled());
    for (const QString& name : QStringList({"USB Alpha", "USB Gamma"}))
        Notify(DiskEvent_Removed, volumes.root() + "/" + name);
    // These folders still exist on disk, so it is the removal events alone that must empty the
    // list.
    EXPECT_TRUE(Offered(page).isEmpty());
    EXPECT_EQ(Title(page), QStringLiteral("Select Destination Disk:"));
    EXPECT_FALSE(CopyButton(page)->isEnabled());
}

// The whole path through the window: a click on the tree, a click on Copy, the closing message and
// the return to the first page.
TEST(RescueCopy, TickedVolumeIsCopiedByteForByte)
{
    FakeVolumes volumes;
    const QString mac = volumes.Add("Macintosh HD");
    // The three files cover a size below one written block, one of many blocks and an empty file.
    // Different seeds make a mix-up of contents show in the diff.
    rescuetest::WriteFile(mac + "/Users/ann/a.txt", 5000, 'a');
    rescuetest::WriteFile(mac + "/Users/ann/Photos/b.jpg", 3 << 20, 'b');
    rescuetest::WriteFile(mac + "/empty", 0, 'c');
    const QString usb = volumes.Add("USB Stick");

    CWickmere window;
    window.show();
    CSelFileWidget* page = window.SelectionPage();
    // The spy is set up before the click, so even a copy that ends at once is counted.
    QSignalSpy finished(window.CopyPage(), &CCopyFileWidget::SignalCopyFileFinish);
    TickInTree(page, mac);
    ASSERT_TRUE(CopyButton(page)->isEnabled());

    // Must be in place before the click: nobody else would close the completion message, and the
    // wait below would run out.
    BoxAnswerer answers;
    QTest::mouseClick(CopyButton(page), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return finished.count() == 1; }, 60000));
    EXPECT_EQ(answers.texts(), QStringList({"Copy file completed!"}));
    EXPECT_EQ(window.Pages()->currentIndex(), 0);

    const QString folder = CopyFolderOn(usb);
    ASSERT_FALSE(folder.isEmpty());
    // Only the start of the name is checked; the rest is left open.
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("Fennick ")) << folder.toStdString();
    // An empty diff means that names and contents agree in both directions, so a file too many in
    // the copy fails as well.
    EXPECT_EQ(rescuetest::DiffTrees(mac, folder + "/Macintosh HD"), QString());
}

// Two copies run on one page, one resumed and one stopped. The spy counts over both, hence 1 after
// the first and 2 after the second.
TEST(RescueCopy, CancelAsksThenResumesOrStops)
{
    FakeVolumes volumes;
    const QString mac = volumes.Add("Macintosh HD");
    // 48 MB, so that the copy is still under way when Cancel is clicked; a small file could be
    // finished before the question appears.
    rescuetest::WriteFile(mac + "/big.bin", 48 << 20, 'x');
    const QString usb = volumes.Add("USB Stick");
    CWickmere window;
    window.show();
    CCopyFileWidget* page = window.CopyPage();
    QSignalSpy finished(page, &CCopyFileWidget::SignalCopyFileFinish);
    auto* cancel = page->findChild<QPushButton*>("toolBtn");
    // The tick goes through the model because this test skips the selection page. It holds for
    // both copies.
    rescuetest::TickVolume(mac);

    // Cancel, then Cancel in the question: the copy goes on to its end.
    {
        BoxAnswerer answers([](KpMessageBox* box) {
            BoxAnswerer::Click(box, box->Text().startsWith("Your data") ? "Cancel" : "OK");
        });
        // OnCopyFile is called directly here, so the test itself has to bring up the copy page,
        // whose Cancel button it then clicks.
        window.Pages()->setCurrentIndex(1);
        page->OnCopyFile(48 << 20, usb + "/first", "USB Stick", usb);
        QTest::mouseClick(cancel, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return finished.count() == 1; }, 60000));
        EXPECT_EQ(answers.texts(), QStringList({"Your data might not be copied completely, are you sure to stop the copying process?",
                                                "Copy file completed!"}));
        // The full 50331648 bytes show that the pause for the question lost nothing.
        EXPECT_EQ(QFileInfo(usb + "/first/Macintosh HD/big.bin").size(), 48 << 20);
        EXPECT_EQ(page->findChild<QLabel*>("m_pTimeLab")->text(), QStringLiteral("Remaining Time: 00:00:00"));
    }
    // Cancel, then Yes: the copy ends where it stands and says it was stopped.
    {
        // The same question answered with Yes. The box that follows has only to be dismissed, so
        // any other text gets OK.
        BoxAnswerer answers([](KpMessageBox* box) { BoxAnswerer::Click(box, box->Text().startsWith("Your data") ? "Yes" : "OK"); });
        window.Pages()->setCurrentIndex(1);
        page->OnCopyFile(48 << 20, usb + "/second", "USB Stick", usb);
        QTest::mouseClick(cancel, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return finished.count() == 2; }, 60000));
        ASSERT_EQ(answers.texts().size(), 2);
        EXPECT_EQ(answers.texts().at(1), QStringLiteral("The copy was stopped. The files copied so far are kept on the destination."));
        // A file of full size here would mean that the stop had not cut the copy short.
        EXPECT_LT(QFileInfo(usb + "/second/Macintosh HD/big.bin").size(), 48 << 20);
    }
}

// Checks that a removal event arriving inside the completion message neither ends the copy twice
// nor leaves a state behind that spoils the next one.
TEST(RescueCopy, RemovalWhileTheEndIsShownDoesNotBlockTheNextCopy)
{
    FakeVolumes volumes;
    const QString mac = volumes.Add("Macintosh HD");
    rescuetest::WriteFile(mac + "/a.txt", 1000, 'a');
    const QString usb = volumes.Add("USB Stick");
    CWickmere window;
    window.show();
    CCopyFileWidget* page = window.CopyPage();
    QSignalSpy finished(page, &CCopyFileWidget::SignalCopyFileFinish);
    rescuetest::TickVolume(mac);

    {
        // The destination is reported gone while the completion message is open.
        BoxAnswerer answers([usb](KpMessageBox* box) {
            // The completion box is not clicked: the handler only reports the removal, and the
            // boxes must still come to an end. The removal message that follows gets its OK.
            if (box->Text() == "Copy file completed!")
                Notify(DiskEvent_Removed, usb);
            else
                BoxAnswerer::Click(box, "OK");
        });
        window.Pages()->setCurrentIndex(1);
        page->OnCopyFile(1000, usb + "/first", "USB Stick", usb);
        // Waits for the page change as well as the signal, since the next copy may start only when
        // the window is back on the first page.
        ASSERT_TRUE(WaitFor([&] { return finished.count() >= 1 && window.Pages()->currentIndex() == 0; }, 30000));
        EXPECT_EQ(answers.texts(), QStringList({"Copy file completed!",
                                                "The destination storage device has been removed! Please check and connect the storage device then try again."}));
    }
    // Leaves time for a late second finish signal; the check for exactly 1 would then catch it.
    QTest::qWait(100);
    const int before = finished.count();
    EXPECT_EQ(before, 1);
    // The stick comes back: the next copy ends as usual.
    Notify(DiskEvent_Arrived, usb);
    // The first answerer ended with its block. Were it still alive, it would meet this copy's
    // completion message with another removal event.
    BoxAnswerer answers;
    window.Pages()->setCurrentIndex(1);
    page->OnCopyFile(1000, usb + "/second", "USB Stick", usb);
    ASSERT_TRUE(WaitFor([&] { return finished.count() == before + 1; }, 30000));
    EXPECT_EQ(answers.texts(), QStringList({"Copy file completed!"}));
    EXPECT_TRUE(QFileInfo::exists(usb + "/second/Macintosh HD/a.txt"));
}

// One item that cannot be copied must be counted without stopping the rest.
TEST(RescueCopy, ItemsThatCouldNotBeCopiedAreCounted)
{
    FakeVolumes volumes;
    const QString mac = volumes.Add("Macintosh HD");
    rescuetest::WriteFile(mac + "/a.txt", 1000, 'a');
    // A named pipe is neither a file nor a folder, and opening one to read can block until a
    // writer appears, so a plain copy attempt could hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(mac + "/pipe").constData(), 0600), 0);
    const QString usb = volumes.Add("USB Stick");
    CWickmere window;
    window.show();
    CCopyFileWidget* page = window.CopyPage();
    QSignalSpy finished(page, &CCopyFileWidget::SignalCopyFileFinish);
    rescuetest::TickVolume(mac);

    BoxAnswerer answers;
    window.Pages()->setCurrentIndex(1);
    page->OnCopyFile(1000, usb + "/copy", "USB Stick", usb);
    ASSERT_TRUE(WaitFor([&] { return finished.count() == 1; }, 30000));
    EXPECT_EQ(answers.texts(), QStringList({"The copy has ended, but 1 file(s) could not be copied."}));
    EXPECT_TRUE(QFileInfo::exists(usb + "/copy/Macintosh HD/a.txt"));
}

// Puts a real file system of 1 MB under the destination folder and copies a file of 3 MB to it, so
// the write fails for lack of space.
TEST(RescueCopy, ADestinationThatFillsUpSaysSo)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    FakeVolumes volumes;
    const QString mac = volumes.Add("Macintosh HD");
    rescuetest::WriteFile(mac + "/big.bin", 3 << 20, 'b');
    const QString usb = volumes.Add("USB Small");
    // Declared after `volumes` and before the window, so on the way out the window goes first,
    // then the mount, and the folder beneath it last.
    testsupport::ScopedMount small({"mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", usb.toStdString()}, usb.toStdString());
    // Even root may be refused a mount, for instance in a container; the test is then skipped, not
    // failed.
    if (!small.ok())
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    CWickmere window;
    window.show();
    CCopyFileWidget* page = window.CopyPage();
    QSignalSpy finished(page, &CCopyFileWidget::SignalCopyFileFinish);
    rescuetest::TickVolume(mac);

    BoxAnswerer answers;
    window.Pages()->setCurrentIndex(1);
    page->OnCopyFile(3 << 20, usb + "/copy", "USB Small", usb);
    ASSERT_TRUE(WaitFor([&] { return finished.count() == 1; }, 30000));
    EXPECT_EQ(answers.texts(), QStringList({"The destination disk is full. The copy has stopped; the files copied so far are kept on it."}));
}

TEST(RescueCopy, RemainingTimeText)
{
    // 3725 is 1 h, 2 min and 5 s. 90000 is 25 h, and the hours start again after 24, which gives
    // 01. Negative times read as zero.
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {{3725, "01:02:05"}, {90000, "01:00:00"}, {59, "00:00:59"}, {-5, "00:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(CCopyFileWidget::FormatRemainTime(c.seconds), QString(c.text)) << c.seconds;
}

// Three folders, one reason each: empty under the volumes root goes, one with a file in it stays,
// and one outside the root stays.
TEST(RescueCopy, OnlyAnEmptyStaleMountFolderIsRemoved)
{
    FakeVolumes volumes;
    const QString stale = volumes.Add("USB Gone");
    const QString full = volumes.Add("USB Full");
    rescuetest::WriteFile(full + "/keep.txt", 10, 'k');
    testsupport::TempDir elsewhere;
    // The same name as the stale folder and just as empty, so only its place can be what saves it.
    const QString outside = QString::fromStdString(elsewhere.file("USB Gone"));
    QDir().mkpath(outside);

    EXPECT_TRUE(CCopyFileWidget::RemoveStaleMountFolder(stale));
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(CCopyFileWidget::RemoveStaleMountFolder(full));
    EXPECT_TRUE(QFileInfo::exists(full + "/keep.txt"));
    EXPECT_FALSE(CCopyFileWidget::RemoveStaleMountFolder(outside));
    EXPECT_TRUE(QFileInfo::exists(outside));
}

// The widths sit on both sides of each limit. 2501 to 3499 gives 1.5 with high-DPI scaling, 3501
// gives 2 without it, and 2500 and 3500 themselves set nothing.
TEST(RescueWindow, ScaleFollowsTheScreenWidth)
{
    const struct {
        int width;
        const char* factor;   // "" when none is set
        bool highDpi;
    } cases[] = {{2500, "", false}, {2501, "1.5", true}, {3499, "1.5", true}, {3500, "", false}, {3501, "2", false}};
    const bool before = QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling);
    for (const auto& c : cases) {
        // Each case starts with both settings cleared, or the value from the case before could
        // pass for this one's. An unset variable reads as empty, which equals the "" in the table.
        qunsetenv("QT_SCALE_FACTOR");
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, false);
        WickmereStartup::ApplyScale(c.width);
        EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray(c.factor)) << c.width;
        EXPECT_EQ(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling), c.highDpi) << c.width;
    }
    qunsetenv("QT_SCALE_FACTOR");
    // The attribute belongs to the whole process, so later tests need the old value back.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, before);
}

TEST(RescueWindow, CloseAsksFirst)
{
    FakeVolumes volumes;
    CWickmere window;
    window.show();
    {
        // In a block of its own, so that this answerer is done before the one that says Yes
        // starts.
        BoxAnswerer answers([](KpMessageBox* box) { BoxAnswerer::Click(box, "Cancel"); });
        window.close();
        // close() has returned, so the question is answered, and Cancel must have kept the window
        // open.
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(answers.texts(), QStringList({"Your computer will restart if you exit the program. Are you sure you want to exit?"}));
    }
    BoxAnswerer answers([](KpMessageBox* box) { BoxAnswerer::Click(box, "Yes"); });
    window.close();
    EXPECT_FALSE(window.isVisible());
}

// The same question from the keyboard: Escape is its Cancel, Return its Yes.
TEST(RescueWindow, CloseQuestionAnswersTheKeyboard)
{
    FakeVolumes volumes;
    CWickmere window;
    window.show();
    const auto typing = [](Qt::Key key) {
        // The inner lambda copies the key, because it runs when the box opens, long after typing()
        // has returned.
        return [key](KpMessageBox* box) {
            // The key goes to the widget with the focus, as real typing does, or to the box itself
            // when none has it.
            QWidget* focused = box->focusWidget();
            QTest::keyClick(focused != nullptr ? focused : box, key);
        };
    };
    {
        BoxAnswerer answers(typing(Qt::Key_Escape));
        window.close();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(answers.texts().size(), 1);
    }
    BoxAnswerer answers(typing(Qt::Key_Return));
    window.close();
    EXPECT_FALSE(window.isVisible());
}

// Sizes read the same in the rescue copier as in the main program: one rule, binary
// units, two decimals, a blank before the unit.
TEST(RescueSizes, OneRuleForEverySize)
{
    // The unit is chosen before rounding: 1048575 is one byte short of a megabyte, so it stays in
    // KB and rounds up to 1024.00. 1000000000 / 1048576 gives 953.67 MB. Zero and negative sizes
    // read "0 KB", without decimals.
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 KB"},
        {-5, "0 KB"},
        {512, "0.50 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {1000000000, "953.67 MB"},
        {1073741824, "1.00 GB"},
        {1500000000, "1.40 GB"},
        {64000000000LL, "59.60 GB"},
        {1000000000000LL, "931.32 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeText::Format(c.bytes).toStdString(), c.text) << c.bytes;
}

// The chosen destination's space line gives the volume's figures in that rule.
TEST(RescueSizes, TheDestinationSpaceUsesTheSameRule)
{
    FakeVolumes volumes;
    const QString path = volumes.Add("USB Alpha");
    CWickmere window;
    window.show();
    CSelFileWidget* page = window.SelectionPage();
    ASSERT_EQ(Title(page), QStringLiteral("USB Alpha"));
    QTextDocument document;
    // The label holds rich text; passing it through a document leaves only the words a user sees.
    document.setHtml(page->findChild<QLabel*>("bottomLab")->text());
    const QString line = document.toPlainText();
    // The free figure moves with whatever else writes there; the total does not.
    const QRegularExpression form(QStringLiteral("^\\d+\\.\\d\\d [KMG]B Available, (\\d+\\.\\d\\d [KMG]B) Total$"));
    const QRegularExpressionMatch match = form.match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    EXPECT_EQ(match.captured(1), SizeText::Format(QStorageInfo(path).bytesTotal()));
}
