// The NTFS scanner driven directly on mkntfs images (no mount needed): 512- and
// 4,096-byte sectors, a scan stopped by the callback's answer, a boot sector claiming
// more than is there, reads that fail, and a $MFT that claims far more than the source holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DiskIO.h"
#include "FileInfo.h"
#include "FileSystem/NTFS/NtfsFileSystem.h"
#include "Logger.h"
#include "Partition.h"
#include "ReadDamage.h"
#include "ScanParam.h"
#include "TestSupport.h"

namespace {

class Recorder : public ICallBack {
public:
    explicit Recorder(int stopAtFile) : m_stopAt(stopAtFile) {}
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override {
        if (type == NOTIFY_SCAN_STOPPED) ++stopped;
        if (type != NOTIFY_FILE_FOUND) return 0;
        IFileInfo* f = static_cast<IFileInfo*>(object);
        files.push_back(std::string(f->GetPathA()) + "/" + f->GetFileNameA());
        return static_cast<int>(files.size()) == m_stopAt ? 1 : 0;
    }
    std::vector<std::string> files;
    int stopped = 0;

private:
    int m_stopAt;
};

// Scans what the reader holds as an image-backed NTFS partition: the scan's result.
int ScanWith(CDiskIO& io, int type, Recorder& cb) {
    STPartitionInfo info;
    memset(&info, 0, sizeof(info));
    info.eType = PARTITION_NTFS;
    info.bImageBacked = 1;
    info.pParentIO = &io;
    strcpy(info.szVolumeLabel, "SECTORS");
    CPartition partition(info);
    CNtfsFileSystem scanner(&partition);
    if (!scanner.Init()) return -101;
    CScanParam param;
    param.SetScanType(type);
    scanner.SetScanParam(&param);
    return scanner.GetData(&param, &cb);
}

int ScanImage(const std::string& image, int type, Recorder& cb) {
    CDiskIO io;
    if (io.Open(image.c_str(), 0) != 0) return -100;
    return ScanWith(io, type, cb);
}

// A reader whose reads touching one stretch of the image fail, as a damaged disk's: like
// the real reader, it reports the bytes it could not deliver.
class FailingStretch : public CDiskIO {
public:
    FailingStretch(long long from, long long to) : m_from(from), m_to(to) {}
    int ReadEx(long long offset, void* buffer, unsigned size, unsigned sectorSize) override {
        const long long end = offset + static_cast<long long>(size);
        if (offset < m_to && end > m_from) {
            tw::NoteUnreadable(this, std::max(offset, m_from), std::min(end, m_to));
            return -1;
        }
        return CDiskIO::ReadEx(offset, buffer, size, sectorSize);
    }

private:
    long long m_from, m_to;
};

// A reader that counts its reads.
class CountingReads : public CDiskIO {
public:
    int ReadEx(long long offset, void* buffer, unsigned size, unsigned sectorSize) override {
        ++reads;
        return CDiskIO::ReadEx(offset, buffer, size, sectorSize);
    }
    long long reads = 0;
};

// The engine log in a file of the test's own while the object lives.
class LogCapture {
public:
    explicit LogCapture(const std::string& path) : m_path(path) {
        WARN_W.LogClose();
        m_ok = WARN_W.LogInit(LOG_LEVEL_DEBUG, path.c_str(), false, true);
    }
    ~LogCapture() { WARN_W.LogClose(); }
    bool ok() const { return m_ok; }
    std::string Text() const { return testsupport::ReadFile(m_path); }

private:
    std::string m_path;
    bool m_ok = false;
};

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// A fresh 16 MiB NTFS volume (4 KiB clusters, the given sector size) holding two small
// files of a user's, note.txt and two.txt, in its root.
void MakeVolume(testsupport::TempDir& tmp, const std::string& image, const char* sector = "512") {
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "16M", image}), 0);
    ASSERT_EQ(testsupport::RunQuiet({"mkntfs", "-F", "-f", "-q", "-s", sector, "-c", "4096", image}), 0);
    const std::string note = tmp.file("note.txt");
    testsupport::WriteFile(note, "a user's file\n");
    const std::string two = tmp.file("two.txt");
    testsupport::WriteFile(two, "another\n");
    ASSERT_EQ(testsupport::RunQuiet({"ntfscp", "-f", image, note, "note.txt"}), 0);
    ASSERT_EQ(testsupport::RunQuiet({"ntfscp", "-f", image, two, "two.txt"}), 0);
}

