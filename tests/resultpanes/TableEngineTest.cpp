// The loader on what the staged engine finds: a FAT32 volume made with mtools (folders,
// files with chosen modification times, one deleted file) on a loop device, scanned
// through the controller, listed folder by folder from the path tree; the rows agree
// with The Sleuth Kit's listing of the volume and with the files put there.
#include "CController.h"
#include "ControllerSupport.h"
#include "EngineVolumeSupport.h"
#include "StagedController.h"
#include "ExecutablePath.h"
#include "MainWindowGlobals.h"
#include "ListPaneTestSupport.h"
#include "TableTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <sstream>

using namespace tabletest;
using testsupport::RunQuiet;

namespace {

// A file to plant in the image. The folder is a path from the volume's root without a leading
// slash, such as "DCIM/Sub", and empty for the root itself.
struct PlantedFile {
    std::string folder, name;
    size_t size;
    time_t modified;   // even: FAT keeps two-second steps
    bool deleted;
};

// One entry of `fls -r -p -l`: its path and size, and whether it is deleted.
struct Listed {
    bool folder = false, deleted = false;
    long long size = 0;
};

// Reads the image file directly, without the engine or the loop device, so its result can stand as
// the expectation for a scan. Keys are full paths without a leading slash; a deleted file is found
// here under its damaged name.
std::map<std::string, Listed> Fls(const std::string& image)
{
    std::map<std::string, Listed> entries;
    std::istringstream in(testsupport::Run({"fls", "-r", "-p", "-l", "-f", "fat", image}));
    for (std::string line; std::getline(in, line);) {
        // Only tabs separate the columns, so a name with spaces stays in one piece.
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        // The size is read from the seventh column below, so a shorter line can't be used.
        if (fields.size() < 7)
            continue;
        const std::string& head = fields[0];   // "r/r * 12:" or "d/d 5:"
        const std::string& path = fields[1];
        if (path.empty() || path[0] == '$' || path.find("/$") != std::string::npos)
            continue;   // the file system's own entries
        Listed entry;
        // The first column starts with the entry's type, and a star after it marks a deleted one:
        // "r/r * 12:" gives a deleted file, "d/d 5:" an existing folder.
        entry.folder = head.rfind("d/d", 0) == 0;
        entry.deleted = head.find('*') != std::string::npos;
        // With -l the columns after the name are four times (written, accessed, changed, created)
        // and then the size.
        entry.size = std::atoll(fields[6].c_str());
        entries[path] = entry;
    }
    return entries;
}

using controllertest::StagedController;

// Empty when the tests can run, otherwise the reason they are skipped with. The list names the
// tools that MakeVolume and Fls start.
std::string TableVolumeUnusable()
{
    return enginetest::LoopVolumeUnusable({"mkfs.fat", "mcopy", "mmd", "mdel", "fls"});
}

// Pins the time zone for the dates of a test and puts the old one back.
struct PinnedTz {
    std::string kept;
    // Kept apart from the text because an unset TZ means the system's zone while an empty one
    // means UTC; restoring one as the other would change later tests.
    bool had;
    PinnedTz()
    {
        const char* old = getenv("TZ");
        had = old != nullptr;
        // Copied before the setenv below, which may invalidate the pointer that getenv returned.
        kept = old ? old : "";
        // FAT stores local time without a zone. Writing the files and reading them back must
        // therefore use the same zone, or the modification times would come back shifted; the
        // object has to live from before MakeVolume until the last comparison.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~PinnedTz()
    {
        if (had)
            setenv("TZ", kept.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
};

// A FAT32 image with the planted files (and folders that stay empty), the deleted ones
// deleted again.
void MakeVolume(testsupport::TempDir& tmp, const std::string& image, const std::string& label,
                const std::vector<PlantedFile>& planted, const std::vector<std::string>& emptyFolders = {})
{
    // A failed ASSERT leaves only this function, not the test that called it, so callers check
    // HasFatalFailure() before they use the image.
    ASSERT_EQ(RunQuiet({"truncate", "-s", "40M", image}), 0);
    ASSERT_EQ(RunQuiet({"mkfs.fat", "-F", "32", "-n", label, image}), 0);
    std::set<std::string> made;
    for (const PlantedFile& f : planted) {
        // Makes the parents first. For "DCIM/Sub" the first pass finds the slash at 4 and makes
        // "DCIM"; the second finds none, so substr takes the whole "DCIM/Sub" and the loop ends. A
        // file in the root skips the loop.
        for (size_t slash = 0; !f.folder.empty() && slash != std::string::npos;) {
            slash = f.folder.find('/', slash + 1);
            const std::string folder = f.folder.substr(0, slash);
            // Several files share a folder, and making an existing one again would fail the
            // assertion; insert reports true only the first time.
            if (made.insert(folder).second) {
                ASSERT_EQ(RunQuiet({"mmd", "-i", image, "::/" + folder}), 0);
            }
        }
        const std::string local = tmp.file("plant");
        testsupport::WriteFile(local, std::string(f.size, 'x'));
        // Access time first, then modification time. The latter is what mcopy -m carries into the
        // image; without -m the file would get the time of the copy.
        const struct timeval times[2] = {{f.modified, 0}, {f.modified, 0}};
        ASSERT_EQ(utimes(local.c_str(), times), 0);
        const std::string target = "::/" + (f.folder.empty() ? "" : f.folder + "/") + f.name;
        ASSERT_EQ(RunQuiet({"mcopy", "-m", "-i", image, local, target}), 0);
    }
    for (const std::string& folder : emptyFolders)
        ASSERT_EQ(RunQuiet({"mmd", "-i", image, "::/" + folder}), 0);
    // Deleting waits until everything is copied, because a later copy could take over the freed
    // directory entry or clusters and leave nothing of the deleted file to find.
    for (const PlantedFile& f : planted)
        if (f.deleted) {
            ASSERT_EQ(RunQuiet({"mdel", "-i", image, "::/" + f.folder + "/" + f.name}), 0);
        }
}

// Scans the volume labelled `label` through the controller, deleted and existing files.
void ScanVolume(CController& c, const std::string& label, const std::string& node)
{
    // The scan's own assertions return only from the helper, so the failure is checked before the
    // tree is read. The root must carry the label, since the tests build and cut paths on the form
    // "label/folder".
    enginetest::ScanVolumeToEnd(c, label, node);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(c.m_stPathRoot.strName, QString::fromStdString(label)) << controllertest::Dump(c.m_stPathRoot);
}

TEST(TableEngine, FolderListingsOfAScannedFatVolumeAgreeWithTheSleuthKit)
{
    const std::string why = TableVolumeUnusable();
    if (!why.empty())
        GTEST_SKIP() << why;
    PinnedTz tz;
    testsupport::TempDir tmp;
    const std::string image = tmp.file("fat32.img");
    // The process id keeps volumes of parallel runs apart. At most eight digits follow the two
    // letters, which fits the eleven characters of a FAT label.
    const std::string label = "RP" + std::to_string(getpid() % 100000000);
    // Within a folder the names must differ after their first character, because that is all that
    // identifies a deleted file in the comparisons below.
    const std::vector<PlantedFile> planted = {
        {"", "readme.txt", 1234, 1500000000, false},
        {"", "Zebra.IMG", 5000, 1600000000, false},
        {"DCIM", "img_0001.jpg", 70000, 1262304000, false},
        {"DCIM", "gone.jpg", 33000, 1400000000, true},
        {"DCIM/Sub", "deep.bin", 4096, 946684800, false},
        {"Docs", "noext", 10, 2000000000, false},
    };
    MakeVolume(tmp, image, label, planted);
    ASSERT_FALSE(HasFatalFailure());
    const std::map<std::string, Listed> listed = Fls(image);
    // Declared before the controller, so it is destroyed after it and the device outlasts its
    // user.
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());

    StagedController staged;
    ASSERT_TRUE(staged.loaded);
    CController& c = staged.controller;
    ScanVolume(c, label, loop.node());
    ASSERT_FALSE(HasFatalFailure());
    const QString root = QString::fromStdString(label);

    // Each folder of the path tree, listed by the loader, against the entries that the
    // Sleuth Kit finds directly in it. A deleted FAT name has lost its first character.
    CTableDataLoadThread loader;
    loader.SetController(&c);
    CustomStandardItemModel model;
    // Both sets hold paths relative to the root, which is itself the empty path. They are compared
    // at the end to show that the walk reached every folder fls knows.
    std::set<std::string> seen, folders = {""};
    for (const auto& entry : listed)
        if (entry.second.folder)
            folders.insert(entry.first);
    std::vector<const TREEVIEWTYPE*> pending{&c.m_stPathRoot};
    while (!pending.empty()) {
        const TREEVIEWTYPE* folder = pending.back();
        pending.pop_back();
        // A folder's strName is its full path from the label: with the label "RP12",
        // "RP12/DCIM/Sub" loses five characters and becomes "DCIM/Sub", the form of the keys from
        // fls.
        const std::string where = folder == &c.m_stPathRoot ? "" : folder->strName.mid(root.size() + 1).toStdString();
        SCOPED_TRACE("folder /" + where);
        seen.insert(where);
        EXPECT_EQ(RunLoad(loader, model, LOAD_DIR_SHOW, 1, const_cast<TREEVIEWTYPE*>(folder)),
                  (QList<int>{LOAD_DIR_SHOW}));
        // The direct children of this folder by bare name. "DCIM/Sub/deep.bin" has the parent
        // "DCIM/Sub" and the key "deep.bin"; "readme.txt" has no slash and belongs to the root.
        // The label's own entry is no file and is left out.
        std::map<std::string, Listed> expected;
        for (const auto& entry : listed) {
            const size_t slash = entry.first.rfind('/');
            const std::string parent = slash == std::string::npos ? "" : entry.first.substr(0, slash);
            if (parent == where && entry.first.find("(Volume Label Entry)") == std::string::npos)
                expected[entry.first.substr(slash == std::string::npos ? 0 : slash + 1)] = entry.second;
        }
        int rows = 0;
        for (const customData& row : model.Rows()) {
            ++rows;
            std::string name = row.strName.toStdString();
            // A file shows the folder it is in, a folder its own path.
            const std::string in = label + (where.empty() ? "" : "/" + where);
            EXPECT_EQ(row.strPath.toStdString(), row.bIsDir ? in + "/" + name : in) << name;
            auto found = expected.find(name);
            // The two sides may put different characters in place of the lost first one, so a
            // deleted entry is matched from its second character on.
            if (found == expected.end()) {
                for (auto it = expected.begin(); it != expected.end(); ++it)
                    if (it->second.deleted && it->first.substr(1) == name.substr(1))
                        found = it;
            }
            // Stops the test here, as the iterator is dereferenced below.
            ASSERT_NE(found, expected.end()) << name << " is not listed by fls";
            EXPECT_EQ(row.bIsDir, found->second.folder) << name;
            if (row.bIsDir) {
                EXPECT_EQ(row.nSize, -1);
                // The walk goes on from the rows rather than from the tree, so a folder the loader
                // leaves out is missing from `seen` at the end. The node belongs to the
                // controller's tree and stays valid when the model is loaded again.
                pending.push_back(row.pNode);
                continue;
            }
            EXPECT_EQ(row.nSize, found->second.size) << name;
            bool matched = false;
            for (const PlantedFile& f : planted) {
                if (f.folder != where || f.name.substr(1) != name.substr(1))
                    continue;
                matched = true;
                EXPECT_EQ(row.nModifyTime, f.modified) << name;
                EXPECT_EQ(row.nSize, static_cast<qint64>(f.size)) << name;
                EXPECT_EQ(f.deleted, found->second.deleted) << name;
            }
            EXPECT_TRUE(matched) << name;
        }
        // The lookups above start from the rows and can't notice an entry that has no row; the
        // count does.
        EXPECT_EQ(rows, static_cast<int>(expected.size()));
    }
    EXPECT_EQ(seen, folders);
}

// Whether the listing holds a file below the folder at `path`.
bool HasFileBelow(const std::map<std::string, Listed>& listed, const std::string& path)
{
    // The added slash keeps "Imgs" from matching a sibling such as "Imgs2/a". Files at any depth
    // count, deleted ones too.
    for (const auto& entry : listed)
        if (!entry.second.folder && entry.first.rfind(path + "/", 0) == 0)
            return true;
    return false;
}

std::string LastComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Lower(std::string text)
{
    // Taken as unsigned char because tolower is undefined for negative values, which bytes of a
    // UTF-8 name can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The UTF-8 form lets std::sort order the names by bytes, as the names from fls are.
std::vector<std::string> Std(const QStringList& names)
{
    std::vector<std::string> out;
    for (const QString& name : names)
        out.push_back(name.toStdString());
    return out;
}

TEST(TableEngine, TheListPaneTicksSortsAndSearchesAScannedFatVolume)
{
    using namespace panetest;
    const std::string why = TableVolumeUnusable();
    if (!why.empty())
        GTEST_SKIP() << why;
    PinnedTz tz;
    testsupport::TempDir tmp;
    const std::string image = tmp.file("fat32.img");
    const std::string label = "RQ" + std::to_string(getpid() % 100000000);
    // "img" occurs as a file's start, as an upper-case extension and in folder names, one of them
    // the empty EmptyImg. "Zebra.IMG" sorts before "apple.txt" only in byte order, so a sort that
    // ignores case would fail.
    const std::vector<PlantedFile> planted = {
        {"", "readme.txt", 1234, 1500000000, false},
        {"", "Zebra.IMG", 5000, 1600000000, false},
        {"", "apple.txt", 300, 1500000000, false},
        {"DCIM", "img_0001.jpg", 70000, 1262304000, false},
        {"DCIM", "gone.jpg", 33000, 1400000000, true},
        {"DCIM/Sub", "deep.bin", 4096, 946684800, false},
        {"Imgs", "photo.png", 2000, 1500000000, false},
        {"Imgs/Raw", "x.IMG", 3000, 1500000000, false},
    };
    MakeVolume(tmp, image, label, planted, {"EmptyImg"});
    ASSERT_FALSE(HasFatalFailure());
    std::map<std::string, Listed> listed = Fls(image);
    for (auto it = listed.begin(); it != listed.end();)
        it = it->first.find("(Volume Label Entry)") != std::string::npos ? listed.erase(it) : std::next(it);
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    StagedController staged;
    ASSERT_TRUE(staged.loaded);
    CController& c = staged.controller;
    ScanVolume(c, label, loop.node());
    ASSERT_FALSE(HasFatalFailure());
    const QString root = QString::fromStdString(label);
    RegisterPaneTypes();

    // The top folder sorted by name: folders first, each part in code-unit order (the
    // byte order of the names' UTF-8, as `LC_ALL=C sort` has it).
    CTableViewList pane(nullptr, false);
    pane.SetController(&c);
    pane.resize(1000, 500);
    pane.show();
    pane.SetLoadType(LOAD_DIR_SHOW);
    pane.LoadListData(VIEW_PATH, root, true);
    ASSERT_TRUE(WaitLoaded(pane));
    std::vector<std::string> folders, files;
    // Only top-level entries, without folders that hold no file. Expected are DCIM, Imgs,
    // Zebra.IMG, apple.txt, readme.txt, in this order.
    for (const auto& entry : listed) {
        if (entry.first.find('/') != std::string::npos)
            continue;
        if (!entry.second.folder)
            files.push_back(entry.first);
        else if (HasFileBelow(listed, entry.first))
            folders.push_back(entry.first);
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    std::vector<std::string> sorted = folders;
    sorted.insert(sorted.end(), files.begin(), files.end());
    QHeaderView* header = pane.TableView()->horizontalHeader();
    // Connected before the click, so that a sort finishing at once is still counted. The count is
    // tested first because wait() returns true only for a further signal.
    QSignalSpy landed(pane.Model(), &CustomStandardItemModel::SignalRefreshSortData);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(COLUMN_NAME) + 20, header->height() / 2));
    ASSERT_TRUE(landed.count() > 0 || landed.wait(10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(Std(Names(pane)), sorted);

    // Ticks: a folder's subtree takes the tick and the top folder is partly ticked; the
    // header box then ticks and unticks the whole tree.
    QSignalSpy changed(&pane, &CTableViewList::SignalRightCheckBoxChange);
    ClickCheck(pane, RowOf(pane, "DCIM"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.value(0).value(0).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(changed.value(0).value(2).toString(), root + "/DCIM");
    EXPECT_EQ(changed.value(0).value(3).value<STFileInfo*>(), &c.m_stPathRoot);
    const TREEVIEWTYPE* dcim = pane.GetListedFolder()->listChild.findFolder(QString(root + "/DCIM"));
    ASSERT_NE(dcim, nullptr);
    // Walks DCIM's whole subtree: each node must be fully ticked (2), and the file nodes must add
    // up to the folder's own count.
    std::vector<const TREEVIEWTYPE*> below{dcim};
    int ticked = 0;
    while (!below.empty()) {
        const TREEVIEWTYPE* node = below.back();
        below.pop_back();
        EXPECT_EQ(node->nCheckState, 2) << node->strName.toStdString();
        ticked += node->IsFileNode();
        for (const TREEVIEWTYPE& child : node->listChild)
            below.push_back(&child);
    }
    EXPECT_EQ(ticked, dcim->nFileCount);
    // 1 is partly checked: DCIM is ticked, its siblings are not.
    EXPECT_EQ(c.m_stPathRoot.nCheckState, 1);
    // From partly ticked the first click ticks everything and the second clears it, so the order
    // of the two states matters.
    for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked}) {
        QTest::mouseClick(pane.HeaderCheckBox(), Qt::LeftButton, Qt::NoModifier, QPoint(16, 14));
        EXPECT_EQ(changed.last().value(0).value<Qt::CheckState>(), state);
        EXPECT_EQ(c.m_stPathRoot.nCheckState, int(state));
        EXPECT_EQ(dcim->listChild.value(0)->nCheckState, int(state));
    }

    // Search "img": files by their own name, folders by their last path component,
    // folders without files left out.
    std::vector<std::string> matches;
    quint64 matchedBytes = 0;
    std::map<std::string, long long> sizeOf;
    // Expected are Imgs, Zebra.IMG, img_0001.jpg and x.IMG: four rows but 5000 + 70000 + 3000 =
    // 78000 bytes, as a folder adds to the count and not to the size. `sizeOf` is filled before
    // the filter and works by bare name because no two planted files share one.
    for (const auto& entry : listed) {
        const std::string name = LastComponent(entry.first);
        if (!entry.second.folder)
            sizeOf[name] = entry.second.size;
        if (Lower(name).find("img") == std::string::npos)
            continue;
        if (entry.second.folder && !HasFileBelow(listed, entry.first))
            continue;
        matches.push_back(name);
        if (!entry.second.folder)
            matchedBytes += entry.second.size;
    }
    std::sort(matches.begin(), matches.end());
    CTableViewList search(nullptr, true);
    search.SetController(&c);
    search.resize(1000, 500);
    search.show();
    QSignalSpy finished(&search, &CTableViewList::SignalSearchFinish);
    int viewType = VIEW_PATH;
    quint64 size = 0;
    quint32 count = 0;
    QString key = QStringLiteral("img");
    STFilterDate range;
    // The totals are checked through the signal's arguments, not through `size` and `count`.
    search.LoadSearchFileData(viewType, size, count, key, range);
    ASSERT_TRUE(WaitLoaded(search));
    std::vector<std::string> found = Std(Names(search));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, matches);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.value(0).value(0).toULongLong(), matchedBytes);
    EXPECT_EQ(finished.value(0).value(1).toUInt(), quint32(matches.size()));

    // A folder opens as page 2; its header box ticks everything in it; Back returns.
    DoubleClickName(search, RowOf(search, "Imgs"));
    ASSERT_TRUE(WaitLoaded(search));
    EXPECT_EQ(search.GetMapSearchFileCount(), 2);
    std::vector<std::string> inImgs;
    quint64 bytesBelowImgs = 0;
    for (const auto& entry : listed) {
        if (entry.first.rfind("Imgs/", 0) != 0)
            continue;
        // "Imgs/" is five characters long, so a slash from there on means a deeper entry.
        // "Imgs/Raw" is a row of the page; "Imgs/Raw/x.IMG" is not, but its bytes count.
        if (entry.first.find('/', 5) == std::string::npos)
            inImgs.push_back(LastComponent(entry.first));
        if (!entry.second.folder)
            bytesBelowImgs += entry.second.size;
    }
    found = Std(Names(search));
    std::sort(found.begin(), found.end());
    std::sort(inImgs.begin(), inImgs.end());
    EXPECT_EQ(found, inImgs);
    QTest::mouseClick(search.HeaderCheckBox(), Qt::LeftButton, Qt::NoModifier, QPoint(16, 14));
    // Ticking the folder Raw brings in x.IMG: 2000 + 3000 = 5000. Nothing was ticked on page 1
    // before, so no file below is left out for a mark of its own.
    EXPECT_EQ(search.GetSearchCheckedFileAllSize(), bytesBelowImgs);
    search.SlotBackToLastPage();
    ASSERT_TRUE(WaitLoaded(search));
    EXPECT_EQ(search.GetMapSearchFileCount(), 1);
    found = Std(Names(search));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, matches);

    // The checked total is the sum of the ticked files' sizes.
    QTest::mouseClick(search.HeaderCheckBox(), Qt::LeftButton, Qt::NoModifier, QPoint(16, 14));
    // Whether the first click ticks or clears depends on the marks page 1 came back with; a second
    // click is needed only if it ticked. Both ways end at zero, the base for the sum below.
    if (search.HeaderCheckBox()->checkState() != Qt::Unchecked)
        QTest::mouseClick(search.HeaderCheckBox(), Qt::LeftButton, Qt::NoModifier, QPoint(16, 14));
    ASSERT_EQ(search.GetSearchCheckedFileAllSize(), quint64(0));
    ClickCheck(search, RowOf(search, "Zebra.IMG"));
    ClickCheck(search, RowOf(search, "img_0001.jpg"));
    EXPECT_EQ(search.GetSearchCheckedFileAllSize(), quint64(sizeOf["Zebra.IMG"] + sizeOf["img_0001.jpg"]));
    // The list holds the page's rows whether ticked or not, so two ticks don't shorten it.
    EXPECT_EQ(search.GetListSearchFile()->size(), int(matches.size()));
}

} // namespace
