// The disk group of the lost-partition list over records made here: the order of its
// cards, the header, collapsing, clearing and the header's rebuild on a language change.
#include "ScanSetupTestSupport.h"

#include "CController.h"
#include "CDiskView.h"
#include "CSelectionCards.h"
#include "CardEngine.h"
#include "MainWindowGlobals.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using fakes::Partition;

// Finds the label by its object name, so the tests reach the header without an accessor. The name
// has to match the form's, as the pointer is used unchecked.
QString Header(CDiskView& view)
{
    return view.findChild<QLabel*>("label_DiskName")->text();
}

// The cards in the order the group's card area shows them.
std::vector<CPartitionDetailedInfo*> CardsShown(CDiskView& view)
{
    std::vector<CPartitionDetailedInfo*> cards;
    QLayout* layout = view.findChild<QVBoxLayout*>("verticalLayout");
    // Counts layout items, not child widgets, because the layout's order is what the tests
    // compare. An item without a widget, such as a spacer, gives null in the cast and is passed
    // over.
    for (int i = 0; i < layout->count(); ++i)
        if (auto* card = qobject_cast<CPartitionDetailedInfo*>(layout->itemAt(i)->widget()))
            cards.push_back(card);
    return cards;
}

// Gives the same device names that Partitions was called with, such as "disk1s2", so a test can
// compare the result with a plain list.
QStringList Devices(const std::vector<CPartitionDetailedInfo*>& cards)
{
    QStringList names;
    for (CPartitionDetailedInfo* card : cards)
        names << card->GetDriveLetter();
    return names;
}

// Asks isHidden, not isVisible: a label in a group that was never shown is not visible even when
// it carries the mark, while isHidden tells whether the label itself was hidden.
bool Recommended(CPartitionDetailedInfo* card)
{
    return !card->findChild<QLabel*>("label_recommend")->isHidden();
}

// Fills a group the way the chooser does: cards appended to the two lists, then LoadData.
void Fill(CDiskView& view, std::vector<std::unique_ptr<Partition>>& lost,
          std::vector<std::unique_ptr<Partition>>& normal)
{
    // The cards get raw pointers and the vectors keep ownership, so the records must outlive the
    // cards' use of them.
    for (auto& partition : lost) {
        auto* card = new CPartitionDetailedInfo;
        card->LoadData(partition.get());
        view.GetListLostPartition()->append(card);
    }
    for (auto& partition : normal) {
        auto* card = new CPartitionDetailedInfo;
        card->LoadData(partition.get());
        view.GetListNormalPartition()->append(card);
    }
    // Comes last because it sorts what the two lists hold by then, lays the cards out and counts
    // them for the header.
    view.LoadData();
}

// Within one list the records differ only in device name, so nothing else can decide their order.
// Each record is allocated on its own, and its address stays valid when the vector grows or is
// returned.
std::vector<std::unique_ptr<Partition>> Partitions(std::initializer_list<const char*> devices, bool found)
{
    std::vector<std::unique_ptr<Partition>> list;
    for (const char* device : devices)
        list.push_back(std::make_unique<Partition>(1, device, "Volume", found));
    return list;
}