// Sets the total-sector count's byte at offset 45 (0x2D) of the boot sector: 0xFF
// claims about 2^48 sectors.
void PatchTotalSectors(const std::string& image, unsigned char value) {
    FILE* f = fopen(image.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fseek(f, 45, SEEK_SET), 0);
    ASSERT_EQ(fwrite(&value, 1, 1, f), 1u);
    fclose(f);
}

TEST(NtfsScanner, SectorSizesAndStops) {
    if (!testsupport::HaveTool("mkntfs")) GTEST_SKIP() << "mkntfs is not installed";
    testsupport::TempDir tmp;
    for (const char* sector : {"512", "4096"}) {
        const std::string image = tmp.file(std::string("s") + sector + ".img");
        MakeVolume(tmp, image, sector);
        if (HasFatalFailure()) return;
        // All-round: the user's files only; the volume's own files below $Extend
        // ($Quota, $ObjId, $Reparse) are the system's, as are records 0 to 15.
        Recorder all(0);
        EXPECT_EQ(ScanImage(image, SCAN_TYPE_FULL, all), 0) << sector;
        EXPECT_EQ(Sorted(all.files), (std::vector<std::string>{"SECTORS/note.txt", "SECTORS/two.txt"})) << sector;
        EXPECT_EQ(all.stopped, 0);
        // A non-zero answer to the first file stops the scan: 2, notification 2, and
        // no file after it.
        Recorder one(1);
        EXPECT_EQ(ScanImage(image, SCAN_TYPE_FULL, one), TW_ERR_STOPPED) << sector;
        EXPECT_EQ(one.files.size(), 1u) << sector;
        EXPECT_EQ(one.stopped, 1) << sector;
    }
    // Not NTFS at all, and nothing readable.
    const std::string zeros = tmp.file("zeros.img");
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "1M", zeros}), 0);
    Recorder none(0);
    EXPECT_EQ(ScanImage(zeros, SCAN_TYPE_DELETED, none), TW_ERR_NTFS_NOT_NTFS);
    const std::string empty = tmp.file("empty.img");
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "0", empty}), 0);
    EXPECT_EQ(ScanImage(empty, SCAN_TYPE_DELETED, none), TW_ERR_NTFS_BOOT_READ);
    EXPECT_TRUE(none.files.empty());
}

// A boot sector claiming far more than the partition holds: the scan reads the
// partition to its end, finds what the intact volume gives, and tells it once.
TEST(NtfsScanner, BootSectorClaimingMoreThanThereIsReadToThePartitionsEnd) {
    if (!testsupport::HaveTool("mkntfs")) GTEST_SKIP() << "mkntfs is not installed";
    testsupport::TempDir tmp;
    const std::string image = tmp.file("intact.img");
    MakeVolume(tmp, image);
    if (HasFatalFailure()) return;
    Recorder intact(0);
    ASSERT_EQ(ScanImage(image, SCAN_TYPE_FULL, intact), 0);
    ASSERT_FALSE(intact.files.empty());

    const std::string patched = tmp.file("claims-more.img");
    ASSERT_EQ(testsupport::RunQuiet({"cp", image, patched}), 0);
    PatchTotalSectors(patched, 0xFF);
    Recorder found(0);
    std::string log;
    {
        LogCapture capture(tmp.file("engine.log"));
        ASSERT_TRUE(capture.ok());
        EXPECT_EQ(ScanImage(patched, SCAN_TYPE_FULL, found), 0);
        log = capture.Text();
    }
    EXPECT_EQ(Sorted(found.files), Sorted(intact.files));
    EXPECT_LT(log.size(), 64u * 1024) << log.substr(0, 2000);
    EXPECT_EQ(Count(log, "the partition holds 16777216"), 1u) << log.substr(0, 2000);
    EXPECT_EQ(Count(log, "Read failed"), 0u);
}

// Reads that fail over a stretch of the volume: the scan goes on after it and finds
// what the intact volume gives. The reader tells and counts unreadable stretches; the
// scanner adds no line of its own for them.
TEST(NtfsScanner, FailedReadsAreSkippedAndLeftToTheReaderToTell) {
    if (!testsupport::HaveTool("mkntfs")) GTEST_SKIP() << "mkntfs is not installed";
    testsupport::TempDir tmp;
    const std::string image = tmp.file("volume.img");
    MakeVolume(tmp, image);
    if (HasFatalFailure()) return;
    Recorder intact(0);
    ASSERT_EQ(ScanImage(image, SCAN_TYPE_FULL, intact), 0);

    // 2 MiB near the end, away from the MFT and the system files' data.
    FailingStretch io(12 << 20, 14 << 20);
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    Recorder found(0);
    std::string log;
    {
        LogCapture capture(tmp.file("engine.log"));
        ASSERT_TRUE(capture.ok());
        EXPECT_EQ(ScanWith(io, SCAN_TYPE_FULL, found), 0);
        log = capture.Text();
    }
    EXPECT_EQ(Sorted(found.files), Sorted(intact.files));
    EXPECT_EQ(Count(log, "Read failed"), 0u) << log.substr(0, 4000);
    EXPECT_EQ(Count(log, "reads failed"), 0u) << log.substr(0, 4000);
}

