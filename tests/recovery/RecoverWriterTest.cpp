// The file writer on hand-built result trees in a temporary folder: chunk sizes, the
// output layout, clash numbering, the read faults that must never leave a short file,
// pause and stop, the search list, and the progress figures.
#include "RecoverTestTools.h"
#include "RecoverSupport.h"
#include "TestSupport.h"

#include "CController.h"
#include "SaveFolderCheck.h"
#include "SystemErrorText.h"
#include "UnreadableBytes.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace recovertest;
using testsupport::TempDir;

namespace {

using recovertools::MiB;

// The seed sets the content, so a test that gives its records different seeds can tell which
// record a saved file came from.
std::string Bytes(size_t n, unsigned seed)
{
    return testsupport::RandomBytes(n, seed);
}

// Checks the chunk size both through the static function and through a writer, so the rule and its
// use when the total is set cannot drift apart.
TEST(RecoverWriter, ChunkSizeFollowsTheSelectionTotal)
{
    // The totals sit on both sides of the two limits, 50 MiB (52428800) and 200 MiB (209715200).
    // Just below 50 MiB the chunk is 1 MiB, at exactly 50 MiB it is 8 MiB, and one byte above it
    // is 4 MiB up to the second limit. The largest unsigned value shows that the total is not
    // taken as a negative number.
    const std::pair<unsigned long long, long long> cases[] = {
        {0, MiB},           {52428799, MiB},     {52428800, 8 * MiB},          {52428801, 4 * MiB},
        {209715199, 4 * MiB}, {209715200, 8 * MiB}, {~0ull, 8 * MiB},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CRecoverFileThread::ChunkSizeFor(c.first), c.second) << c.first;
        TREEVIEWTYPE root;
        // Built with a total of 0, so the speed read back below can come only from the setter.
        CRecoverFileThread writer(0, &root, QStringLiteral("/x"), RECOVER_STATUS_RUN, nullptr);
        writer.SetSelectedFiletotalSize(c.first);
        EXPECT_EQ(writer.RecoverSpeed(), c.second);
    }
}

