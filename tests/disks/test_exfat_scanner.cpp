// The exFAT scanner run in-process over a volume image made by mkfs.exfat and written
// through exfat-fuse: a stop answered in the middle of either scan, damaged boot sectors
// and FATs (loops, values out of range), and a volume whose boot regions were zeroed,
// where the full scan and the volume reader's geometry searches must still find the
// true geometry. The FAT32 geometry search runs on a volume made by mkfs.fat and mtools.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "DiskIO.h"
#include "DiskTestTools.h"
#include "Disks.h"
#include "FileInfo.h"
#include "FileSystem/FAT/FileMethod.h"
#include "Partition.h"
#include "TestSupport.h"

namespace {

using disktests::UnitOf;
using testsupport::HaveTool;
using testsupport::RandomBytes;

// Sizes the image file and is repeated as the partition size in each scan and search, so these
// must change together. In 512-byte sectors it is 65536.
const long long kVolumeBytes = 32LL << 20;

// Stops the scan at the n-th notification of the given type (0: never) and keeps the
// files it was told about.
class Stopper : public ICallBack {
public:
    Stopper(ENNotifyType type, int n) : m_type(type), m_n(n) {}
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override {
        if (type == NOTIFY_FILE_FOUND && object) files.push_back(static_cast<IFileInfo*>(object));
        // The counter moves only for the chosen type, because the tests before it short-circuit.
        // With n = 5 the fifth such notification answers 1 and later ones answer 0 again. A file
        // is stored before this check, so the file whose notification stops the scan is kept too.
        if (m_n > 0 && type == m_type && ++m_seen == m_n) return 1;
        return 0;
    }
    // Borrowed pointers: nothing here frees them, and the tests read the files before they release
    // the partition.
    std::vector<IFileInfo*> files;

private:
    ENNotifyType m_type;
    int m_n;
    int m_seen = 0;
};

struct Volume {
    std::string image;
    std::map<std::string, std::string> content;   // name -> bytes written
    // Set only as the last step of the suite's set-up, so an early return at any step leaves it
    // false and the tests skip.
    bool ok = false;
};

// One volume for the whole suite: Docs/a.bin and root c.txt live, Docs/b.bin deleted,
// f1.bin and f2.bin written alternately (fragmented).
Volume* g_volume = nullptr;
// Holds the shared image and the mount point for the whole suite; altered copies go to the
// fixture's own directory instead.
testsupport::TempDir* g_exfatDir = nullptr;

class ExfatScanner : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_exfatDir = new testsupport::TempDir;
        // Made before the first check that can return, since SetUp dereferences it even when the
        // tools or devices are lacking.
        g_volume = new Volume;
        if (geteuid() != 0 || !HaveTool("mkfs.exfat") || !HaveTool("mount.exfat-fuse")) return;
        if (!testsupport::LoopDevicesUnusableReason().empty() || !testsupport::FuseUnusableReason().empty()) return;
        Volume& v = *g_volume;
        v.image = g_exfatDir->file("exfat.img");
        testsupport::WriteFile(v.image, "");
        if (truncate(v.image.c_str(), kVolumeBytes) != 0) return;
        // Declared before the mount, so on any return the mount object is destroyed first and the
        // loop device after it.
        testsupport::LoopDevice loop(v.image);
        if (!loop.ok() || testsupport::RunQuiet({"mkfs.exfat", "-L", "SCANME", loop.node()}) != 0) return;
        const std::string mnt = g_exfatDir->file("mnt");
        testsupport::ScopedMount mount({"mount.exfat-fuse", loop.node(), mnt}, mnt);
        if (!mount.ok() || mkdir((mnt + "/Docs").c_str(), 0755) != 0) return;
        v.content = {{"a.bin", RandomBytes(50000, 11)}, {"b.bin", RandomBytes(20000, 12)},
                     {"c.txt", "plain text\n"}, {"f1.bin", RandomBytes(200000, 13)},
                     {"f2.bin", RandomBytes(200000, 14)}};
        testsupport::WriteFile(mnt + "/Docs/a.bin", v.content["a.bin"]);
        testsupport::WriteFile(mnt + "/Docs/b.bin", v.content["b.bin"]);
        testsupport::WriteFile(mnt + "/c.txt", v.content["c.txt"]);
        FILE* f1 = fopen((mnt + "/f1.bin").c_str(), "wb");
        FILE* f2 = fopen((mnt + "/f2.bin").c_str(), "wb");
        if (!f1 || !f2) return;
        // Four rounds of 50000 bytes each. fflush empties the stdio buffer and fsync pushes the
        // data to the volume before the other file's turn; without them the writes could be
        // gathered and each file could end up in one contiguous run, leaving no chain to follow.
        for (size_t at = 0; at < 200000; at += 50000) {
            fwrite(v.content["f1.bin"].data() + at, 1, 50000, f1);
            fflush(f1);
            fsync(fileno(f1));
            fwrite(v.content["f2.bin"].data() + at, 1, 50000, f2);
            fflush(f2);
            fsync(fileno(f2));
        }
        fclose(f1);
        fclose(f2);
        // Deleted after every other file is written, so no later file can take its clusters. The
        // tests rely on this when they compare b.bin with all its original bytes.
        if (unlink((mnt + "/Docs/b.bin").c_str()) != 0) return;
        // The tests read the image file directly, so the volume is unmounted and synced before it
        // is declared ready.
        mount.Unmount();
        sync();
        v.ok = true;
    }
    static void TearDownTestSuite() {
        delete g_volume;
        delete g_exfatDir;
        g_volume = nullptr;
        g_exfatDir = nullptr;
    }
    void SetUp() override {
        if (!g_volume->ok) GTEST_SKIP() << "needs root, mkfs.exfat, loop devices and FUSE to make the volume";
    }

    // A copy of the volume image with `patch` applied to its bytes.
    std::string Copy(const std::string& name, const std::function<void(std::string&)>& patch) {
        // The damage is done to bytes in memory and written elsewhere; the shared image stays as
        // it was for the tests that follow.
        std::string bytes = testsupport::ReadFile(g_volume->image);
        patch(bytes);
        const std::string path = tmp.file(name);
        testsupport::WriteFile(path, bytes);
        return path;
    }

    struct Outcome {
        int result = -1;
        // Keyed by bare name without the folder, so a second file of the same name would replace
        // the first. The names on the volume are all different for this reason.
        std::map<std::string, std::string> files;   // name -> content read back
        std::map<std::string, int> attributes;
    };

    // Scans the image as an image-backed volume with the given type and stop rule.
    Outcome Scan(const std::string& image, int type, Stopper& cb) {
        Outcome o;
        // Must outlive the partition, which is handed its address; being declared first, it is
        // destroyed last.
        CDiskIO io;
        EXPECT_EQ(io.Open(image.c_str(), 0), 0);
        STPartitionInfo info;
        // Fields not set below stay zero, among them the start offset, so the volume begins at
        // byte 0 of the image.
        memset(&info, 0, sizeof info);
        info.eType = PARTITION_EXFAT;
        info.nSize = kVolumeBytes;
        info.nSectorCount = kVolumeBytes / 512;
        info.bImageBacked = 1;
        info.pParentIO = &io;
        strcpy(info.szVolumeLabel, "SCANME");
        CPartition partition(info);
        IScanParam* param = nullptr;
        partition.GetScanParam(&param);
        param->SetScanType(type);
        o.result = partition.GetScanData(&cb);
        // Content is read here, after the scan has ended but before Release, while the partition
        // and the disk handle are still there to serve it. Empty files are recorded without a
        // read.
        for (IFileInfo* f : cb.files) {
            o.files[f->GetFileNameA()] = f->GetSize() > 0 ? testsupport::ReadAll(f, 65536) : std::string();
            o.attributes[f->GetFileNameA()] = f->GetAttribute();
        }
        partition.Release();
        return o;
    }

    testsupport::TempDir tmp;
};

