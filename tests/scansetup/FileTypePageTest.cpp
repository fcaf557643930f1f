// The file-type page: the tri-state summary box, the six flags and Scan follow every
// card tick and every click on the box; the back button and the texts.
#include "ScanSetupTestSupport.h"

#include "CCheckBoxCards.h"
#include "CSelectFileTypeTimeView.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// The order matters: a card's position here is also its index in the page's flag array and in the
// strings the tests compare.
const char* const kCards[] = {"widget_photo", "widget_audio", "widget_video",
                              "widget_document", "widget_archive", "widget_others"};

// The page as a user sees it: the cards' ticks, the summary box, Scan, and the flags.
struct View {
    // Keeps only a reference, so the page must be declared before the view and outlive it.
    explicit View(CSelectFileTypeTimeView& page) : page(page) {}

    CFileTypeCheckBox* Card(int i) { return page.findChild<CFileTypeCheckBox*>(kCards[i]); }
    QCheckBox* All() { return page.findChild<QCheckBox*>("checkBox"); }
    QPushButton* Scan() { return page.findChild<QPushButton*>("pushButton_scan"); }
    // Clicks a card's own check box, as the user does.
    void Tick(int i) { QTest::mouseClick(Card(i)->findChild<QCheckBox*>("checkBox"), Qt::LeftButton); }
    void ClickAll() { QTest::mouseClick(All(), Qt::LeftButton); }
    // One digit per card in kCards order, so "101111" means that only the audio card is cleared.
    std::string Cards()
    {
        std::string ticks;
        for (int i = 0; i < 6; ++i)
            ticks += Card(i)->GetCheckBox() ? '1' : '0';
        return ticks;
    }
    // Reads the page's own flag array, not the cards. Keeping the two strings apart lets a test
    // see when a flag and its card disagree.
    std::string Flags()
    {
        std::string flags;
        for (int i = 0; i < 6; ++i)
            flags += page.GetFileTypeStatus()[i] ? '1' : '0';
        return flags;
    }
    CSelectFileTypeTimeView& page;
};

