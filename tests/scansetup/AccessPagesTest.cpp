// The access pages: the page that explains the system's integrity protection (its OK
// button, the guide link opened for the login user, its texts after a language change)
// and the full-disk-access page (what Reset checks in each scene, the settings it opens
// and what it says when there are none).
#include "ScanSetupTestSupport.h"

#include "CController.h"
#include "CGetFullAccessWidget.h"
#include "CNoPermissionWidget.h"
#include "KpMessageBox.h"
#include "MainWindowGlobals.h"
#include "OpenForLoginUser.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Looks a widget up by its object name. gtest's ASSERT macros do not compile in a function that
// returns a value, so a miss is recorded with EXPECT_NE, which names the child, and the null
// pointer is still returned.
template <typename T>
T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The targets of the links in a label's rich text.
QStringList LinkTargets(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList targets;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A link whose text changes format partway is split into several fragments with the same
        // href, so a target is added only if it is not in the list yet.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && !targets.contains(href))
                targets.append(href);
        }
    }
    return targets;
}

// The order matters: the tests pair these names with recorded texts by index, so before[0] is the
// title and before[3] is label_Step3.
const char* const kNoPermissionLabels[] = {"label_Title", "label_Step1", "label_Step2",
                                           "label_Step3", "label_Tips1", "label_Tips2"};

TEST(NoPermissionPage, OkLeadsBackOnceAndLeavesThePageAsItWas)
{
    CNoPermissionWidget page;
    // Equal minimum and maximum sizes mean that the page cannot be resized.
    EXPECT_EQ(page.minimumSize(), QSize(1120, 650));
    EXPECT_EQ(page.maximumSize(), QSize(1120, 650));
    QStringList before;
    for (const char* name : kNoPermissionLabels)
        before.append(Child<QLabel>(&page, name)->text());
    EXPECT_TRUE(before[0].startsWith("Startup disk is not accessible")) << before[0].toStdString();
    EXPECT_TRUE(widgettest::ShownText(before[3]).contains("\"csrutil disable\";")) << before[3].toStdString();

    QSignalSpy back(&page, &CNoPermissionWidget::SignalBackWidget);
    Child<QPushButton>(&page, "pushButton_OK")->click();
    EXPECT_EQ(back.count(), 1);
    // Showing the page and running the pending events gives late updates their chance to change a
    // label before the texts are compared with those taken at the start.
    page.show();
    QApplication::processEvents();
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(Child<QLabel>(&page, kNoPermissionLabels[i])->text(), before[i]);
    EXPECT_EQ(Child<QPushButton>(&page, "pushButton_OK")->text(), QStringLiteral("OK"));
}

