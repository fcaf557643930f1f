// Scan dispatch of partitions and whole disks, and the scanner base's bookkeeping:
// de-duplication, held-back files, progress bands and display paths. The scanners are
// stand-ins put in place through the file-system factory, so no volume is needed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseFileSystem.h"
#include "ComFun.h"
#include "FileInfo.h"
#include "FileSystemFactory.h"
#include "Partition.h"
#include "ScanParam.h"
#include "WinDisk.h"

namespace {

// Records every notification as its number; answers -1 to the notification (type and
// count) it is told to refuse.
class RecordingCallback : public ICallBack {
public:
    // Calls are logged before the refusal is decided, so a refused notification still appears in
    // events and args. The two vectors grow together, and args.back() belongs to the last event,
    // progress included.
    int notify(ENNotifyType type, unsigned long long a, unsigned long long b, void* object) override {
        events.push_back(static_cast<int>(type));
        args.push_back({a, b});
        // The pointer is borrowed from the sender. It can be read only while the scanner that
        // holds the record lives, so tests look at files before the partition is released.
        if (type == NOTIFY_FILE_FOUND)
            files.push_back(static_cast<IFileInfo*>(object));
        // The && keeps seen from moving on other types. With refuseAt at 1 the first match gets
        // -1; at the second match seen is 2, the comparison fails and the answer is 0 again, so a
        // recorder refuses at most once.
        if (static_cast<int>(type) == refuseType && ++seen == refuseAt)
            return -1;
        return 0;
    }
    // Progress is left out, so the expected text doesn't depend on how often a scan reports it.
    // Two files found between start and end read "1 6 6 3".
    std::string Order() const {
        std::string text;
        for (int e : events) {
            if (e == NOTIFY_PROGRESS) continue;
            text += (text.empty() ? "" : " ") + std::to_string(e);
        }
        return text;
    }
    std::vector<int> events;
    std::vector<std::pair<unsigned long long, unsigned long long>> args;
    std::vector<IFileInfo*> files;
    int refuseType = -1;
    int refuseAt = 1;
    int seen = 0;
};

// A scanner that opens nothing and "finds" the files it is given.
class StandInScanner : public CBaseFileSystem {
public:
    StandInScanner(IPartition* partition, bool initOk, int result, int files)
        : CBaseFileSystem(partition), m_initOk(initOk), m_result(result), m_files(files) {}
    // The names are set even when initOk is false; only the return value tells the caller that the
    // scanner can't be used.
    bool Init() override {
        m_strVolumeName = "Vol";
        m_strTrashName = "Vol/.Trash";
        return m_initOk;
    }
    // Parameters and callback go in before the first SendFile, which reports through them. Names
    // run f0, f1 and so on, with size and offset left alone, so a second run on the same scanner
    // produces the same keys and its files count as duplicates.
    int GetData(IScanParam* param, ICallBack* cb) override {
        SetScanParam(param);
        SetCallback(cb);
        ++runs;
        for (int i = 0; i < m_files; ++i) {
            CFileInfo* file = new CFileInfo();
            file->SetFileNameA(("f" + std::to_string(i)).c_str());
            file->SetAttribute(FILE_ATTR_DELETED);
            // A file whose path isn't marked as good would be held back until
            // ProcessPathNotOkFiles, which this scanner doesn't call, and no notification would
            // come.
            file->SetIsPathOk(true);
            SendFile(file);
            // Asked after sending, so the file whose notification was refused has already been
            // reported, and the stop code takes the place of m_result.
            if (IsCancel()) return TW_ERR_STOPPED;
        }
        return m_result;
    }
    int runs = 0;

private:
    bool m_initOk;
    int m_result;
    int m_files;
};

// Puts a factory in place for one test and records which types it was asked for.
struct ScopedFactory {
    // The installed lambda holds this object's address, so the object must stay where it is until
    // the destructor removes the factory. The type is recorded before make runs, which is why
    // asked also lists types that yield null or a scanner whose Init fails.
    explicit ScopedFactory(std::function<CBaseFileSystem*(ETPartitionType, CPartition*)> make) {
        SetFileSystemFactory([this, make](ETPartitionType type, CPartition* partition) {
            asked.push_back(static_cast<int>(type));
            return make(type, partition);
        });
    }
    // The factory is global to the program; left in place it would write into a destroyed asked
    // vector during a later test.
    ~ScopedFactory() { SetFileSystemFactory(nullptr); }
    std::vector<int> asked;
};

// The record is zeroed first. strncpy adds no terminator when the name fills the space it is
// given, so the untouched last byte is what ends a long name.
STPartitionInfo PartitionRecord(ETPartitionType type, const char* device) {
    STPartitionInfo info;
    memset(&info, 0, sizeof(info));
    info.eType = type;
    strncpy(info.szDeviceName, device, sizeof(info.szDeviceName) - 1);
    info.nBytesPerSector = 512;
    return info;
}

// The parameters belong to the partition, so setting the type here steers its next GetScanData.
// Until they have been fetched once, a scan ends with TW_ERR_NO_SCAN_PARAM.
CScanParam* ParamOf(IPartition* partition, int scanType) {
    IScanParam* param = nullptr;
    partition->GetScanParam(&param);
    param->SetScanType(scanType);
    return static_cast<CScanParam*>(param);
}

TEST(PartitionDispatch, ScanTypeChoosesTheScan) {
    // Type 0 goes to the format scan whatever the bits; 0x40 always carves.
    struct Case {
        ETPartitionType type;
        int scanType;
        std::vector<int> expectedAsked;
    } cases[] = {
        {PARTITION_NTFS, SCAN_TYPE_DELETED, {7}},
        {PARTITION_UNKNOWN, SCAN_TYPE_DELETED, {0, 175, 241, 7, 11, 176, 6}},
        {PARTITION_NTFS, SCAN_TYPE_RAW, {}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so asked starts empty. Being declared before the partition, it
        // also outlives it.
        ScopedFactory factory([](ETPartitionType, CPartition* p) { return new StandInScanner(p, true, 0, 0); });
        CPartition partition(PartitionRecord(c.type, "nodevice9s9"));
        ParamOf(&partition, c.scanType);
        RecordingCallback cb;
        partition.GetScanData(&cb);
        EXPECT_EQ(factory.asked, c.expectedAsked) << "type " << c.type << " scan " << c.scanType;
        // One start and one end, even when seven scanners were tried: the walk counts as a single
        // scan to the callback.
        EXPECT_EQ(cb.Order(), "1 3");
    }
}

TEST(PartitionDispatch, FormatScanWalksTheFallbacksAndRestoresTheType) {
    // The boot-record check cannot open the device, so NTFS is tried first; every
    // scanner finds nothing, and one of them (APFS) does not even initialise: the walk
    // goes on past it.
    ScopedFactory factory([](ETPartitionType type, CPartition* p) {
        return new StandInScanner(p, type != PARTITION_APFS, 0, 0);
    });
    CPartition partition(PartitionRecord(PARTITION_NTFS, "nodevice9s9"));
    ParamOf(&partition, SCAN_TYPE_FORMAT);
    RecordingCallback cb;
    EXPECT_EQ(partition.GetScanData(&cb), TW_OK);
    // Type 7 moves to the front and is not tried again in its usual place; the others keep the
    // order 175, 241, 11, 176, 6.
    EXPECT_EQ(factory.asked, (std::vector<int>{7, 175, 241, 11, 176, 6}));
    // The last type asked for was 6, so the record must not be left holding whatever was tried
    // last.
    EXPECT_EQ(partition.GetPartitionInfo()->eType, PARTITION_NTFS);
    // The order is built once, however often the format scan runs. (The format scan
    // leaves its parameters set to the all-round scan.)
    EXPECT_EQ(partition.GetScanParamObject()->GetScanType(), SCAN_TYPE_FULL);
    // Needed for the second run: with the type still at SCAN_TYPE_FULL it would not be a format
    // scan, and the check on the list's size would prove nothing. A list built again on top of the
    // old one would hold 12 entries.
    ParamOf(&partition, SCAN_TYPE_FORMAT);
    partition.GetScanData(&cb);
    EXPECT_EQ(partition.GetFallbackTypes().size(), 6u);
}

TEST(PartitionDispatch, FormatScanStopsAtTheFirstScannerThatFindsFiles) {
    ScopedFactory factory([](ETPartitionType type, CPartition* p) {
        return new StandInScanner(p, true, 0, type == PARTITION_FAT32 ? 2 : 0);
    });
    CPartition partition(PartitionRecord(PARTITION_HFSP, "nodevice9s9"));
    ParamOf(&partition, SCAN_TYPE_FORMAT);
    RecordingCallback cb;
    EXPECT_EQ(partition.GetScanData(&cb), TW_OK);
    EXPECT_EQ(factory.asked, (std::vector<int>{175, 241, 7, 11}));
    EXPECT_EQ(cb.Order(), "1 6 6 3");
    // Records of the scanners tried before stay valid until the partition is released.
    ASSERT_EQ(cb.files.size(), 2u);
    EXPECT_STREQ(cb.files[0]->GetFileNameA(), "f0");
    EXPECT_EQ(partition.GetPartitionInfo()->eType, PARTITION_HFSP);
}

TEST(PartitionDispatch, NoScannerAndNoParameters) {
    ScopedFactory factory([](ETPartitionType, CPartition*) -> CBaseFileSystem* { return nullptr; });
    CPartition partition(PartitionRecord(PARTITION_UNRECOGNISED, "nodevice9s9"));
    RecordingCallback cb;
    // Missing parameters are found before the start is announced, so the callback hears neither a
    // start nor an end.
    EXPECT_EQ(partition.GetScanData(&cb), TW_ERR_NO_SCAN_PARAM);
    EXPECT_TRUE(cb.events.empty());
    ParamOf(&partition, SCAN_TYPE_DELETED);
    EXPECT_EQ(partition.GetScanData(&cb), TW_ERR_NO_FILE_SYSTEM);
    // This failure comes after the start, so the end must still follow, with the error code as its
    // first argument.
    EXPECT_EQ(cb.Order(), "1 3");
    EXPECT_EQ(cb.args.back().first, static_cast<unsigned long long>(TW_ERR_NO_FILE_SYSTEM));
    // With no scanner to ask, a password is refused and the hint has length 0.
    EXPECT_FALSE(partition.CheckPartitionPassword("x"));
    char hint[16] = {};
    EXPECT_EQ(partition.GetPasswordHint(hint, sizeof hint), 0);
}

TEST(PartitionDispatch, SecondScanReusesTheScannerAndItsFiles) {
    ScopedFactory factory([](ETPartitionType, CPartition* p) { return new StandInScanner(p, true, 0, 1); });
    CPartition partition(PartitionRecord(PARTITION_EXFAT, "nodevice9s9"));
    ParamOf(&partition, SCAN_TYPE_DELETED);
    RecordingCallback first, second;
    partition.GetScanData(&first);
    partition.GetScanData(&second);
    // The scanner made by the first scan stays with the partition, and so does its list of sent
    // files; that list is what silences the second run.
    EXPECT_EQ(factory.asked.size(), 1u);
    EXPECT_EQ(first.Order(), "1 6 3");
    // The same file again is a duplicate of the stored one: not reported twice.
    EXPECT_EQ(second.Order(), "1 3");
    partition.Release();
    EXPECT_EQ(partition.GetFileSystem(), nullptr);
}

TEST(DiskDispatch, EachPartitionInTurnAndStopOnRefusal) {
    ScopedFactory factory([](ETPartitionType, CPartition* p) { return new StandInScanner(p, true, 0, 1); });
    CWinDisk disk("/dev/rdisk99");
    CPartition* a = new CPartition(PartitionRecord(PARTITION_NTFS, "nodevice9s1"));
    CPartition* b = new CPartition(PartitionRecord(PARTITION_FAT32, "nodevice9s2"));
    disk.AddCoreStoragePartition(a);
    disk.AddCoreStoragePartition(b);
    IScanParam* param = nullptr;
    disk.GetScanParam(&param);
    param->SetScanType(SCAN_TYPE_DELETED | SCAN_TYPE_FULL);   // 0x0C: not a raw scan

    RecordingCallback cb;
    EXPECT_EQ(disk.GetScanData(&cb), TW_OK);
    // Each partition gives 8, its file, then 9. The single 1 and 3 belong to the disk: the
    // partitions' own start and end don't reach the callback.
    EXPECT_EQ(cb.Order(), "1 8 6 9 8 6 9 3");
    // Each partition scanned with the disk's parameters.
    EXPECT_EQ(a->GetScanParamObject()->GetScanType(), SCAN_TYPE_DELETED | SCAN_TYPE_FULL);

    RecordingCallback refusing;
    refusing.refuseType = NOTIFY_PARTITION_SCAN_END;
    // Drops the scanners and their stored files. Otherwise the same f0 would be a duplicate in the
    // next run and the 6 expected below would be missing.
    a->Release();
    b->Release();
    EXPECT_EQ(disk.GetScanData(&refusing), TW_ERR_STOPPED);
    // The refusal at the first 9 keeps the second partition from starting, yet the end is still
    // sent, carrying TW_ERR_STOPPED.
    EXPECT_EQ(refusing.Order(), "1 8 6 9 3");
    EXPECT_EQ(refusing.args.back().first, static_cast<unsigned long long>(TW_ERR_STOPPED));
    EXPECT_EQ(disk.GetScanData(nullptr), TW_ERR_NO_CALLBACK);
    // Released twice without harm; the partitions stay valid for whoever holds them.
    disk.Release();
    disk.Release();
    // The refused run had given this partition a scanner again, so null here shows that releasing
    // the disk releases its partitions' scanners too.
    EXPECT_EQ(a->GetFileSystem(), nullptr);
}

TEST(DiskDispatch, ScannerlessPartitionsGiveTheNotificationOrder) {
    ScopedFactory factory([](ETPartitionType, CPartition*) -> CBaseFileSystem* { return nullptr; });
    CWinDisk disk("/dev/rdisk98");
    CPartition a(PartitionRecord(PARTITION_NTFS, "x1")), b(PartitionRecord(PARTITION_NTFS, "x2"));
    disk.AddCoreStoragePartition(&a);
    disk.AddCoreStoragePartition(&b);
    IScanParam* param = nullptr;
    disk.GetScanParam(&param);
    param->SetScanType(SCAN_TYPE_TRASH);
    RecordingCallback cb;
    // A partition without a scanner doesn't stop the walk: both get their 8 and 9, and the error
    // comes back at the end.
    EXPECT_EQ(disk.GetScanData(&cb), TW_ERR_NO_FILE_SYSTEM);
    EXPECT_EQ(cb.Order(), "1 8 9 8 9 3");
    // These partitions are locals declared after the disk and are destroyed before it, so they
    // must leave it first. Taking index 1 before 0 keeps the remaining index right.
    disk.DetachPartition(1);
    disk.DetachPartition(0);
}

// --- scanner base ---------------------------------------------------------------

CFileInfo* File(const char* name, long long size, unsigned long long pos, bool pathOk = true) {
    // The caller hands the raw pointer to SendFile and doesn't touch it again, whatever SendFile
    // returns.
    CFileInfo* file = new CFileInfo();
    file->SetFileNameA(name);
    file->SetSize(size);
    file->SetFileOffset(pos);
    file->SetAttribute(FILE_ATTR_DELETED);
    file->SetIsPathOk(pathOk);
    return file;
}

TEST(ScannerBase, DuplicatesAreDroppedAndFieldsKeptApart) {
    CPartition partition(PartitionRecord(PARTITION_NTFS, "x"));
    StandInScanner scanner(&partition, true, 0, 0);
    RecordingCallback cb;
    scanner.SetCallback(&cb);
    EXPECT_TRUE(scanner.SendFile(File("ab", 1, 23)));
    EXPECT_FALSE(scanner.SendFile(File("ab", 1, 23)));      // same name, size, position
    // Joined without separators these three would all read "ab123".
    EXPECT_TRUE(scanner.SendFile(File("ab1", 2, 3)));
    EXPECT_TRUE(scanner.SendFile(File("ab", 12, 3)));
    EXPECT_EQ(cb.files.size(), 3u);
    // The dropped duplicate isn't counted: four files were sent and three kept.
    EXPECT_EQ(scanner.GetSentFileCount(), 3u);
}

TEST(ScannerBase, HeldBackFilesAreReportedAtTheEndIfTheFilterTakesThem) {
    CPartition partition(PartitionRecord(PARTITION_NTFS, "x"));
    StandInScanner scanner(&partition, true, 0, 0);
    CScanParam param;
    param.SetScanType(SCAN_TYPE_DELETED);
    param.SetSizeRange(10, 100);
    scanner.SetScanParam(&param);
    RecordingCallback cb;
    scanner.SetCallback(&cb);
    // True means accepted, not reported. Size 5 lies outside 10 to 100, but a held file meets the
    // filter only when ProcessPathNotOkFiles runs.
    EXPECT_TRUE(scanner.SendFile(File("small", 5, 1, false)));
    EXPECT_TRUE(scanner.SendFile(File("fits", 50, 2, false)));
    EXPECT_FALSE(scanner.SendFile(File("fits", 50, 2, true)));   // its key is held already
    EXPECT_TRUE(cb.files.empty());
    // Held files don't count as data: two are waiting here and the scanner still calls itself
    // empty.
    EXPECT_TRUE(scanner.GetDataIsEmpty());
    scanner.ProcessPathNotOkFiles();
    ASSERT_EQ(cb.files.size(), 1u);
    EXPECT_STREQ(cb.files[0]->GetFileNameA(), "fits");
    // The list is emptied of both files, including the one the filter turned away.
    EXPECT_EQ(scanner.GetPendingFileCount(), 0u);
}

TEST(ScannerBase, ProgressStaysInItsBand) {
    CPartition partition(PartitionRecord(PARTITION_NTFS, "x"));
    StandInScanner scanner(&partition, true, 0, 0);
    RecordingCallback cb;
    scanner.SetCallback(&cb);
    // A total of zero has no ratio, so nothing is sent.
    scanner.CallProgress(0, 0);
    EXPECT_TRUE(cb.events.empty());
    scanner.CallProgress(1, 4);
    scanner.CallProgress(5, 4);          // past the band's end: the last value again
    // Later progress is mapped into this band: half of the way from 0.5 to 0.7 is 0.6, sent as 600
    // of 1000. As 0.7f is slightly below 0.7, cutting off the fraction of a product worked out in
    // double would give 599, so take care when changing the arithmetic.
    scanner.InitCurrentProgress(0.5f, 0.7f);
    scanner.CallProgress(1, 2);
    ASSERT_EQ(cb.args.size(), 3u);
    EXPECT_EQ(cb.args[0], std::make_pair(250ull, 1000ull));
    EXPECT_EQ(cb.args[1], std::make_pair(250ull, 1000ull));
    EXPECT_EQ(cb.args[2], std::make_pair(600ull, 1000ull));
}

TEST(ScannerBase, StopDuringANotificationSetsTheCancelFlag) {
    ResetGlobalVars();
    CPartition partition(PartitionRecord(PARTITION_NTFS, "x"));
    StandInScanner scanner(&partition, true, 0, 0);
    RecordingCallback cb;
    cb.refuseType = NOTIFY_FILE_FOUND;
    scanner.SetCallback(&cb);
    // The file is accepted although the callback answered -1. The stop shows only in IsCancel,
    // which is why a scan loop has to ask after each file.
    EXPECT_TRUE(scanner.SendFile(File("a", 1, 1)));
    EXPECT_TRUE(scanner.IsCancel());
    ResetGlobalVars();
}

// The display-path rules, on a scanner whose folders are set by hand.
class PathScanner : public StandInScanner {
public:
    // The folders are set here because the test never calls Init, which would put "Vol" in place
    // of "Data".
    PathScanner(IPartition* p, const std::string& mount, const std::string& trash)
        : StandInScanner(p, true, 0, 0) {
        m_strMountPath = mount;
        m_strVolumeName = "Data";
        m_strRecycleBinPath = trash;
        m_strTrashName = "Data/.Trash";
    }
};

TEST(ScannerBase, DisplayPaths) {
    CPartition partition(PartitionRecord(PARTITION_NTFS, "x"));
    // The trash folder lies inside the mount path, so a trash scan has to match it first. Matching
    // the mount path first would turn "/Volumes/Data/.Trashes" into "Data/.Trashes" instead of
    // "Data/.Trash".
    PathScanner scanner(&partition, "/Volumes/Data", "/Volumes/Data/.Trashes");
    CScanParam param;
    struct Case {
        int scanType;
        const char* path;
        const char* shown;
    } cases[] = {
        {SCAN_TYPE_TRASH, "/Volumes/Data/.Trashes", "Data/.Trash"},
        {SCAN_TYPE_TRASH, "/Volumes/Data/.Trashes/501/a.txt", "Data/.Trash/501/a.txt"},
        {SCAN_TYPE_TRASH, "/Users/ann/b.txt", "Data/Users/ann/b.txt"},
        {SCAN_TYPE_DELETED, "/Volumes/Data/docs", "Data/docs"},
        {SCAN_TYPE_DELETED, "Data/docs", "Data/docs"},
        {SCAN_TYPE_DELETED, "/elsewhere", "Data/elsewhere"},
    };
    for (const Case& c : cases) {
        param.SetScanType(c.scanType);
        // Set again for each case, so the changed scan type is in force for the conversion below.
        scanner.SetScanParam(&param);
        // A matching prefix is swapped for its display name: without "/Volumes/Data/.Trashes",
        // "/501/a.txt" remains and gets "Data/.Trash" in front. A path under neither folder gets
        // the volume name in front, and one that already starts with it stays as it is, so
        // converting twice does no harm.
        EXPECT_EQ(scanner.SystemPathToDisplayPath(c.path), c.shown) << c.path;
    }
    // An image-backed volume shows paths as they are.
    STPartitionInfo image = PartitionRecord(PARTITION_NTFS, "x");
    image.bImageBacked = 1;
    CPartition imagePartition(image);
    PathScanner imageScanner(&imagePartition, "", "");
    // The volume name is "Data" here too, but it isn't put in front.
    EXPECT_EQ(imageScanner.SystemPathToDisplayPath("/a/b"), "/a/b");
}

}  // namespace
