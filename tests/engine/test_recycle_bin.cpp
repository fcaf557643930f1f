// The trash scanner over real folders: plain trashed files and folders, $I/$R pairs
// joined under the former name (files and folders), "$I" files that are no info files,
// the entries it must leave alone (symbolic links, links on the way to the trash,
// unknown $ names, unusable former names, oversized info files), stops, progress, the
// live-file reader and the record-based table.
#include "RecycleBin.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BaseFileSystem.h"
#include "ComFun.h"
#include "EngineTestTools.h"
#include "TestSupport.h"
#include "std_string.h"

using enginetests::MakeDir;
using enginetests::MakeLink;
using testsupport::TempDir;

namespace {

// What the scanner reported for one file.
struct TrashFound {
    std::string name, folder;
    long long size = 0;
    int attribute = 0;
    long modifyTime = 0;
    // Borrowed, not owned. The record lives as long as the scanner that reported it, so a test
    // must read the content while that scanner still exists.
    IFileInfo* record = nullptr;
};

// Stands in for the caller of a scan: it copies what each file notification says and can ask for a
// stop. Notifications of other kinds are answered with 0, which lets the scan go on.
class RecordingCallBack : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long a, unsigned long long, void* object) override {
        if (type == NOTIFY_PROGRESS) {
            progress.push_back(a);
        } else if (type == NOTIFY_FILE_FOUND) {
            IFileInfo* f = static_cast<IFileInfo*>(object);
            files.push_back({f->GetFileNameA(), f->GetPathA(), f->GetSize(), f->GetAttribute(),
                             f->GetModifyTime(), f});
            // The file is stored before the limit is checked, so a limit of 1 leaves exactly one
            // file in the list when the scan obeys at once. A scan that carried on would add more,
            // and the tests that count the files would notice. Zero means no limit.
            if (stopAfterFiles > 0 && files.size() >= stopAfterFiles) return 1;
        }
        return 0;
    }
    // Looks a file up by folder and name; null when it was not reported.
    const TrashFound* Get(const std::string& folder, const std::string& name) const {
        // The result points into `files`, so a later notification that makes the vector grow can
        // invalidate it. Call this after the scan has ended, and again after a further scan.
        for (const TrashFound& f : files) {
            if (f.folder == folder && f.name == name) return &f;
        }
        return nullptr;
    }
    std::vector<TrashFound> files;
    std::vector<unsigned long long> progress;
    size_t stopAfterFiles = 0;
};

// A scanner whose scan is the trash scan of a given folder.
class TrashScanner : public CBaseFileSystem {
public:
    explicit TrashScanner(const std::string& trash, const std::string& mount = std::string())
        : CBaseFileSystem(nullptr) {
        // Sets the two paths directly, so no volume has to be detected or mounted. With the
        // default empty mount path the scan runs without a mount point to check the trash against.
        m_strRecycleBinPath = trash;
        m_strMountPath = mount;
    }
    int GetData(IScanParam*, ICallBack* cb) override {
        // The bin is handed nothing but the scanner, so the callback has to be set there before
        // the scan starts. The bin is gone when this returns, yet the tests read the records
        // afterwards: they must not depend on it.
        SetCallback(cb);
        CRecycleBin bin(this);
        return bin.Scan();
    }
};

// Gives little-endian UTF-16 by putting a zero after each character, so "D:" becomes 44 00 3A 00.
// This holds for ASCII input alone. No terminator is added; InfoFile does that where the layout
// needs one.
std::string Utf16(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// A $I file: version, size, deletion time, then the former path (version 1: a fixed
// 520-byte field; version 2: a length in characters, then the path).
std::string InfoFile(int version, const std::string& utf16Path) {
    // The 24 header bytes are three fields of eight. Just the lowest byte of the version is set;
    // size and deletion time stay zero, since the tests take the size from the content file.
    std::string out(24, '\0');
    out[0] = static_cast<char>(version);
    if (version == 1) {
        std::string field = utf16Path;
        // Pads the path with zeros to 520 bytes, room for 260 UTF-16 units, so a version 1 file is
        // 24 + 520 = 544 bytes long. A longer path would be cut here.
        field.resize(520, '\0');
        return out + field;
    }
    // The count includes the terminator. For "D:\q.txt", eight characters, it is 9, stored in four
    // bytes with the lowest first; the path then starts at byte 28 and the file is 28 + 16 + 2 =
    // 46 bytes long.
    uint32_t chars = static_cast<uint32_t>(utf16Path.size() / 2 + 1);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((chars >> (8 * i)) & 0xFF);
    return out + utf16Path + std::string(2, '\0');
}

// Reads the whole content in one call, using the size the record claims, and then cuts the result
// to the count really delivered. An empty file also gives "<unreadable>", because there is nothing
// to ask for.
std::string ReadRecord(IFileInfo* record) {
    std::string out(static_cast<size_t>(record->GetSize()), '\0');
    int count = 0;
    if (out.empty() || record->ReadFile(&out[0], static_cast<int>(out.size()), 0, &count) != 0) {
        return "<unreadable>";
    }
    out.resize(static_cast<size_t>(count));
    return out;
}

// Builds a real trash folder with one user folder for each test. Globals are reset before and
// after, so settings left by one test cannot reach the next. `scanner` is declared after `tmp` and
// is therefore destroyed first, while the folder object still exists.
class RecycleBinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalVars();
        trash = tmp.path() + "/.Trashes";
        user = trash + "/501";
        MakeDir(trash);
        MakeDir(user);
    }
    void TearDown() override { ResetGlobalVars(); }

    int RunScan(RecordingCallBack& cb) {
        // Held in the fixture so that the records remain readable after the scan returns. A second
        // RunScan replaces the scanner, so results of the first must be read before it.
        scanner.reset(new TrashScanner(trash));
        return scanner->GetData(nullptr, &cb);
    }

    TempDir tmp;
    std::string trash, user;
    std::unique_ptr<TrashScanner> scanner;
};