// Fixes the starting state that the step table in the next test relies on: all cards ticked, all
// flags set, the box fully checked and Scan enabled.
TEST(FileTypePage, StartsWithEverythingTicked)
{
    CSelectFileTypeTimeView page;
    View view(page);
    EXPECT_EQ(view.Cards(), "111111");
    EXPECT_EQ(view.Flags(), "111111");
    EXPECT_EQ(view.All()->checkState(), Qt::Checked);
    EXPECT_TRUE(view.Scan()->isEnabled());
    EXPECT_EQ(view.All()->text(), "All File Types");
    EXPECT_EQ(view.Scan()->text(), "Scan");
    EXPECT_EQ(page.findChild<QLabel*>("label_title")->text(), "Please select the file type");
    EXPECT_EQ(page.GetPreviousUIView(), nullptr);
    // These are the keys the cards send with their change signal, in the order of the flags. They
    // are matched exactly, so they are not display texts.
    const char* const keys[] = {"Photo", "Audio", "Video", "Document", "Archive", "Others"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(view.Card(i)->GetFileTypeSuffix(), keys[i]);
}

// Each step: what the user does, then the cards, the box, Scan and the flags.
TEST(FileTypePage, SummaryBoxScanAndFlagsFollowEveryClick)
{
    CSelectFileTypeTimeView page;
    View view(page);
    enum Action { TickCard, ClickAll };
    // The steps are cumulative: each row starts from the state the row before left, so a row
    // cannot be moved or removed without adjusting those after it.
    const struct {
        Action action;
        // Index into kCards; -1 where the summary box is clicked and no card is involved.
        int card;
        const char* cards;
        // Checked for six ticks, unchecked for none, partly checked for one to five.
        Qt::CheckState all;
        // Scan needs at least one ticked card, so only the rows with "000000" expect it disabled.
        bool scan;
        const char* flags;
    } steps[] = {
        {TickCard, 1, "101111", Qt::PartiallyChecked, true, "101111"},   // one cleared of six
        {TickCard, 1, "111111", Qt::Checked, true, "111111"},            // ticked again
        {TickCard, 0, "011111", Qt::PartiallyChecked, true, "011111"},
        {ClickAll, -1, "111111", Qt::Checked, true, "111111"},           // partly checked box: all on
        {ClickAll, -1, "000000", Qt::Unchecked, false, "000000"},        // checked box: all off
        {ClickAll, -1, "111111", Qt::Checked, true, "111111"},           // unchecked box: all on
        {TickCard, 5, "111110", Qt::PartiallyChecked, true, "111110"},
        {TickCard, 4, "111100", Qt::PartiallyChecked, true, "111100"},
        {TickCard, 3, "111000", Qt::PartiallyChecked, true, "111000"},
        {TickCard, 2, "110000", Qt::PartiallyChecked, true, "110000"},
        {TickCard, 1, "100000", Qt::PartiallyChecked, true, "100000"},
        {TickCard, 0, "000000", Qt::Unchecked, false, "000000"},         // the last one cleared
        {TickCard, 3, "000100", Qt::PartiallyChecked, true, "000100"},
        {ClickAll, -1, "111111", Qt::Checked, true, "111111"},
    };
    int n = 0;
    // Every step checks all four results, because one click has to update the cards, the box, the
    // button and the flags together.
    for (const auto& step : steps) {
        if (step.action == TickCard)
            view.Tick(step.card);
        else
            view.ClickAll();
        EXPECT_EQ(view.Cards(), step.cards) << "step " << n;
        EXPECT_EQ(view.All()->checkState(), step.all) << "step " << n;
        EXPECT_EQ(view.Scan()->isEnabled(), step.scan) << "step " << n;
        EXPECT_EQ(view.Flags(), step.flags) << "step " << n;
        ++n;
    }
}

// Separates the two things the page does on a card's signal: it finds the flag by the key sent
// along, and works out the box from the cards themselves.
TEST(FileTypePage, UnknownKeyChangesNoFlagButTheBoxFollowsTheCards)
{
    CSelectFileTypeTimeView page;
    View view(page);
    view.Card(2)->SetCheckBox(false);   // a card changed without its signal
    // The key matches none of the six, so flag 2 stays set although card 2 is cleared. The box
    // still turns partly checked, as five of six cards are ticked.
    emit view.Card(2)->SignalCheckBoxChange(false, "Other Files");
    EXPECT_EQ(view.Flags(), "111111");
    EXPECT_EQ(view.All()->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(view.Scan()->isEnabled());
    // All four signals come from the photo card, yet only "Others" has an effect, and it clears
    // flag 5 rather than flag 0. The key decides, not the sender; a different case or a trailing
    // blank is no match.
    for (const char* key : {"photo", "Photo ", "", "Others"}) {
        emit view.Card(0)->SignalCheckBoxChange(false, key);
    }
    EXPECT_EQ(view.Flags(), "111110") << "only the exact key counts";
}

TEST(FileTypePage, ScanBackAndBackButtonScenes)
{
    CSelectFileTypeTimeView page;
    View view(page);
    QSignalSpy scans(&page, &CSelectFileTypeTimeView::SignalScanData);
    QSignalSpy backs(&page, &CSelectFileTypeTimeView::SignalShowBeforeWidget);
    auto* back = page.findChild<QPushButton*>("pushButton_backHome");
    QTest::mouseClick(view.Scan(), Qt::LeftButton);
    QTest::mouseClick(view.Scan(), Qt::LeftButton);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(scans.count(), 2);
    EXPECT_EQ(backs.count(), 1);

    // Value 1 is the one scene tried here that hides the back button.
    page.SetBackHomeShowStatus(static_cast<ENRecoverySences>(1));
    EXPECT_TRUE(back->isHidden());
    // Starts with the button hidden by the call above, so 0 must bring it back, and 2 must do so
    // again after 1.
    for (int scene : {0, 5, 1, 2}) {
        page.SetBackHomeShowStatus(static_cast<ENRecoverySences>(scene));
        EXPECT_EQ(back->isHidden(), scene == 1) << "scene " << scene;
    }
    // The page hands back the very pointer it was given; it was null at the start.
    QWidget previous;
    page.SetPreviousUIView(&previous);
    EXPECT_EQ(page.GetPreviousUIView(), &previous);
}

// The page exists before the catalogue is installed, so these texts come from the language change.
// The exact comparison of the box's text would fail on any blank put in front of it.
TEST(FileTypePage, LanguageChangeSetsTheBoxTextWithoutLeadingBlanks)
{
    CSelectFileTypeTimeView page;
    View view(page);
    ScopedCatalogue german({{"All File Types", "Alle Dateitypen"},
                            {"Scan", "Suchen"},
                            {"Please select the file type", "Bitte den Dateityp wählen"}});
    ASSERT_TRUE(german.ok());
    EXPECT_EQ(view.All()->text(), "Alle Dateitypen");
    EXPECT_EQ(view.Scan()->text(), "Suchen");
    EXPECT_EQ(page.findChild<QLabel*>("label_title")->text(), "Bitte den Dateityp wählen");
}

}
