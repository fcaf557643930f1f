// The raw-scan driver: pictures made by ImageMagick planted at sector boundaries of a
// disk file (one across a chunk border, one at a chunk start, one ending in a short last
// chunk), carved with 1 MiB chunks through every kind of scan object: a partition of an
// image, a found partition and a whole disk (described machine and loop device), a raw
// and a dynamic VHD disk image. Then stops, read failures, the bounded range extension,
// exceptions thrown by the caller's callback, and the event primitive.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ComFun.h"
#include "Disks.h"
#include "FileInfo.h"
#include "FixedDisk.h"
#include "KpLock.h"
#include "Partition.h"
#include "RawParserFactory.h"
#include "RawRecover.h"
#include "RawScanParam.h"
#include "RawThread.h"
#include "ScanParam.h"
#include "TestSupport.h"
#include "VhdDisk.h"
#include "WinDisk.h"

using namespace testsupport;

namespace {

constexpr int kChunk = 1 << 20;
constexpr long long kPrefix = 1 << 20;       // bytes before the region in the disk file
constexpr long long kSuffix = 256 << 10;     // bytes after it
constexpr int kUnit = 7;                     // disk7 of the described machine

struct Planted {
    long long offset;   // in the region
    std::string data;
    int slack = 0;      // bytes the carved file has past the picture's own end
};

// The pictures and the disk file holding them; made once for the suite.
struct Disk {
    std::string skip;
    std::string path;          // prefix + region + suffix
    long long regionSize = 0;
    std::vector<Planted> files;
    Planted beyond;            // right behind the region, at the suffix's start
};
Disk* g_disk = nullptr;
TempDir* g_dir = nullptr;

void BuildDisk(Disk& d) {
    const std::string version = Run({"convert", "-version"});
    if (version.find("ImageMagick") == std::string::npos || version.find("not installed") != std::string::npos) {
        d.skip = "ImageMagick's convert is not installed";
        return;
    }
    struct Want {
        const char* file;
        std::vector<std::string> args;
    };
    const Want wants[] = {
        {"a.png", {"-seed", "3", "-size", "240x160", "plasma:"}},
        {"b.jpg", {"-seed", "5", "-size", "400x300", "plasma:", "-quality", "90"}},
        {"c.bmp", {"-seed", "7", "-size", "100x80", "plasma:"}},
        {"d.png", {"-seed", "9", "-size", "200x120", "plasma:"}},
    };
    std::vector<std::string> pictures;
    for (const Want& w : wants) {
        std::vector<std::string> argv = {"convert"};
        argv.insert(argv.end(), w.args.begin(), w.args.end());
        // The classic BMP header for the bitmap.
        const std::string target = std::string(w.file) == "c.bmp" ? "BMP3:" + g_dir->file(w.file) : g_dir->file(w.file);
        argv.push_back(target);
        int status = -1;
        Run(argv, &status);
        pictures.push_back(status == 0 ? ReadFile(g_dir->file(w.file)) : std::string());
        if (pictures.back().empty()) {
            d.skip = std::string("convert could not make ") + w.file;
            return;
        }
    }
    // a: a few sectors in; b: across the first chunk border; c: at a chunk start;
    // d: ends inside the region's last sector, so the last chunk is short.
    const long long dStart = 3LL * kChunk + 5 * 512;
    d.files = {{3 * 512, pictures[0]},
               {kChunk - 20 * 1024, pictures[1]},
               {2LL * kChunk, pictures[2]},
               {dStart, pictures[3]}};
    if (pictures[1].size() <= 20u * 1024) {
        d.skip = "the JPEG is too small to cross the chunk border";
        return;
    }
    d.regionSize = dStart + (static_cast<long long>(pictures[3].size()) + 511) / 512 * 512;

    d.beyond = {d.regionSize, pictures[2]};

    std::string region = RandomBytes(static_cast<size_t>(d.regionSize), 31);
    for (const Planted& p : d.files) region.replace(static_cast<size_t>(p.offset), p.data.size(), p.data);
    std::string suffix = RandomBytes(kSuffix, 33);
    suffix.replace(0, d.beyond.data.size(), d.beyond.data);
    d.path = g_dir->file("disk.bin");
    WriteFile(d.path, RandomBytes(kPrefix, 32) + region + suffix);
}

class RawScanEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        delete g_disk;
        g_disk = nullptr;
        delete g_dir;
        g_dir = nullptr;
    }
};
[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new RawScanEnvironment);