TEST_F(RecycleBinTest, PlainFilesAreReportedAsDeletedWithTheirSizeAndTimes) {
    testsupport::WriteFile(user + "/a.txt", "hello");
    testsupport::WriteFile(user + "/b.bin", std::string(3000, 'x'));
    RecordingCallBack cb;
    EXPECT_EQ(0, RunScan(cb));

    ASSERT_EQ(2u, cb.files.size());
    struct stat st;
    ASSERT_EQ(0, stat((user + "/a.txt").c_str(), &st));
    const TrashFound* a = cb.Get(user, "a.txt");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(5, a->size);
    // Compared with the time the file system itself gives, as the test does not choose the time at
    // which the file is written.
    EXPECT_EQ(static_cast<long>(st.st_mtime), a->modifyTime);
    // Deleted for the user, and still in the trash folder.
    EXPECT_EQ(FILE_ATTR_DELETED | FILE_ATTR_TRASH, a->attribute & (FILE_ATTR_DELETED | FILE_ATTR_TRASH));
    EXPECT_EQ("hello", ReadRecord(a->record));
    ASSERT_NE(nullptr, cb.Get(user, "b.bin"));
    EXPECT_EQ(3000, cb.Get(user, "b.bin")->size);
    EXPECT_TRUE(cb.progress.empty());
}

// One folder with every kind of entry of the Windows layout.
TEST_F(RecycleBinTest, PairsAreJoinedUnderTheirFormerNames) {
    testsupport::WriteFile(user + "/$IAB12.txt", InfoFile(2, Utf16("D:\\docs\\plan.txt")));
    testsupport::WriteFile(user + "/$RAB12.txt", "plan content");
    testsupport::WriteFile(user + "/$IV1.md", InfoFile(1, Utf16("C:\\old\\memo.md")));
    testsupport::WriteFile(user + "/$RV1.md", "memo");
    testsupport::WriteFile(user + "/$RXY9.doc", "alone");
    // Holds a valid record under an unknown $ name, so it shows that the prefix decides: the file
    // is neither used for a name nor reported.
    testsupport::WriteFile(user + "/$X1", InfoFile(2, Utf16("D:\\wrong.txt")));   // not an info file
    testsupport::WriteFile(user + "/$R1", "one");
    testsupport::WriteFile(user + "/$", "dollar");
    // For a folder pair the former name replaces the $R component in the reported path, so
    // $RCD34/sub/b.jpg appears under Photos/sub. The records must still read from the real path on
    // disk, which the content checks below confirm.
    testsupport::WriteFile(user + "/$ICD34", InfoFile(2, Utf16("D:\\Pics\\Photos")));
    MakeDir(user + "/$RCD34");
    MakeDir(user + "/$RCD34/sub");
    testsupport::WriteFile(user + "/$RCD34/a.jpg", "jpeg a");
    testsupport::WriteFile(user + "/$RCD34/sub/b.jpg", "jpeg b");
    MakeDir(user + "/plain folder");   // an ordinary trashed folder: reported where it lies
    testsupport::WriteFile(user + "/plain folder/inner.txt", "x");

    RecordingCallBack cb;
    EXPECT_EQ(0, RunScan(cb));

    const TrashFound* plan = cb.Get(user, "plan.txt");
    ASSERT_NE(nullptr, plan);
    EXPECT_EQ("plan content", ReadRecord(plan->record));
    ASSERT_NE(nullptr, cb.Get(user, "memo.md"));
    EXPECT_EQ("memo", ReadRecord(cb.Get(user, "memo.md")->record));
    ASSERT_NE(nullptr, cb.Get(user, "$RXY9.doc"));
    ASSERT_NE(nullptr, cb.Get(user, "$"));
    ASSERT_NE(nullptr, cb.Get(user, "$R1"));
    const TrashFound* a = cb.Get(user + "/Photos", "a.jpg");
    const TrashFound* b = cb.Get(user + "/Photos/sub", "b.jpg");
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ("jpeg a", ReadRecord(a->record));
    EXPECT_EQ("jpeg b", ReadRecord(b->record));
    ASSERT_NE(nullptr, cb.Get(user + "/plain folder", "inner.txt"));
    // The eight are plan.txt, memo.md, $RXY9.doc, $R1, $, a.jpg, b.jpg and inner.txt. A $R file
    // without a usable partner keeps its own name instead of being dropped.
    EXPECT_EQ(8u, cb.files.size()) << "no $I or $X1 file is reported";
    for (const TrashFound& f : cb.files) EXPECT_NE(0, f.attribute & FILE_ATTR_DELETED) << f.name;
    ASSERT_FALSE(cb.progress.empty());
    EXPECT_EQ(1000u, cb.progress.back());
}