// $MFT's first records unreadable: their copies in $MFTMirr serve, and the scan gives
// what the intact volume gives. With the mirror unreadable too, only the full scan runs
// and the result says the volume's own $MFT record was unusable.
TEST(NtfsScanner, UnreadableFirstMftRecordsComeFromTheMirror) {
    if (!testsupport::HaveTool("mkntfs")) GTEST_SKIP() << "mkntfs is not installed";
    testsupport::TempDir tmp;
    const std::string image = tmp.file("volume.img");
    MakeVolume(tmp, image);
    if (HasFatalFailure()) return;
    const std::string boot = testsupport::ReadFile(image).substr(0, 512);
    auto cluster = [&](size_t at) {
        unsigned long long v = 0;
        for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(boot[at + static_cast<size_t>(i)]);
        return static_cast<long long>(v * 4096);
    };
    const long long mft = cluster(0x30), mirror = cluster(0x38);
    ASSERT_GT(mft, 0);
    ASSERT_GT(mirror, 0);
    Recorder intact(0);
    ASSERT_EQ(ScanImage(image, SCAN_TYPE_FULL, intact), 0);
    ASSERT_FALSE(intact.files.empty());

    struct Case {
        long long from, to;
        int result;
    } cases[] = {{mft, mft + 4096, 0}, {std::min(mft, mirror), std::max(mft, mirror) + 4096, TW_ERR_NTFS_MFT}};
    for (const Case& c : cases) {
        FailingStretch io(c.from, c.to);
        ASSERT_EQ(io.Open(image.c_str(), 0), 0);
        for (int type : {SCAN_TYPE_DELETED, SCAN_TYPE_FULL}) {
            Recorder found(0);
            EXPECT_EQ(ScanWith(io, type, found), c.result) << c.from << "-" << c.to << " type " << type;
            if (c.result == 0 && type == SCAN_TYPE_FULL) {
                EXPECT_EQ(Sorted(found.files), Sorted(intact.files));
            }
        }
    }
}

// Deleted files whose folder was deleted too and whose folder's record was then given to
// a new folder: they never were in that new folder and are not shown there; they go to
// "Lost Location", and a deleted subfolder whose record is still free keeps its name
// below it. The oracle is The Sleuth Kit's listing, which shows them as orphans.
TEST(NtfsScanner, AFolderRecordGivenToANewFolderIsNotTheDeletedFilesFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount with ntfs-3g";
    const std::string fuse = testsupport::FuseUnusableReason();
    if (!fuse.empty()) GTEST_SKIP() << fuse;
    for (const char* tool : {"mkntfs", "ntfs-3g", "fls"})
        if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir tmp;
    const std::string image = tmp.file("volume.img");
    const std::string point = tmp.file("mnt");
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "24M", image}), 0);
    ASSERT_EQ(testsupport::RunQuiet({"mkntfs", "-F", "-f", "-q", image}), 0);
    {
        testsupport::ScopedMount mount({"ntfs-3g", image, point}, point);
        ASSERT_TRUE(mount.ok());
        ASSERT_TRUE(testsupport::MustRun({"mkdir", "-p", point + "/Gone/Sub", point + "/Keep"}));
        for (int i = 1; i <= 3; ++i)
            testsupport::WriteFile(point + "/Gone/f" + std::to_string(i) + ".jpg", testsupport::RandomBytes(3000 + i, i));
        testsupport::WriteFile(point + "/Gone/Sub/deep.txt", testsupport::RandomBytes(5000, 9));
        testsupport::WriteFile(point + "/Keep/k.txt", "keep");
    }
    {
        testsupport::ScopedMount mount({"ntfs-3g", image, point}, point);
        ASSERT_TRUE(mount.ok());
        ASSERT_TRUE(testsupport::MustRun({"rm", "-rf", point + "/Gone"}));
        // The lowest free record, the one "Gone" had, goes to the new folder.
        ASSERT_TRUE(testsupport::MustRun({"mkdir", point + "/Reuse"}));
    }
    const std::string orphans = testsupport::Run({"fls", "-r", "-d", "-p", image});
    ASSERT_NE(orphans.find("$OrphanFiles/f1.jpg"), std::string::npos) << orphans;
    ASSERT_NE(orphans.find("$OrphanFiles/Sub/deep.txt"), std::string::npos) << orphans;

    Recorder deleted(0);
    ASSERT_EQ(ScanImage(image, SCAN_TYPE_DELETED, deleted), 0);
    EXPECT_EQ(Sorted(deleted.files),
              Sorted({"Lost Location/f1.jpg", "Lost Location/f2.jpg", "Lost Location/f3.jpg",
                      "Lost Location/Sub/deep.txt"}));
}