// Records what the scan reports; each hook runs on the thread that notified.
class RawRecorder : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long a, unsigned long long b, void* object) override {
        if (type == NOTIFY_FILE_FOUND) {
            IFileInfo* file = static_cast<IFileInfo*>(object);
            {
                std::lock_guard<std::mutex> guard(mutex);
                files.push_back(file);
            }
            return onFile ? onFile(file) : 0;
        }
        if (type == NOTIFY_PROGRESS) {
            {
                std::lock_guard<std::mutex> guard(mutex);
                progress.push_back({a, b});
            }
            return onProgress ? onProgress(a, b) : 0;
        }
        std::lock_guard<std::mutex> guard(mutex);
        others.push_back(type);
        return 0;
    }

    std::mutex mutex;
    std::vector<IFileInfo*> files;
    std::vector<std::pair<unsigned long long, unsigned long long>> progress;
    std::vector<int> others;
    std::function<int(IFileInfo*)> onFile;
    std::function<int(unsigned long long, unsigned long long)> onProgress;
};

// The file number the analyser wrote into the name ("%010d" and the extension).
long long NumberOf(IFileInfo* file) {
    const std::string name = file->GetFileNameA();
    return name.size() > 10 ? std::stoll(name.substr(0, 10)) : -1;
}

long long StartOf(IFileInfo* file) {
    return static_cast<CRawFileInfo*>(file)->GetFileStartPos();
}

// The whole content of a record through its own reader.
std::string Content(IFileInfo* file) {
    std::string out(static_cast<size_t>(file->GetSize()), '\0');
    long long done = 0;
    while (done < file->GetSize()) {
        int count = 0;
        const int want = static_cast<int>(std::min<long long>(file->GetSize() - done, 1 << 20));
        if (file->ReadFile(&out[static_cast<size_t>(done)], want, done, &count) != 0 || count <= 0) return "<read failed>";
        done += count;
    }
    return out;
}