TEST(NoPermissionPage, OnlyTheGuideLinkOpensTheArticleForTheLoginUser)
{
    CNoPermissionWidget page;
    auto* tips = Child<QLabel>(&page, "label_Tips2");
    // The link target is the bare word "Guide", not an address; the page turns it into the address
    // that GuideAddress() returns.
    EXPECT_EQ(LinkTargets(tips->text()), QStringList{"Guide"});
    EXPECT_EQ(widgettest::ShownText(tips->text(), tips->textFormat()),
              QStringLiteral("2. If your Mac failed to enter Recovery mode, please refer to Apple's Official Guide "
                             "for macOS Recovery."));

    const QUrl article(CNoPermissionWidget::GuideAddress());
    EXPECT_EQ(article.scheme(), QStringLiteral("https"));
    EXPECT_EQ(article.path(), QStringLiteral("/en-us/HT201314"));
    EXPECT_FALSE(article.host().isEmpty());

    // The match is exact: other capitals, a trailing space, an empty target and even a complete
    // web address open nothing.
    const struct {
        const char* link;
        bool opens;
    } cases[] = {{"Guide", true}, {"guide", false}, {"GUIDE", false}, {"Guide ", false}, {"", false},
                 {"https://example.com/", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        widgettest::UrlRecorder recorder({"https", "http", "file"});
        // Emitting the label's signal directly replaces a mouse click and allows targets that the
        // label's text does not contain.
        emit tips->linkActivated(QString::fromLatin1(c.link));
        // Comparing the whole list also fails when the article is opened twice.
        EXPECT_EQ(recorder.urls, c.opens ? QList<QUrl>{article} : QList<QUrl>{});
    }
}

TEST(NoPermissionPage, LanguageChangeTranslatesTheTextsButNotTheButton)
{
    CNoPermissionWidget page;
    page.show();
    QList<QPair<QString, QString>> texts;
    QStringList english;
    for (const char* name : kNoPermissionLabels) {
        const QString text = Child<QLabel>(&page, name)->text();
        english.append(text);
        // The text on the label serves as the source string, and the translation carries the
        // label's name, so a label that received another one's text would show up.
        texts.append(qMakePair(text, QStringLiteral("[de] ") + name));
    }
    // The catalogue does offer a translation for OK. Without this entry the button would stay
    // English anyway, and the check below would prove nothing.
    texts.append(qMakePair(QStringLiteral("OK"), QStringLiteral("Einverstanden")));
    {
        // The inner block ends the catalogue's life before the last loop, which expects the
        // English texts to return without a new page.
        ScopedCatalogue german(texts);
        ASSERT_TRUE(german.ok());
        for (const char* name : kNoPermissionLabels)
            EXPECT_EQ(Child<QLabel>(&page, name)->text(), QStringLiteral("[de] ") + name);
        EXPECT_EQ(Child<QPushButton>(&page, "pushButton_OK")->text(), QStringLiteral("OK"));
    }
    for (int i = 0; i < english.size(); ++i)
        EXPECT_EQ(Child<QLabel>(&page, kNoPermissionLabels[i])->text(), english[i]);
}

// A volume whose protection can be switched off while the test runs.
class GuardedPartition : public fakes::Partition {
public:
    using fakes::Partition::Partition;
    bool IsPartitionNeedCloseSIP() override
    {
        // Counts the calls, so that a test can tell which volumes were asked as well as what came
        // out.
        ++asked;
        return blocked;
    }
    bool blocked = false;
    int asked = 0;
};

// Fixture for the page's tests. The page reads its disks from the global controller, so SetUp sets
// the controller's map aside and empties it, and TearDown puts it back.
class FullAccessPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        gController = CController::GetInitance();
        saved = gController->m_mapDiskPartitions;
        gController->m_mapDiskPartitions.clear();
        // The handler captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed. It counts each attempt, including those it answers with false.
        platform::app::SetSettingsHandlerForTests([this] {
            ++settingsOpened;
            return settingsExist;
        });
    }
    void TearDown() override
    {
        platform::app::SetSettingsHandlerForTests(nullptr);
        // This also drops the entries that point to the fixture's disks and to partitions local to
        // a test.
        gController->m_mapDiskPartitions = saved;
    }
    // Presses Reset; true when the page reported that nothing is blocked.
    bool Reset(CGetFullAccessWidget& page)
    {
        // A new spy for each press keeps earlier reports out of the count; two reports from one
        // press would give false as well.
        QSignalSpy ok(&page, &CGetFullAccessWidget::SignalResetOK);
        Child<QPushButton>(&page, "pushButton")->click();
        return ok.count() == 1;
    }

    QMap<IDisk*, QList<IPartition*>> saved;
    int settingsOpened = 0;
    bool settingsExist = true;
    // The map is sorted by key, here the disk's address, and members declared later have higher
    // addresses. So disk1 comes before disk2, which the count of asked volumes relies on.
    fakes::Disk disk1{"disk1", DISK_TYPE_SATA};
    fakes::Disk disk2{"disk2", DISK_TYPE_USB_FIXED};
};