TEST_F(RecycleBinTest, EmptyContentFolderGivesNothingAndNoProgress) {
    testsupport::WriteFile(user + "/$IE1", InfoFile(2, Utf16("D:\\Empty")));
    MakeDir(user + "/$RE1");
    MakeDir(user + "/$RE1/nothing here");
    RecordingCallBack cb;
    EXPECT_EQ(0, RunScan(cb));
    EXPECT_TRUE(cb.files.empty());
    // The info file alone moves the bar to the end of its phase, never beyond.
    for (unsigned long long p : cb.progress) EXPECT_LE(p, 500u);
}

TEST_F(RecycleBinTest, FilesBesideFoldersInTheTrashRootAreReported) {
    testsupport::WriteFile(trash + "/top.txt", "top");
    testsupport::WriteFile(user + "/inner.txt", "inner");
    RecordingCallBack cb;
    EXPECT_EQ(0, RunScan(cb));
    EXPECT_NE(nullptr, cb.Get(trash, "top.txt"));
    EXPECT_NE(nullptr, cb.Get(user, "inner.txt"));
    EXPECT_EQ(2u, cb.files.size());
}

TEST_F(RecycleBinTest, TrashFolderWithoutSubFoldersIsScannedItself) {
    TempDir other;
    // The pair lies directly in the trash folder, with no user folder between. The path is given
    // with a trailing slash, and the expected folder has none, so the slash must not find its way
    // into the reported paths.
    testsupport::WriteFile(other.path() + "/$IQ", InfoFile(2, Utf16("D:\\q.txt")));
    testsupport::WriteFile(other.path() + "/$RQ", "q");
    RecordingCallBack cb;
    TrashScanner fs(other.path() + "/");
    EXPECT_EQ(0, fs.GetData(nullptr, &cb));
    ASSERT_EQ(1u, cb.files.size());
    EXPECT_EQ("q.txt", cb.files[0].name);
    EXPECT_EQ(other.path(), cb.files[0].folder);
}

TEST_F(RecycleBinTest, MissingTrashGivesNothing) {
    RecordingCallBack cb;
    TrashScanner fs(tmp.path() + "/no such folder");
    // An absent trash is a normal state of a volume, so the scan ends with 0 and not with an
    // error.
    EXPECT_EQ(0, fs.GetData(nullptr, &cb));
    EXPECT_TRUE(cb.files.empty());
}

// A planted link must never bring a file of this machine into the results.
TEST_F(RecycleBinTest, SymbolicLinksAreNeverFollowedNorReported) {
    TempDir outside;
    testsupport::WriteFile(outside.path() + "/secret", "SECRET");
    MakeDir(outside.path() + "/dir");
    testsupport::WriteFile(outside.path() + "/dir/inside", "SECRET TOO");

    MakeLink(outside.path() + "/secret", user + "/looks-plain.txt");
    MakeLink(outside.path() + "/secret", user + "/$RL1");              // content file
    testsupport::WriteFile(user + "/$IL1", InfoFile(2, Utf16("D:\\l.txt")));
    // The link is not read, so $RL2 gets no former name and is expected under its own.
    MakeLink(outside.path() + "/secret", user + "/$IL2");              // info file
    testsupport::WriteFile(user + "/$RL2", "own");
    MakeLink(outside.path() + "/dir", user + "/$RL3");                 // content folder
    MakeDir(user + "/$RL4");
    testsupport::WriteFile(user + "/$RL4/real.txt", "real");
    MakeLink(outside.path() + "/secret", user + "/$RL4/leak");         // inside a content folder
    MakeLink(outside.path() + "/dir", user + "/$RL4/linked dir");
    MakeLink(outside.path() + "/dir", trash + "/502");                 // a linked user folder
    testsupport::WriteFile(trash + "/top.txt", "top");
    MakeLink(outside.path() + "/secret", trash + "/top-link");         // in the root

    RecordingCallBack cb;
    EXPECT_EQ(0, RunScan(cb));
    std::vector<std::string> names;
    for (const TrashFound& f : cb.files) {
        names.push_back(f.folder + "/" + f.name);
        // Both outside files contain "SECRET", so one search covers them. It also catches a link's
        // target that is reported under a harmless name.
        EXPECT_EQ(std::string::npos, ReadRecord(f.record).find("SECRET")) << f.name;
    }
    std::vector<std::string> expected = {user + "/$RL2", user + "/$RL4/real.txt",
                                         trash + "/top.txt"};
    // Folder listings come in no fixed order, so the names are sorted before they are compared.
    // The expected list is written in sorted order already.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(expected, names);
}