class RawScan : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!g_disk) {
            g_dir = new TempDir();
            g_disk = new Disk();
            BuildDisk(*g_disk);
        }
    }

    void SetUp() override {
        if (!g_disk->skip.empty()) GTEST_SKIP() << g_disk->skip;
        const std::string limits = std::string(FENNICK_SOURCE_DIR) + "/resources/fileInfor.ini";
        if (access(limits.c_str(), R_OK) == 0) CRawParserFactory::SetDefaultLimitsPath(limits);
        ResetGlobalVars();
    }

    void TearDown() override {
        CRawRecover::GetInstacne()->FreeData();
        platform::SetDiskProvider(nullptr);
        ResetGlobalVars();
    }

    // Installs a machine whose disk7 is the disk file.
    void DescribeDisk7(long long size) {
        const std::string json = g_dir->file("machine.json");
        WriteFile(json, R"({"disks":[{"unit":)" + std::to_string(kUnit) + R"(,"node":"disk.bin","mediaSize":)" +
                            std::to_string(size) + R"(,"mediaBlockSize":512}]})");
        auto provider = platform::MakeJsonDiskProvider(json);
        ASSERT_TRUE(provider != nullptr);
        platform::SetDiskProvider(std::move(provider));
    }

    // A partition record over the region of the disk file.
    static STPartitionInfo RegionRecord() {
        STPartitionInfo r;
        memset(&r, 0, sizeof(r));
        r.nStartOffset = kPrefix;
        r.nSize = g_disk->regionSize;
        r.nSectorCount = (r.nSize + 511) / 512;
        r.nBytesPerSector = 512;
        r.eType = PARTITION_FAT32;
        return r;
    }

    // Runs the scan; whatever its path, no worker may outlive it.
    int Scan(void* object, int type, RawRecorder& cb, CScanParam* filter = nullptr) {
        const int result = CRawRecover::GetInstacne()->ScanData(object, filter, type, &cb, kChunk);
        EXPECT_EQ(CRawThread::GetLiveCount(), 0) << "a worker outlived its scan";
        return result;
    }

    // Every planted file, and nothing else, reported in order with its start, size and
    // bytes; shift is where the region starts in the scanned object. The picture behind
    // the region belongs to a scan of the whole object only.
    static void ExpectPlanted(RawRecorder& cb, long long shift, bool wholeObject) {
        CRawRecover* raw = CRawRecover::GetInstacne();
        std::vector<Planted> files = g_disk->files;
        if (wholeObject) files.push_back(g_disk->beyond);
        ASSERT_EQ(cb.files.size(), files.size());
        ASSERT_EQ(raw->GetFileCount(), static_cast<int>(cb.files.size()));
        for (size_t i = 0; i < cb.files.size(); ++i) {
            SCOPED_TRACE("file " + std::to_string(i));
            IFileInfo* f = cb.files[i];
            EXPECT_EQ(raw->GetFile(static_cast<int>(i)), f);
            EXPECT_EQ(NumberOf(f), static_cast<long long>(i + 1));
            EXPECT_EQ(StartOf(f), files[i].offset + shift);
            ASSERT_EQ(f->GetSize(), static_cast<long long>(files[i].data.size()) + files[i].slack);
            EXPECT_TRUE(Content(f).compare(0, files[i].data.size(), files[i].data) == 0) << "content differs";
        }
    }

    // Progress never passes its total; the last report is the total in bytes.
    static void ExpectProgress(RawRecorder& cb, unsigned long long total) {
        ASSERT_FALSE(cb.progress.empty());
        EXPECT_EQ(cb.progress.back(), std::make_pair(total, total));
        for (const auto& p : cb.progress) EXPECT_LE(p.first, p.second);
        EXPECT_TRUE(cb.others.empty()) << "the driver sends only notifications 4 and 6";
    }
};

// ---------------------------------------------------------------------------------
// Every kind of scan object