TEST_F(FullAccessPage, ResetChecksTheVolumesOfItsSceneAndOpensTheSettingsForABlockedOne)
{
    GuardedPartition readable(1, "disk1s1"), blocked(2, "disk2s2"), chosen(1, "disk1s2");
    blocked.blocked = true;
    const struct {
        const char* what;
        ENRecoverySences scene;
        IPartition* partition;
        bool withDisks;
        bool passes;
    } cases[] = {
        {"trash without disks", RECOVERY_SCENE_TRASH, nullptr, false, true},
        {"trash, a blocked volume on the second disk", RECOVERY_SCENE_TRASH, nullptr, true, false},
        {"trash looks at the disks, not the chosen volume", RECOVERY_SCENE_TRASH, &blocked, false, true},
        {"another scene without a partition", RECOVERY_SCENE_DELETED_FILES, nullptr, true, true},
        {"a readable chosen volume; the disks are not asked", RECOVERY_SCENE_FORMATTED_DISK, &readable, true, true},
        {"a blocked chosen volume", RECOVERY_SCENE_ALL_ROUND, &blocked, false, false},
    };
    CGetFullAccessWidget page;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One page serves all the cases, so the disks and the scene are set anew each time and
        // nothing carries over from the case before.
        gController->m_mapDiskPartitions.clear();
        if (c.withDisks) {
            gController->m_mapDiskPartitions[&disk1] = {&readable, &chosen};
            gController->m_mapDiskPartitions[&disk2] = {&blocked};
        }
        page.SetRecoverSences(c.scene, c.partition);
        settingsOpened = 0;
        EXPECT_EQ(page.IsCloseSIP(), c.passes);
        EXPECT_EQ(settingsOpened, 0) << "the test alone opens nothing";
        EXPECT_EQ(Reset(page), c.passes);
        EXPECT_EQ(settingsOpened, c.passes ? 0 : 1);
    }
    // Only the second case has both the trash scene and disks. IsCloseSIP() asks chosen once and
    // the Reset press once more, which makes 2; asking the disks in another scene would raise the
    // count.
    EXPECT_EQ(chosen.asked, 2) << "the trash scene with disks asks every volume up to the blocked one";

    // Access granted in the settings: the next press reports it.
    page.SetRecoverSences(RECOVERY_SCENE_EXTERNAL_DEVICE, &blocked);
    EXPECT_FALSE(Reset(page));
    blocked.blocked = false;
    // The refused press above has already opened the settings once, so the count must restart to
    // show that this press opens nothing.
    settingsOpened = 0;
    EXPECT_TRUE(Reset(page));
    EXPECT_EQ(settingsOpened, 0);
}

TEST_F(FullAccessPage, WithoutSettingsToOpenThePageSaysSo)
{
    GuardedPartition blocked(2, "disk2s1");
    blocked.blocked = true;
    settingsExist = false;
    CGetFullAccessWidget page;
    page.show();
    page.SetRecoverSences(RECOVERY_SCENE_DELETED_FILES, &blocked);
    QString said;
    // Queued before the press because the message box is modal: Reset() does not return until the
    // box is closed, and this lambda runs inside the box's event loop to close it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<KpMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only the lambda, not the test.
        ASSERT_NE(box, nullptr);
        said = Child<QLabel>(box, "label")->text();
        Child<QPushButton>(box, "pushButton_ok")->click();
    });
    EXPECT_FALSE(Reset(page));
    // The one attempt is counted although the handler answered that there are no settings to open.
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_TRUE(said.contains("The system settings cannot be opened on this computer.")) << said.toStdString();
}

TEST_F(FullAccessPage, LanguageChangeTranslatesTitleStepsAndButton)
{
    CGetFullAccessWidget page;
    page.show();
    const char* const names[] = {"label_Title", "label_Step1", "label_Step2", "label_Step3"};
    EXPECT_EQ(Child<QLabel>(&page, "label_Step2")->text(),
              QStringLiteral("Step2 \"Click the lock to make changes\"  amd enter Username and password to unlock."));
    // Unlike the OK button of the other page, this button is expected to follow the language.
    QList<QPair<QString, QString>> texts{{"Reset", "Erneut prüfen"}};
    for (const char* name : names)
        texts.append(qMakePair(Child<QLabel>(&page, name)->text(), QStringLiteral("[de] ") + name));
    ScopedCatalogue german(texts);
    ASSERT_TRUE(german.ok());
    for (const char* name : names)
        EXPECT_EQ(Child<QLabel>(&page, name)->text(), QStringLiteral("[de] ") + name);
    EXPECT_EQ(Child<QPushButton>(&page, "pushButton")->text(), QStringLiteral("Erneut prüfen"));
}

}  // namespace
