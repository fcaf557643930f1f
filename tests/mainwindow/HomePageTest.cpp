// The scenario home page: its six cards in grid order, the hover panels that follow the
// mouse, the exact-pixel click rule of a panel and of its text, the panels' lists, the
// texts after a language change, and the line splitter of the same source.
#include "CBackgroundWidget.h"
#include "CHomeFennick.h"
#include "FennickImages.h"
#include "KpStyleSkin.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QColor>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTranslator>

#include <cstdlib>
#include <vector>

namespace {

// Drives the scenario home page with hand-made mouse and language events and compares it with the
// expected values in kCards. The index of an entry in kCards is also the scenario number, so the
// HomePage accessors, the numbers recorded from the page's signal and the loops all use it;
// reordering the entries breaks the tests. Tests that build widgets call SetUpLook first, then
// create their own page, so nothing but the skin and the images carries over between them.
const struct {
    int row, column;
    const char* card;
    const char* title;
    // Compared exactly and without the bullet, so the trailing space of "USB flash drive " counts.
    const char* firstItem;
    // A value of 1 selects the plain text check in the list test; a larger one is the number of
    // paragraphs expected.
    int items;
} kCards[] = {
    {0, 0, "widget_DeletedFilesRecovery", "Deleted Files Recovery", "Deleted files by accident", 3},
    {0, 1, "widget_RecycleBinRecovery", "Trash Recovery", "Emptied Trash", 1},
    {0, 2, "widget_FormattedDiskRecovery", "Formatted Disk Recovery", "Formatted Hard Disk", 1},
    {1, 0, "widget_LostPartitionRecovery", "Lost Partition Recovery", "Deleted partition", 4},
    {1, 1, "widget_ExternalDeviceRecovery", "External Device Recovery", "USB flash drive ", 4},
    {1, 2, "widget_AllRoundRecovery", "All-Round Recovery", "All data lost scenarios", 1},
};

// Must run before the first widget is made. A skin that is already set is kept, so repeated calls
// from several tests are harmless.
void SetUpLook()
{
    FennickImages::init();
    if (gSkin == nullptr) {
        // Static because gSkin keeps its address after this function returns and later tests go on
        // using it.
        static KpStyleSkin skin;
        skin.SetFontName(QStringLiteral("Avenir"));
        gSkin = &skin;
    }
}

// Delivers the event straight to the target and returns after it is handled, so the expectations
// can follow at once. The position is in the target's own coordinates.
void Send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    // A release still names its button, but that button is no longer among those held down, hence
    // NoButton for the state.
    QMouseEvent event(type, at, target->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Press and release take separate points so that a test can let the mouse slip by one pixel
// between them.
void Click(QWidget* target, QPoint press, QPoint release, Qt::MouseButton button = Qt::LeftButton)
{
    Send(target, QEvent::MouseButtonPress, press, button);
    Send(target, QEvent::MouseButtonRelease, release, button);
}

// Stands in for the pointer crossing the card's edge; the real cursor does not move. The event is
// a bare QEvent without a position.
void Hover(QWidget* card, bool enter)
{
    QEvent event(enter ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(card, &event);
}

struct HomePage {
    CHomeFennick page;
    // Scenario numbers in the order reported. Nothing empties it by itself, so a test clears it
    // before counting.
    std::vector<int> scenes;

    HomePage()
    {
        QObject::connect(&page, &CHomeFennick::SignalRecoveryScenes,
                         [this](ENRecoverySences scene) { scenes.push_back(static_cast<int>(scene)); });
        page.show();
    }
    // Found by object name; the scene must be 0 to 5, as it indexes kCards.
    CBackgroundWidget* Card(int scene) const
    {
        return page.findChild<CBackgroundWidget*>(QString::fromLatin1(kCards[scene].card));
    }
    // Found by type, not by name, so this relies on a card holding a single panel.
    CTopWidget* Panel(int scene) const { return Card(scene)->findChild<CTopWidget*>(); }
    QLabel* PanelText(int scene) const { return Panel(scene)->findChild<QLabel*>(QStringLiteral("label")); }
    QString Title(int scene) const { return Card(scene)->findChild<QLabel*>(QStringLiteral("label_title"))->text(); }
};

// A catalogue with texts of several translation contexts, compiled by lrelease.
bool Catalogue(const testsupport::TempDir& dir, const QString& qm,
               const std::vector<std::pair<const char*, std::vector<std::pair<const char*, const char*>>>>& contexts)
{
    // The texts go into the XML as they are, so a caller must pass them without characters that
    // XML reserves. The context name has to match the one the program translates under, or the
    // lookup falls back to the source text.
    QByteArray ts = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">\n";
    for (const auto& context : contexts) {
        ts += QByteArray("<context><name>") + context.first + "</name>\n";
        for (const auto& text : context.second)
            ts += QByteArray("<message><source>") + text.first + "</source><translation>" + text.second +
                  "</translation></message>\n";
        ts += "</context>\n";
    }
    ts += "</TS>\n";
    const std::string tsPath = dir.file("home.ts");
    QFile file(QString::fromStdString(tsPath));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(ts);
    // Closed before lrelease starts, as that is another process and must find the whole text on
    // disk.
    file.close();
    // Starts as a failure, so only a reported exit status of 0 counts as success.
    int status = -1;
    testsupport::Run({"lrelease", "-silent", tsPath, "-qm", qm.toStdString()}, &status);
    return status == 0 && QFile::exists(qm);
}

}  // namespace

TEST(HomePage, SixCardsRowByRowWithPicturesAndHiddenPanels)
{
    SetUpLook();
    HomePage home;
    EXPECT_EQ(home.page.size(), QSize(1120, 650));
    const auto* logo = home.page.findChild<QLabel*>(QStringLiteral("label_Ostrel"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->pixmap(Qt::ReturnByValue).size(), QSize(114, 34));

    const auto* grid = home.page.findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    ASSERT_NE(grid, nullptr);
    for (int scene = 0; scene < 6; ++scene) {
        SCOPED_TRACE(kCards[scene].card);
        // Ties the card's name to its cell: swapped cards would still be found by name, but not at
        // the expected position.
        QLayoutItem* item = grid->itemAtPosition(kCards[scene].row, kCards[scene].column);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->widget(), home.Card(scene));
        EXPECT_EQ(home.Card(scene)->size(), QSize(280, 230));
        EXPECT_EQ(home.Title(scene), QString::fromLatin1(kCards[scene].title));
        // The card shows its picture: the whole card is drawn from a 280 x 230 image.
        EXPECT_EQ(home.Card(scene)->palette().brush(QPalette::Window).texture().size(), QSize(280, 230));
        ASSERT_NE(home.Panel(scene), nullptr);
        EXPECT_FALSE(home.Panel(scene)->isVisible());
        EXPECT_EQ(home.Panel(scene)->pos(), QPoint(0, 0));
    }
    // The cards stand centred across the page, 20 pixels apart (the rows share the few
    // pixels the grid's area has to spare).
    EXPECT_EQ(home.Card(1)->x() - home.Card(0)->x(), 300);
    // Measured in page coordinates, since a card's own x() is relative to its parent. Three cards
    // of 280 and two gaps of 20 take 880 of the 1120 pixels, which leaves about 120 on each side.
    const int left = home.Card(0)->mapTo(&home.page, QPoint(0, 0)).x();
    const int right = 1120 - home.Card(2)->mapTo(&home.page, QPoint(280, 0)).x();
    EXPECT_LE(std::abs(left - right), 12) << left << " " << right;
    // A card height of 230 plus the gap of 20 gives 250; up to 4 spare pixels may be added between
    // the rows.
    EXPECT_GE(home.Card(3)->y() - home.Card(0)->y(), 250);
    EXPECT_LE(home.Card(3)->y() - home.Card(0)->y(), 254);
}

TEST(HomePage, PanelFollowsTheMouseAndAClickReportsItsScenarioOnce)
{
    SetUpLook();
    HomePage home;
    for (int scene = 0; scene < 6; ++scene) {
        SCOPED_TRACE(kCards[scene].card);
        CTopWidget* panel = home.Panel(scene);
        Hover(home.Card(scene), true);
        EXPECT_TRUE(panel->isVisible());
        // Dark grey under an orange strip along the top edge.
        const QImage look = panel->grab().toImage();
        // One sample within the top strip, at half the card's width, and below it one near the
        // lower right corner, where only darkness is asked for and not an exact colour.
        EXPECT_EQ(QColor(look.pixel(140, 2)).name(), QStringLiteral("#ff7e17"));
        EXPECT_LT(QColor(look.pixel(270, 200)).lightness(), 100);
        Hover(home.Card(scene), false);
        EXPECT_FALSE(panel->isVisible());

        Hover(home.Card(scene), true);
        // Each card starts with an empty record; otherwise the previous card's reports would be
        // counted here.
        home.scenes.clear();
        // Pressed at one pixel and released at the next: no click.
        Click(panel, QPoint(5, 5), QPoint(6, 5));
        Click(panel, QPoint(5, 5), QPoint(5, 6));
        EXPECT_TRUE(home.scenes.empty());
        EXPECT_TRUE(panel->isVisible());
        // Beside the text, any button released on the pressed pixel is a click.
        Click(panel, QPoint(5, 5), QPoint(5, 5), Qt::RightButton);
        EXPECT_EQ(home.scenes, std::vector<int>{scene});
        EXPECT_FALSE(panel->isVisible());
        // On the text, the label's own rule reports it, once.
        Hover(home.Card(scene), true);
        QLabel* text = home.PanelText(scene);
        Click(text, QPoint(10, 10), QPoint(10, 10));
        // One entry comes from the panel click above and one from the label. If the label's click
        // were also reported by the panel, there would be three.
        EXPECT_EQ(home.scenes, (std::vector<int>{scene, scene}));
        // The panel is hidden by now, but the event is sent directly and still arrives; one pixel
        // of slip must add no report.
        Click(text, QPoint(10, 10), QPoint(11, 10));
        EXPECT_EQ(home.scenes.size(), 2u);
        // Hidden by the click, the panel comes back with the next entry.
        EXPECT_FALSE(panel->isVisible());
        Hover(home.Card(scene), true);
        EXPECT_TRUE(panel->isVisible());
        Hover(home.Card(scene), false);
    }
}

TEST(HomePage, PanelListsAreBulletedLinesOrSpacedParagraphs)
{
    SetUpLook();
    HomePage home;
    const QString bullet = QString(QChar(0x25CF)) + QLatin1Char(' ');
    for (int scene = 0; scene < 6; ++scene) {
        SCOPED_TRACE(kCards[scene].card);
        const QLabel* text = home.PanelText(scene);
        const QString first = bullet + QString::fromLatin1(kCards[scene].firstItem);
        if (kCards[scene].items == 1) {
            EXPECT_EQ(text->textFormat(), Qt::PlainText);
            EXPECT_EQ(text->text(), first);
        } else {
            EXPECT_EQ(text->textFormat(), Qt::RichText);
            // Counting the opening tag together with the bullet shows that the expected number of
            // paragraphs start with one; the closing tags are counted separately.
            EXPECT_EQ(text->text().count(QStringLiteral("<p style='line-height:35px'>") + bullet), kCards[scene].items);
            EXPECT_EQ(text->text().count(QStringLiteral("</p>")), kCards[scene].items);
            EXPECT_TRUE(text->text().startsWith(QStringLiteral("<p style='line-height:35px'>") + first + "</p>"));
        }
    }
    EXPECT_TRUE(home.PanelText(0)->text().contains("Deleted files by 'Command + Delete'"));
    EXPECT_TRUE(home.PanelText(4)->text().endsWith(bullet + "More external device </p>"));
}

TEST(HomePage, TitlesAndListsFollowTheLanguage)
{
    SetUpLook();
    testsupport::TempDir dir;
    const QString qm = QString::fromStdString(dir.file("home.qm"));
    ASSERT_TRUE(Catalogue(dir, qm,
                          {{"QObject", {{"Trash Recovery", "Papierkorb-Rettung"}, {"All-Round Recovery", "Rundum-Rettung"}}},
                           {"CTopWidget",
                            {{"Emptied Trash", "Geleerter Papierkorb"}, {"Hidden partition", "Versteckte Partition"}}}}));
    HomePage home;
    QTranslator translator;
    ASSERT_TRUE(translator.load(qm));
    QCoreApplication::installTranslator(&translator);
    // Qt posts the language change to the top-level windows instead of delivering it at once, so
    // the queue is emptied here before the texts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(home.Title(1), QStringLiteral("Papierkorb-Rettung"));
    EXPECT_EQ(home.Title(5), QStringLiteral("Rundum-Rettung"));
    // Not in the catalogue, so the source text stays. The partition list below mixes both cases
    // within one label.
    EXPECT_EQ(home.Title(0), QStringLiteral("Deleted Files Recovery"));
    EXPECT_EQ(home.PanelText(1)->text(), QString(QChar(0x25CF)) + QStringLiteral(" Geleerter Papierkorb"));
    EXPECT_TRUE(home.PanelText(3)->text().contains(QStringLiteral("Versteckte Partition")));
    EXPECT_TRUE(home.PanelText(3)->text().contains(QStringLiteral("Resized partition")));

    // Taking the translator out must bring the source texts back, and it leaves the application
    // untranslated for the tests that follow.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(home.Title(1), QStringLiteral("Trash Recovery"));
    EXPECT_EQ(home.PanelText(1)->text(), QString(QChar(0x25CF)) + QStringLiteral(" Emptied Trash"));
}

TEST(HomePage, CardsAndPanelsWithoutAScenarioKeepTheirFormTexts)
{
    SetUpLook();
    CBackgroundWidget card;
    // Declared after its parent, so it is destroyed first and removes itself from the card, which
    // then does not delete it a second time.
    CTopWidget panel(&card);
    // No panel given yet: entering and leaving the card do nothing.
    Hover(&card, true);
    Hover(&card, false);
    // 7 lies outside the scenario numbers 0 to 5, so neither call may change a text.
    card.SetLabelText(static_cast<ENRecoverySences>(7));
    panel.SetTopLabelText(static_cast<ENRecoverySences>(7));
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("label_title"))->text(), QStringLiteral("Deleted Files Recovery"));
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("TextLabel"));
    // A language change must not give the card another title either, as it has no valid scenario
    // to look up.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&card, &change);
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("label_title"))->text(), QStringLiteral("Deleted Files Recovery"));
}