// Feeds folder names straight to DestinationComponents without saving anything, so the mapping
// from a name in the tree to folders on the disk is checked apart from the file system.
TEST(RecoverWriter, DestinationsMirrorTheTreeBelowTheOutputFolder)
{
    TREEVIEWTYPE root;
    root.strName = QStringLiteral("Stick");
    CRecoverFileThread writer(0, &root, QStringLiteral("/out"), RECOVER_STATUS_RUN, nullptr);
    // The base taken from the root, here "Stick", goes in front of the "Lost Location" names.
    // Without it those rows would have one component fewer.
    writer.SetLostBaseFromRoot(&root);
    struct Case {
        QString folder;
        QStringList components;
    };
    // A mount prefix goes, but the volume's own name stays: "/Volumes/Stick/Photos" gives "Stick"
    // and "Photos". Leading dots are dropped from a component, and a ".." component vanishes
    // instead of climbing, so "VOL/../../../x" gives "VOL" and "x" and stays below the output
    // folder. An empty name gives no components, which means the output folder itself.
    const Case cases[] = {
        {"/Volumes/Stick/Photos", {"Stick", "Photos"}},
        {"/Volumes/Stick", {"Stick"}},
        {"/Volumes/Stick/.Trashes/501", {"Stick", "Trashes", "501"}},
        {"/System/Volumes/Data/Users", {"Data", "Users"}},
        {"Photo/JPG", {"Photo", "JPG"}},
        {"Lost Location", {"Stick", "Lost Location"}},
        {"Lost Location/Dir1", {"Stick", "Lost Location", "Dir1"}},
        {".hidden/x", {"hidden", "x"}},
        {"../../etc", {"etc"}},
        {"VOL/../../../x", {"VOL", "x"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        TREEVIEWTYPE folder;
        folder.bIsDir = true;
        folder.strName = c.folder;
        EXPECT_EQ(writer.DestinationComponents(&folder), c.components) << c.folder.toStdString();
        // A file goes into its parent's folder.
        TREEVIEWTYPE file;
        // The file node has no name or record here: its parent alone decides the folder.
        file.pParent = &folder;
        EXPECT_EQ(writer.DestinationComponents(&file), c.components) << c.folder.toStdString();
    }
}

// The base must be a single path component, because DestinationComponents puts it in front of the
// lost files as one folder. Each row is therefore checked twice, by the name itself and by the
// number of components it leads to.
TEST(RecoverWriter, LostFilesBaseNameIsOneSafeFolder)
{
    struct Case {
        QString root;
        QString firstChild;   // for "Root"
        QString base;
    };
    // A root called "Root" takes the name of its first child when it has one, so "/Volumes/Stick"
    // below it gives "Stick". Slashes that remain after the mount prefix become underscores, as in
    // "tmp_a_mnt", a colon is dropped, and ".." becomes "_..", which no longer means the parent
    // folder.
    const Case cases[] = {
        {"Stick", "", "Stick"},
        {"/Volumes/Stick", "", "Stick"},
        {"/System/Volumes/Data", "", "Data"},
        {"Root", "/Volumes/Stick", "Stick"},
        {"Root", "", "Root"},
        {"Disk:One", "", "DiskOne"},
        {"../../etc", "", "_.._etc"},
        {"/tmp/a/mnt", "", "tmp_a_mnt"},
        {"..", "", "_.."},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        TREEVIEWTYPE root;
        root.strName = c.root;
        if (!c.firstChild.isEmpty())
            AddFolder(&root, c.firstChild);
        CRecoverFileThread writer(0, &root, QStringLiteral("/out"), RECOVER_STATUS_RUN, nullptr);
        writer.SetLostBaseFromRoot(&root);
        EXPECT_EQ(writer.GetLostBaseName(), c.base) << c.root.toStdString();
        TREEVIEWTYPE lost;
        lost.bIsDir = true;
        lost.strName = QStringLiteral("Lost Location");
        const QStringList components = writer.DestinationComponents(&lost);
        EXPECT_EQ(components.last(), QStringLiteral("Lost Location"));
        // With an empty base no blank component may be put in front, so "Lost Location" stands
        // alone.
        EXPECT_EQ(components.size(), c.base.isEmpty() ? 1 : 2);
    }
    // Any other view has no base.
    TREEVIEWTYPE root;
    // This writer is given a view type and no root to take a base from, so the name must stay
    // empty.
    CRecoverFileThread writer(0, &root, QStringLiteral("/out"), RECOVER_STATUS_RUN, nullptr);
    writer.SetViewType(VIEW_FILE_TYPE);
    EXPECT_TRUE(writer.GetLostBaseName().isEmpty());
}

// One save of a mixed tree, compared as a whole: an extra file, a missing folder or a wrong number
// in a name makes the two maps differ.
TEST(RecoverWriter, SavesTickedFilesByteForByteWithNumberedClashes)
{
    TempDir tmp;
    const QString out = QString::fromStdString(tmp.file("chosen/Fennick 2024-05-06 at 14.03.09"));
    // The vector owns the records and the tree nodes are handed plain pointers to them. Holding
    // them by unique_ptr keeps those pointers valid when the vector grows.
    std::vector<std::unique_ptr<Record>> records;
    auto make = [&](const std::string& name, const std::string& content) {
        records.push_back(std::make_unique<Record>("VOL/Docs", name, content));
        return records.back().get();
    };
    TREEVIEWTYPE root;
    root.bIsDir = true;
    root.strName = QStringLiteral("VOL");
    // A partly ticked root must still be walked, while the unticked "VOL/Skipped" must be left out
    // with all it holds, even though never.txt is added in the same state as the files that are
    // saved.
    root.nCheckState = Qt::PartiallyChecked;
    TREEVIEWTYPE* docs = AddFolder(&root, QStringLiteral("VOL/Docs"));
    TREEVIEWTYPE* empty = AddFolder(&root, QStringLiteral("VOL/Empty"));
    TREEVIEWTYPE* skipped = AddFolder(&root, QStringLiteral("VOL/Skipped"), Qt::Unchecked);
    // Two full chunks and a rest of 17 bytes at the 1 MiB chunk size that this small total leads
    // to.
    Record* big = make("photo.jpg", Bytes(static_cast<size_t>(2 * MiB + 17), 1));
    AddFile(docs, big);
    AddFile(docs, make("photo.jpg", Bytes(5000, 2)));
    AddFile(docs, make("photo.jpg", Bytes(6000, 3)));
    AddFile(docs, make("README", "one"));
    AddFile(docs, make("README", "two"));
    // The leading dot is dropped on saving, so this file and the next want the same name. The
    // clash appears only after the names are cleaned, and numbering has to work on the cleaned
    // name.
    AddFile(docs, make(".hidden", "h1"));
    AddFile(docs, make("hidden", "h2"));
    AddFile(docs, make("empty.txt", ""));
    AddFile(docs, make("unticked.txt", "no"), Qt::Unchecked);
    AddFile(skipped, make("never.txt", "no"));
    // The mount prefix is cut from a file's name too. The file hangs on the root, so it lands in
    // "VOL" and not in the output folder itself.
    AddFile(&root, make("/Volumes/top.txt", "top"));
    (void)empty;

    // The found files' own dates go with them, where the engine knows one.
    records[1]->mtime = 1262304000;   // 2010-01-01
    // Zero stands for a date that is not known. It must not be written to the file as 1970, which
    // the check on README below would catch.
    records[3]->mtime = 0;
    long long total = -4;   // the two unticked files are not part of the selection
    for (const auto& r : records)
        total += r->GetSize();
    // Built stopped on purpose: the status set on the next line, before the run, is what lets the
    // save go ahead.
    CRecoverFileThread writer(total, &root, out, RECOVER_STATUS_STOP, nullptr);
    writer.SetRecoverStatus(RECOVER_STATUS_RUN);
    SaveRun run;
    run.Go(writer);

    EXPECT_EQ(run.finished, 1);
    const auto tree = ListTree(out.toStdString());
    // Clashes are numbered in the order in which the files were added, so the three contents of
    // photo.jpg tell which record got which number. The number goes before the extension, or at
    // the end when there is none, as in "README_1". "VOL/Empty/" shows that a ticked folder is
    // made even when it holds no files.
    const std::map<std::string, std::string> expected = {
        {"VOL/", ""},
        {"VOL/top.txt", "top"},
        {"VOL/Docs/", ""},
        {"VOL/Docs/photo.jpg", records[0]->Content()},
        {"VOL/Docs/photo_1.jpg", records[1]->Content()},
        {"VOL/Docs/photo_2.jpg", records[2]->Content()},
        {"VOL/Docs/README", "one"},
        {"VOL/Docs/README_1", "two"},
        {"VOL/Docs/hidden", "h1"},
        {"VOL/Docs/hidden_1", "h2"},
        {"VOL/Docs/empty.txt", ""},
        {"VOL/Empty/", ""},
    };
    EXPECT_EQ(tree, expected);
    EXPECT_EQ(writer.GetOutcome(), RECOVER_OUTCOME_COMPLETE);
    // Three photos, two READMEs, two hidden, the empty file and top.txt make nine. The empty file
    // counts as saved although it reports no progress.
    EXPECT_EQ(writer.GetSavedCount(), 9);
    EXPECT_EQ(writer.GetFailedCount(), 0);
    EXPECT_EQ(writer.GetResultMessage(), QStringLiteral("Files saved: 9. Files that could not be saved: 0."));
    EXPECT_EQ(QFileInfo(out + "/VOL/Docs/photo_1.jpg").lastModified().toSecsSinceEpoch(), 1262304000);
    EXPECT_GT(QFileInfo(out + "/VOL/Docs/README").lastModified().toSecsSinceEpoch(), 1262304000)
        << "no date known: the time of the save";
    // Three chunks of the big file, one for each other non-empty file; the empty file
    // reports nothing; the names are as read from the disk.
    EXPECT_EQ(run.names.count(QStringLiteral("photo.jpg")), 5);
    EXPECT_EQ(run.names.count(QStringLiteral("empty.txt")), 0);
    EXPECT_EQ(run.names.last(), QStringLiteral("top.txt"));
    EXPECT_EQ(run.percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(run.percents.begin(), run.percents.end()));
    // The first chunk is 1048576 of 2108182 bytes, or 49.7 percent, and the fraction is cut off to
    // give 49.
    EXPECT_EQ(run.percents.front(), static_cast<int>(MiB * 100.0 / total));

    // A second save asked for the same folder makes one of its own beside it, with the
    // same names, and leaves the first as it was.
    CRecoverFileThread again(total, &root, out, RECOVER_STATUS_RUN, nullptr);
    SaveRun second;
    second.Go(again);
    // Numbering starts at the folder, so the files inside the new one start again without numbers
    // and the same expected map fits both.
    EXPECT_EQ(again.GetOutputFolder(), out + "_1");
    EXPECT_EQ(ListTree(out.toStdString()), expected);
    EXPECT_EQ(ListTree((out + "_1").toStdString()), expected);
}

// Each case puts a faulty file and a good one in the same folder. The good file must arrive whole
// whatever happens to the other, and the faulty one must be either complete or absent.
TEST(RecoverWriter, ReadFaultsNeverLeaveAShortFileAndTheSaveGoesOn)
{
    struct Case {
        const char* what;
        Record::Fault fault;
        long long at;
        long long size;   // -1: the content's own size
        bool kept;
    };
    // With 1 MiB chunks a fault just past MiB strikes in the second chunk, when the first is
    // already written, so dropping the file means removing what is there. A short read that
    // succeeds is no fault: the writer has to carry on from where it ended. A size of 3 MiB fails
    // because the content ends at 2 MiB + 5.
    const Case cases[] = {
        {"read fails in the second chunk", Record::Fails, MiB + 1, -1, false},
        {"read fails at once", Record::Fails, 0, -1, false},
        {"reader reports more than asked", Record::OverReads, MiB + 1, -1, false},
        {"success with no bytes before the end", Record::EndsEarly, MiB + 10, -1, false},
        {"record without a reader", Record::NoReader, 0, -1, false},
        {"size of 2^63 or more", Record::None, 0, static_cast<long long>(0x8000000000000000ull), false},
        {"size larger than the data", Record::None, 0, 3 * MiB, false},
        {"short successful reads", Record::ShortReads, 0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const QString out = QString::fromStdString(tmp.file("out"));
        Record bad("VOL", "bad.bin", Bytes(static_cast<size_t>(2 * MiB + 5), 9));
        bad.fault = c.fault;
        bad.faultAt = c.at;
        // The size of 2^63 is negative once cast to a signed number, so the test is for -1 exactly
        // and not for any value below zero.
        if (c.size != -1)
            bad.SetSize(c.size);
        Record good("VOL", "good.bin", Bytes(3000, 10));
        TREEVIEWTYPE root;
        root.bIsDir = true;
        root.nCheckState = Qt::Checked;
        TREEVIEWTYPE* vol = AddFolder(&root, QStringLiteral("VOL"));
        AddFile(vol, &bad);
        AddFile(vol, &good);
        // The total of 4 MiB is a round figure, not the sum of the two files. It keeps the chunk
        // at 1 MiB, which the fault positions above rely on.
        CRecoverFileThread writer(4 * MiB, &root, out, RECOVER_STATUS_RUN, nullptr);
        SaveRun run;
        run.Go(writer);
        const auto tree = ListTree(out.toStdString());
        EXPECT_EQ(tree.at("VOL/good.bin"), good.Content());
        EXPECT_EQ(tree.count("VOL/bad.bin"), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(tree.at("VOL/bad.bin"), bad.Content());
        }
        EXPECT_EQ(writer.GetSavedCount(), c.kept ? 2 : 1);
        EXPECT_EQ(writer.GetFailedCount(), c.kept ? 0 : 1);
        // The outcome tells that the run reached its end, not that every file was saved. Failures
        // show in the count alone.
        EXPECT_EQ(writer.GetOutcome(), RECOVER_OUTCOME_COMPLETE);
        EXPECT_EQ(run.finished, 1);
    }
}

// Points the writers at the fake records' count of unreadable bytes while alive.
struct CountingUnreadable {
    CountingUnreadable() { UnreadableBytes::SetCounterForTests(&UnreadableBytesSoFar); }
    // Runs also when an ASSERT leaves the test early, so the fake count does not stay in force for
    // the tests that follow.
    ~CountingUnreadable() { UnreadableBytes::SetCounterForTests(nullptr); }
};

// Unlike a plain read error, a stretch counted as unreadable does not cost the file. The count is
// what lets the writer tell the two apart, which is why it has to be pointed at the fake records
// first.
TEST(RecoverWriter, UnreadableSectorsAreWrittenAsZerosAndTheFileIsKeptDamaged)
{
    CountingUnreadable counting;
    const long long page = 4096;
    struct Case {
        const char* what;
        Record::Fault fault;
        long long at;
        long long length;
        bool kept;
    };
    // The first stretch starts and ends inside one page, so zeroing whole pages would lose good
    // bytes. The third makes the chunk's read fail altogether, yet the good bytes around the two
    // bad pages are still expected. The fourth crosses from the second chunk into the last one. In
    // the fifth only the two bad pages may be zeros, not what the reader passed over after them.
    // The last has nothing unreadable and must be dropped.
    const Case cases[] = {
        {"stretch inside a chunk, the read gives zeros there", Record::Unreadable, MiB + 3 * page + 512, 1024, true},
        {"a whole chunk unreadable", Record::Unreadable, MiB, MiB, true},
        {"the chunk's read fails as a whole around a stretch", Record::UnreadableWhole, MiB + 5 * page, 2 * page,
         true},
        {"the stretch runs to the end of the file", Record::UnreadableWhole, 2 * MiB - page, 10 * page, true},
        {"the reader skipped on past the stretch", Record::UnreadableSkips, MiB + 8 * page, 2 * page, true},
        {"a read that fails with nothing unreadable", Record::Fails, MiB + 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const QString out = QString::fromStdString(tmp.file("out"));
        Record bad("VOL", "bad.bin", Bytes(static_cast<size_t>(2 * MiB + 5), 9));
        bad.fault = c.fault;
        bad.faultAt = c.at;
        bad.badLength = c.length;
        // Longer than the two bad pages of the skipping case, so good data lies in the part passed
        // over.
        bad.skipLength = 16 * page;
        Record good("VOL", "good.bin", Bytes(3000, 10));
        TREEVIEWTYPE root;
        root.bIsDir = true;
        root.nCheckState = Qt::Checked;
        TREEVIEWTYPE* vol = AddFolder(&root, QStringLiteral("VOL"));
        AddFile(vol, &bad);
        AddFile(vol, &good);
        CRecoverFileThread writer(4 * MiB, &root, out, RECOVER_STATUS_RUN, nullptr);
        SaveRun run;
        run.Go(writer);
        const auto tree = ListTree(out.toStdString());
        EXPECT_EQ(tree.at("VOL/good.bin"), good.Content());
        // An ASSERT, because looking up a missing file with at() further down would throw.
        ASSERT_EQ(tree.count("VOL/bad.bin"), c.kept ? 1u : 0u);
        EXPECT_EQ(writer.GetOutcome(), RECOVER_OUTCOME_COMPLETE);
        if (!c.kept) {
            EXPECT_EQ(writer.GetFailedCount(), 1);
            EXPECT_EQ(writer.GetDamagedCount(), 0);
            // With no damaged file the message has no line about unreadable parts.
            EXPECT_EQ(writer.GetResultMessage(), QStringLiteral("Files saved: 1. Files that could not be saved: 1."));
            continue;
        }
        // Every byte outside the stretch as it is on the disk, zeros on it.
        std::string expected = bad.Content();
        // A stretch may reach past the end of the content. In the fourth case it starts at 2 MiB -
        // 4096 and is 40960 long, but the file ends at 2 MiB + 5, so 4101 bytes are zeros.
        const long long to = std::min<long long>(c.at + c.length, static_cast<long long>(expected.size()));
        std::fill(expected.begin() + c.at, expected.begin() + to, '\0');
        // Compared as a plain truth value, so that a failure does not print two files of 2 MiB
        // each.
        EXPECT_TRUE(tree.at("VOL/bad.bin") == expected);
        EXPECT_EQ(writer.GetSavedCount(), 2);
        EXPECT_EQ(writer.GetFailedCount(), 0);
        // A damaged file is counted among the saved ones as well, so the two figures overlap and
        // must not be added up.
        EXPECT_EQ(writer.GetDamagedCount(), 1);
        EXPECT_EQ(writer.GetResultMessage(),
                  QStringLiteral("Files saved: 2. Files that could not be saved: 0.\n"
                                 "Saved with unreadable parts (filled with zeros): 1."));
    }
}

// Both rounds pause at the same point in the first file and differ only in the status that ends
// the pause.
TEST(RecoverWriter, PauseHoldsBetweenChunksAndStopRemovesThePartialFile)
{
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stop while paused" : "pause then resume");
        TempDir tmp;
        const QString out = QString::fromStdString(tmp.file("out"));
        Record first("VOL", "first.bin", Bytes(static_cast<size_t>(3 * MiB), 4));
        Record second("VOL", "second.bin", Bytes(100, 5));
        TREEVIEWTYPE root;
        root.bIsDir = true;
        root.nCheckState = Qt::Checked;
        TREEVIEWTYPE* vol = AddFolder(&root, QStringLiteral("VOL"));
        AddFile(vol, &first);
        AddFile(vol, &second);
        CRecoverFileThread writer(3 * MiB + 100, &root, out, RECOVER_STATUS_RUN, nullptr);
        // Starts at -1, so the 0 expected below also proves that the second thread took its
        // measurement.
        std::atomic<int> readsWhilePaused{-1};
        std::thread gui;
        // Called by the record ahead of a read. At offset MiB one chunk is done and two remain, so
        // both a resume and a stop come in the middle of the file. The status is set here, before
        // the thread starts, so the pause is in force when the thread begins to count.
        first.beforeRead = [&](long long offset) {
            if (offset != MiB)
                return;
            // The GUI thread pauses after the first chunk; the writer must not read on
            // until it is told.
            writer.SetRecoverStatus(RECOVER_STATUS_PAUSE);
            gui = std::thread([&, stop]() {
                const int before = first.reads.load();
                QThread::msleep(50);
                readsWhilePaused = first.reads.load() - before;
                writer.SetRecoverStatus(stop ? RECOVER_STATUS_STOP : RECOVER_STATUS_RUN);
            });
        };
        SaveRun run;
        run.Go(writer);
        // The thread uses the writer and the record by reference, so it must end before they go
        // out of scope. The join also relies on the hook having started it, which needs a file
        // longer than one chunk.
        gui.join();
        EXPECT_EQ(readsWhilePaused.load(), 0);
        EXPECT_EQ(run.finished, 1);
        const auto tree = ListTree(out.toStdString());
        if (stop) {
            EXPECT_EQ(tree.count("VOL/first.bin"), 0u) << "the stopped file was left behind";
            EXPECT_EQ(tree.count("VOL/second.bin"), 0u);
            EXPECT_EQ(writer.GetOutcome(), RECOVER_OUTCOME_STOPPED);
            // The file that was cut off and the one never begun both count as not saved.
            EXPECT_EQ(writer.GetResultMessage(),
                      QStringLiteral("The recovery was stopped.\nFiles saved: 0. Files that could not be saved: 2."));
        } else {
            EXPECT_EQ(tree.at("VOL/first.bin"), first.Content());
            EXPECT_EQ(tree.at("VOL/second.bin"), second.Content());
            EXPECT_EQ(writer.GetOutcome(), RECOVER_OUTCOME_COMPLETE);
        }
    }
}

// A caller waits for the finished signal, so it must come exactly once even when there is nothing
// to do, and no empty output folder may be left behind.
TEST(RecoverWriter, NothingTickedOrNothingToWalkStillEnds)
{
    TempDir tmp;
    const QString out = QString::fromStdString(tmp.file("out"));
    Record file("VOL", "a.txt", "a");
    TREEVIEWTYPE root;
    root.bIsDir = true;
    root.nCheckState = Qt::Unchecked;
    AddFile(AddFolder(&root, QStringLiteral("VOL")), &file);
    struct Case {
        const char* what;
        std::function<CRecoverFileThread*()> make;
    };
    QList<TREEVIEWTYPE*> emptyList;
    // Under the unticked root both the folder and the file are added as ticked, so the root's
    // state alone ends the walk. The cast on the null pointer picks the constructor that takes a
    // tree node over the one that takes a list.
    const Case cases[] = {
        {"unchecked root", [&] { return new CRecoverFileThread(1, &root, out, RECOVER_STATUS_RUN, nullptr); }},
        {"no node", [&] { return new CRecoverFileThread(1, static_cast<TREEVIEWTYPE*>(nullptr), out, RECOVER_STATUS_RUN, nullptr); }},
        {"no folder", [&] { return new CRecoverFileThread(1, &root, QString(), RECOVER_STATUS_RUN, nullptr); }},
        {"empty list", [&] { return new CRecoverFileThread(1, &emptyList, out, RECOVER_STATUS_RUN, nullptr); }},
    };
    for (const Case& c : cases) {
        // The writer is made only when its turn comes, and is owned here.
        std::unique_ptr<CRecoverFileThread> writer(c.make());
        SaveRun run;
        run.Go(*writer);
        EXPECT_EQ(run.finished, 1) << c.what;
        EXPECT_FALSE(QFileInfo::exists(out)) << c.what;
        EXPECT_EQ(writer->GetSavedCount(), 0) << c.what;
    }
}

// In list mode the mark on the row decides, not the check state: every node here is unticked in
// the tree, yet four files are saved.
TEST(RecoverWriter, SearchListSavesTickedRowsAndTickedFoldersWholeOnce)
{
    TempDir tmp;
    const QString out = QString::fromStdString(tmp.file("out"));
    Record a("VOL/Docs", "a.txt", "a"), b("VOL/Docs", "b.txt", "b"), c("VOL/Docs/Sub", "c.txt", "c"),
        d("VOL", "d.txt", "d"), e("VOL", "e.txt", "e");
    TREEVIEWTYPE root;
    root.bIsDir = true;
    TREEVIEWTYPE* vol = AddFolder(&root, QStringLiteral("VOL"), Qt::Unchecked);
    TREEVIEWTYPE* docs = AddFolder(vol, QStringLiteral("VOL/Docs"), Qt::Unchecked);
    TREEVIEWTYPE* sub = AddFolder(docs, QStringLiteral("VOL/Docs/Sub"), Qt::Unchecked);
    TREEVIEWTYPE* na = AddFile(docs, &a, Qt::Unchecked);
    AddFile(docs, &b, Qt::Unchecked);
    AddFile(sub, &c, Qt::Unchecked);
    TREEVIEWTYPE* nd = AddFile(vol, &d, Qt::Unchecked);
    TREEVIEWTYPE* ne = AddFile(vol, &e, Qt::Unchecked);
    docs->bListMark = true;   // a ticked folder row: saved whole
    na->bListMark = true;     // also a ticked row of its own: saved once
    nd->bListMark = true;
    QList<TREEVIEWTYPE*> list{docs, na, nd, ne};   // e is listed but not ticked
    CRecoverFileThread writer(1, &list, out, RECOVER_STATUS_RUN, nullptr);
    // Replaces the total of 1 given above. Four files of one byte each then give steps of 25
    // percent.
    writer.SetSelectedFiletotalSize(4);
    SaveRun run;
    run.Go(writer);
    const std::map<std::string, std::string> expected = {
        {"VOL/", ""},          {"VOL/Docs/", ""},     {"VOL/Docs/Sub/", ""}, {"VOL/Docs/Sub/c.txt", "c"},
        {"VOL/Docs/b.txt", "b"}, {"VOL/Docs/a.txt", "a"}, {"VOL/d.txt", "d"},
    };
    EXPECT_EQ(ListTree(out.toStdString()), expected);
    EXPECT_EQ(writer.GetSavedCount(), 4);
    // Exactly four reports: a fifth would mean that a.txt was saved both with its folder and as a
    // row of its own.
    EXPECT_EQ(run.percents, (std::vector<int>{25, 50, 75, 100}));
}

// With no folder to write into, the failed count cannot come from failed files. The writer has to
// count the selection itself, and must reach the same number from the tree and from the list.
TEST(RecoverWriter, AnOutputFolderThatCannotBeMadeCostsEveryTickedFileWithTheReason)
{
    // Seven ticked files in three categories (one with a folder of its own) and one that
    // is not ticked, saved from the folder pane's tree and from the search page's list; the output folder's parent is a file, so the folder cannot be made.
    TempDir tmp;
    testsupport::WriteFile(tmp.file("blocker"), "a file, not a folder");
    const QString out = QString::fromStdString(tmp.file("blocker/Fennick 2024-05-06 at 14.03.09"));
    std::vector<std::unique_ptr<Record>> records;
    auto record = [&](const char* name) {
        records.push_back(std::make_unique<Record>("VOL", name, "x"));
        return records.back().get();
    };
    TREEVIEWTYPE root;
    root.bIsDir = true;
    root.nCheckState = Qt::Checked;
    TREEVIEWTYPE* pictures = AddFolder(&root, QStringLiteral("Pictures"));
    AddFile(pictures, record("a.jpg"));
    AddFile(pictures, record("b.jpg"));
    AddFile(AddFolder(pictures, QStringLiteral("Pictures/PNG")), record("c.png"));
    TREEVIEWTYPE* documents = AddFolder(&root, QStringLiteral("Documents"));
    AddFile(documents, record("d.txt"));
    AddFile(documents, record("e.pdf"));
    TREEVIEWTYPE* audio = AddFolder(&root, QStringLiteral("Audio"));
    TREEVIEWTYPE* f = AddFile(audio, record("f.mp3"));
    TREEVIEWTYPE* g = AddFile(audio, record("g.mp3"));
    AddFile(audio, record("unticked.mp3"), Qt::Unchecked);
    // The search page's list of the same: two folder rows (saved whole) and two file rows.
    for (TREEVIEWTYPE* row : {pictures, documents, f, g})
        row->bListMark = true;
    // Three files below Pictures, counting the one in PNG, two below Documents and the two single
    // rows make seven, as in the tree.
    QList<TREEVIEWTYPE*> list{pictures, documents, f, g};
    const QString expected = QStringLiteral("The folder \"%1\" could not be created (%2).\n"
                                            "Files saved: 0. Files that could not be saved: 7.")
                                 .arg(out, SystemErrorText::Shown(ENOTDIR));
    // Nothing is written in either round, so both can use the same tree and records.
    for (bool listMode : {false, true}) {
        std::unique_ptr<CRecoverFileThread> writer =
            listMode ? std::make_unique<CRecoverFileThread>(7, &list, out, RECOVER_STATUS_RUN, nullptr)
                     : std::make_unique<CRecoverFileThread>(7, &root, out, RECOVER_STATUS_RUN, nullptr);
        SaveRun run;
        run.Go(*writer);
        EXPECT_EQ(writer->GetOutcome(), RECOVER_OUTCOME_NO_FOLDER) << listMode;
        EXPECT_EQ(writer->GetFailedCount(), 7) << listMode;
        EXPECT_EQ(writer->GetResultMessage().toStdString(), expected.toStdString()) << listMode;
        EXPECT_FALSE(writer->MadeOutputFolder());
    }
}

// The percentage is not held to 100: 5 bytes saved against a total of 2 give 250. A total of zero
// must not be divided by and reports 100.
TEST(RecoverWriter, PercentOfAZeroTotalIsAHundredAndASmallTotalGoesAbove)
{
    for (unsigned long long total : {0ull, 2ull}) {
        TempDir tmp;
        Record file("VOL", "f.bin", "12345");
        TREEVIEWTYPE root;
        root.bIsDir = true;
        root.nCheckState = Qt::Checked;
        AddFile(AddFolder(&root, QStringLiteral("VOL")), &file);
        CRecoverFileThread writer(0, &root, QString::fromStdString(tmp.file("out")), RECOVER_STATUS_RUN, nullptr);
        writer.SetSelectedFiletotalSize(total);
        SaveRun run;
        run.Go(writer);
        EXPECT_EQ(run.percents, (std::vector<int>{total == 0 ? 100 : 250}));
    }
}

// Links and files planted in a folder of the output folder's name: the save makes a
// fresh folder beside it and touches nothing of what was planted.
TEST(RecoverWriter, PlantedOutputFolderIsNeitherFollowedNorReused)
{
    TempDir tmp;
    const std::string out = tmp.file("out");
    const std::string outside = tmp.file("outside");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(outside)));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(out + "/VOL")));
    // A link where a folder of the save goes, a file where another goes, and a link
    // with the name of a file.
    ASSERT_EQ(symlink(outside.c_str(), (out + "/VOL/Docs").c_str()), 0);
    testsupport::WriteFile(out + "/VOL/Music", "in the way");
    testsupport::WriteFile(outside + "/target.txt", "keep");
    ASSERT_EQ(symlink((outside + "/target.txt").c_str(), (out + "/VOL/x.txt").c_str()), 0);
    // The folder the link points to lies inside the temporary folder too, so this one listing
    // covers the planted files and the link's target.
    const auto planted = ListTree(tmp.path());

    Record docsFile("VOL/Docs", "a.txt", "a"), musicFile("VOL/Music", "m.mp3", "m"), x("VOL", "x.txt", "new");
    TREEVIEWTYPE root;
    root.bIsDir = true;
    root.nCheckState = Qt::Checked;
    TREEVIEWTYPE* vol = AddFolder(&root, QStringLiteral("VOL"));
    AddFile(AddFolder(vol, QStringLiteral("VOL/Docs")), &docsFile);
    AddFile(AddFolder(vol, QStringLiteral("VOL/Music")), &musicFile);
    AddFile(vol, &x);
    CRecoverFileThread writer(5, &root, QString::fromStdString(out), RECOVER_STATUS_RUN, nullptr);
    SaveRun run;
    run.Go(writer);
    EXPECT_EQ(writer.GetOutputFolder(), QString::fromStdString(out + "_1"));
    auto after = ListTree(tmp.path());
    // Takes out the new folder and all below it. What remains must equal the listing made before
    // the save. erase returns the next entry, so the loop steps on by itself only when it keeps
    // one.
    for (auto it = after.begin(); it != after.end();)
        it = it->first.rfind("out_1/", 0) == 0 ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, planted);
    EXPECT_EQ(ListTree(out + "_1"), (std::map<std::string, std::string>{{"VOL/", ""},
                                                                        {"VOL/Docs/", ""},
                                                                        {"VOL/Docs/a.txt", "a"},
                                                                        {"VOL/Music/", ""},
                                                                        {"VOL/Music/m.mp3", "m"},
                                                                        {"VOL/x.txt", "new"}}));
    EXPECT_EQ(writer.GetSavedCount(), 3);
    EXPECT_EQ(writer.GetOutcome(), RECOVER_OUTCOME_COMPLETE);
}