TEST_F(ExfatScanner, AStopAnsweredInTheMiddleEndsEitherScanWith2) {
    const struct {
        int type;
        ENNotifyType on;
        int at;
        int result;
    } cases[] = {
        {4, NOTIFY_PROGRESS, 0, 0},  {4, NOTIFY_PROGRESS, 5, 2}, {4, NOTIFY_FILE_FOUND, 1, 2},
        {8, NOTIFY_PROGRESS, 0, 0},  {8, NOTIFY_PROGRESS, 5, 2}, {8, NOTIFY_FILE_FOUND, 1, 2},
        {32, NOTIFY_PROGRESS, 3, 2},
    };
    // A stop position of 0 lets the scan run to its end with result 0; any other position must
    // give 2, whichever notification carried the stop.
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " stop at " + std::to_string(c.at));
        Stopper cb(c.on, c.at);
        Outcome o = Scan(g_volume->image, c.type, cb);
        EXPECT_EQ(o.result, c.result);
        if (c.at == 0) {
            EXPECT_TRUE(o.files["b.bin"] == g_volume->content["b.bin"]) << o.files["b.bin"].size() << " bytes";
            EXPECT_EQ(o.attributes["b.bin"], 0x40);
        }
        // One file means that nothing more was reported after the stop. This tells most for type
        // 8, which has several files to report; the deleted-file scan has just b.bin on this
        // volume.
        if (c.on == NOTIFY_FILE_FOUND && c.at > 0) {
            EXPECT_EQ(o.files.size(), 1u);
        }
    }
}