TEST(DiskView, FoundCardsComeFirstMarkedThenTableCardsByDeviceName)
{
    // The name is the disk's: blanks at both ends, and characters that would be markup.
    CDiskView view("  <b>Fast</b> & Co  ", 1);
    // Until LoadData has run, the header shows neither the disk's name nor a count.
    EXPECT_EQ(Header(view), "Hard Disk");
    auto lost = Partitions({"Partition0"}, true);
    auto normal = Partitions({"disk1s2", "disk1s1"}, false);
    Fill(view, lost, normal);

    // The blanks are trimmed for the header only, while GetDiskName still returns them. The count
    // covers both lists: 1 found + 2 listed = 3.
    EXPECT_EQ(Header(view), "<b>Fast</b> & Co (3)");
    EXPECT_EQ(view.findChild<QLabel*>("label_DiskName")->textFormat(), Qt::PlainText);
    EXPECT_EQ(view.GetDiskName(), "  <b>Fast</b> & Co  ");
    EXPECT_EQ(view.GetDiskNumber(), 1);
    const auto cards = CardsShown(view);
    EXPECT_EQ(Devices(cards), QStringList({"Partition0", "disk1s1", "disk1s2"}));
    // Stops the test here if a card is missing, before the indexing below reads past the end.
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(Recommended(cards[0]));
    EXPECT_FALSE(Recommended(cards[1]));
    EXPECT_FALSE(Recommended(cards[2]));
    // The cards now belong to the group's card area.
    for (CPartitionDetailedInfo* card : cards)
        EXPECT_EQ(card->parentWidget(), view.findChild<QWidget*>("widget"));
    // The records are declared after the view and so are destroyed before it. Clearing here
    // removes the cards while their records still exist.
    view.ClearList();
}

TEST(DiskView, DeviceNamesCompareAsPlainStrings)
{
    // The order goes character by character, not by number: "disk1s10" comes before "disk1s2"
    // because '1' is less than '2'. Capitals come before small letters, so "Disk1s1" leads and
    // "disk1S1" precedes "disk1s1".
    const struct {
        std::initializer_list<const char*> given;
        QStringList shown;
    } cases[] = {
        {{"disk1s10", "disk1s2", "disk1s1"}, {"disk1s1", "disk1s10", "disk1s2"}},
        {{"Partition2", "Partition10", "Partition1"}, {"Partition1", "Partition10", "Partition2"}},
        {{"disk1s1", "Disk1s1", "disk1S1"}, {"Disk1s1", "disk1S1", "disk1s1"}},
    };
    for (const auto& c : cases) {
        // Runs each case once through the lost list and once through the normal list, with the
        // other left empty, so both must sort by the same rule.
        for (bool found : {true, false}) {
            CDiskView view("Disk", 1);
            auto lost = found ? Partitions(c.given, true) : Partitions({}, true);
            auto normal = found ? Partitions({}, false) : Partitions(c.given, false);
            Fill(view, lost, normal);
            EXPECT_EQ(Devices(CardsShown(view)), c.shown) << (found ? "found" : "listed");
            EXPECT_EQ(Devices(found ? std::vector<CPartitionDetailedInfo*>(view.GetListLostPartition()->begin(),
                                                                             view.GetListLostPartition()->end())
                                    : std::vector<CPartitionDetailedInfo*>(view.GetListNormalPartition()->begin(),
                                                                             view.GetListNormalPartition()->end())),
                      c.shown)
                << "the lists themselves are sorted";
            view.ClearList();
        }
    }
}

TEST(DiskView, EmptyGroupShowsZero)
{
    CDiskView view(" Empty ", 4);
    view.LoadData();
    EXPECT_EQ(Header(view), "Empty (0)");
    EXPECT_TRUE(CardsShown(view).empty());
}

TEST(DiskView, ArrowCollapsesAndExpandsAllCards)
{
    CDiskView view("Disk", 1);
    auto lost = Partitions({"Partition0"}, true);
    auto normal = Partitions({"disk1s1", "disk1s2"}, false);
    Fill(view, lost, normal);
    // Needed for the isVisible checks, since a child widget counts as visible only when its
    // ancestors are shown too.
    view.show();
    auto* arrow = view.findChild<QPushButton*>("pushButton");
    EXPECT_TRUE(arrow->styleSheet().contains("/button/dropdown_open.png"));
    const auto before = CardsShown(view);
    for (CPartitionDetailedInfo* card : before)
        EXPECT_TRUE(card->isVisible());

    QTest::mouseClick(arrow, Qt::LeftButton);
    for (CPartitionDetailedInfo* card : before)
        EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(arrow->styleSheet().startsWith("background : transparent;"));
    EXPECT_TRUE(arrow->styleSheet().contains("/button/dropdown_collapse.png"));

    QTest::mouseClick(arrow, Qt::LeftButton);
    for (CPartitionDetailedInfo* card : before)
        EXPECT_TRUE(card->isVisible());
    // The same pointers in the same order: collapsing hides the cards and does not rebuild them,
    // so `before` stays usable throughout.
    EXPECT_EQ(CardsShown(view), before);
    EXPECT_TRUE(arrow->styleSheet().contains("/button/dropdown_open.png"));
    view.ClearList();
}