TEST_F(RawScan, PlantedFilesComeBackFromEveryKindOfScanObject) {
    const long long whole = kPrefix + g_disk->regionSize + kSuffix;
    DescribeDisk7(whole);
    CFixedDisk parent(g_disk->path);
    ASSERT_EQ(parent.Open(nullptr, 0), 0);

    STPartitionInfo inImage = RegionRecord();
    inImage.bImageBacked = 1;
    inImage.pParentIO = &parent;
    strcpy(inImage.szMountPath, g_disk->path.c_str());
    CPartition imagePartition(inImage);

    STPartitionInfo found = RegionRecord();
    found.bFoundBySearch = 1;
    found.nDiskNumber = kUnit;
    strcpy(found.szDeviceName, "Partition0");
    CPartition foundPartition(found);

    CWinDisk wholeDisk("/dev/rdisk" + std::to_string(kUnit));
    CFixedDisk rawImage(g_disk->path);
    ASSERT_EQ(rawImage.Open(nullptr, 0), 0);

    struct Case {
        const char* name;
        void* object;
        int type;
        long long shift;              // where the region starts in the object
        unsigned long long total;
    };
    const Case cases[] = {
        {"partition of an image", static_cast<IPartition*>(&imagePartition), RAW_SCAN_DISK, 0,
         static_cast<unsigned long long>(g_disk->regionSize)},
        {"found partition on disk7", static_cast<IPartition*>(&foundPartition), RAW_SCAN_DISK, 0,
         static_cast<unsigned long long>(g_disk->regionSize)},
        {"whole disk7", static_cast<IDisk*>(&wholeDisk), kRawScanWholeDisk, kPrefix, static_cast<unsigned long long>(whole)},
        {"raw disk image", static_cast<IDisk*>(&rawImage), RAW_SCAN_IMAGE, kPrefix, static_cast<unsigned long long>(whole)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawRecorder cb;
        ASSERT_EQ(Scan(c.object, c.type, cb), 0);
        ExpectPlanted(cb, c.shift, c.shift != 0);
        ExpectProgress(cb, c.total);
        EXPECT_LE(CRawRecover::GetInstacne()->GetScanBytesRead(), static_cast<long long>(c.total) + kChunk);
    }
}

// Progress is sent by the thread that called the scan; found files come from the worker.
TEST_F(RawScan, ProgressFromTheCallerFilesFromTheWorker) {
    CFixedDisk rawImage(g_disk->path);
    ASSERT_EQ(rawImage.Open(nullptr, 0), 0);
    std::mutex lock;
    std::set<std::thread::id> fileThreads, progressThreads;
    RawRecorder cb;
    cb.onFile = [&](IFileInfo*) {
        std::lock_guard<std::mutex> guard(lock);
        fileThreads.insert(std::this_thread::get_id());
        return 0;
    };
    cb.onProgress = [&](unsigned long long, unsigned long long) {
        std::lock_guard<std::mutex> guard(lock);
        progressThreads.insert(std::this_thread::get_id());
        return 0;
    };
    ASSERT_EQ(Scan(static_cast<IDisk*>(&rawImage), RAW_SCAN_IMAGE, cb), 0);
    EXPECT_EQ(progressThreads, std::set<std::thread::id>{std::this_thread::get_id()});
    ASSERT_FALSE(fileThreads.empty());
    EXPECT_EQ(fileThreads.count(std::this_thread::get_id()), 0u);
}

// The carving keeps one scan's records. Releasing a partition carved earlier must not
// free the records of a later carving of another partition, which the caller still holds.
TEST_F(RawScan, ReleasingAnEarlierPartitionKeepsTheLaterCarving) {
    CFixedDisk parent(g_disk->path);
    ASSERT_EQ(parent.Open(nullptr, 0), 0);
    STPartitionInfo record = RegionRecord();
    record.bImageBacked = 1;
    record.pParentIO = &parent;
    CPartition first(record), second(record);
    for (CPartition* partition : {&first, &second}) {
        IScanParam* param = nullptr;
        partition->GetScanParam(&param);
        param->SetScanType(SCAN_TYPE_RAW);
    }
    RawRecorder a, b;
    ASSERT_EQ(first.GetScanData(&a), 0);
    ASSERT_EQ(second.GetScanData(&b), 0);
    ASSERT_FALSE(b.files.empty());
    first.Release();
    EXPECT_EQ(CRawRecover::GetInstacne()->GetFileCount(), static_cast<int>(b.files.size()));
    char head[4] = {};
    int got = 0;
    EXPECT_EQ(b.files[0]->ReadFile(head, sizeof head, 0, &got), 0);
    EXPECT_EQ(got, 4);
    second.Release();
    EXPECT_EQ(CRawRecover::GetInstacne()->GetFileCount(), 0);
}

TEST_F(RawScan, DynamicVhdIsCarvedThroughItsVirtualDisk) {
    if (!HaveTool("qemu-img")) GTEST_SKIP() << "qemu-img is not installed";
    const std::string vhd = g_dir->file("disk.vhd");
    int status = -1;
    testsupport::Run({"qemu-img", "convert", "-f", "raw", "-O", "vpc", "-o", "subformat=dynamic", g_disk->path, vhd},
        &status);
    ASSERT_EQ(status, 0);
    CVhdDisk image(vhd);
    ASSERT_EQ(image.Open(nullptr, 0), 0);
    const unsigned long long size = image.GetSectorCount() * 512;
    ASSERT_GE(size, static_cast<unsigned long long>(kPrefix + g_disk->regionSize));

    RawRecorder cb;
    ASSERT_EQ(Scan(static_cast<IDisk*>(&image), RAW_SCAN_IMAGE, cb), 0);
    ExpectPlanted(cb, kPrefix, true);
    // The virtual disk's size, not the container file's.
    ExpectProgress(cb, size);
}

TEST_F(RawScan, LoopDeviceAsWholeDiskAndAsFoundPartition) {
    const std::string reason = LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    LoopDevice loop(g_disk->path, 0, true);
    ASSERT_TRUE(loop.ok());
    int unit = -1;
    for (int u : platform::Disks().WholeDiskUnits())
        if (platform::Disks().DeviceNode("disk" + std::to_string(u)) == loop.node()) unit = u;
    ASSERT_GE(unit, 0) << "the loop device is not among the machine's disks";

    CWinDisk whole("/dev/rdisk" + std::to_string(unit));
    RawRecorder wholeCb;
    ASSERT_EQ(Scan(static_cast<IDisk*>(&whole), kRawScanWholeDisk, wholeCb), 0);
    ExpectPlanted(wholeCb, kPrefix, true);

    STPartitionInfo found = RegionRecord();
    found.bFoundBySearch = 1;
    found.nDiskNumber = unit;
    CPartition partition(found);
    RawRecorder foundCb;
    ASSERT_EQ(Scan(static_cast<IPartition*>(&partition), RAW_SCAN_DISK, foundCb), 0);
    ExpectPlanted(foundCb, 0, false);
}

// ---------------------------------------------------------------------------------
// Filter, stop and failures

TEST_F(RawScan, FilteredFilesAreDroppedButKeepTheirNumbers) {
    CFixedDisk parent(g_disk->path);
    ASSERT_EQ(parent.Open(nullptr, 0), 0);
    STPartitionInfo r = RegionRecord();
    r.bImageBacked = 1;
    r.pParentIO = &parent;
    strcpy(r.szMountPath, g_disk->path.c_str());
    CPartition partition(r);
    CScanParam pngOnly;
    ASSERT_EQ(pngOnly.SetFileType("1|png;0|jpg;0|bmp"), 0);

    RawRecorder cb;
    ASSERT_EQ(Scan(static_cast<IPartition*>(&partition), RAW_SCAN_DISK, cb, &pngOnly), 0);
    ASSERT_EQ(cb.files.size(), 2u);
    EXPECT_EQ(CRawRecover::GetInstacne()->GetFileCount(), 2);
    EXPECT_EQ(NumberOf(cb.files[0]), 1);
    EXPECT_EQ(StartOf(cb.files[0]), g_disk->files[0].offset);
    EXPECT_EQ(NumberOf(cb.files[1]), 4);
    EXPECT_EQ(StartOf(cb.files[1]), g_disk->files[3].offset);
}

TEST_F(RawScan, StopEndsTheScanAndKeepsWhatWasReported) {
    CFixedDisk image(g_disk->path);
    ASSERT_EQ(image.Open(nullptr, 0), 0);
    struct Case {
        const char* name;
        bool before;                                   // stop requested before the scan
        std::function<int(IFileInfo*)> onFile;
    };
    const Case cases[] = {
        {"non-zero answer to the first file", false, [](IFileInfo*) { return -1; }},
        {"StopScan during the first file", false, [](IFileInfo*) { gbIsNeedStopEx = true; return 0; }},
        {"stop pending before the scan", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGlobalVars();
        if (c.before) gbIsNeedStopEx = true;
        RawRecorder cb;
        cb.onFile = c.onFile;
        EXPECT_EQ(Scan(static_cast<IDisk*>(&image), RAW_SCAN_IMAGE, cb), TW_ERR_STOPPED);
        // The scan ends with the chunk that holds the first picture.
        const size_t expected = c.before ? 0 : 1;
        ASSERT_EQ(cb.files.size(), expected);
        EXPECT_EQ(CRawRecover::GetInstacne()->GetFileCount(), static_cast<int>(expected));
        if (expected) {
            EXPECT_TRUE(Content(cb.files[0]) == g_disk->files[0].data) << "the kept record is readable";
            EXPECT_LT(CRawRecover::GetInstacne()->GetScanBytesRead(), 4LL * kChunk);
        } else {
            EXPECT_EQ(CRawRecover::GetInstacne()->GetScanBytesRead(), 0);
        }
    }
}

TEST_F(RawScan, ReadFailureInsideTheRegionIsReported) {
    struct Case {
        const char* name;
        bool image;          // through the disk-image reader, else the device reader
        bool truncate;       // cut the file at the first file found, else describe too much
    };
    const Case cases[] = {
        {"image file truncated during the scan", true, true},
        {"device file truncated during the scan", false, true},
        {"partition longer than its device", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string copy = g_dir->file("copy.bin");
        WriteFile(copy, ReadFile(g_disk->path));
        std::unique_ptr<CFixedDisk> image(new CFixedDisk(copy));
        ASSERT_EQ(image->Open(nullptr, 0), 0);
        STPartitionInfo r = RegionRecord();
        r.bImageBacked = 1;
        r.pParentIO = c.image ? image.get() : nullptr;
        strcpy(r.szMountPath, copy.c_str());
        if (!c.truncate) r.nSize += 4LL * kChunk;
        CPartition partition(r);

        RawRecorder cb;
        if (c.truncate)
            cb.onFile = [&](IFileInfo* f) {
                // Nothing is left behind the chunk being analysed.
                const long long cut = kPrefix + (StartOf(f) / kChunk + 1) * kChunk;
                if (cb.files.size() == 1) {
                    EXPECT_EQ(truncate(copy.c_str(), cut), 0);
                }
                return 0;
            };
        EXPECT_EQ(Scan(static_cast<IPartition*>(&partition), RAW_SCAN_DISK, cb), TW_ERR_DISK_READ);
        EXPECT_GE(cb.files.size(), 1u) << "what was found before the failure stays reported";
        CRawRecover::GetInstacne()->FreeData();
    }
}

TEST_F(RawScan, FileOpenAtTheRegionEndReadsAtMostOneChunkMore) {
    // A 2 MiB region whose last 4 KiB are the start of a JPEG, in an 8 MiB file: the
    // picture is still open where the region ends.
    const std::string& jpeg = g_disk->files[1].data;
    const long long region = 2LL * kChunk;
    std::string file = RandomBytes(8u << 20, 34);
    file.replace(static_cast<size_t>(region - 4096), 4096, jpeg.substr(0, 4096));
    const std::string path = g_dir->file("open.bin");
    WriteFile(path, file);
    CFixedDisk parent(path);
    ASSERT_EQ(parent.Open(nullptr, 0), 0);
    STPartitionInfo r = RegionRecord();
    r.nStartOffset = 0;
    r.nSize = region;
    r.bImageBacked = 1;
    r.pParentIO = &parent;
    strcpy(r.szMountPath, path.c_str());
    CPartition partition(r);

    RawRecorder cb;
    ASSERT_EQ(Scan(static_cast<IPartition*>(&partition), RAW_SCAN_DISK, cb), 0);
    CRawRecover* raw = CRawRecover::GetInstacne();
    EXPECT_TRUE(raw->GetScanOverran()) << "the JPEG was still open at the region's end";
    EXPECT_LE(raw->GetScanBytesRead(), region + kChunk);
    // The open file is reported at the end with what it carried.
    ASSERT_EQ(cb.files.size(), 1u);
    EXPECT_EQ(StartOf(cb.files[0]), region - 4096);
    ExpectProgress(cb, static_cast<unsigned long long>(region));
}

// A truncated JPEG whose run crosses slices, with a BMP inside the run and a whole JPEG
// after it that ends with the image; and a PNG with a hostile chunk length still open
// where the image ends, with a BMP inside. The search goes back to each BMP, and every
// record, the last JPEG's too, reads back.
TEST_F(RawScan, DamagedPicturesSendTheSearchBackAndSizesStopAtTheEnd) {
    const std::string& jpeg = g_disk->files[1].data;
    std::string bmp = "BM" + std::string(52, '\0');
    const uint32_t bmpSize = 3000;
    for (int i = 0; i < 4; ++i) bmp[2 + i] = static_cast<char>(bmpSize >> (8 * i));
    bmp[10] = 54;
    bmp[14] = 40;
    bmp[28] = 24;
    bmp += std::string(bmpSize - bmp.size(), '\x42');
    std::string png = g_disk->files[0].data;
    const uint32_t huge = 150u << 20;
    for (int i = 0; i < 4; ++i) png[33 + i] = static_cast<char>(huge >> (24 - 8 * i));

    struct Case {
        const char* what;
        long long size;
        std::vector<std::pair<long long, std::string>> placed;
        std::vector<std::pair<long long, long long>> expected;   // start, size
    };
    const long long cutAt = kChunk - 8192;
    const long long lastAt = 2LL * kChunk + 512;
    const long long end = lastAt + static_cast<long long>(jpeg.size());
    const Case cases[] = {
        {"truncated JPEG", end, {{cutAt, jpeg.substr(0, 6000)}, {kChunk + 4096, bmp}, {lastAt, jpeg}},
         {{cutAt, lastAt - cutAt}, {kChunk + 4096, bmpSize}, {lastAt, static_cast<long long>(jpeg.size())}}},
        {"PNG open at the end", 2LL * kChunk, {{512, png.substr(0, 4096)}, {kChunk + kChunk / 2, bmp}},
         {{512, 2LL * kChunk - 512}, {kChunk + kChunk / 2, bmpSize}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string image(static_cast<size_t>(c.size), '\0');
        for (const auto& p : c.placed) image.replace(static_cast<size_t>(p.first), p.second.size(), p.second);
        ASSERT_EQ(image.size(), static_cast<size_t>(c.size));
        const std::string path = g_dir->file("damaged.img");
        WriteFile(path, image);
        CFixedDisk disk(path);
        ASSERT_EQ(disk.Open(nullptr, 0), 0);
        RawRecorder cb;
        ASSERT_EQ(Scan(static_cast<IDisk*>(&disk), RAW_SCAN_IMAGE, cb), 0);
        std::vector<IFileInfo*> files = cb.files;
        std::sort(files.begin(), files.end(), [](IFileInfo* a, IFileInfo* b) { return StartOf(a) < StartOf(b); });
        ASSERT_EQ(files.size(), c.expected.size());
        for (size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(StartOf(files[i]), c.expected[i].first) << i;
            ASSERT_EQ(files[i]->GetSize(), c.expected[i].second) << i;
            EXPECT_EQ(Content(files[i]), image.substr(static_cast<size_t>(c.expected[i].first),
                                                      static_cast<size_t>(c.expected[i].second)))
                << i;
        }
        EXPECT_LE(CRawRecover::GetInstacne()->GetScanBytesRead(), 2 * c.size + kChunk);
        CRawRecover::GetInstacne()->FreeData();
    }
}

TEST_F(RawScan, EmptyAndUnopenableObjects) {
    CFixedDisk missingImage(g_dir->file("missing.img"));
    CWinDisk missingDisk("/dev/rdisk4242");
    STPartitionInfo missing = RegionRecord();
    strcpy(missing.szDeviceName, "disk4242s1");
    CPartition missingPartition(missing);
    STPartitionInfo empty = RegionRecord();
    empty.nSize = 0;
    empty.bImageBacked = 1;
    strcpy(empty.szMountPath, g_disk->path.c_str());
    CPartition emptyPartition(empty);

    struct Case {
        const char* name;
        void* object;
        int type;
        int result;
        bool finalProgress;
    };
    const Case cases[] = {
        {"empty partition", static_cast<IPartition*>(&emptyPartition), RAW_SCAN_DISK, 0, true},
        {"partition without a device", static_cast<IPartition*>(&missingPartition), RAW_SCAN_DISK,
         TW_ERR_RAW_DEVICE_OPEN, false},
        {"whole disk without a device", static_cast<IDisk*>(&missingDisk), kRawScanWholeDisk, TW_ERR_RAW_DEVICE_OPEN,
         false},
        {"image without a file", static_cast<IDisk*>(&missingImage), RAW_SCAN_IMAGE, TW_ERR_RAW_IMAGE_OPEN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawRecorder cb;
        EXPECT_EQ(Scan(c.object, c.type, cb), c.result);
        EXPECT_TRUE(cb.files.empty());
        EXPECT_EQ(CRawRecover::GetInstacne()->GetScanBytesRead(), 0);
        if (c.finalProgress) {
            ASSERT_EQ(cb.progress.size(), 1u);
            EXPECT_EQ(cb.progress[0], std::make_pair(0ull, 0ull));
        } else {
            EXPECT_TRUE(cb.progress.empty());
        }
    }
}

// ---------------------------------------------------------------------------------
// Exceptions thrown by the caller

TEST_F(RawScan, ExceptionFromTheFileNotificationIsCaughtAndTheScanGoesOn) {
    CFixedDisk image(g_disk->path);
    ASSERT_EQ(image.Open(nullptr, 0), 0);
    RawRecorder cb;
    cb.onFile = [](IFileInfo*) -> int { throw std::runtime_error("caller failed"); };
    testing::internal::CaptureStdout();
    const int result = Scan(static_cast<IDisk*>(&image), RAW_SCAN_IMAGE, cb);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("void CRawRecover::CallBackFileData(IFileInfo* pFileInfo)"), std::string::npos);
    ExpectPlanted(cb, kPrefix, true);
}

TEST_F(RawScan, ExceptionFromTheProgressNotificationStopsAndJoinsTheWorker) {
    CFixedDisk image(g_disk->path);
    ASSERT_EQ(image.Open(nullptr, 0), 0);
    // The worker waits in its first file notification until the progress notification
    // has thrown and the scan has been ended, so the exception comes while it still runs
    // and whatever it finds afterwards comes after the end.
    std::mutex m;
    std::condition_variable cv;
    bool thrown = false;
    RawRecorder cb;
    cb.onFile = [&](IFileInfo*) {
        {
            std::unique_lock<std::mutex> lock(m);
            cv.wait_for(lock, std::chrono::seconds(60), [&] { return thrown; });
        }
        for (int i = 0; i < 6000 && !CRawRecover::GetInstacne()->IsStopped(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return 0;
    };
    cb.onProgress = [&](unsigned long long, unsigned long long) -> int {
        {
            std::lock_guard<std::mutex> guard(m);
            if (thrown) return 0;
            thrown = true;
        }
        cv.notify_all();
        throw std::runtime_error("caller failed");
    };
    testing::internal::CaptureStdout();
    const int result = Scan(static_cast<IDisk*>(&image), RAW_SCAN_IMAGE, cb);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(thrown);
    EXPECT_NE(out.find("void CRawRecover::WaitingEndThreadPool()"), std::string::npos);
    EXPECT_EQ(result, TW_ERR_STOPPED);
    EXPECT_EQ(cb.files.size(), 1u) << "nothing is reported after the scan was ended";
}

// ---------------------------------------------------------------------------------
// Event

TEST(RawEvent, AutoResetWakesOnceManualResetStaysSet) {
    struct Case {
        bool manual;
        int secondWait;     // what a second wait after one set answers
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.manual ? "manual reset" : "auto reset");
        event_t* e = event_create(c.manual, false);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(event_timedwait(e, 0), 1);
        EXPECT_EQ(event_set(e), 0);
        EXPECT_EQ(event_timedwait(e, 0), 0);
        EXPECT_EQ(event_timedwait(e, 0), c.secondWait);
        EXPECT_EQ(event_reset(e), 0);
        EXPECT_EQ(event_timedwait(e, 0), 1);
        event_destroy(e);
    }
    EXPECT_EQ(event_wait(nullptr), -1);
    EXPECT_EQ(event_set(nullptr), -1);
}

TEST(RawEvent, SetFromAnotherThreadReleasesAWaiter) {
    event_t* e = event_create(false, false);
    ASSERT_NE(e, nullptr);
    std::thread setter([e] { event_set(e); });
    EXPECT_EQ(event_wait(e), 0);
    setter.join();
    EXPECT_EQ(event_timedwait(e, 0), 1) << "an auto-reset event clears when it wakes a waiter";
    event_destroy(e);
}

}  // namespace
