// The search result screen over a made-up path tree: which texts start a search, the
// order and count text of what is found, Back through the pages, the Recover button's
// state and what it hands over, the All-Round link and the texts after a language switch.
#include "CSearchResultView.h"
#include "CSearchWaitView.h"
#include "KpStyleSkin.h"
#include "ListPaneTestSupport.h"
#include "MainWindowGlobals.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>
#include <utility>
#include <vector>

using namespace panetest;

namespace {

// VOL: folder photos (folder photos/sub with b.txt 5, file a.txt 3), my photo.jpg 40,
// other.txt 7.
struct SearchedVolume : MadeTree {
    // A search for "photo" in either case matches the folder photos and the file my photo.jpg, and
    // none of sub, a.txt, b.txt or other.txt. The tests' counts and sizes rest on this, so a new
    // node with "photo" in its name would change them.
    TREEVIEWTYPE *photos, *sub, *a, *b, *myPhoto, *other;
    SearchedVolume() : MadeTree(QStringLiteral("VOL"))
    {
        photos = Folder(root, "VOL/photos");
        sub = Folder(photos, "VOL/photos/sub");
        a = File(photos, "a.txt", 3);
        b = File(sub, "b.txt", 5);
        myPhoto = File(root, "my photo.jpg", 40);
        other = File(root, "other.txt", 7);
    }
};

// Puts the made tree's controller in the global gController for the length of a test and shows a
// real page over it. Tests start a search through FromResultScreen or FromPage; both return only
// after Settle, so the list can be read at once.
class SearchPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPaneTypes();
        saved = gController;
        // Set before the page is built, so that the page meets the made tree's controller from its
        // constructor on.
        gController = &v.controller;
        if (gSkin)
            gSkin->ReadConf(QStringLiteral(FENNICK_MACOS_DIR));
        page = std::make_unique<CSearchResultView>(nullptr);
        page->resize(1110, 777);
        page->show();
    }
    void TearDown() override
    {
        // The page goes first, while gController still points at the controller it was working
        // with; only then does the earlier pointer come back.
        page.reset();
        gController = saved;
    }
    template <class T = QWidget>
    T* Widget(const char* name) const
    {
        // The lookup is by Qt object name and by type. It gives null when either does not match,
        // and the callers use the result unchecked, so a renamed widget has to be renamed here
        // too.
        return page->findChild<T*>(QLatin1String(name));
    }
    CTableViewList& List() const { return *page->FileList(); }
    // What the main window does with a search from the result screen.
    void FromResultScreen(const QString& text, ENScanMode mode = SCAN_MODE_NORMAL)
    {
        page->SetScanViewTypeAndDirName(VIEW_PATH, QStringLiteral("VOL"), mode);
        page->SetScanFinish(true);
        page->SetSearchText(text);
        page->ShowSearchFilterFileInfo();
        Settle();
    }
    // The page's own field, confirmed with Return.
    void FromPage(const QString& text)
    {
        // Setting the text does not confirm it; the Return key does, as when a user types.
        Widget<QLineEdit>("lineEdit_search")->setText(text);
        QTest::keyClick(Widget<QLineEdit>("lineEdit_search"), Qt::Key_Return);
        Settle();
    }
    // Waits for the list to be loaded and then for the page to be enabled again, at most 60
    // seconds for the latter. A failed ASSERT ends only this helper: the test is marked as failed,
    // but its caller goes on.
    void Settle()
    {
        ASSERT_TRUE(WaitLoaded(List()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->isEnabled(); }, 60000));
    }
    QString CountText() const { return Widget<QLabel>("label_searchFileInfoShow")->text(); }
    bool RecoverEnabled() const { return Widget<QPushButton>("pushButton_recover")->isEnabled(); }

    SearchedVolume v;
    CController* saved = nullptr;
    std::unique_ptr<CSearchResultView> page;
};