// $MFT's own record claiming 64 GiB on a 16 MiB volume, with runs the record does not hold
// (read as one run from the volume's start): the $MFT ends where the source does, after
// about as many reads as the intact volume takes, instead of the claimed gigabytes being
// walked window by window.
TEST(NtfsScanner, AMftClaimingFarPastTheSourceEndsWithTheSource) {
    if (!testsupport::HaveTool("mkntfs")) GTEST_SKIP() << "mkntfs is not installed";
    testsupport::TempDir tmp;
    const std::string image = tmp.file("volume.img");
    MakeVolume(tmp, image);
    if (HasFatalFailure()) return;
    CountingReads intactIo;
    ASSERT_EQ(intactIo.Open(image.c_str(), 0), 0);
    Recorder intact(0);
    ASSERT_EQ(ScanWith(intactIo, SCAN_TYPE_FULL, intact), 0);
    ASSERT_FALSE(intact.files.empty());

    std::string bytes = testsupport::ReadFile(image);
    auto get = [&](size_t at, int n) {
        unsigned long long v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        return v;
    };
    const size_t record = static_cast<size_t>(get(0x30, 8) * 4096);
    ASSERT_LT(record, bytes.size());
    size_t attr = record + get(record + 0x14, 2);
    while (get(attr, 4) != 0x80) {
        ASSERT_NE(get(attr, 4), 0xFFFFFFFFu) << "no $DATA in the $MFT's record";
        attr += get(attr + 4, 4);
    }
    ASSERT_EQ(get(attr + 8, 1), 1u);   // non-resident
    bytes[attr + 0x20] = bytes[attr + 0x21] = 0;   // runs outside the attribute
    for (size_t field : {0x28, 0x30, 0x38})
        for (int i = 0; i < 8; ++i) bytes[attr + field + static_cast<size_t>(i)] = i == 4 ? 0x10 : 0;   // 64 GiB
    const std::string patched = tmp.file("claims-more.img");
    testsupport::WriteFile(patched, bytes);

    CountingReads io;
    ASSERT_EQ(io.Open(patched.c_str(), 0), 0);
    for (int type : {SCAN_TYPE_DELETED, SCAN_TYPE_FULL}) {
        Recorder found(0);
        io.reads = 0;
        EXPECT_EQ(ScanWith(io, type, found), 0) << type;
        EXPECT_LT(io.reads, 2 * intactIo.reads + 100) << type;
    }
}

// A file's content over a run the device cannot deliver: a read that starts before the
// run gives what lies before it as a short read; a read that starts in it fails; the
// runs after it read as before.
TEST(NtfsContent, AnUnreadableRunFailsAloneAndTheBytesBeforeItArrive) {
    testsupport::TempDir tmp;
    const std::string bytes = testsupport::RandomBytes(4 * 4096, 11);
    testsupport::WriteFile(tmp.file("disk.img"), bytes);
    FailingStretch io(2 * 4096, 3 * 4096);
    ASSERT_EQ(io.Open(tmp.file("disk.img").c_str(), 0), 0);
    CNtfsFileInfo file(nullptr);
    file.SetDiskIO(&io);
    file.SetClusterSize(4096);
    file.GetDataRun() = {{0, 1}, {2, 1}, {3, 1}};   // the second run is unreadable
    file.SetSize(3 * 4096);
    struct Case {
        long long position;
        int length, result, count;
        size_t device;   // where the bytes that arrive lie on the device
    } cases[] = {
        {0, 3 * 4096, 0, 4096, 0},
        {100, 8000, 0, 3996, 100},
        {4096, 4096, -1, -7, 0},
        {5000, 6000, -1, -7, 0},
        {8192, 4096, 0, 4096, 3 * 4096},
    };
    std::vector<char> buffer(3 * 4096);
    for (const Case& c : cases) {
        int count = -7;
        EXPECT_EQ(file.ReadFile(buffer.data(), c.length, c.position, &count), c.result) << c.position;
        EXPECT_EQ(count, c.count) << c.position;
        if (c.result == 0 && count > 0) {
            EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(count)),
                      bytes.substr(c.device, static_cast<size_t>(count)))
                << c.position;
        }
    }
}

}  // namespace