TEST(HomePage, InsertBrankSplitsIntoLinesOf26)
{
    // Exactly one full line: this length alone must not start a second paragraph.
    const QString a26 = QString(26, 'a');
    const QString open = QStringLiteral("<p style='line-height:16px'>&nbsp;&nbsp;&nbsp;");
    // With 30 characters the break comes after the 26th and the remaining 4 form the second line;
    // the flag then decides whether that paragraph is closed (false) or left open (true). With 52
    // characters and the flag set, a further empty paragraph is opened after the second full line.
    const struct {
        QString text;
        bool flag;
        QString expected;
    } cases[] = {
        {"short", false, "short"},
        {a26, true, a26},
        {a26 + "bbbb", false, a26 + "</p>" + open + "bbbb</p>"},
        {a26 + "bbbb", true, a26 + "</p>" + open + "bbbb"},
        {a26 + a26, false, a26 + "</p>" + open + a26},
        {a26 + a26, true, a26 + "</p>" + open + a26 + "</p>" + open},
    };
    for (const auto& c : cases) {
        // Starts with a character already in place to show that the function appends to the string
        // and does not replace it.
        QString out = QStringLiteral(">");
        InsertBrank(out, c.text, c.flag);
        EXPECT_EQ(out, ">" + c.expected) << c.text.toStdString() << " " << c.flag;
    }
}