// The steps build on each other, as each is judged against the text searched before it. After
// "abc" the same text from the page does nothing and "abd" runs; "abd" once more from the result
// screen runs again, and an empty text from the page does not.
TEST_F(SearchPage, OnlyANewTextOnThePageSearchesAgainWhileTheResultScreenAlwaysDoes)
{
    QSignalSpy searching(page.get(), &CSearchResultView::SignalSearchFile);
    struct Step {
        bool fromPage;
        const char* text;
        bool runs;
    };
    // First an empty text into the empty field: nothing to search, and nothing left frozen.
    const Step steps[] = {
        {false, "", false},  {false, "abc", true}, {true, "abc", false},
        {true, "abd", true}, {false, "abd", true}, {true, "", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.fromPage ? "page " : "result screen ") + s.text);
        // Emptied for each step, so that the counts below belong to this step's search alone.
        searching.clear();
        if (s.fromPage)
            FromPage(QString::fromLatin1(s.text));
        else
            FromResultScreen(QString::fromLatin1(s.text));
        if (s.runs) {
            // The wait box and the frozen title bar come and go with the search.
            ASSERT_EQ(searching.count(), 2);
            // One signal with true at the start and one with false at the end make up the two
            // counted above.
            EXPECT_TRUE(searching.at(0).at(0).toBool());
            EXPECT_FALSE(searching.at(1).at(0).toBool());
        } else {
            EXPECT_EQ(searching.count(), 0);
        }
        EXPECT_FALSE(page->WaitView()->isVisible());
        EXPECT_TRUE(page->isEnabled());
    }
}

TEST_F(SearchPage, FoldersComeFirstAndTheCountTextSaysWhatWasFound)
{
    // Upper case on purpose: both names found are in lower case. The two items are one folder and
    // one file, and the size is the file's 40 alone; the 3 and 5 bytes inside photos are not
    // added.
    FromResultScreen(QStringLiteral("PHOTO"));
    EXPECT_EQ(Names(List()), (QStringList{"photos", "my photo.jpg"}));
    EXPECT_EQ(CountText(), QStringLiteral("2 item(s), ") + KpStyleSkin::FormatFileSize(40));
    EXPECT_TRUE(Widget<QLabel>("label_searchFileInfoShow")->isVisible());
    EXPECT_FALSE(RecoverEnabled());

    // A search without a match still replaces the earlier rows and writes a count text with zeros,
    // instead of leaving the old one.
    FromPage(QStringLiteral("nothing like it"));
    EXPECT_EQ(List().GetCurrentTableRowCount(), 0);
    EXPECT_EQ(CountText(), QStringLiteral("0 item(s), ") + KpStyleSkin::FormatFileSize(0));
    EXPECT_FALSE(RecoverEnabled());
}