// The folder checked is the folder written: a folder of the chosen path swapped for a
// link once the check has opened it (while the checks still run, or between the check
// and the save) leads the save nowhere: its folder is made in the folder that was checked,
// now under its new name, and nothing lands where the link points.
TEST(RecoverWriter, ALinkPutInPlaceOfAFolderBetweenTheCheckAndTheSaveIsNotFollowed)
{
    enum When { DuringTheChecks, BeforeTheSave };
    for (When when : {DuringTheChecks, BeforeTheSave}) {
        SCOPED_TRACE(when == DuringTheChecks ? "swapped during the checks" : "swapped before the save");
        TempDir tmp;
        const std::string a = tmp.file("a"), moved = tmp.file("a moved"), elsewhere = tmp.file("elsewhere");
        // Parents come before their children, since mkdir makes one level only. "elsewhere" gets a
        // "b" of its own, so the old path still leads to a real folder after the swap, and a save
        // that went by the path would succeed in the wrong place.
        for (const std::string& folder : {a, a + "/b", elsewhere, elsewhere + "/b"}) {
            ASSERT_EQ(mkdir(folder.c_str(), 0700), 0) << folder;
            // The login user's own folders, as a user's save folder is.
            if (geteuid() == 0) {
                ASSERT_EQ(chown(folder.c_str(), 4242, 4343), 0) << folder;
            }
        }
        // Others may pass through the temporary folder but not list it. When the test runs as
        // root, the folders below belong to another user, who has to get through here to reach
        // them.
        ASSERT_EQ(chmod(tmp.path().c_str(), 0711), 0);
        if (geteuid() == 0)
            platform::SetConsoleUserForTests(4242, 4343);
        // After this, a/b leads by way of the link to elsewhere/b, while the folder that was
        // checked is "a moved/b". It works once per round: a second rename would meet the moved
        // folder and fail.
        const auto swap = [&] {
            ASSERT_EQ(rename(a.c_str(), moved.c_str()), 0);
            ASSERT_EQ(symlink(elsewhere.c_str(), a.c_str()), 0);
        };
        SaveFolderCheck::Seams seams;
        // Check asks for the free space while it runs, which gives the test a moment inside the
        // checks to make the swap. The answer of 1 GiB leaves ample room for a five-byte file.
        seams.freeSpace = [&](const QString&) {
            if (when == DuringTheChecks)
                swap();
            return quint64(1) << 30;
        };
        // Away from the scan, so no question comes.
        seams.folderExtents = [](const QString&) {
            platform::StorageExtents memory;
            memory.kind = platform::StorageExtents::InMemory;
            return memory;
        };
        SaveFolderCheck::SetSeamsForTests(seams);
        // The seams hold references to variables of this round, so they must be taken away before
        // those go. Declared after them, this object is destroyed first, also when an ASSERT
        // returns early.
        struct Reset {
            ~Reset()
            {
                SaveFolderCheck::SetSeamsForTests({});
                platform::ClearConsoleUserForTests();
            }
        } reset;

        SaveFolderCheck check(nullptr, QString());
        const QString chosen = QString::fromStdString(a + "/b");
        ASSERT_TRUE(check.Check(chosen));
        // The name stays as it was chosen, although in the first round that path already runs
        // through the link.
        EXPECT_EQ(check.CheckedFolder(), chosen);
        if (when == BeforeTheSave)
            swap();

        Record file("VOL", "f.txt", "found");
        TREEVIEWTYPE root;
        root.bIsDir = true;
        root.nCheckState = Qt::Checked;
        AddFile(AddFolder(&root, QStringLiteral("VOL")), &file);
        CRecoverFileThread writer(5, &root, chosen + QStringLiteral("/Fennick 2024-01-02 at 03.04.05"),
                                  RECOVER_STATUS_RUN, nullptr);
        // Must come before the run. The path given to the constructor now leads through the link,
        // and the place from the check is what ties the save to the folder that was opened.
        writer.SetOutputPlace(check.Place());
        SaveRun run;
        run.Go(writer);

        EXPECT_EQ(writer.GetOutcome(), RECOVER_OUTCOME_COMPLETE);
        EXPECT_EQ(writer.GetSavedCount(), 1);
        EXPECT_TRUE(writer.MadeOutputFolder());
        // Only the "b" made at the start is there, so nothing was written through the link.
        EXPECT_EQ(ListTree(elsewhere), (std::map<std::string, std::string>{{"b/", ""}}));
        EXPECT_EQ(ListTree(moved + "/b"),
                  (std::map<std::string, std::string>{{"Fennick 2024-01-02 at 03.04.05/", ""},
                                                      {"Fennick 2024-01-02 at 03.04.05/VOL/", ""},
                                                      {"Fennick 2024-01-02 at 03.04.05/VOL/f.txt", "found"}}));
    }
}

}  // namespace
