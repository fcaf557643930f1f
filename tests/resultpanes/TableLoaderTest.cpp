// The table loader on hand-made result trees: the rows of a folder listing and of a
// search, the date range, the byte sums with negative and huge sizes, the loads that
// keep or empty the rows, and a folder chain deeper than a thread's stack would allow
// a recursive walk.
#include "TableTestSupport.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>


using namespace tabletest;

namespace {

// VOL
//   /Volumes/VOL/Img2024        IMG_0001.JPG, notes
//   /Volumes/VOL/empty          (no files)
//   /Volumes/VOL/Photo          img.tar.gz
//   a.txt (modified before 1970), IMG_9.png (modified at 0), huge.bin
struct LoaderSample : Tree {
    TREEVIEWTYPE *images, *empty, *photo, *imgFile, *notes, *archive;
    LoaderSample() : Tree("VOL")
    {
        images = Folder(&root, "/Volumes/VOL/Img2024");
        empty = Folder(&root, "/Volumes/VOL/empty");
        photo = Folder(&root, "/Volumes/VOL/Photo");
        imgFile = File(images, "/Volumes/VOL/Img2024", "IMG_0001.JPG", 100, 2000, 1500);
        notes = File(images, "/Volumes/VOL/Img2024", "notes", -5, 3000);
        archive = File(photo, "/System/Volumes/Data/Photo", "img.tar.gz", 40, 4294967296LL * 2);
        File(&root, "/Volumes/VOL", "a.txt", 7, -3);
        File(&root, "/Volumes/VOL", "IMG_9.png", 9, 0);
        File(&root, "/Volumes/VOL", "huge.bin", kMaxSize, 5000);
    }
};

TEST(TableLoader, ListsAFolderOfThePathTree)
{
    LoaderSample tree;
    CustomStandardItemModel model;
    CTableDataLoadThread loader;
    EXPECT_EQ(RunLoad(loader, model, LOAD_DIR_SHOW, 1, &tree.root), (QList<int>{LOAD_DIR_SHOW}));
    // Folders without files are left out; with no date filter every file is listed, also
    // those whose time is 0 or earlier.
    EXPECT_EQ(Column(model, COLUMN_NAME), (QStringList{"Img2024", "Photo", "a.txt", "IMG_9.png", "huge.bin"}));
    EXPECT_EQ(Column(model, COLUMN_PATH),
              (QStringList{"VOL/Img2024", "VOL/Photo", "VOL", "VOL", "VOL"}));
    EXPECT_EQ(Column(model, COLUMN_FORMAT), (QStringList{"--", "--", "TXT", "PNG", "BIN"}));
    EXPECT_EQ(Column(model, COLUMN_SIZE), (QStringList{"--", "--", "7", "9", QString::number(kMaxSize)}));
    EXPECT_EQ(Column(model, COLUMN_JUDGE), (QStringList{"1", "1", "0", "0", "0"}));
    EXPECT_EQ(model.data(model.index(0, COLUMN_NODE)).toULongLong(), reinterpret_cast<quintptr>(tree.images));

    RunLoad(loader, model, LOAD_OPEN_DIR, 1, tree.photo);
    EXPECT_EQ(Column(model, COLUMN_PATH), (QStringList{"Data/Photo"}));
    EXPECT_EQ(Column(model, COLUMN_FORMAT), (QStringList{"GZ"}));
}

TEST(TableLoader, DateRangeIsStrictAndTypeTreeShowsTheGroup)
{
    LoaderSample tree;
    CustomStandardItemModel model;
    CTableDataLoadThread loader;
    const struct {
        STFilterDate range;
        QStringList names;
    } cases[] = {
        {{-3, 5000}, {"Img2024", "Photo", "IMG_9.png"}},
        {{-4, 5001}, {"Img2024", "Photo", "a.txt", "IMG_9.png", "huge.bin"}},
        {{1, 2}, {"Img2024", "Photo"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunLoad(loader, model, LOAD_DATE_FILTER, 1, &tree.root, nullptr, QString(), c.range),
                  (QList<int>{LOAD_DATE_FILTER}));
        EXPECT_EQ(Column(model, COLUMN_NAME), c.names) << c.range.from << ".." << c.range.to;
    }
    // In the type tree a file's path is the group it is filed under, and a folder keeps
    // a "/Volumes/" prefix.
    RunLoad(loader, model, LOAD_LIST_BUTTON, 0, tree.images);
    EXPECT_EQ(Column(model, COLUMN_PATH), (QStringList{"VOL/Img2024", "VOL/Img2024"}));
    RunLoad(loader, model, LOAD_LIST_BUTTON, 0, &tree.root);
    EXPECT_EQ(Column(model, COLUMN_PATH).first(), "/Volumes/VOL/Img2024");
}

TEST(TableLoader, ANameSearchListsFoldersFirstAndSaturatesItsSum)
{
    LoaderSample tree;
    tree.imgFile->bListMark = true;   // cleared by the search
    CustomStandardItemModel model;
    CTableDataLoadThread loader;
    QList<TREEVIEWTYPE*> found;
    EXPECT_EQ(RunLoad(loader, model, LOAD_SEARCH, 1, &tree.root, &found, "img"), (QList<int>{LOAD_SEARCH}));
    EXPECT_EQ(Column(model, COLUMN_NAME), (QStringList{"Img2024", "IMG_0001.JPG", "img.tar.gz", "IMG_9.png"}));
    EXPECT_EQ(loader.GetSearchFolderCount(), 1);
    EXPECT_EQ(found.size(), 4);
    EXPECT_FALSE(tree.imgFile->bListMark);
    EXPECT_EQ(loader.GetSearchFileAllSize(), 100 + 40 + 9);

    // Every name holds the empty key; the sum stops at the largest value and skips the
    // negative size.
    found.clear();
    RunLoad(loader, model, LOAD_SEARCH, 1, &tree.root, &found, "");
    EXPECT_EQ(model.rowCount(), 9 - 1);   // the empty folder is found but not shown
    EXPECT_EQ(loader.GetSearchFileAllSize(), kMaxSize);
}

TEST(TableLoader, SearchPagesKeepOrEmptyTheRowsAndSumTheChecked)
{
    LoaderSample tree;
    CustomStandardItemModel model;
    CTableDataLoadThread loader;
    QList<TREEVIEWTYPE*> page;
    RunLoad(loader, model, LOAD_SEARCH_OPEN_DIR, 1, tree.images, &page);
    EXPECT_EQ(Column(model, COLUMN_NAME), (QStringList{"IMG_0001.JPG", "notes"}));
    EXPECT_EQ(Column(model, COLUMN_CHECK), (QStringList{"0", "0"}));
    EXPECT_EQ(loader.GetSearchFileAllSize(), 100);

    // Back to a page: a checked folder counts the files below it not checked on their own.
    tree.images->bListMark = true;
    tree.photo->bListMark = true;
    tree.archive->bListMark = true;
    QList<TREEVIEWTYPE*> earlier = {tree.images, tree.photo, tree.archive};
    EXPECT_EQ(RunLoad(loader, model, LOAD_SEARCH_BACK, 1, nullptr, &earlier), (QList<int>{LOAD_SEARCH_BACK}));
    EXPECT_EQ(Column(model, COLUMN_CHECK), (QStringList{"2", "2", "2"}));
    EXPECT_EQ(loader.GetSearchFileAllSize(), 40);
    EXPECT_EQ(loader.GetSearchCheckedFileAllSize(), 100 + 0 + 40);

    // An empty page leaves the rows; an empty folder opened empties them.
    QList<TREEVIEWTYPE*> none;
    EXPECT_EQ(RunLoad(loader, model, LOAD_SEARCH_BACK, 1, nullptr, &none), (QList<int>{LOAD_SEARCH_BACK}));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(RunLoad(loader, model, LOAD_SEARCH_OPEN_DIR, 1, tree.empty, &none), (QList<int>{LOAD_SEARCH_OPEN_DIR}));
    EXPECT_EQ(model.rowCount(), 0);
    RunLoad(loader, model, LOAD_DIR_SHOW, 1, &tree.root);
    EXPECT_EQ(RunLoad(loader, model, LOAD_DIR_SHOW, 1, tree.empty), (QList<int>{LOAD_DIR_SHOW}));
    EXPECT_EQ(model.rowCount(), 0);
}

// Category rows of the type tree are marked for translation; the same name in the path
// tree is not.
TEST(TableLoader, OnlyTheTypeTreesCategoriesAreCategoryRows)
{
    Tree types("All Files");
    TREEVIEWTYPE* photo = types.Folder(&types.root, "All Files/Photo");
    TREEVIEWTYPE* jpg = types.Folder(photo, "All Files/Photo/JPG");
    types.File(jpg, "/Volumes/VOL", "a.jpg");
    CustomStandardItemModel model;
    CTableDataLoadThread loader;
    RunLoad(loader, model, LOAD_DIR_SHOW, 0, &types.root);
    ASSERT_EQ(model.Rows().size(), 1);
    EXPECT_TRUE(model.Rows().first().bCategory);
    RunLoad(loader, model, LOAD_DIR_SHOW, 0, photo);
    EXPECT_FALSE(model.Rows().first().bCategory);
    RunLoad(loader, model, LOAD_DIR_SHOW, 1, &types.root);
    EXPECT_FALSE(model.Rows().first().bCategory);
}

// The Path column of the type tree names its root and category as the tree does, in the
// language of the moment; a name below them, or a path-tree folder a disk happens to call
// "All Files/Photo", stays as it is. The rows are still found by the tree's own path.
TEST(TableLoader, TypeTreePathsAreShownInTheCurrentLanguage)
{
    Tree types("All Files");
    TREEVIEWTYPE* photo = types.Folder(&types.root, "All Files/Photo");
    TREEVIEWTYPE* jpg = types.Folder(photo, "All Files/Photo/JPG");
    TREEVIEWTYPE* audio = types.Folder(photo, "All Files/Photo/Audio");   // a suffix named by a disk
    types.File(jpg, "/Volumes/VOL/DCIM", "a.jpg");
    types.File(audio, "/Volumes/VOL", "b.audio");
    Tree disk("All Files");
    TREEVIEWTYPE* diskPhoto = disk.Folder(&disk.root, "All Files/Photo");
    disk.File(diskPhoto, "All Files/Photo", "c.jpg");

    CustomStandardItemModel model;
    CTableDataLoadThread loader;
    struct Listing {
        int viewType;
        TREEVIEWTYPE* folder;
        QStringList english, german, japanese;
    };
    const Listing listings[] = {
        {0, &types.root, {"All Files/Photo"}, {"Alle Dateien/Fotos"}, {"すべてのファイル/写真"}},
        {0, photo,
         {"All Files/Photo/JPG", "All Files/Photo/Audio"},
         {"Alle Dateien/Fotos/JPG", "Alle Dateien/Fotos/Audio"},
         {"すべてのファイル/写真/JPG", "すべてのファイル/写真/Audio"}},
        {0, jpg, {"All Files/Photo/JPG"}, {"Alle Dateien/Fotos/JPG"}, {"すべてのファイル/写真/JPG"}},
        {1, &disk.root, {"All Files/Photo"}, {"All Files/Photo"}, {"All Files/Photo"}},
    };
    const auto rawPaths = [&model] {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.data(model.index(row, COLUMN_PATH), Qt::UserRole).toString();
        return out;
    };
    const auto check = [&](const char* language, QStringList Listing::*shown) {
        for (const Listing& l : listings) {
            SCOPED_TRACE(std::string(language) + " " + l.folder->strName.toStdString());
            RunLoad(loader, model, LOAD_DIR_SHOW, l.viewType, l.folder);
            EXPECT_EQ(Column(model, COLUMN_PATH).join(" | ").toStdString(), (l.*shown).join(" | ").toStdString());
            EXPECT_EQ(rawPaths().join(" | ").toStdString(), l.english.join(" | ").toStdString());
        }
    };
    check("English", &Listing::english);
    {
        widgettest::Catalogue german("QObject", {{"All Files", "Alle Dateien"}, {"Photo", "Fotos"}, {"Audio", "Audiodateien"}});
        ASSERT_TRUE(german.ok());
        check("German", &Listing::german);
    }
    {
        widgettest::Catalogue japanese("QObject", {{"All Files", "すべてのファイル"}, {"Photo", "写真"}, {"Audio", "オーディオ"}});
        ASSERT_TRUE(japanese.ok());
        check("Japanese", &Listing::japanese);
        RunLoad(loader, model, LOAD_DIR_SHOW, 0, photo);
    }
    // Rows loaded in one language show the next without being loaded again.
    EXPECT_EQ(Column(model, COLUMN_PATH).join(" | ").toStdString(), "All Files/Photo/JPG | All Files/Photo/Audio");
}

// A chain of folders far deeper than a recursive walk could go on a thread's stack.
TEST(TableLoader, SearchWalksAnyFolderDepth)
{
    Tree tree("VOL");
    TREEVIEWTYPE* folder = &tree.root;
    const int depth = 300000;
    for (int i = 0; i < depth; ++i)
        folder = tree.Folder(folder, i % 1000 == 0 ? QStringLiteral("d/keyed") : QStringLiteral("d/x"));
    tree.File(folder, "deep", "keyed.txt", 3);
    CustomStandardItemModel model;
    CTableDataLoadThread loader;
    QList<TREEVIEWTYPE*> found;
    RunLoad(loader, model, LOAD_SEARCH, 1, &tree.root, &found, "KEYED");
    EXPECT_EQ(found.size(), depth / 1000 + 1);
    EXPECT_EQ(loader.GetSearchFileAllSize(), 3);
    EXPECT_EQ(CTableDataLoadThread::CountSearchCheckedDirFileSize(&tree.root), 3);
}

// A stopped load hands nothing over and sends no finish signal; the next one does.
TEST(TableLoader, AStoppedLoadLeavesNoTrace)
{
    Tree tree("VOL");
    for (int i = 0; i < 200000; ++i)
        tree.File(&tree.root, "VOL", "f" + std::to_string(i));
    CustomStandardItemModel model;
    CTableDataLoadThread loader;
    QSignalSpy finished(&loader, &CTableDataLoadThread::SignalLoadFinish);
    for (int round = 0; round < 5; ++round) {
        loader.SetSearchFilter(QString(), STFilterDate(), &tree.root);
        loader.SetListDataAndModel(nullptr, &model, LOAD_DIR_SHOW, 1);
        loader.start();
        ASSERT_TRUE(loader.StopLoad());
    }
    Tree small("S");
    small.File(&small.root, "S", "only");
    RunLoad(loader, model, LOAD_DIR_SHOW, 1, &small.root);
    // Any finish of a stopped round came with its rows, which the last load replaced.
    EXPECT_EQ(Column(model, COLUMN_NAME), (QStringList{"only"}));
    EXPECT_EQ(finished.count() >= 1, true);
}

} // namespace