TEST_F(SearchPage, BackStepsThroughOpenedFoldersAndRecoverFollowsTheTicksOfThePageShown)
{
    QSignalSpy back(page.get(), &CSearchResultView::SignalClickedReturnBtn);
    // Keeps the pointer as the signal hands it over, so that it can be compared by identity below.
    std::vector<std::pair<quint64, QList<STFileInfo*>*>> recover;
    QObject::connect(page.get(), &CSearchResultView::SignalRecoverySelecedFile,
                     [&](quint64 total, QList<STFileInfo*>* files) { recover.emplace_back(total, files); });
    FromResultScreen(QStringLiteral("photo"));

    ClickCheck(List(), RowOf(List(), "my photo.jpg"));
    EXPECT_TRUE(RecoverEnabled());
    Widget<QPushButton>("pushButton_recover")->click();
    ASSERT_EQ(recover.size(), 1u);
    EXPECT_EQ(recover[0].first, 40u);
    // The same list object the table holds, not a copy of it.
    EXPECT_EQ(recover[0].second, List().GetListSearchFile());
    ClickCheck(List(), RowOf(List(), "my photo.jpg"));
    EXPECT_FALSE(RecoverEnabled()) << "unticked again";
    // Ticked a third time and left so: the first page must still hold this tick after the way into
    // the folders and back.
    ClickCheck(List(), RowOf(List(), "my photo.jpg"));

    // Into photos and on into sub: nothing ticked there, and the count text follows with
    // the files listed on the page.
    DoubleClickName(List(), RowOf(List(), "photos"));
    ASSERT_TRUE(WaitLoaded(List()));
    EXPECT_FALSE(RecoverEnabled());
    // The folder sub and a.txt make two items, with a size of 3; the 5 bytes of b.txt lie one
    // level deeper and do not count.
    EXPECT_EQ(CountText(), QStringLiteral("2 item(s), ") + KpStyleSkin::FormatFileSize(3));
    DoubleClickName(List(), RowOf(List(), "sub"));
    ASSERT_TRUE(WaitLoaded(List()));
    EXPECT_EQ(Names(List()), QStringList{"b.txt"});
    // Three pages are now stacked: the search result, photos and sub. Two presses of Back
    // therefore stay on this screen and the third leaves it.
    EXPECT_EQ(List().GetMapSearchFileCount(), 3);

    const auto pressBack = [&] {
        Widget<QPushButton>("pushButton_back")->click();
        ASSERT_TRUE(WaitLoaded(List()));
    };
    pressBack();
    EXPECT_EQ(Names(List()), (QStringList{"sub", "a.txt"}));
    pressBack();
    EXPECT_EQ(Names(List()), (QStringList{"photos", "my photo.jpg"}));
    EXPECT_TRUE(RecoverEnabled()) << "the first page still holds its tick";
    // Checked before the last press, to show that the two steps between pages did not ask for the
    // result screen.
    EXPECT_EQ(back.count(), 0);
    pressBack();
    EXPECT_EQ(back.count(), 1) << "Back on the first page returns to the result screen";
}

TEST_F(SearchPage, TheAllRoundLinkShowsOutsideANormalScanAndReturnsBeforeItRescans)
{
    // Both signals write into one list, so the comparison at the end checks their order as well as
    // their arrival.
    QStringList heard;
    QObject::connect(page.get(), &CSearchResultView::SignalClickedReturnBtn, [&] { heard << "return"; });
    QObject::connect(page.get(), &CSearchResultView::SignalAllRoundBeClicked, [&](QString link) { heard << link; });
    auto* link = Widget<QLabel>("label_allRoundScan");
    FromResultScreen(QStringLiteral("photo"), SCAN_MODE_NORMAL);
    EXPECT_FALSE(link->isVisible());
    FromResultScreen(QStringLiteral("photo"), SCAN_MODE_DEEP);
    EXPECT_TRUE(link->isVisible());
    // Emitted directly, which spares the test from finding the link's place inside the label.
    emit link->linkActivated(QStringLiteral("AllRound"));
    EXPECT_EQ(heard, (QStringList{"return", "AllRound"}));
}

TEST_F(SearchPage, TextsFollowTheLanguage)
{
    // A deep scan, so that the All-Round link is shown and its text can be checked too.
    FromResultScreen(QStringLiteral("photo"), SCAN_MODE_DEEP);
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/German.qm")));
    QCoreApplication::installTranslator(&german);
    // Qt posts the language change to the top-level windows, so the page has its new texts only
    // once the events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(Widget<QPushButton>("pushButton_recover")->text(), QStringLiteral("Wiederherstellen"));
    EXPECT_EQ(Widget<QLineEdit>("lineEdit_search")->placeholderText(), QStringLiteral("Suchen"));
    // The same two items and 40 bytes as before the switch: the text is rebuilt without a new
    // search.
    EXPECT_EQ(CountText(), QStringLiteral("2 Element(e), ") + KpStyleSkin::FormatFileSize(40));
    EXPECT_TRUE(Widget<QLabel>("label_allRoundScan")->text().contains(QStringLiteral("Rundum-Wiederherstellung")));
    // Without the translator the texts fall back to the English of the source, which shows that
    // the switch works in both directions.
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::processEvents();
    EXPECT_EQ(CountText(), QStringLiteral("2 item(s), ") + KpStyleSkin::FormatFileSize(40));
}

}  // namespace