// A partition whose own device does not open is read through its whole disk at its
// offset: the boot sector is still the partition's, and so is everything found.
TEST_F(ExfatScanner, WithoutItsOwnDeviceTheVolumeIsReadThroughTheWholeDisk) {
    const std::string image = tmp.file("disk.img");
    // The 1 MiB of zeros puts the volume at sector 2048 of the disk. A read that forgot the start
    // offset would meet zeros where the boot sector should be.
    testsupport::WriteFile(image, std::string(1 << 20, '\0') + testsupport::ReadFile(g_volume->image));
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    const int unit = UnitOf(loop.node());
    ASSERT_GE(unit, 1);
    STPartitionInfo info;
    memset(&info, 0, sizeof info);
    info.eType = PARTITION_EXFAT;
    // The unit number is the way to the data here: no parent handle is set, and the device name
    // given below is one that is not expected to exist.
    info.nDiskNumber = unit;
    info.nStartOffset = 1 << 20;
    info.nSize = kVolumeBytes;
    info.nSectorCount = kVolumeBytes / 512;
    strcpy(info.szDeviceName, "disk999s9");
    strcpy(info.szVolumeLabel, "SCANME");
    CPartition partition(info);
    IScanParam* param = nullptr;
    partition.GetScanParam(&param);
    param->SetScanType(4);
    Stopper cb(NOTIFY_PROGRESS, 0);
    EXPECT_EQ(partition.GetScanData(&cb), 0);
    // Type 4 reports deleted files, and b.bin is the only one on the volume. The path checked next
    // holds the label and folder but not the file name.
    ASSERT_EQ(cb.files.size(), 1u);
    EXPECT_EQ(std::string(cb.files[0]->GetPathA()), "SCANME/Docs");
    EXPECT_TRUE(testsupport::ReadAll(cb.files[0], 8192) == g_volume->content["b.bin"]);
    partition.Release();
}

