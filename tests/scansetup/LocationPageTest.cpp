// The location page without disks: its fixed texts and sections, the selection rules of
// the common cards, the three radio rows and the two choosers, the shortening and
// splitting of long paths, the hint bubble and the re-translation.
#include "LocationTestSupport.h"
#include "WidgetTestSupport.h"

#include "CBubbleWidget.h"
#include "CCommonLocationCheckBox.h"
#include "CSelectLocationView.h"
#include "UserFolders.h"
#include "UserPlaces.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QTranslator>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using locationtest::AnswerFileDialog;

// Both values are cast from bare numbers and name the mode that LoadData, SetSelectFolder and
// SetDiskWidgetShow take. The tests below tell them apart by effect: kTrash empties the selected
// folder and hides the Fixed Disk section, while kAllRound leaves the folder as it is and shows
// the section.
const ENRecoverySences kAllRound = static_cast<ENRecoverySences>(5);
const ENRecoverySences kTrash = static_cast<ENRecoverySences>(1);

// Nothing is kept here: the platform is asked at the moment of the expectation, so the answer
// belongs to the console home in force then.
QString HomeDesktop()
{
    return platform::UserDesktopDir();
}

// The search goes through all descendants and matches type and object name together, so a right
// name with a wrong T also gives null. EXPECT_NE only records the failure and lets the test run
// on, which is why the missing name is printed: the null still reaches the caller.
template <class T>
T* Child(QWidget& page, const char* name)
{
    T* child = page.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The text a tooltip shows, whether it was handed over as plain text or as markup.
QString ShownToolTip(const QString& tip)
{
    // Plain text must not pass through setHtml, which would swallow anything that looks like a
    // tag. Markup is rendered instead, so an escaped "&lt;b&gt;" comes back as the "<b>" a user
    // would read.
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

TEST(LocationPage, FixedTextsBeforeTheFirstFillAndTheFeedbackLink)
{
    // A login user with a desktop, so that Start has a place to go to.
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Desktop"));
    // The home is set before the page exists, because the page must name this Desktop as its
    // folder without any LoadData.
    platform::SetConsoleHomeForTests(home.path());
    CSelectLocationView page;
    EXPECT_EQ(Child<QLabel>(page, "label_title")->text(), "Please select a location to start finding data");
    EXPECT_EQ(Child<QPushButton>(page, "pushButton_next")->text(), "Start");
    EXPECT_EQ(Child<QPushButton>(page, "pushButton_Browse")->text(), "Browse");
    EXPECT_EQ(Child<QLabel>(page, "label_CommonLocationTitle")->text(), "Common Location (2)");
    // Counted titles come with the first fill; until then the form's words stand.
    EXPECT_EQ(Child<QLabel>(page, "label_HardDiskTitle")->text(), "Hard Disk");
    EXPECT_FALSE(Child<QLineEdit>(page, "lineEdit")->isEnabled());
    EXPECT_EQ(page.GetSelectItem(), 0);
    EXPECT_EQ(page.GetSelectFolder(), home.path() + "/Desktop");
    // The page is never shown here, so isVisible would be false for every child. isHidden tells
    // only whether the widget itself was hidden, which also holds for the folding checks of the
    // next test.
    EXPECT_TRUE(page.findChild<CCommonLocationCheckBox*>("commonLocation_MyDocument")->isHidden());

    QSignalSpy feedback(&page, &CSelectLocationView::SignalFeedback);
    QSignalSpy next(&page, &CSelectLocationView::SignalNext);
    auto* link = Child<QLabel>(page, "label_feedback");
    EXPECT_TRUE(link->text().contains("href = \"FeedBack\""));
    // The signal is emitted directly, without a mouse. The link's target must match exactly: the
    // lower-case word and a web address both leave the count at 0, and only "FeedBack" raises it
    // to 1.
    emit link->linkActivated("feedback");
    emit link->linkActivated("https://example.org");
    EXPECT_EQ(feedback.count(), 0);
    emit link->linkActivated("FeedBack");
    EXPECT_EQ(feedback.count(), 1);
    QTest::mouseClick(Child<QPushButton>(page, "pushButton_next"), Qt::LeftButton);
    EXPECT_EQ(next.count(), 1);
    // The temporary home is deleted when this test returns, so the override has to go first or
    // later tests would look for a Desktop that no longer exists.
    platform::SetConsoleHomeForTests(QString());
}

TEST(LocationPage, SectionsFoldAndAllOpenAgainAtTheStart)
{
    CSelectLocationView page;
    // Each pair holds a heading's button and the body it folds. The strings are object names of
    // the form and must keep its exact spelling to be found.
    const char* pairs[][2] = {
        {"pushButton_CommonLocation", "widget_showCommonLoaction"},
        {"pushButton_HardDisk", "widget_showHardDisk"},
        {"pushButton_ExternalDevice", "widget_showExternalDevice"},
        {"pushButton_FixedDisk", "widget_showFixedDisk"},
        {"pushButton_CrashComputer", "widget_CrashComputer_2"},
        {"pushButton_VirtualDisk", "widget_showVirtualDisk"},
        {"pushButton_SpecifyLocation", "widget_showSpecifyLocation"},
    };
    for (const auto& pair : pairs) {
        auto* button = Child<QPushButton>(page, pair[0]);
        auto* body = Child<QWidget>(page, pair[1]);
        // The start state is asserted first, since a click toggles: on a body already folded it
        // would open it, and the checks after it would mean the reverse.
        ASSERT_FALSE(body->isHidden()) << pair[1];
        EXPECT_TRUE(button->styleSheet().contains("/button/dropdown_open.png"));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(body->isHidden()) << pair[1];
        EXPECT_TRUE(button->styleSheet().contains("/button/dropdown_collapse.png")) << pair[0];
    }
    // A second click reopens one section, so that the reset below meets six folded sections and
    // one open one. A reset that merely toggled would close this one.
    QTest::mouseClick(Child<QPushButton>(page, "pushButton_HardDisk"), Qt::LeftButton);
    EXPECT_FALSE(Child<QWidget>(page, "widget_showHardDisk")->isHidden());
    page.InitDiskInfoWidgetList();
    for (const auto& pair : pairs) {
        EXPECT_FALSE(Child<QWidget>(page, pair[1])->isHidden()) << pair[1];
        EXPECT_TRUE(Child<QPushButton>(page, pair[0])->styleSheet().contains("/button/dropdown_open.png"));
    }
    // The mode hides widget_FixedDisk, the section as a whole, and not the widget_showFixedDisk
    // body that folding works on. Going back to the other mode must show it again.
    page.SetDiskWidgetShow(kTrash);
    EXPECT_TRUE(Child<QWidget>(page, "widget_FixedDisk")->isHidden());
    page.SetDiskWidgetShow(kAllRound);
    EXPECT_FALSE(Child<QWidget>(page, "widget_FixedDisk")->isHidden());
}

TEST(LocationPage, CommonCardsRadioRowsAndSceneFolders)
{
    CSelectLocationView page;
    page.LoadData(kAllRound);
    EXPECT_EQ(page.GetSelectItem(), 0);
    EXPECT_EQ(page.GetSelectFolder(), HomeDesktop());
    EXPECT_EQ(Child<QLineEdit>(page, "lineEdit")->text(), HomeDesktop());
    // Only the start of the title is compared, because the count in brackets depends on the
    // devices of the machine that runs the test.
    EXPECT_TRUE(Child<QLabel>(page, "label_ExternalDeviceTitle")->text().startsWith("External Removable Devices ("));

    auto* desktop = page.findChild<CCommonLocationCheckBox*>("commonLocation_Desktop");
    auto* bin = page.findChild<CCommonLocationCheckBox*>("commonLocation_Bin");
    QTest::mouseClick(bin, Qt::LeftButton, {}, QPoint(5, 5));
    // The selection numbers met in these tests are 0 for a folder, whether from the Desktop card
    // or the folder row, 2 for a disk image, 3 for the crashed computer row and 4 for the bin.
    EXPECT_EQ(page.GetSelectItem(), 4);
    EXPECT_EQ(page.GetPartition(), nullptr);
    EXPECT_TRUE(bin->GetChecked());
    EXPECT_FALSE(desktop->GetChecked());
    EXPECT_EQ(page.GetSelectFolder(), HomeDesktop());   // left as it was
    page.SetSelectFolder(kAllRound);
    EXPECT_EQ(page.GetSelectFolder(), HomeDesktop());
    page.SetSelectFolder(kTrash);
    EXPECT_EQ(page.GetSelectFolder(), "");

    auto* crash = Child<QLabel>(page, "label_CrashComputerName");
    // The click goes to the row's label and not to its radio button; the row must react to both.
    QTest::mouseClick(crash, Qt::LeftButton);
    EXPECT_EQ(page.GetSelectItem(), 3);
    EXPECT_TRUE(Child<QRadioButton>(page, "radioButton_CrashComputer")->isChecked());
    // Cards and radio rows are different kinds of widgets, yet they form one choice: taking a row
    // has to clear the card.
    EXPECT_FALSE(bin->GetChecked());

    // The folder row stands for the Desktop path until another folder is picked.
    QTest::mouseClick(Child<QRadioButton>(page, "radioButton_Dir"), Qt::LeftButton);
    EXPECT_EQ(page.GetSelectItem(), 0);
    EXPECT_EQ(page.GetSelectFolder(), HomeDesktop());
    EXPECT_TRUE(Child<QRadioButton>(page, "radioButton_Dir")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(page, "radioButton_CrashComputer")->isChecked());

    // Nothing picked for the image row yet: a click leaves it unchecked.
    auto* image = Child<QRadioButton>(page, "radioButton_VirtualDisk");
    // A refused click must also leave the earlier choice alone, so the item stays 0 from the
    // folder row.
    QTest::mouseClick(image, Qt::LeftButton);
    EXPECT_FALSE(image->isChecked());
    EXPECT_EQ(page.GetSelectItem(), 0);

    // The Desktop card and the folder row give the same item and the same path here, so only the
    // check marks show which of them is chosen.
    QTest::mouseClick(desktop, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(page.GetSelectFolder(), HomeDesktop());
    EXPECT_FALSE(Child<QRadioButton>(page, "radioButton_Dir")->isChecked());
}

// The page runs as root: its own choosers may only choose (no rename, delete or new
// folder), and a cancelled one changes nothing.
TEST(LocationPage, ChoosersAreReadOnlyDialogs)
{
    // Empty functions take away the canned answers other tests may have left installed, so that
    // the page opens its real dialogs here.
    locationchoosers::SetFolderChooser({});
    locationchoosers::SetFileChooser({});
    CSelectLocationView page;
    page.LoadData(kAllRound);
    const int readOnly = QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog;
    for (const char* browse : {"pushButton_Browse", "VirtualDisk_Browse"}) {
        widgettest::FileDialogSeen seen;
        // The canceller has to be armed before the click: the dialog is modal, and mouseClick does
        // not return until it has closed.
        widgettest::CancelNextFileDialog(&seen);
        QTest::mouseClick(Child<QPushButton>(page, browse), Qt::LeftButton);
        ASSERT_TRUE(seen.shown) << browse;
        // The mask lets a chooser carry further options, such as the folder chooser's
        // ShowDirsOnly, as long as both required bits are set.
        EXPECT_EQ(seen.options & readOnly, readOnly) << browse;
        EXPECT_TRUE(seen.modelReadOnly) << browse;
        EXPECT_EQ(seen.offered, QStringList()) << browse;
    }
    EXPECT_EQ(page.GetSelectFolder(), HomeDesktop());
    EXPECT_EQ(page.GetSelectImgPath(), "");
}

TEST(LocationPage, ChoosersSetFolderAndImageAndCancelKeepsTheChoice)
{
    testsupport::TempDir dir;
    const QString folder = QString::fromStdString(dir.file("scan here"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString image = QString::fromStdString(dir.file("disk.vhdx"));
    {
        // An empty file is enough: the page takes the image by its path, and no content is needed
        // for the choice to stand.
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CSelectLocationView page;
    page.LoadData(kAllRound);

    // This is a reference to the one shared record, so each later chooser call shows up in it
    // without fetching it again.
    const auto& asked = locationtest::LastChooserCall();
    // One call arms both choosers with the same answer, and it stays until replaced. It must
    // therefore be renewed before a click that needs another path.
    AnswerFileDialog(folder);
    QTest::mouseClick(Child<QPushButton>(page, "pushButton_Browse"), Qt::LeftButton);
    EXPECT_EQ(asked.title, "Specify a folder to scan the lost files.");
    EXPECT_EQ(asked.start, platform::ConsoleHome());   // the login user's home, not root's
    // The options are compared as a whole here, so an added flag fails this test although the
    // masked check of the test before would still pass.
    EXPECT_EQ(asked.options, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks | QFileDialog::ReadOnly |
                                 QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(page.GetSelectItem(), 0);
    EXPECT_EQ(page.GetSelectFolder(), folder);
    EXPECT_EQ(Child<QLineEdit>(page, "lineEdit")->text(), folder);
    EXPECT_TRUE(Child<QRadioButton>(page, "radioButton_Dir")->isChecked());
    EXPECT_FALSE(page.findChild<CCommonLocationCheckBox*>("commonLocation_Desktop")->GetChecked());

    AnswerFileDialog(image);
    QTest::mouseClick(Child<QPushButton>(page, "VirtualDisk_Browse"), Qt::LeftButton);
    EXPECT_EQ(asked.title, "Virtual Disk");
    EXPECT_EQ(asked.filter, "Virtual Disk(*.dmg *.vhdx *.vhd *.img *.dd *.vmdk *.vdi *.hdd *.pvm *.vmwarevm)");
    EXPECT_EQ(page.GetSelectItem(), 2);
    EXPECT_EQ(page.GetSelectImgPath(), image);
    // Folder and image exclude each other: choosing the image empties the folder, and going back
    // to the folder row empties the image path.
    EXPECT_EQ(page.GetSelectFolder(), "");
    EXPECT_TRUE(Child<QRadioButton>(page, "radioButton_VirtualDisk")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(page, "radioButton_Dir")->isChecked());

    // Cancelling either chooser keeps the image choice.
    AnswerFileDialog(QString());
    QTest::mouseClick(Child<QPushButton>(page, "pushButton_Browse"), Qt::LeftButton);
    AnswerFileDialog(QString());
    QTest::mouseClick(Child<QPushButton>(page, "VirtualDisk_Browse"), Qt::LeftButton);
    EXPECT_EQ(page.GetSelectItem(), 2);
    EXPECT_EQ(page.GetSelectImgPath(), image);

    // The picked folder is still what its row stands for.
    QTest::mouseClick(Child<QRadioButton>(page, "radioButton_Dir"), Qt::LeftButton);
    EXPECT_EQ(page.GetSelectItem(), 0);
    EXPECT_EQ(page.GetSelectFolder(), folder);
    EXPECT_EQ(page.GetSelectImgPath(), "");
    QTest::mouseClick(Child<QRadioButton>(page, "radioButton_VirtualDisk"), Qt::LeftButton);
    EXPECT_EQ(page.GetSelectItem(), 2);
    EXPECT_EQ(page.GetSelectImgPath(), image);

    // A new fill empties the image field; the file it no longer shows is not chosen again.
    page.LoadData(kAllRound);
    EXPECT_EQ(Child<QLineEdit>(page, "lineEdit_VirtualDisk")->text(), "");
    QTest::mouseClick(Child<QRadioButton>(page, "radioButton_VirtualDisk"), Qt::LeftButton);
    EXPECT_FALSE(Child<QRadioButton>(page, "radioButton_VirtualDisk")->isChecked());
    // The fill had chosen the Desktop, item 0, and the refused click on the image row does not
    // disturb that.
    EXPECT_EQ(page.GetSelectItem(), 0);
    EXPECT_EQ(page.GetSelectImgPath(), "");

    // Back at the start the image choice goes as well.
    AnswerFileDialog(image);
    QTest::mouseClick(Child<QPushButton>(page, "VirtualDisk_Browse"), Qt::LeftButton);
    // No fill comes between the pick and this call, so it alone has to make the image row refuse
    // the click again.
    page.ClearVirtrualPath();
    EXPECT_EQ(page.GetSelectImgPath(), "");
    QTest::mouseClick(Child<QRadioButton>(page, "radioButton_VirtualDisk"), Qt::LeftButton);
    EXPECT_FALSE(Child<QRadioButton>(page, "radioButton_VirtualDisk")->isChecked());
}

TEST(LocationPage, LongPathsAreShortenedAndTheirMarkupStaysText)
{
    testsupport::TempDir dir;
    // A folder name that reads as markup, deep enough to need shortening.
    QString folder = QString::fromStdString(dir.path()) + "/<b>bold</b> &amp; <i>x</i>";
    // Each round adds 28 characters, 168 in all. The slashes in the closing tags are path
    // separators too, so mkpath makes several nested folders of the markup, while the path as a
    // string still holds the complete tags.
    for (int i = 0; i < 6; ++i)
        folder += "/a rather long folder name " + QString::number(i);
    ASSERT_TRUE(QDir().mkpath(folder));
    CSelectLocationView page;
    page.LoadData(kAllRound);
    AnswerFileDialog(folder);
    QTest::mouseClick(Child<QPushButton>(page, "pushButton_Browse"), Qt::LeftButton);
    // Shortening concerns only what the field shows: the selection must keep the full path, or the
    // scan would be given a folder that does not exist.
    ASSERT_EQ(page.GetSelectFolder().toStdString(), folder.toStdString());
    auto* edit = Child<QLineEdit>(page, "lineEdit");
    const QFontMetrics metrics(edit->font());
    EXPECT_TRUE(edit->text().endsWith(QChar(0x2026))) << edit->text().toStdString();
    // The limit of 260 pixels includes the ellipsis.
    EXPECT_LE(metrics.horizontalAdvance(edit->text()), 260);
    EXPECT_EQ(ShownToolTip(edit->toolTip()), CSelectLocationView::SplitToolTip(folder, 500));
    EXPECT_TRUE(ShownToolTip(edit->toolTip()).contains("<b>bold</b>"));

    // Exactly at the limit the path is shown whole; one pixel over it is shortened.
    const QString base = QString::fromStdString(dir.path()) + "/";
    for (int width : {260, 261}) {
        // The name has to fill what the base leaves over: with a base 180 pixels wide, the two
        // rounds need names of 80 and 81 pixels.
        const int restWidth = width - metrics.horizontalAdvance(base);
        const QString rest = widgettest::TextOfWidth(edit->font(), restWidth);
        // The joined text is measured again because kerning where the two parts meet can make it
        // differ from the sum of their widths. A slash in the name would make further folder
        // levels.
        if (rest.isEmpty() || rest.contains('/') || metrics.horizontalAdvance(base + rest) != width)
            continue;   // no such name in this font; the cases above still hold
        ASSERT_TRUE(QDir().mkpath(base + rest));
        AnswerFileDialog(base + rest);
        QTest::mouseClick(Child<QPushButton>(page, "pushButton_Browse"), Qt::LeftButton);
        // Two truths are compared, so both directions count: at 260 the text must equal the path,
        // at 261 it must not.
        EXPECT_EQ(edit->text() == base + rest, width == 260) << width;
    }
}

TEST(LocationPage, TooltipSplitKeepsEveryCharacterAndDropsOnlyTheBreakingSpace)
{
    const QFontMetrics metrics(QToolTip::font());
    // A slash and 119 letters make 120 characters without a space, which forces breaks inside a
    // word.
    const QString noSpaces = "/" + QString("abcdefghij").repeated(12).left(119);
    const QString words = "/Users/someone/Documents/a folder with many words in its name/and another one "
                          "with more words/and a last one that is long";
    struct Case {
        QString text;
        bool spaces;
    };
    for (const Case& c : {Case{noSpaces, false}, Case{words, true}, Case{"/short path", true}}) {
        const QString split = CSelectLocationView::SplitToolTip(c.text, 500);
        const QStringList lines = split.split('\n');
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), 500) << line.toStdString();
        // Text that fits in one line must come back untouched; the checks after this apply only to
        // split text.
        if (metrics.horizontalAdvance(c.text) <= 500) {
            EXPECT_EQ(split, c.text);
            continue;
        }
        EXPECT_GT(lines.size(), 1);
        // Joining undoes the split: a break at a space replaced that space, so one is put back,
        // while a break inside a word added only the newline.
        EXPECT_EQ(lines.join(c.spaces ? " " : ""), c.text) << split.toStdString();
        if (c.spaces) {
            // Each line ended at the last space before the limit: its next word did not fit.
            for (int i = 0; i + 1 < lines.size(); ++i) {
                const QString nextWord = lines.at(i + 1).section(' ', 0, 0);
                // This pins the lines as filled as far as possible: had the next word fitted
                // within 500 pixels, it should have stayed on the line above.
                EXPECT_GT(metrics.horizontalAdvance(lines.at(i) + " " + nextWord), 500);
            }
        }
    }
}

// Bubbles are windows of their own and are counted among the application's top-level widgets,
// whichever page they belong to.
int Bubbles()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<CBubbleWidget*>(widget) != nullptr ? 1 : 0;
    return count;
}

TEST(LocationPage, HintBubbleFollowsThePointerOverTheTipMark)
{
    // The count is compared with its value at the start and not with 0, so bubbles of other pages
    // do not matter.
    const int before = Bubbles();
    {
        // A page's bubble, made by the first event of the tip mark, goes with the page.
        CSelectLocationView other;
        other.show();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Bubbles(), before);
    CSelectLocationView page;
    auto* tips = Child<QLabel>(page, "label_Tips");
    // The pointer is placed before the Enter event, because the bubble takes its position from it
    // when it appears.
    QCursor::setPos(400, 300);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(tips, &enter);
    CBubbleWidget* bubble = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<CBubbleWidget*>(widget))
            bubble = found;
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
    // With the pointer at (400, 300) this is (405, 250). Reading the position back keeps the check
    // valid where the platform does not move the pointer as asked.
    EXPECT_EQ(bubble->pos(), QCursor::pos() + QPoint(5, -50));
    EXPECT_EQ(bubble->height(), 65);
    auto* text = bubble->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "  Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD");
    EXPECT_EQ(bubble->width(), QFontMetrics(text->font()).horizontalAdvance(text->text()) + 30);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tips, &leave);
    EXPECT_FALSE(bubble->isVisible());
    QCoreApplication::sendEvent(tips, &enter);
    EXPECT_TRUE(bubble->isVisible());
    // One wheel notch, 120 units, is sent to the page itself and not to the tip mark, and must
    // still hide the bubble.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&page, &wheel);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_TRUE(wheel.isAccepted());
}

QImage Painted(CBubbleWidget& bubble)
{
    QImage image(bubble.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels and render paints only where the bubble draws, so
    // without this fill the checks for alpha 0 would read garbage.
    image.fill(Qt::transparent);
    bubble.setGraphicsEffect(nullptr);   // the shape alone, without its shadow
    // DrawWindowBackground without DrawChildren leaves out the text label, so the pixels tested
    // come from the painted shape alone.
    bubble.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

TEST(HintBubble, SizeShapeAndClosing)
{
    CBubbleWidget bubble;
    bubble.SetText(QString());
    // Empty text has width 0, which leaves just the 30 pixels of margin; the height stays 65 for
    // any text used here.
    EXPECT_EQ(bubble.size(), QSize(30, 65));
    bubble.SetText("Supported formats");
    bubble.SetTriangleInfo(20, 12);
    bubble.SetDerection(CBubbleWidget::Left);
    QImage image = Painted(bubble);
    // Box from x 10 to w-10, y 22 to 55; the tail's tip 2 pixels outside the left edge.
    EXPECT_EQ(qAlpha(image.pixel(bubble.width() / 2, 40)), 255);
    EXPECT_EQ(qAlpha(image.pixel(bubble.width() / 2, 15)), 0);
    EXPECT_GT(qAlpha(image.pixel(3, 46)), 0);
    EXPECT_EQ(qAlpha(image.pixel(3, 30)), 0);

    // A value that is none of the directions paints nothing at all, not even the box, so the
    // middle that was opaque before is now transparent.
    bubble.SetDerection(static_cast<CBubbleWidget::Derection>(9));
    image = Painted(bubble);
    EXPECT_EQ(qAlpha(image.pixel(bubble.width() / 2, 40)), 0);

    bubble.SlotCloseThis();   // hidden: nothing to do
    EXPECT_TRUE(bubble.isHidden());
    bubble.show();
    QTest::mouseClick(&bubble, Qt::RightButton);
    EXPECT_TRUE(bubble.isHidden());
    bubble.show();
    bubble.SlotCloseThis();
    EXPECT_TRUE(bubble.isHidden());
}

TEST(LocationPage, LanguageChangeRetranslatesOnlyWhatThePageSets)
{
    testsupport::TempDir dir;
    const QString qm = QString::fromStdString(dir.file("pseudo.qm"));
    ASSERT_TRUE(widgettest::CompileCatalogue(qm, {{"Start", "Los"},
                                                  {"Hard Disk Drives (%1)", "Festplatten (%1)"},
                                                  {"Common Location (%1)", "Orte (%1)"}}));
    // Both pages exist before the translator is installed, so they have to change their texts in
    // place. One has never been filled, the other has its counted titles.
    CSelectLocationView fresh;
    CSelectLocationView filled;
    filled.LoadData(kAllRound);
    QTranslator translator;
    ASSERT_TRUE(translator.load(qm));
    QCoreApplication::installTranslator(&translator);
    // Language change events that are still queued have to be delivered before the texts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Child<QPushButton>(fresh, "pushButton_next")->text(), "Los");
    // The number is put in after translation: the catalogue holds "Orte (%1)" and the page
    // supplies the 2.
    EXPECT_EQ(Child<QLabel>(fresh, "label_CommonLocationTitle")->text(), "Orte (2)");
    // The unfilled page must not switch to the counted title, for which the catalogue does have a
    // translation; it keeps the form's words until its first fill.
    EXPECT_EQ(Child<QLabel>(fresh, "label_HardDiskTitle")->text(), "Hard Disk");
    EXPECT_TRUE(Child<QLabel>(filled, "label_HardDiskTitle")->text().startsWith("Festplatten ("));
    // The translator applies to the whole application, and the other tests compare English texts.
    QCoreApplication::removeTranslator(&translator);
}

}