TEST_F(RecycleBinTest, TrashThatIsALinkIsNotListed) {
    TempDir outside;
    MakeDir(outside.path() + "/501");
    testsupport::WriteFile(outside.path() + "/501/secret", "SECRET");
    RecordingCallBack cb;
    TrashScanner fs(tmp.path() + "/linked trash");
    MakeLink(outside.path(), tmp.path() + "/linked trash");
    // Here the trash path itself is the link. Its target has the full layout, a 501 folder with a
    // file, so following the link would produce a result.
    EXPECT_EQ(0, fs.GetData(nullptr, &cb));
    EXPECT_TRUE(cb.files.empty());
}

// The sorted "folder/name" of every reported file.
std::vector<std::string> FoundPaths(const RecordingCallBack& cb) {
    // Duplicates are kept, so a file that is reported twice makes the comparison fail.
    std::vector<std::string> out;
    for (const TrashFound& f : cb.files) out.push_back(f.folder + "/" + f.name);
    std::sort(out.begin(), out.end());
    return out;
}

// Below the mount point a link on the volume may lead anywhere on this machine: the trash
// is reached only through real folders of the volume, and never lies outside it.
TEST_F(RecycleBinTest, TrashIsReachedOnlyThroughRealFoldersOfTheVolume) {
    TempDir outside;
    MakeDir(outside.path() + "/anna");
    MakeDir(outside.path() + "/anna/.Trash");
    testsupport::WriteFile(outside.path() + "/anna/.Trash/secret", "SECRET");
    const std::string vol = tmp.path();
    MakeLink(outside.path(), vol + "/home");                    // first component
    MakeDir(vol + "/users");
    MakeLink(outside.path() + "/anna", vol + "/users/anna");    // a later component
    testsupport::WriteFile(user + "/real.txt", "real");

    // The first two rows reach the same real trash through a link, once as the first component
    // below the mount point and once as the second. The third names it directly, without a link,
    // and is refused for lying outside the volume. The last two show that trailing slashes on
    // either path make no difference.
    const struct {
        std::string trash, mount;
        std::vector<std::string> found;
    } cases[] = {
        {vol + "/home/anna/.Trash", vol, {}},
        {vol + "/users/anna/.Trash", vol + "/", {}},
        {outside.path() + "/anna/.Trash", vol, {}},   // not below the mount point
        {trash, vol, {"real.txt"}},
        {trash + "/", vol + "//", {"real.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trash + " on " + c.mount);
        RecordingCallBack cb;
        TrashScanner fs(c.trash, c.mount);
        EXPECT_EQ(0, fs.GetData(nullptr, &cb));
        std::vector<std::string> names;
        for (const TrashFound& f : cb.files) names.push_back(f.name);
        EXPECT_EQ(c.found, names);
    }
}

// A folder trashed as it is (not in the recycle-bin layout) is reported with everything
// below it, in a user folder of a trashes folder and in a user's own trash alike.
TEST_F(RecycleBinTest, OrdinaryTrashedFoldersAreReportedWithAllTheyHold) {
    TempDir outside;
    testsupport::WriteFile(outside.path() + "/secret", "SECRET");
    MakeDir(user + "/Photos");
    MakeDir(user + "/Photos/sub");
    // The pair rules apply to entries directly in the user folder. Deeper down, $RAB is walked
    // like any folder and $IAB, although it holds a valid record, is reported as a file under its
    // own name.
    MakeDir(user + "/Photos/sub/$RAB");                           // inside: an ordinary name
    MakeDir(user + "/Photos/empty");
    testsupport::WriteFile(user + "/Photos/a.jpg", "a");
    testsupport::WriteFile(user + "/Photos/sub/b.jpg", "b");
    testsupport::WriteFile(user + "/Photos/sub/$RAB/c.jpg", "c");
    testsupport::WriteFile(user + "/Photos/sub/$IAB", InfoFile(2, Utf16("D:\\x")));
    MakeLink(outside.path(), user + "/Photos/linked");
    MakeLink(outside.path() + "/secret", user + "/Photos/leak.jpg");
    testsupport::WriteFile(trash + "/beside.txt", "beside");

    RecordingCallBack cb;
    EXPECT_EQ(0, RunScan(cb));
    std::vector<std::string> expected = {trash + "/beside.txt", user + "/Photos/a.jpg",
                                         user + "/Photos/sub/$IAB", user + "/Photos/sub/$RAB/c.jpg",
                                         user + "/Photos/sub/b.jpg"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, FoundPaths(cb));
    const TrashFound* c = cb.Get(user + "/Photos/sub/$RAB", "c.jpg");
    ASSERT_NE(nullptr, c);
    EXPECT_EQ("c", ReadRecord(c->record));
    EXPECT_NE(0, c->attribute & FILE_ATTR_DELETED);

    // A user's own trash: its folders are the trashed folders, files may lie beside them.
    TempDir home;
    // There is no user folder level here, so Trip must not be mistaken for a user's folder and
    // lose its name. The file in Trip/day1/raw checks that the walk goes down more than one level.
    const std::string own = home.path() + "/.Trash";
    MakeDir(own);
    MakeDir(own + "/Trip");
    MakeDir(own + "/Trip/day1");
    MakeDir(own + "/Trip/day1/raw");
    testsupport::WriteFile(own + "/note.txt", "n");
    testsupport::WriteFile(own + "/Trip/map.png", "m");
    testsupport::WriteFile(own + "/Trip/day1/raw/x.jpg", "x");
    RecordingCallBack ownCb;
    TrashScanner fs(own);
    EXPECT_EQ(0, fs.GetData(nullptr, &ownCb));
    std::vector<std::string> ownExpected = {own + "/Trip/day1/raw/x.jpg", own + "/Trip/map.png",
                                            own + "/note.txt"};
    std::sort(ownExpected.begin(), ownExpected.end());
    EXPECT_EQ(ownExpected, FoundPaths(ownCb));
}

TEST_F(RecycleBinTest, StopInsideAnOrdinaryTrashedFolderReturnsTwo) {
    MakeDir(user + "/Folder");
    for (const char* n : {"1", "2", "3"}) testsupport::WriteFile(user + "/Folder/" + n, n);
    testsupport::WriteFile(user + "/$IP", InfoFile(2, Utf16("D:\\p.txt")));
    testsupport::WriteFile(user + "/$RP", "p");
    RecordingCallBack cb;
    cb.stopAfterFiles = 1;
    // 2 is the result of a scan stopped by the callback. The pair beside the folder must not be
    // reported after the stop. Which of the three files came first is left open, as the listing
    // order is not fixed.
    EXPECT_EQ(2, RunScan(cb));
    ASSERT_EQ(1u, cb.files.size());
    EXPECT_EQ(user + "/Folder", cb.files[0].folder);
}

// Only an entry that reads as an info record, and whose content entry is there, is taken
// for an info file; every other "$I..." is a trashed file like any other.
TEST_F(RecycleBinTest, OnlyInfoRecordsWithTheirContentAreInfoFiles) {
    std::string v2 = InfoFile(2, Utf16("D:\\docs\\good.txt"));
    std::string overrun = v2;
    // Byte 24 is the lowest byte of the character count. The path has 16 characters and a
    // terminator, 34 bytes in the file, while a count of 100 would need 200.
    overrun[24] = 100;   // 100 characters announced, far fewer present
    std::string v3 = v2;
    v3[0] = 3;
    std::string highVersion = v2;
    // With the fifth byte set, the number is 2 plus 2 to the power of 32. A reader that looked at
    // the first byte alone would still take it for version 2.
    highVersion[4] = 1;   // the version is all eight bytes, not the first one
    const struct {
        std::string id, info;
        bool content;
        bool joined;
    } cases[] = {
        {"nvoice.pdf", "%PDF-1.4\n%fake document body that is long enough to be read\n", false, false},
        {"deas.txt", "ideas, plainly written down, more than thirty bytes\n", true, false},
        {"ORPHAN.txt", v2, false, false},
        {"V3", v3, true, false},
        {"HIGH", highVersion, true, false},
        {"OVER", overrun, true, false},
        {"SHORT", v2.substr(0, 28), true, false},
        {"TINY", std::string(1, '\x02'), true, false},
        {"EMPTY", std::string(), true, false},
        {"GOOD2", v2, true, true},
        {"GOOD1", InfoFile(1, Utf16("C:\\old\\one.txt")), true, true},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        testsupport::WriteFile(user + "/$I" + c.id, c.info);
        if (c.content) testsupport::WriteFile(user + "/$R" + c.id, "content of " + c.id);
        if (!c.joined) expected.push_back(user + "/$I" + c.id);
        if (c.content && !c.joined) expected.push_back(user + "/$R" + c.id);
    }
    expected.push_back(user + "/good.txt");
    expected.push_back(user + "/one.txt");
    std::sort(expected.begin(), expected.end());

    RecordingCallBack cb;
    EXPECT_EQ(0, RunScan(cb));
    EXPECT_EQ(expected, FoundPaths(cb));
    const TrashFound* invoice = cb.Get(user, "$Invoice.pdf");
    ASSERT_NE(nullptr, invoice);
    EXPECT_EQ(cases[0].info, ReadRecord(invoice->record));
    EXPECT_NE(0, invoice->attribute & FILE_ATTR_DELETED);
    ASSERT_NE(nullptr, cb.Get(user, "good.txt"));
    EXPECT_EQ("content of GOOD2", ReadRecord(cb.Get(user, "good.txt")->record));
}

// Former names that are no single, plain path component.
TEST_F(RecycleBinTest, UnusableFormerNamesNeverBecomePathComponents) {
    struct Case {
        std::string formerPath;
        std::string fileName;     // the name the $R file is shown under
        std::string dirFolder;    // where the $R folder's file is shown, below the user folder
    };
    // The last component counts after either kind of slash, so "D:\x\a/b" gives "b". If that
    // component is "..", "." or empty, the $R name stays. Used as a name, ".." would move the
    // folder's files one level up in the reported path.
    const std::vector<Case> cases = {
        {"D:\\docs\\..", "$R1", "/$R2"},
        {"D:\\docs\\.", "$R1", "/$R2"},
        {"D:\\docs\\", "$R1", "/$R2"},
        {"..", "$R1", "/$R2"},
        {"D:\\a/..", "$R1", "/$R2"},
        {"D:\\x\\a/b", "b", "/b"},
        {"a/b", "b", "/b"},
        {"plain", "plain", "/plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formerPath);
        TempDir dir;
        std::string u = dir.path() + "/.Trashes/501";
        MakeDir(dir.path() + "/.Trashes");
        MakeDir(u);
        testsupport::WriteFile(u + "/$I1", InfoFile(2, Utf16(c.formerPath)));
        testsupport::WriteFile(u + "/$R1", "file");
        // The same former path is given to a file and to a folder, because the name is used
        // differently for them: as the file name in one case, as a part of the folder path in the
        // other.
        testsupport::WriteFile(u + "/$I2", InfoFile(2, Utf16(c.formerPath)));
        MakeDir(u + "/$R2");
        testsupport::WriteFile(u + "/$R2/f.txt", "in folder");
        RecordingCallBack cb;
        TrashScanner fs(dir.path() + "/.Trashes");
        EXPECT_EQ(0, fs.GetData(nullptr, &cb));
        ASSERT_EQ(2u, cb.files.size());
        EXPECT_NE(nullptr, cb.Get(u, c.fileName));
        EXPECT_NE(nullptr, cb.Get(u + c.dirFolder, "f.txt"));
    }
}

TEST_F(RecycleBinTest, InfoFilesAboveTheSizeCapGiveNoName) {
    const std::string info = InfoFile(2, Utf16("D:\\named.txt"));
    const struct {
        size_t size;
        bool named;
    } cases[] = {{1048575, true}, {1048576, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string padded = info;
        // The filler comes after a complete record. The path ends at its terminator, so the z
        // bytes do not get into the name.
        padded.resize(c.size, 'z');
        testsupport::WriteFile(user + "/$IC", padded);
        testsupport::WriteFile(user + "/$RC", "c");
        RecordingCallBack cb;
        EXPECT_EQ(0, RunScan(cb));
        ASSERT_EQ(1u, cb.files.size());
        EXPECT_EQ(c.named ? "named.txt" : "$RC", cb.files[0].name);
    }
}

TEST_F(RecycleBinTest, StopDuringListingReturnsTwoBeforeAnyPair) {
    MakeDir(trash + "/502");
    testsupport::WriteFile(user + "/a.txt", "a");
    testsupport::WriteFile(user + "/$IP", InfoFile(2, Utf16("D:\\p.txt")));
    testsupport::WriteFile(user + "/$RP", "p");
    testsupport::WriteFile(trash + "/502/b.txt", "b");
    RecordingCallBack cb;
    cb.stopAfterFiles = 1;
    // The first file reported has to be a.txt, so the test relies on folder 501 being listed
    // before 502. Neither b.txt nor the pair may follow once the callback has asked for the stop.
    EXPECT_EQ(2, RunScan(cb));
    ASSERT_EQ(1u, cb.files.size());
    EXPECT_EQ("a.txt", cb.files[0].name);
}

TEST_F(RecycleBinTest, StopDuringTheLastFolderPhaseStillReturnsTwo) {
    MakeDir(user + "/$RF");
    testsupport::WriteFile(user + "/$RF/one", "1");
    testsupport::WriteFile(user + "/$RF/two", "2");
    RecordingCallBack cb;
    cb.stopAfterFiles = 1;
    // The files lie in a $R folder, which leaves no later step of the scan to be skipped. The
    // result must still be 2, so that the caller can tell a stopped scan from a finished one.
    EXPECT_EQ(2, RunScan(cb));
    EXPECT_EQ(1u, cb.files.size());
}

TEST(RecycleBinFileInfo, ReadFileChecksItsArguments) {
    TempDir dir;
    const std::string content = testsupport::RandomBytes(100, 7);
    testsupport::WriteFile(dir.file("f"), content);
    CRecycleBinFileInfo rec;
    rec.SetOriginalFullPath(dir.file("f"));
    rec.SetSize(100);
    char buffer[200];
    // A request that runs over the end is shortened: 100 bytes at 90 give 10. A start at 100, the
    // size itself, is refused. The count of -7 in the refused rows is the value set beforehand, so
    // a failed read must leave it alone.
    const struct {
        void* buffer;
        int length;
        long long offset;
        int result;
        int count;
    } cases[] = {
        {buffer, 100, 0, 0, 100},   {buffer, 100, 90, 0, 10},  {buffer, 1, 99, 0, 1},
        {buffer, 100, 100, -1, -7}, {buffer, 100, -1, -1, -7}, {buffer, 0, 0, -1, -7},
        {buffer, -5, 0, -1, -7},    {nullptr, 10, 0, -1, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.length << " at " << c.offset);
        int count = -7;
        EXPECT_EQ(c.result, rec.ReadFile(c.buffer, c.length, c.offset, &count));
        EXPECT_EQ(c.count, count);
        if (c.result == 0) {
            EXPECT_EQ(content.substr(c.offset, c.count), std::string(buffer, c.count));
        }
    }

    // A file that shrank since it was listed has nothing at the old positions.
    CRecycleBinFileInfo shrunk;
    shrunk.SetOriginalFullPath(dir.file("f"));
    // The record claims 200 bytes while the file has 100, so a read at 150 passes the check
    // against the listed size and finds nothing on disk. That has to be a failure and not a
    // success with a count of zero.
    shrunk.SetSize(200);
    int count = -7;
    EXPECT_EQ(-1, shrunk.ReadFile(buffer, 50, 150, &count));
    EXPECT_EQ(-7, count);
}

// Only the regular file that was listed is ever opened.
TEST(RecycleBinFileInfo, ReadFileOpensNothingButTheListedRegularFile) {
    TempDir dir;
    testsupport::WriteFile(dir.file("target"), "SECRET");
    MakeLink(dir.file("target"), dir.file("link"));
    // Opening a FIFO for reading normally waits for a writer, so a reader that did not guard
    // against it would hang the test here.
    ASSERT_EQ(0, mkfifo(dir.file("fifo").c_str(), 0600));
    MakeDir(dir.file("folder"));
    testsupport::WriteFile(dir.file("swapped"), "first");
    struct stat listed;
    ASSERT_EQ(0, stat(dir.file("swapped").c_str(), &listed));
    // The listed file is renamed, not deleted, so its inode stays in use and the new file cannot
    // receive the same number. Both contents are five bytes long, so the size would not give the
    // exchange away.
    ASSERT_EQ(0, rename(dir.file("swapped").c_str(), dir.file("moved").c_str()));
    testsupport::WriteFile(dir.file("swapped"), "other");

    for (const char* name : {"", "link", "fifo", "folder", "missing", "swapped"}) {
        SCOPED_TRACE(name);
        CRecycleBinFileInfo rec;
        if (*name) rec.SetOriginalFullPath(dir.file(name));
        // Just this row records which device and inode were listed. The path now leads to a
        // regular file of the right size, and the identity is the one thing that tells it apart.
        if (std::string(name) == "swapped") rec.SetLiveIdentity(listed.st_dev, listed.st_ino);
        rec.SetSize(5);
        char buffer[8];
        int count = -7;
        EXPECT_EQ(-1, rec.ReadFile(buffer, 5, 0, &count));
        EXPECT_EQ(-7, count);
    }
}

TEST(RecycleBinInfoData, FormerNameIsTheLastComponent) {
    CRecycleBin bin(nullptr);
    auto bytes = [](const std::string& s) { return std::vector<char>(s.begin(), s.end()); };
    const std::string surrogate = std::string("\x3d\xd8\x00\xde", 4);   // U+1F600
    // The return value tells whether the path could be located; the name may still be empty with
    // 0, as in the row with the surrogate pair. The "no terminator" row has a count of 1 and
    // yields "end", so the count does not limit the name. A single odd byte at the end is ignored,
    // and 23 bytes are less than the header.
    const struct {
        std::string data;
        int result;
        std::string name;
    } cases[] = {
        {InfoFile(2, Utf16("D:\\Users\\Ann\\Documents\\report.docx")), 0, "report.docx"},
        {InfoFile(1, Utf16("C:\\x\\old.txt")), 0, "old.txt"},
        {InfoFile(2, Utf16("D:\\a") + surrogate + Utf16(".txt")), 0, ""},
        {InfoFile(2, "").substr(0, 28) + Utf16("D:\\no\\end"), 0, "end"},   // no terminator
        {InfoFile(2, "").substr(0, 28) + Utf16("D:\\odd") + "\x41", 0, "odd"},
        {std::string(23, '\0'), -1, "unchanged"},
        {std::string(28, '\x02'), -1, "unchanged"},   // version 2 path would start at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> data = bytes(c.data);
        // Preset so that the -1 rows can show that a failed call does not touch the name.
        std::string name = "unchanged";
        EXPECT_EQ(c.result, bin.GetFileNameFromInfoFileData(data, name));
        EXPECT_EQ(c.name, name);
    }
}

TEST(RecycleBinText, UserLabelAndCaseBlindSearch) {
    CRecycleBin bin(nullptr);
    // The label is the component after the trash folder, and it needs something behind it:
    // "/.Trashes/501" has nothing there and comes back whole.
    const std::pair<std::string, std::string> labels[] = {
        {"/.Trashes/501/x", "501"}, {"/.Trashes/501/x/y", "501"}, {"/.Trashes/501", "/.Trashes/501"},
        {"", ""}};
    for (auto c : labels) EXPECT_EQ(c.second, bin.GetUserLabel(c.first)) << c.first;

    // The position is that of the match in the longer string, and an empty search text is found at
    // 0. The differing upper and lower case matters for trash paths, as the records test below
    // files "/.TRASHES" under "/.Trashes".
    const struct {
        const char* s;
        const char* part;
        int pos;
    } finds[] = {{"/Volumes/X/.Trashes/501", "/volumes/x/.TRASHES", 0},
                 {"/a/.Trashes", ".trashes", 3},
                 {"/a/b", "c", -1},
                 {"abc", "", 0},
                 {"", "a", -1}};
    for (const auto& c : finds) EXPECT_EQ(c.pos, STD_FindIgnoreCase(c.s, c.part)) << c.s << " " << c.part;
}

// A record found by a file-system scanner, with its content in memory.
class MemoryRecord : public CFileInfo {
public:
    MemoryRecord(const std::string& folder, const std::string& name, const std::string& content)
        : m_content(content) {
        SetPathA(folder.c_str());
        SetFileNameA(name.c_str());
        SetSize(static_cast<long long>(content.size()));
        // Marks the folder as resolved. Without this the table refuses the record, as the
        // "unresolved" case below shows.
        SetIsPathOk(true);
    }
    int ReadFile(void* buffer, int length, long long position, int* count) override {
        // Gives the number of bytes that may be copied, or a value not above zero for a request to
        // refuse. Copying `want` and not `length` keeps the read inside the content.
        long long want = CheckedRequest(buffer, length, position);
        if (want <= 0) return -1;
        m_content.copy(static_cast<char*>(buffer), static_cast<size_t>(want), static_cast<size_t>(position));
        if (count) *count = static_cast<int>(want);
        return 0;
    }

private:
    std::string m_content;
};

TEST(RecycleBinRecords, RecordsAreFiledByUserAndSentUnderTheirFormerName) {
    ResetGlobalVars();
    TrashScanner fs("/.Trashes");
    RecordingCallBack cb;
    // GetData is not called in this test, so the callback is set by hand. The trash path is just a
    // name to compare with; the records bring their content along.
    fs.SetCallback(&cb);
    CRecycleBin bin(&fs);
    const std::string folder = "/.TRASHES/501";

    // A refused record stays with the caller, hence the unique_ptr. The four are refused for lying
    // outside the trash, for an unknown prefix, for having no identifier after $R, and for an
    // unresolved path.
    std::unique_ptr<MemoryRecord> outside(new MemoryRecord("/Users/x", "$RZ", "z"));
    std::unique_ptr<MemoryRecord> unknown(new MemoryRecord(folder, "$X1", "x"));
    std::unique_ptr<MemoryRecord> tooShort(new MemoryRecord(folder, "$R", "x"));
    std::unique_ptr<MemoryRecord> unresolved(new MemoryRecord(folder, "$RU", "u"));
    unresolved->SetIsPathOk(false);
    for (CFileInfo* r : {outside.get(), unknown.get(), tooShort.get(), unresolved.get()}) {
        EXPECT_FALSE(bin.AddFile(r)) << r->GetFileNameA();
    }

    // The records below belong to the table once taken.
    EXPECT_TRUE(bin.AddFile(new MemoryRecord(folder, "$IAB", InfoFile(2, Utf16("D:\\docs\\plan.txt")))));
    EXPECT_TRUE(bin.AddFile(new MemoryRecord(folder, "$RAB", "plan")));
    // The former name is "..", so the pair is complete but its content is sent as $RDD.
    EXPECT_TRUE(bin.AddFile(new MemoryRecord(folder, "$IDD", InfoFile(2, Utf16("D:\\docs\\..")))));
    EXPECT_TRUE(bin.AddFile(new MemoryRecord(folder, "$RDD", "dots")));
    // Same user and same identifier as the record already taken. The first one stays, and this one
    // remains ours to free.
    std::unique_ptr<MemoryRecord> second(new MemoryRecord(folder, "$RAB", "again"));
    EXPECT_FALSE(bin.AddFile(second.get())) << "one record per identifier";

    bin.ProcessAllFiles();
    ASSERT_EQ(2u, cb.files.size());
    EXPECT_NE(nullptr, cb.Get(folder, "plan.txt"));
    EXPECT_NE(nullptr, cb.Get(folder, "$RDD"));
    for (const TrashFound& f : cb.files) EXPECT_NE(0, f.attribute & FILE_ATTR_DELETED);

    // A second scan by the same scanner: the table starts empty, so nothing of the
    // first scan is reported again, and the same files found anew are not reported
    // twice; a file the first scan did not have is.
    bin.ProcessAllFiles();
    EXPECT_EQ(2u, cb.files.size());
    EXPECT_TRUE(bin.AddFile(new MemoryRecord(folder, "$IAB", InfoFile(2, Utf16("D:\\docs\\plan.txt")))));
    EXPECT_TRUE(bin.AddFile(new MemoryRecord(folder, "$RAB", "plan")));
    EXPECT_TRUE(bin.AddFile(new MemoryRecord(folder, "$RNEW", "new")));
    bin.ProcessAllFiles();
    // Two from the first round and $RNEW make three. The pair was accepted by AddFile again, so
    // the repeat is held back when the files are sent, not when they are filed.
    ASSERT_EQ(3u, cb.files.size());
    EXPECT_NE(nullptr, cb.Get(folder, "$RNEW"));
    // The reported records stay valid with their scanner.
    EXPECT_EQ("plan", ReadRecord(cb.Get(folder, "plan.txt")->record));
}

}  // namespace