// Boot-sector fields at their offsets; the FAT entry of the root cluster.
struct Geometry {
    // The first two count sectors from the start of the volume, while root is a cluster number.
    // The shifts are powers of two: 9 and 3 would mean 512-byte sectors, eight to a cluster.
    uint32_t fatOffset, heap, root;
    unsigned sectorShift, clusterShift;
};
Geometry ReadGeometry(const std::string& bytes) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    return {LE32(b + 80), LE32(b + 88), LE32(b + 96), b[108], b[109]};
}
void ExfatPut32(std::string& bytes, size_t at, uint32_t v) {
    // Least significant byte first, as exFAT stores its numbers: 0x7FFFFFF0 becomes F0 FF FF 7F.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Points the root's folder "Docs" at the root's own cluster, with the set's checksum
// made to match, so the folder tree loops.
void DocsIsTheRoot(std::string& bytes, const Geometry& g) {
    const size_t spc = (size_t{1} << g.clusterShift) << (g.sectorShift - 9);
    // Cluster numbers start at 2, so cluster 2 lies at the very start of the heap. With 8 sectors
    // per cluster, root cluster 5 begins 24 sectors into it.
    const size_t root = (g.heap + spc * (g.root - 2)) * 512;
    // Steps by 32-byte entries and looks at three in a row: the file entry, its stream entry and
    // the first name entry. The bound keeps all 96 bytes inside the root's first cluster.
    for (size_t at = root; at + 96 <= root + spc * 512; at += 32) {
        unsigned char* e = reinterpret_cast<unsigned char*>(&bytes[at]);
        if (e[0] != 0x85 || e[64] != 0xC1 || e[66] != 'D' || e[68] != 'o' || e[70] != 'c' || e[72] != 's') continue;
        // Byte 20 of the stream entry is the first cluster. It has to be changed before the sum is
        // taken, since the sum covers it.
        ExfatPut32(bytes, at + 32 + 20, g.root);
        // Each step rotates the 16-bit sum right by one and adds a byte: 0x0001 and byte 0x85 give
        // 0x8000 + 0x85 = 0x8085. The range is the file entry plus the e[1] entries after it, so
        // e[1] = 2 covers 96 bytes. Bytes 2 and 3 hold the sum itself and are left out.
        uint16_t sum = 0;
        for (size_t i = 0; i < 32u * (e[1] + 1u); ++i)
            if (i != 2 && i != 3) sum = static_cast<uint16_t>(((sum & 1) ? 0x8000 : 0) + (sum >> 1) + e[i]);
        e[2] = sum & 0xFF;
        e[3] = sum >> 8;
        return;
    }
    ADD_FAILURE() << "no entry for Docs in the root";
}

TEST_F(ExfatScanner, DamagedBootSectorsAndFatsEndWithAResult) {
    const Geometry g = ReadGeometry(testsupport::ReadFile(g_volume->image));
    // Byte position of the root's own FAT entry; entries are 4 bytes each and indexed by cluster
    // number.
    const size_t rootEntry = static_cast<size_t>(g.fatOffset) * 512 + 4ull * g.root;
    const struct {
        const char* name;
        std::function<void(std::string&)> patch;
        // FAT damage and the folder loop must still end with 0, while an unusable boot sector
        // gives 4004. The 64 MiB case picks the cluster shift so that both shifts add up to 26:
        // with sector shift 9 it is 17.
        int walk;      // result of the directory walk
        // False for the looping folder because Docs then leads back to the root, and its real
        // cluster with b.bin is no longer reached.
        bool findsB;   // whether the walk still reaches Docs/b.bin
    } cases[] = {
        {"root chain loops onto itself", [&](std::string& b) { ExfatPut32(b, rootEntry, g.root); }, 0, true},
        {"root chain leaves the FAT", [&](std::string& b) { ExfatPut32(b, rootEntry, 0x7FFFFFF0u); }, 0, true},
        {"a folder is the root", [&](std::string& b) { DocsIsTheRoot(b, g); }, 0, false},
        {"sector shift 13", [](std::string& b) { b[108] = 13; }, 4004, false},
        {"cluster of 64 MiB", [](std::string& b) { b[109] = static_cast<char>(26 - b[108]); }, 4004, false},
        {"FAT length 0", [](std::string& b) { ExfatPut32(b, 84, 0); }, 4004, false},
        {"root cluster past the heap", [](std::string& b) { ExfatPut32(b, 96, 0xFFFFFFF0u); }, 4004, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string image = Copy("damaged.img", c.patch);
        Stopper walkCb(NOTIFY_PROGRESS, 0);
        Outcome walk = Scan(image, 4, walkCb);
        EXPECT_EQ(walk.result, c.walk);
        // Where the walk is not expected to reach b.bin, only its result code is checked.
        if (c.findsB) {
            EXPECT_TRUE(walk.files["b.bin"] == g_volume->content["b.bin"]) << walk.files["b.bin"].size() << " bytes";
        }
        // The full scan needs no boot sector: it still finds every file.
        Stopper fullCb(NOTIFY_PROGRESS, 0);
        Outcome full = Scan(image, 8, fullCb);
        EXPECT_EQ(full.result, 0);
        EXPECT_TRUE(full.files["b.bin"] == g_volume->content["b.bin"]) << full.files["b.bin"].size() << " bytes";
        EXPECT_TRUE(full.files["a.bin"] == g_volume->content["a.bin"]) << full.files["a.bin"].size() << " bytes";
    }
}

TEST_F(ExfatScanner, ZeroedBootRegionsStillGiveTheTrueGeometry) {
    const std::string original = testsupport::ReadFile(g_volume->image);
    const Geometry g = ReadGeometry(original);
    const unsigned long long spc = (1ull << g.clusterShift) << (g.sectorShift - 9);
    // Computed from the intact image, as the reference for both searches once the boot regions are
    // gone.
    const unsigned long long rootSector = g.heap + spc * (g.root - 2);
    // Both boot regions (main and backup, 12 sectors each) are gone.
    const std::string image = Copy("zeroed.img", [](std::string& b) { memset(&b[0], 0, 24 * 512); });

    CDiskIO io;
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    CFileMethod* reader = CFileMethod::GetInstance();
    reader->init();
    // The reader comes from GetInstance and is given the address of a local handle, so init is
    // called again after the last search, before that handle goes out of scope.
    reader->SetDiskHandle(&io);
    STParam param;
    // The first search gets just the root's sector and the volume size. It has to work out the
    // heap start, the cluster size and the root's cluster number.
    param.ullEntrySector = rootSector;
    param.ullPartitionSize = kVolumeBytes;
    _tFolderInfo byFlags;
    ASSERT_EQ(reader->GetExFatClusterByFlag(&param, &byFlags), 0);
    EXPECT_EQ(byFlags.ullHeapStart, g.heap);
    EXPECT_EQ(byFlags.nSectorsPerCluster, spc);
    EXPECT_EQ(byFlags.nDirCluster, g.root);

    // The second search is also told the cluster number.
    param.nFirstCluster = g.root;
    _tFolderInfo byLook;
    ASSERT_EQ(reader->FindLostExfatFolderCluster(param, byLook, nullptr, 2), 0);
    EXPECT_EQ(byLook.ullFoundSector, rootSector);
    // Checks heap start and cluster size together: whatever pair was found must place the root
    // cluster at its true sector.
    EXPECT_EQ(byLook.ullHeapStart + byLook.nSectorsPerCluster * (g.root - 2ull), rootSector);
    reader->init();

    Stopper walkCb(NOTIFY_PROGRESS, 0);
    EXPECT_EQ(Scan(image, 4, walkCb).result, 4004);
    Stopper fullCb(NOTIFY_PROGRESS, 0);
    Outcome full = Scan(image, 8, fullCb);
    EXPECT_EQ(full.result, 0);
    for (const auto& file : g_volume->content) {
        if (file.first == "f1.bin" || file.first == "f2.bin") continue;   // no FAT chain without the FAT's place
        EXPECT_TRUE(full.files[file.first] == file.second) << file.first << ": " << full.files[file.first].size() << " bytes";
    }
    // Live and deleted must still be told apart with no boot region to lead to the volume's
    // structures.
    EXPECT_EQ(full.attributes["a.bin"], 0x02);
    EXPECT_EQ(full.attributes["b.bin"], 0x40);
}

// ---------------------------------------------------------------------------------
// FAT32

// The first cluster of the folder with the 8.3 name in the directory sector.
uint32_t FolderCluster(const unsigned char* dir, size_t bytes, const char* name83) {
    // Compares the 11-byte padded name and requires the directory bit 0x10, so a plain file of
    // that name is passed over. The cluster number is split in two halves: high 1 and low 5 give
    // 65541.
    for (size_t at = 0; at + 32 <= bytes; at += 32)
        if (memcmp(dir + at, name83, 11) == 0 && (dir[at + 11] & 0x10))
            return (static_cast<uint32_t>(LE16(dir + at + 20)) << 16) | LE16(dir + at + 26);
    // Data clusters start at 2, so 0 cannot be a real folder and the callers' check for at least 2
    // catches it.
    return 0;
}

TEST(FatGeometrySearch, FindsTheDataStartOfAFat32VolumeWithoutItsBootRecord) {
    for (const char* tool : {"mkfs.fat", "mmd", "mcopy"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir tmp;
    const std::string image = tmp.file("fat32.img");
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "300M", image}), 0);
    // Eight sectors make 4 KiB clusters, and 300 MiB then holds about 76800 of them, above the
    // 65525 that FAT32 needs. A smaller image or larger clusters could fall below that.
    ASSERT_EQ(testsupport::RunQuiet({"mkfs.fat", "-F", "32", "-s", "8", "-n", "FATVOL", image}), 0);
    for (const char* dir : {"::System Volume Information", "::Docs", "::Docs/Sub"})
        ASSERT_EQ(testsupport::RunQuiet({"mmd", "-i", image, dir}), 0) << dir;
    testsupport::WriteFile(tmp.file("x.txt"), "inside\n");
    ASSERT_EQ(testsupport::RunQuiet({"mcopy", "-i", image, tmp.file("x.txt"), "::Docs/Sub/x.txt"}), 0);

    CDiskIO io;
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    unsigned char boot[512];
    ASSERT_EQ(io.ReadEx(0, boot, 512, 512), 512);
    const unsigned spc = boot[13];
    // Data begins after the reserved sectors and all FAT copies: 32 reserved sectors and two FATs
    // of 600 would give 1232. It is taken from the boot sector now because that sector is wiped
    // later.
    const unsigned long long heap = LE16(boot + 14) + boot[16] * static_cast<unsigned long long>(LE32(boot + 36));
    const uint32_t root = LE32(boot + 44);
    auto clusterSector = [&](uint32_t c) { return heap + spc * (c - 2ull); };
    std::vector<unsigned char> dir(spc * 512);
    ASSERT_EQ(io.ReadEx(static_cast<long long>(clusterSector(root) * 512), dir.data(), dir.size(), 512),
              static_cast<int>(dir.size()));
    // Short names are stored in upper case and padded with spaces to 11 bytes, so the literal
    // needs its trailing blanks.
    const uint32_t docs = FolderCluster(dir.data(), dir.size(), "DOCS       ");
    ASSERT_GE(docs, 2u);
    ASSERT_EQ(io.ReadEx(static_cast<long long>(clusterSector(docs) * 512), dir.data(), dir.size(), 512),
              static_cast<int>(dir.size()));
    const uint32_t sub = FolderCluster(dir.data(), dir.size(), "SUB        ");
    ASSERT_GE(sub, 2u);
    // Closed before the image file is rewritten and opened again afterwards, so the searches start
    // on the wiped volume.
    io.Close();

    // The boot sector, its backup and both information sectors are gone.
    std::string bytes = testsupport::ReadFile(image);
    for (unsigned s : {0u, 1u, 6u, 7u}) memset(&bytes[s * 512], 0, 512);
    testsupport::WriteFile(image, bytes);
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    CFileMethod* reader = CFileMethod::GetInstance();
    reader->init();
    reader->SetDiskHandle(&io);
    // A folder of the root (its parent is recognised by the root's first entries) and a
    // folder whose parent is another folder.
    for (uint32_t folder : {docs, sub}) {
        SCOPED_TRACE(folder == docs ? "Docs" : "Docs/Sub");
        STParam param;
        param.nFirstCluster = folder;
        // The cluster number and its sector alone fit many layouts: cluster 5 at sector 1256 means
        // heap 1232 with 8 sectors per cluster, but 1208 with 16. The search must settle on the
        // true pair.
        param.ullFirstSector = clusterSector(folder);
        param.ullPartitionSize = bytes.size();
        _tFolderInfo found;
        ASSERT_EQ(reader->FindLostFolderClusterFat32(param, found, 0), 0);
        EXPECT_EQ(found.nSectorsPerCluster, spc);
        EXPECT_EQ(found.ullHeapStart, heap);
    }
    reader->init();
}

}  // namespace