TEST(DiskView, ClearListDeletesEveryCard)
{
    CDiskView view("Disk", 1);
    auto lost = Partitions({"Partition0", "Partition1"}, true);
    auto normal = Partitions({"disk1s1"}, false);
    Fill(view, lost, normal);
    // A QPointer turns null when its object is destroyed, so it can be checked after ClearList
    // where a raw pointer would dangle.
    std::vector<QPointer<CPartitionDetailedInfo>> watched;
    for (CPartitionDetailedInfo* card : CardsShown(view))
        watched.emplace_back(card);
    // Without this an empty list would let the loop over `watched` pass with nothing checked.
    ASSERT_EQ(watched.size(), 3u);
    view.ClearList();
    EXPECT_TRUE(view.GetListLostPartition()->isEmpty());
    EXPECT_TRUE(view.GetListNormalPartition()->isEmpty());
    // The test runs no event loop after ClearList, so cards merely scheduled with deleteLater
    // would still be non-null here.
    for (const auto& card : watched)
        EXPECT_TRUE(card.isNull());
    EXPECT_TRUE(CardsShown(view).empty());
}

// On a language change the header takes the controller's name of the disk of the
// group's number again, and keeps what it had when there is no manager or no such disk.
TEST(DiskView, LanguageChangeRenamesFromTheDiskOfItsNumber)
{
    // Manager and disk are declared before the controller, which is later given the manager's
    // address, so they outlive it.
    fakes::Manager manager;
    fakes::Disk disk("disk2", DISK_TYPE_USB_FIXED, " Renamed Stick ");
    CController controller;
    // The view looks the controller up through this global at each language change. The checks
    // below are EXPECT, which carry on after a failure, so the saved value is put back in any
    // case.
    CController* const saved = gController;
    gController = nullptr;

    CDiskView view("Old Name", 2);
    auto lost = Partitions({"Partition0"}, true);
    auto normal = Partitions({"disk2s1"}, false);
    Fill(view, lost, normal);
    QEvent change(QEvent::LanguageChange);

    // sendEvent delivers at once and does not take ownership, so the header can be read on the
    // next line and the one event sent again.
    QApplication::sendEvent(&view, &change);   // no controller
    EXPECT_EQ(Header(view), "Old Name (2)");
    gController = &controller;
    QApplication::sendEvent(&view, &change);   // a controller without a disk manager
    EXPECT_EQ(Header(view), "Old Name (2)");
    controller.m_pDiskManager = &manager;
    QApplication::sendEvent(&view, &change);   // no disk of that number
    EXPECT_EQ(Header(view), "Old Name (2)");
    // The key 2 is the number the view was built with. The count in the header remains 1 found + 1
    // listed = 2 through every rename.
    manager.disks[2] = &disk;
    QApplication::sendEvent(&view, &change);
    EXPECT_EQ(Header(view), "Renamed Stick (2)");
    EXPECT_EQ(view.GetDiskName(), " Renamed Stick ");

    // A container disk is named from its BSD name.
    disk.info.scheme = DISK_SCHEME_APFS;
    QApplication::sendEvent(&view, &change);
    // The first brackets hold the BSD name and the second the card count; the disk's own name "
    // Renamed Stick " is no longer used.
    EXPECT_EQ(Header(view), "Container(disk2) (2)");

    // Must happen before the local controller is destroyed, or later tests would find a dangling
    // global.
    gController = saved;
    view.ClearList();
}

}
