// The rules that turn the system's disk descriptions into disk descriptions, partition
// lists and partition records, driven by described machines (JSON), and the partition
// object's record side.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DiskInfo.h"
#include "DiskQueries.h"
#include "Disks.h"
#include "GptTypes.h"
#include "Partition.h"
#include "ScanParam.h"
#include "SystemFacts.h"
#include "TestSupport.h"
#include "WinDisk.h"

using namespace testsupport;

namespace {

// The GUID texts are in capitals because GetGPTVolumeType tells letter case apart; the last test
// checks that the small-letter form is not recognised.
const char* const kEfi = "C12A7328-F81F-11D2-BA4B-00A0C93EC93B";
const char* const kBasicData = "EBD0A0A2-B9E5-4433-87C0-68B6B72699C7";
const char* const kHfs = "48465300-0000-11AA-AA11-00306543ECAC";
const char* const kApfsContainer = "7C3457EF-0000-11AA-AA11-00306543ECAC";
const char* const kApfsVolume = "41504653-0000-11AA-AA11-00306543ECAC";
const char* const kCoreStorage = "53746F72-6167-11AA-AA11-00306543ECAC";

// Replaces every "$NAME" of a table of GUIDs, so the machines below stay readable.
std::string Expand(std::string text)
{
    const std::pair<const char*, const char*> names[] = {
        {"$EFI", kEfi},       {"$BASIC", kBasicData},       {"$HFS", kHfs},
        {"$APFSC", kApfsContainer}, {"$APFSV", kApfsVolume}, {"$CS", kCoreStorage},
    };
    for (const auto& n : names) {
        // Each search starts again at the front of the text. It comes to an end because no GUID
        // contains a "$", and the order of the names is free because none is the beginning of
        // another.
        for (size_t at = text.find(n.first); at != std::string::npos; at = text.find(n.first))
            text.replace(at, strlen(n.first), n.second);
    }
    return text;
}

// A boot sector whose file-system type text names FAT16 or FAT32, padded to two read
// units so that the device reader's first whole-unit read succeeds.
std::string BootSector(const char* fatText, size_t offset)
{
    // Whatever is not set below stays zero, the sector size and cluster fields included. The
    // sector therefore names a file system without giving a geometry, and the scan test counts on
    // that for its -1 results.
    std::string data(8192, '\0');
    data[0] = '\xEB';
    data[1] = '\x3C';
    data[2] = '\x90';
    // FAT12 and FAT16 boot sectors keep this text at byte 54, FAT32 ones at byte 82. No
    // terminating zero is copied; callers pad the name with spaces to the eight characters of the
    // field.
    memcpy(&data[offset], fatText, strlen(fatText));
    data[510] = '\x55';
    data[511] = '\xAA';
    return data;
}

class DescribedMachine : public ::testing::Test {
protected:
    // The provider is set for the whole process and would outlast the fixture, while the folder
    // with the machine's files is deleted along with it.
    void TearDown() override { platform::SetDiskProvider(nullptr); }

    // Installs the machine; false (with a failure) when the JSON is not accepted.
    bool Machine(const std::string& json)
    {
        // Node names in the JSON, such as "fat16.bin", refer to files in this same folder. A
        // second call in one test overwrites the file and replaces the first machine.
        const std::string path = m_dir.file("machine.json");
        WriteFile(path, Expand(json));
        auto provider = platform::MakeJsonDiskProvider(path);
        // A function that returns a value cannot use ASSERT, so the failure is recorded here and
        // the callers stop on the false result.
        EXPECT_TRUE(provider != nullptr) << "machine not accepted";
        if (!provider)
            return false;
        platform::SetDiskProvider(std::move(provider));
        return true;
    }

    TempDir m_dir;
};

// Keeps the type and the first number of every notification in order and drops the other two
// arguments. It answers 0 each time, and with that answer the scans below run to their end.
struct CallRecorder : ICallBack {
    int notify(ENNotifyType type, unsigned long long a, unsigned long long, void*) override
    {
        calls.push_back({type, static_cast<long long>(a)});
        return 0;
    }
    std::vector<std::pair<int, long long>> calls;
};

std::string Device(IPartition* p) { return p->GetPartitionInfo()->szDeviceName; }

// The names come in listing order, so comparing this vector checks the order as well as the
// selection.
std::vector<std::string> Devices(CWinDisk& disk)
{
    std::vector<std::string> names;
    for (int i = 0; i < disk.GetPartitionCount(); ++i)
        names.push_back(Device(disk.GetPartition(i)));
    return names;
}

// Gives nullptr for a device that is not listed. The tests use the result directly, so they ask
// only for names which they expect in the list.
IPartition* ByDevice(CWinDisk& disk, const std::string& name)
{
    for (int i = 0; i < disk.GetPartitionCount(); ++i)
        if (Device(disk.GetPartition(i)) == name)
            return disk.GetPartition(i);
    return nullptr;
}

// ---------------------------------------------------------------------------------
// Disk description

struct DescriptionCase {
    // Must differ from case to case, because all cases become disks of one machine. It is used for
    // the JSON, the device path and the expected name.
    int unit;
    // Has no braces of its own: the test puts it behind the unit number in one JSON object.
    const char* disk;   // JSON members of the disk
    ENDiskType type;
    ENDiskScheme scheme;
    bool encrypted;
    const char* lvg;
};

// A USB disk that does not say whether it is removable counts as removable (case 3). The SSD type
// needs both PCI-Express and an Apple SSD model here: another PCI-Express model (5) and an SSD on
// SATA (6) are both SATA, which is also the type without any protocol (9). A CD partition scheme
// makes the disk optical in spite of its SATA protocol (15).
TEST_F(DescribedMachine, DiskDescriptionTypeAndSchemeRules)
{
    // The scheme follows the media content, and letter case counts: "guid_partition_scheme" in
    // case 16 is no scheme. Apple_HFS alone gives none either (13), but with the coreStorage flag
    // the same content becomes CoreStorage and brings the encryption and the group id along (14).
    const DescriptionCase cases[] = {
        {1, R"("deviceProtocol":"USB","mediaRemovable":true)", DISK_TYPE_USB_REMOVABLE, DISK_SCHEME_NONE, false, ""},
        {2, R"("deviceProtocol":"USB","mediaRemovable":false)", DISK_TYPE_USB_FIXED, DISK_SCHEME_NONE, false, ""},
        {3, R"("deviceProtocol":"USB")", DISK_TYPE_USB_REMOVABLE, DISK_SCHEME_NONE, false, ""},
        {4, R"("deviceProtocol":"PCI-Express","deviceModel":"APPLE SSD AP0512")", DISK_TYPE_SSD, DISK_SCHEME_NONE, false, ""},
        {5, R"("deviceProtocol":"PCI-Express","deviceModel":"WDC WD10EZEX")", DISK_TYPE_SATA, DISK_SCHEME_NONE, false, ""},
        {6, R"("deviceProtocol":"SATA","deviceModel":"Samsung SSD 860")", DISK_TYPE_SATA, DISK_SCHEME_NONE, false, ""},
        {7, R"("deviceProtocol":"Virtual Interface")", DISK_TYPE_VIRTUAL, DISK_SCHEME_NONE, false, ""},
        {8, R"("deviceProtocol":"DVD")", DISK_TYPE_OPTICAL, DISK_SCHEME_NONE, false, ""},
        {9, R"("mediaContent":"GUID_partition_scheme")", DISK_TYPE_SATA, DISK_SCHEME_GPT, false, ""},
        {10, R"("mediaContent":"FDisk_partition_scheme")", DISK_TYPE_SATA, DISK_SCHEME_MBR, false, ""},
        {11, R"("mediaContent":"Apple_partition_scheme")", DISK_TYPE_SATA, DISK_SCHEME_APM, false, ""},
        {12, R"("mediaContent":"EF57347C-0000-11AA-AA11-00306543ECAC")", DISK_TYPE_SATA, DISK_SCHEME_APFS, false, ""},
        {13, R"("mediaContent":"Apple_HFS")", DISK_TYPE_SATA, DISK_SCHEME_NONE, false, ""},
        {14, R"("mediaContent":"Apple_HFS","coreStorage":true,"coreStorageEncrypted":true,"coreStorageLvgUuid":"LVG-7")",
         DISK_TYPE_SATA, DISK_SCHEME_CORESTORAGE, true, "LVG-7"},
        {15, R"("mediaContent":"CD_partition_scheme","deviceProtocol":"SATA")", DISK_TYPE_OPTICAL, DISK_SCHEME_NONE, false, ""},
        {16, R"("mediaContent":"guid_partition_scheme")", DISK_TYPE_SATA, DISK_SCHEME_NONE, false, ""},
    };
    std::string json = R"({"disks":[)";
    for (const auto& c : cases) {
        // Only the first element lies at the address of the array, so a comma comes before every
        // case but that one.
        if (&c != cases)
            json += ",";
        json += "{\"unit\":" + std::to_string(c.unit) + "," + c.disk + "}";
    }
    json += "]}";
    ASSERT_TRUE(Machine(json));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.disk);
        // The engine is given the raw path, "/dev/rdisk7", yet reports the plain name "disk7".
        CDiskInfo info("/dev/rdisk" + std::to_string(c.unit));
        EXPECT_EQ(info.GetDiskType(), c.type);
        EXPECT_EQ(info.GetDiskScheme(), c.scheme);
        EXPECT_EQ(info.IsEncryptedDisk(), c.encrypted);
        EXPECT_EQ(info.GetCoreStorageLVGUUID(), c.lvg);
        EXPECT_EQ(std::string(info.GetDiskName()), "disk" + std::to_string(c.unit));
    }
}

TEST_F(DescribedMachine, DiskDescriptionSizesNamesAndGeometry)
{
    ASSERT_TRUE(Machine(R"({"disks":[
        {"unit":3,"deviceVendor":"ACME","mediaName":"ACME Media","mediaSize":1048576},
        {"unit":4,"deviceModel":"Flash \u00c9","mediaSize":4096,"mediaBlockSize":4096}]})"));

    CDiskInfo vendor("/dev/rdisk3");
    // Disk 3 has no deviceModel, so its vendor stands in for the model.
    EXPECT_STREQ(vendor.GetDiskModel(), "ACME");
    EXPECT_STREQ(vendor.GetDiskMediaName(), "ACME Media");
    EXPECT_EQ(vendor.GetDiskSize(), 1048576);
    EXPECT_EQ(vendor.GetDriveGeometry()->nBytesPerSector, 512);   // absent block size
    EXPECT_EQ(vendor.GetDriveGeometry()->nDiskNumber, 3);
    EXPECT_EQ(vendor.GetDiskId(), "/dev/rdisk3");
    // Type and scheme are printed as their enum numbers. Without protocol and content this disk
    // has the SATA type (1) and no scheme (4).
    EXPECT_EQ(vendor.ToString(), "Id:/dev/rdisk3 Model:ACME Type:1 Scheme:4 Size:1048576");

    CDiskInfo wide("/dev/rdisk4");
    EXPECT_EQ(wide.GetDriveGeometry()->nBytesPerSector, 4096);
    // In the raw JSON string the escape stays six characters, which the JSON reader decodes; in
    // the wide literal the compiler decodes it. Equality thus covers the conversion of the model
    // to wide characters too.
    EXPECT_EQ(std::wstring(wide.GetDriveGeometry()->szModel), L"Flash \u00c9");

    // A disk the system does not describe keeps the defaults.
    CDiskInfo unknown("/dev/rdisk9");
    EXPECT_STREQ(unknown.GetDiskModel(), "UnKnown Disk");
    EXPECT_EQ(unknown.GetDiskType(), DISK_TYPE_SATA);
    EXPECT_EQ(unknown.GetDiskScheme(), DISK_SCHEME_NONE);
    EXPECT_EQ(unknown.GetDiskSize(), 0);

    // An image file.
    const std::string image = m_dir.file("backup.img");
    WriteFile(image, std::string(3000, 'x'));
    CDiskInfo file(image);
    EXPECT_EQ(file.GetDiskType(), DISK_TYPE_IMAGE);
    EXPECT_STREQ(file.GetDiskModel(), "Virtual Disk Drives");
    // The name of an image is its file name without folder and extension.
    EXPECT_STREQ(file.GetDiskName(), "backup");
    // The size is the file's exact length, not whole sectors: 3000 bytes are five sectors of 512
    // and 440 bytes more.
    EXPECT_EQ(file.GetDiskSize(), 3000);
    EXPECT_EQ(file.GetDriveGeometry()->nDiskSize, 3000);
    EXPECT_EQ(file.GetDriveGeometry()->nBytesPerSector, 512);

    // "/dev/" inside a folder name does not make an image file a device.
    std::filesystem::create_directories(m_dir.file("dev"));
    const std::string nested = m_dir.file("dev/old.img");
    WriteFile(nested, std::string(1024, 'y'));
    CDiskInfo nestedFile(nested);
    EXPECT_EQ(nestedFile.GetDiskType(), DISK_TYPE_IMAGE);
    EXPECT_EQ(nestedFile.GetDiskSize(), 1024);

    // Nor does lying on the memory file system below /dev/: a file there is an image with
    // its size, not an undescribed device of size 0 (whose carving would read nothing).
    char memory[] = "/dev/shm/fennick-image-XXXXXX";
    // mkstemp writes the final name into the array, which is why it is not a const string. Where
    // /dev/shm cannot be written the result is negative and this part is left out.
    const int fd = mkstemp(memory);
    if (fd >= 0) {
        // Deletes the file on every way out of the block, including the early return of a failed
        // ASSERT.
        struct Removed {
            const char* path;
            ~Removed() { unlink(path); }
        } removed{memory};
        const std::string bytes(2048, 'z');
        // The result is kept rather than asserted at once, so that the descriptor is closed before
        // the test can return.
        const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        close(fd);
        ASSERT_TRUE(written);
        CDiskInfo memoryFile(memory);
        EXPECT_EQ(memoryFile.GetDiskType(), DISK_TYPE_IMAGE);
        EXPECT_EQ(memoryFile.GetDiskSize(), 2048);
        EXPECT_EQ(memoryFile.GetDriveGeometry()->nDiskSize, 2048);
    }

    // The setter does not take every value as given: GPT can be read back, whereas APFS ends up as
    // no scheme.
    file.SetDiskScheme(DISK_SCHEME_GPT);
    EXPECT_EQ(file.GetDiskScheme(), DISK_SCHEME_GPT);
    file.SetDiskScheme(DISK_SCHEME_APFS);
    EXPECT_EQ(file.GetDiskScheme(), DISK_SCHEME_NONE);
}

// ---------------------------------------------------------------------------------
// Physical disk: partition listing

// The same partitions on an internal and on a USB disk, and a few disks of their own.
const char* const kMachine = R"json({"disks":[
  {"unit":1,"deviceModel":"APPLE SSD AP0512","deviceProtocol":"PCI-Express",
   "mediaContent":"GUID_partition_scheme","mediaSize":100000000000,"mediaBlockSize":4096,
   "partitions":[
     {"number":1,"mediaContent":"$EFI","volumeKind":"msdos","volumeType":"MS-DOS (FAT32)","volumeName":"EFI","mediaSize":209715200},
     {"number":2,"mediaContent":"$APFSC","mediaSize":50000000000},
     {"number":3,"node":"fat16.bin","mediaContent":"$BASIC","volumeKind":"MSDOS","volumeName":"OLD","mediaSize":8192},
     {"number":4,"mediaContent":"$BASIC","mediaSize":1048576},
     {"number":5,"mediaContent":"$HFS","volumeKind":"hfs","volumeName":"Recovery","mediaSize":650000000},
     {"number":6,"mediaContent":"$HFS","volumeKind":"hfs","volumePath":"/private/var/vm","mediaSize":4096000},
     {"number":7,"mediaContent":"$HFS","volumeKind":"hfs","volumeName":"Macintosh HD","volumePath":"/"},
     {"number":8,"mediaContent":"$HFS","volumeKind":"hfs","volumeName":"Twin","volumePath":"/"},
     {"number":9,"mediaContent":"$BASIC","volumeKind":"exfat","volumePath":"/Volumes/Data","mediaSize":40960},
     {"number":10,"node":"fat32.bin","mediaContent":"$BASIC","volumeKind":"msdos","mediaSize":8192},
     {"number":11,"mediaContent":"$BASIC","volumeKind":"ntfs","volumeType":"Encrypted NTFS","volumePath":"/mnt/win","mediaSize":8192}]},
  {"unit":2,"deviceModel":"Stick","deviceProtocol":"USB","mediaRemovable":true,
   "mediaContent":"GUID_partition_scheme","mediaSize":16000000000,
   "partitions":[
     {"number":1,"mediaContent":"$BASIC","mediaSize":1048576},
     {"number":2,"mediaContent":"$HFS","volumeKind":"hfs","volumeName":"Recovery"},
     {"number":3,"mediaContent":"$APFSV","volumeKind":"apfs","volumeName":"Preboot"},
     {"number":4,"node":"junk.bin","mediaContent":"$BASIC","volumeKind":"msdos"}]},
  {"unit":3,"deviceModel":"APPLE SSD AP0512","deviceProtocol":"PCI-Express",
   "mediaContent":"EF57347C-0000-11AA-AA11-00306543ECAC",
   "partitions":[
     {"number":1,"mediaContent":"$APFSV","volumeKind":"apfs","volumeName":"Mac","volumePath":"/Volumes/Mac"},
     {"number":2,"mediaContent":"$APFSV","volumeKind":"apfs","volumeName":"Preboot"},
     {"number":3,"mediaContent":"$APFSV","volumeKind":"apfs","volumeName":"Data","volumePath":"/Volumes/Mac/Data"}]},
  {"unit":4,"deviceModel":"Disk Image","deviceProtocol":"Virtual Interface",
   "mediaPath":"/Users/anna/Install.dmg, read-only","mediaContent":"GUID_partition_scheme",
   "partitions":[{"number":1,"mediaContent":"$HFS","volumeKind":"hfs","volumePath":"/Volumes/Install"}]},
  {"unit":5,"deviceProtocol":"SATA","mediaContent":"GUID_partition_scheme",
   "partitions":[
     {"number":1,"mediaContent":"$EFI","volumeKind":"msdos","volumeType":"MS-DOS (FAT32)"},
     {"number":2,"mediaContent":"$CS","coreStoragePhysicalLvgUuid":"LVG-5"}]},
  {"unit":6,"deviceProtocol":"SATA","mediaContent":"Apple_HFS","coreStorage":true,"coreStorageEncrypted":true,
   "coreStorageLvgUuid":"LVG-5","volumeKind":"hfs","volumeName":"Secret","volumePath":"/Volumes/Secret","mediaSize":8192000},
  {"unit":7,"deviceProtocol":"USB","mediaContent":"Apple_HFS","volumeKind":"hfs","volumePath":"/Volumes/Old Mac"},
  {"unit":8,"deviceModel":"Disk Image","deviceProtocol":"Virtual Interface","mediaContent":"","mediaSize":4096},
  {"unit":9,"deviceProtocol":"SATA","mediaContent":"","mediaSize":4096},
  {"unit":10,"deviceProtocol":"SATA","mediaContent":"GUID_partition_scheme"},
  {"unit":11,"deviceProtocol":"USB","mediaContent":"FDisk_partition_scheme",
   "partitions":[
     {"number":1,"mediaContent":"DOS_FAT_16","volumeKind":"msdos"},
     {"number":2,"mediaContent":"DOS_FAT_32","volumeKind":"msdos","volumeType":"MS-DOS (FAT16)"},
     {"number":3,"mediaContent":"Linux","volumeKind":"msdos","volumeType":"MS-DOS (FAT16)"},
     {"number":4,"mediaContent":"Windows_NTFS","volumeKind":"ntfs"},
     {"number":5,"mediaContent":"Linux"}]},
  {"unit":12,"deviceModel":"Disk Image","deviceProtocol":"Virtual","mediaContent":"","mediaSize":8192,
   "volumeKind":"ext4","volumeName":"LINUX"},
  {"unit":13,"deviceModel":"Disk Image","deviceProtocol":"Virtual","mediaContent":"","mediaSize":8192,
   "mediaWritable":false,"volumeKind":"udf","volumePath":"/Volumes/Installer"},
  {"unit":14,"deviceModel":"Disk Image","deviceProtocol":"Virtual","mediaContent":"","mediaSize":8192,
   "mediaWritable":false,"volumeKind":"ext4"}
]})json";

// Serves one described machine to many tests, each loading the disks it needs by unit number. Only
// three partitions have a file behind them; for the others the engine has nothing but the
// description.
class PhysicalDisk : public DescribedMachine {
protected:
    void SetUp() override
    {
        // The files are written before the machine is installed, so the nodes it names exist when
        // a disk is first listed.
        WriteFile(m_dir.file("fat16.bin"), BootSector("FAT16   ", 54));
        WriteFile(m_dir.file("fat32.bin"), BootSector("FAT32   ", 82));
        // A single repeated byte: neither the 55 AA signature nor a file-system text is in it, so
        // no FAT type can be read from it.
        WriteFile(m_dir.file("junk.bin"), std::string(512, '\x5a'));
        ASSERT_TRUE(Machine(kMachine));
    }

    // A listed disk as the disk manager builds it.
    std::unique_ptr<CWinDisk> Load(int unit)
    {
        std::unique_ptr<CWinDisk> disk(new CWinDisk("/dev/rdisk" + std::to_string(unit)));
        // Set before listing, because the partition records carry this number as nDiskNumber.
        disk->SetDiskPhysicalNum(unit);
        disk->GetDiskInfo();
        // With false as the second argument a listing replaces earlier partitions; with true it
        // adds to them.
        disk->LoadPartition(nullptr, false);
        return disk;
    }
};

TEST_F(PhysicalDisk, InternalGptDiskListsOnlyUsableVolumes)
{
    auto disk = Load(1);
    // Not listed: the APFS container (2), the unformatted partition (4), the unmounted
    // Recovery volume (5), the swap volume (6) and a second volume mounted at "/" (8).
    EXPECT_EQ(Devices(*disk), (std::vector<std::string>{"disk1s1", "disk1s3", "disk1s7", "disk1s9",
                                                        "disk1s10", "disk1s11"}));

    STPartitionInfo* efi = ByDevice(*disk, "disk1s1")->GetPartitionInfo();
    EXPECT_EQ(efi->eType, PARTITION_EFI);
    EXPECT_EQ(efi->bEFI, 1);
    EXPECT_EQ(efi->nDiskNumber, 1);
    EXPECT_EQ(efi->nIntegrity, 100);
    EXPECT_EQ(efi->nBytesPerSector, 4096);
    // The partition has no block size of its own, so the disk's 4096 counts: 209715200 / 4096 =
    // 51200 sectors.
    EXPECT_EQ(efi->nSectorCount, 209715200 / 4096);
    EXPECT_EQ(efi->nFreeBytes, 209715200);   // not mounted: all free
    EXPECT_STREQ(efi->szVolumeLabel, "EFI");
    // Type and file-system text are filled separately: the record is an EFI one by its content
    // GUID, while this text stays "Unformatted".
    EXPECT_STREQ(efi->szFileSystem, "Unformatted");
    EXPECT_EQ(efi->bSystemVolume, 0);

    // Basic data, "msdos", no volume type: the boot record decides.
    EXPECT_EQ(ByDevice(*disk, "disk1s3")->GetPartitionInfo()->eType, PARTITION_FAT16);
    EXPECT_STREQ(ByDevice(*disk, "disk1s3")->GetPartitionInfo()->szFileSystem, "FAT16");
    EXPECT_EQ(ByDevice(*disk, "disk1s10")->GetPartitionInfo()->eType, PARTITION_FAT32);

    STPartitionInfo* root = ByDevice(*disk, "disk1s7")->GetPartitionInfo();
    EXPECT_EQ(root->eType, PARTITION_HFSP);
    EXPECT_EQ(root->bSystemVolume, 1);
    EXPECT_STREQ(root->szMountPath, "/");
    EXPECT_STREQ(root->szVolumeLabel, "Macintosh HD");
    // The description gives no size for this partition. The figure depends on the root file system
    // of the computer running the test, so nothing more exact can be asked.
    EXPECT_GT(root->nSize, 0);   // taken from the mounted file system

    STPartitionInfo* data = ByDevice(*disk, "disk1s9")->GetPartitionInfo();
    EXPECT_EQ(data->eType, PARTITION_EXFAT);
    EXPECT_STREQ(data->szVolumeLabel, "Data");   // from the mount path
    EXPECT_EQ(data->bEncrypted, 0);

    STPartitionInfo* win = ByDevice(*disk, "disk1s11")->GetPartitionInfo();
    EXPECT_EQ(win->eType, PARTITION_NTFS);
    EXPECT_STREQ(win->szVolumeLabel, "/mnt/win");   // no "/Volumes/": the whole path
    // Encryption is told from the volume type, "Encrypted NTFS"; the disk itself is not described
    // as encrypted.
    EXPECT_EQ(win->bEncrypted, 1);

    // The path must match exactly, so a trailing slash finds nothing. An empty path must not match
    // either, or it would pick one of the partitions that are not mounted.
    EXPECT_EQ(disk->GetPartitionFromMountPoint("/Volumes/Data"), ByDevice(*disk, "disk1s9"));
    EXPECT_EQ(disk->GetPartitionFromMountPoint("/Volumes/Data/"), nullptr);
    EXPECT_EQ(disk->GetPartitionFromMountPoint(""), nullptr);
    EXPECT_EQ(disk->GetPartitionFromMountPoint(nullptr), nullptr);
    EXPECT_FALSE(disk->IsInstallDmg());
}

TEST_F(PhysicalDisk, UsbDiskListsUnformattedAndUnmountedSystemVolumes)
{
    auto disk = Load(2);
    // The internal disks drop an unformatted partition, an unmounted Recovery and an unmounted
    // Preboot volume; on a USB disk the same kinds are all listed.
    EXPECT_EQ(Devices(*disk), (std::vector<std::string>{"disk2s1", "disk2s2", "disk2s3", "disk2s4"}));
    STPartitionInfo* blank = ByDevice(*disk, "disk2s1")->GetPartitionInfo();
    EXPECT_EQ(blank->eType, PARTITION_UNKNOWN);
    EXPECT_STREQ(blank->szVolumeLabel, "Unknown");
    EXPECT_STREQ(ByDevice(*disk, "disk2s2")->GetPartitionInfo()->szVolumeLabel, "Recovery");
    // An APFS volume keeps its position among the disk's media as its index.
    EXPECT_EQ(ByDevice(*disk, "disk2s3")->GetPartitionInfo()->nIndex, 2);
    // A first sector that holds no boot record leaves the type 0.
    EXPECT_EQ(ByDevice(*disk, "disk2s4")->GetPartitionInfo()->eType, PARTITION_UNKNOWN);
}

TEST_F(PhysicalDisk, ApfsContainerDiskListsVolumesWithTheirPositions)
{
    auto disk = Load(3);
    EXPECT_EQ(disk->GetDiskInfo()->GetDiskScheme(), DISK_SCHEME_APFS);
    // Preboot (disk3s2) is dropped without closing the gap: disk3s3 is second in the list but
    // keeps index 2, its position among the container's volumes. ASSERT is used because the lines
    // below read both entries.
    ASSERT_EQ(Devices(*disk), (std::vector<std::string>{"disk3s1", "disk3s3"}));
    EXPECT_EQ(disk->GetPartition(0)->GetPartitionInfo()->nIndex, 0);
    EXPECT_EQ(disk->GetPartition(1)->GetPartitionInfo()->nIndex, 2);
    EXPECT_EQ(disk->GetPartition(1)->GetPartitionInfo()->eType, PARTITION_APFS);
}

TEST_F(PhysicalDisk, WholeDiskVolumesImagesAndCoreStorage)
{
    // A read-only image is marked for the disk manager to drop; its volume is not listed.
    auto image = Load(4);
    EXPECT_TRUE(image->IsInstallDmg());
    EXPECT_EQ(image->GetPartitionCount(), 0);

    // The CoreStorage physical volume is not listed but names the volume group.
    auto physical = Load(5);
    EXPECT_EQ(Devices(*physical), (std::vector<std::string>{"disk5s1"}));
    EXPECT_EQ(physical->GetCoreStorageName(), "disk5s2");
    // The same id appears on logical disk 6 below, and through it the two disks can be recognised
    // as belonging together.
    EXPECT_EQ(physical->GetCoreStorageLVGUUID(), "LVG-5");

    // A CoreStorage logical volume is one volume, encrypted like its disk.
    auto logical = Load(6);
    // The disk has no partitions in its description, so the volume is the disk itself and its name
    // has no "s" part.
    ASSERT_EQ(Devices(*logical), (std::vector<std::string>{"disk6"}));
    EXPECT_EQ(logical->GetDiskInfoObject()->GetCoreStorageLVGUUID(), "LVG-5");
    EXPECT_EQ(logical->GetPartition(0)->GetPartitionInfo()->bEncrypted, 1);
    EXPECT_EQ(logical->GetPartition(0)->GetPartitionInfo()->eType, PARTITION_HFSP);

    // A plain Apple_HFS disk is one volume too (scheme 4).
    auto plain = Load(7);
    ASSERT_EQ(Devices(*plain), (std::vector<std::string>{"disk7"}));
    EXPECT_STREQ(plain->GetPartition(0)->GetPartitionInfo()->szVolumeLabel, "Old Mac");

    // A whole disk without a file system: unrecognised (raw scan only), but not on an image.
    auto raw = Load(9);
    // Disks 8 and 9 both have empty content and no volume kind; only the protocol and model make
    // disk 8 an image, whose list stays empty.
    ASSERT_EQ(raw->GetPartitionCount(), 1);
    EXPECT_EQ(raw->GetPartition(0)->GetPartitionInfo()->eType, PARTITION_UNRECOGNISED);
    auto rawImage = Load(8);
    EXPECT_EQ(rawImage->GetPartitionCount(), 0);
    std::vector<IPartition*> list;
    // An empty list has two reasons with different codes: here there is no partition table at all,
    // while disk 10 below has a GPT with nothing in it.
    EXPECT_EQ(rawImage->IOCtrl(CONTROL_LIST_PARTITIONS, &list, nullptr), TW_ERR_WHOLE_DISK_PARTITION);

    // An image without a table that holds a file system the engine does not read is one
    // volume of it, read only or not; not an installer image the system mounted read-only.
    for (int unit : {12, 14}) {
        auto linux = Load(unit);
        ASSERT_EQ(linux->GetPartitionCount(), 1) << unit;
        const STPartitionInfo* info = linux->GetPartition(0)->GetPartitionInfo();
        // Unrecognised concerns what the engine can read: the type admits no file-system scanner,
        // while the text still tells the user that it is ext4.
        EXPECT_EQ(info->eType, PARTITION_UNRECOGNISED) << unit;
        EXPECT_STREQ(info->szFileSystem, "ext4") << unit;
        EXPECT_EQ(info->nSize, 8192) << unit;
    }
    // The temporary disk lives until the end of the whole comparison, so the label it owns can
    // still be read there.
    EXPECT_STREQ(Load(12)->GetPartition(0)->GetPartitionInfo()->szVolumeLabel, "LINUX");
    // Disk 13 is read-only and mounted below /Volumes. Disk 14 is read-only as well but not
    // mounted, and it is listed, so being read-only is not enough to drop an image.
    EXPECT_EQ(Load(13)->GetPartitionCount(), 0);

    // A partitioned disk without partitions.
    auto empty = Load(10);
    EXPECT_EQ(empty->GetPartitionCount(), 0);
    EXPECT_EQ(empty->IOCtrl(CONTROL_LIST_PARTITIONS, &list, nullptr), TW_ERR_NO_PARTITION_LIST);
    // Another control code is answered with 0 and leaves the caller's list alone.
    EXPECT_EQ(empty->IOCtrl(4, &list, nullptr), 0);
    EXPECT_TRUE(list.empty());

    // The merge the disk manager does: renumbered, and skipped when its mount path is listed.
    physical->AddCoreStoragePartition(logical->GetPartition(0));
    ASSERT_EQ(physical->GetPartitionCount(), 2);
    // The volume comes from disk 6, where it was at index 0. After the merge it carries the number
    // of its new disk, 5, and the next position, 1, behind disk5s1.
    EXPECT_EQ(physical->GetPartition(1)->GetPartitionInfo()->nDiskNumber, 5);
    EXPECT_EQ(physical->GetPartition(1)->GetPartitionInfo()->nIndex, 1);
    // /Volumes/Secret is listed by now, so a second merge changes nothing; a null partition is
    // ignored. The count stays 2.
    physical->AddCoreStoragePartition(logical->GetPartition(0));
    physical->AddCoreStoragePartition(nullptr);
    EXPECT_EQ(physical->GetPartitionCount(), 2);
}

TEST_F(PhysicalDisk, MbrPartitionsAreTypedByVolumeKindAndContent)
{
    auto disk = Load(11);
    ASSERT_EQ(disk->GetPartitionCount(), 5);
    // Content comes before the volume type: partition 2 is DOS_FAT_32 and stays FAT32 although its
    // type text says FAT16. "Linux" says nothing about FAT, so the text decides for partition 3.
    // Partition 5 has no volume kind and remains unknown, but is listed because the disk is USB.
    const ETPartitionType expected[] = {PARTITION_FAT16, PARTITION_FAT32, PARTITION_FAT16, PARTITION_NTFS,
                                        PARTITION_UNKNOWN};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(disk->GetPartition(i)->GetPartitionInfo()->eType, expected[i]) << i;
}

TEST_F(PhysicalDisk, ReleaseKeepsPartitionsAliveAndCanRepeat)
{
    auto disk = Load(1);
    IPartition* partition = disk->GetPartition(0);
    IScanParam* param = nullptr;
    // Success is this code, not 0; 0 is the answer when no place for the pointer is given.
    EXPECT_EQ(partition->GetScanParam(&param), TW_SCAN_PARAM_HANDED_OUT);
    EXPECT_EQ(disk->GetScanParam(&param), TW_SCAN_PARAM_HANDED_OUT);

    disk->Release();
    disk->Release();
    EXPECT_EQ(disk->GetPartitionCount(), 0);
    // The partition object stays valid (the caller may still hold it).
    EXPECT_STREQ(partition->GetPartitionInfo()->szDeviceName, "disk1s1");
    // Lists again after a release, and a relisting without keeping retires the old objects.
    EXPECT_EQ(disk->LoadPartition(nullptr, false), 6);
    EXPECT_EQ(disk->LoadPartition(nullptr, false), 6);
    // Kept: the mounted volumes are already listed, the three unmounted ones come again.
    EXPECT_EQ(disk->LoadPartition(nullptr, true), 9);
    disk.reset();   // the destructor after a release does nothing twice
    EXPECT_STREQ(partition->GetPartitionInfo()->szDeviceName, "disk1s1");
}

TEST_F(PhysicalDisk, RemovePartitionOnlyForThisDisk)
{
    auto disk = Load(1);
    auto other = Load(2);
    // The argument is a disk, not a partition: the call clears the whole list, and only when it is
    // given the very disk it is called on.
    EXPECT_FALSE(disk->RemovePartition(other.get()));
    EXPECT_FALSE(disk->RemovePartition(nullptr));
    EXPECT_EQ(disk->GetPartitionCount(), 6);
    EXPECT_TRUE(disk->RemovePartition(disk.get()));
    EXPECT_EQ(disk->GetPartitionCount(), 0);
    EXPECT_EQ(disk->GetPartitionFromMountPoint("/"), nullptr);
}

TEST_F(PhysicalDisk, ScanWalksEveryPartitionAndAnswersItsCodes)
{
    auto disk = Load(1);
    CallRecorder cb;
    // The callback is checked before the scan parameters, and both checks come before the first
    // notification, so a refused scan sends none.
    EXPECT_EQ(disk->GetScanData(nullptr), TW_ERR_NO_CALLBACK);
    EXPECT_EQ(disk->GetScanData(&cb), TW_ERR_NO_SCAN_PARAM);
    EXPECT_TRUE(cb.calls.empty());
    // Answers 0 as there is nowhere to put the pointer, but the parameters exist from now on: the
    // scan that was refused above now goes ahead.
    EXPECT_EQ(disk->GetScanParam(nullptr), 0);
    // Most described partitions have no device to open and answer 5000; the two FAT
    // volumes open, but their boot sectors give no geometry, so their scanner answers -1.
    // Notification 8 carries the result so far.
    EXPECT_EQ(disk->GetScanData(&cb), TW_ERR_NO_FILE_SYSTEM);
    // Notification 1 opens the scan and 3 closes it; each of the six partitions adds an 8 and a 9
    // in between, 14 calls in all.
    std::vector<std::pair<int, long long>> expected{{1, 0}};
    long long sofar = 0;
    for (int i = 0; i < disk->GetPartitionCount(); ++i) {
        const std::string device = disk->GetPartition(i)->GetPartitionInfo()->szDeviceName;
        const long long code = device == "disk1s3" || device == "disk1s10" ? -1 : TW_ERR_NO_FILE_SYSTEM;
        // Notification 8 precedes a partition and shows the result of the one before: disk1s1
        // gives (8, 0) and (9, 5000), disk1s3 then (8, 5000) and (9, -1), disk1s7 (8, -1) and (9,
        // 5000).
        expected.push_back({8, sofar});
        expected.push_back({9, code});
        sofar = code;
    }
    expected.push_back({3, TW_ERR_NO_FILE_SYSTEM});
    EXPECT_EQ(cb.calls, expected);
    // Emptied so that the last check sees only what the search sends.
    cb.calls.clear();
    // The search needs the disk's device, which this described disk lacks.
    EXPECT_EQ(disk->GetLostPartition(SCAN_BLOCK_QUICK, &cb), TW_ERR_DEVICE_NOT_OPEN);
    EXPECT_TRUE(cb.calls.empty());
}

TEST_F(PhysicalDisk, AliveAndOpenFollowTheDevice)
{
    // unit 1 has no node; its partitions do. A described disk with a readable node is alive.
    auto disk = Load(1);
    EXPECT_FALSE(disk->IsAlive());
    EXPECT_FALSE(disk->IsOpen());

    WriteFile(m_dir.file("whole.bin"), std::string(4096, 'w'));
    WriteFile(m_dir.file("short.bin"), std::string(100, 's'));
    // Replaces the machine for the rest of the test, so new disk objects are made instead of using
    // the first one again.
    ASSERT_TRUE(Machine(R"({"disks":[{"unit":1,"node":"whole.bin"},{"unit":2,"node":"short.bin"}]})"));
    CWinDisk whole("/dev/rdisk1");
    EXPECT_TRUE(whole.IsAlive());
    EXPECT_TRUE(whole.IsOpen());
    whole.Close();
    // Closing a second time has to be harmless.
    whole.Close();
    CWinDisk shortDisk("/dev/rdisk2");
    EXPECT_FALSE(shortDisk.IsAlive());   // less than one sector
}

TEST_F(DescribedMachine, RecordFieldsAreBoundedAndTerminated)
{
    const std::string longName(2000, 'L');
    const std::string longPath = "/Volumes/" + std::string(2000, 'p');
    // The unit is the largest int, which gives the longest possible disk name.
    ASSERT_TRUE(Machine(R"({"disks":[{"unit":2147483647,"deviceProtocol":"USB","mediaContent":"FDisk_partition_scheme",
        "partitions":[{"number":99,"volumeKind":"msdos","volumeName":")" + longName + R"("},
                      {"number":98,"volumeKind":"ntfs","volumePath":")" + longPath + R"("}]}]})"));
    CWinDisk disk("/dev/rdisk2147483647");
    disk.SetDiskPhysicalNum(2147483647);
    ASSERT_EQ(disk.LoadPartition(nullptr, false), 2);
    // The JSON names partition 99 first, but the list is ordered by number, so 98 is at index 0
    // and 99 at index 1.
    STPartitionInfo* named = disk.GetPartition(1)->GetPartitionInfo();
    // "disk2147483647s99" has 17 characters; the 16-byte field keeps the first 15, which loses the
    // partition number.
    EXPECT_STREQ(named->szDeviceName, "disk2147483647s");   // 15 characters and the zero
    EXPECT_EQ(strlen(named->szVolumeLabel), 1023u);
    STPartitionInfo* mounted = disk.GetPartition(0)->GetPartitionInfo();
    EXPECT_EQ(strlen(mounted->szMountPath), 1023u);
    // The label is what follows "/Volumes/", 2000 characters here, and is cut to 1023 just like
    // the path.
    EXPECT_EQ(strlen(mounted->szVolumeLabel), 1023u);
    EXPECT_EQ(mounted->nBytesPerSector, 512);   // no block size anywhere: counted in 512s
}

// Protection test: only an internal disk (or a listed partition) that the device
// reader cannot open, on a system later than 10.12, needs protection lifted.
TEST_F(DescribedMachine, ProtectionTestNeedsNewSystemAndRefusedDevice)
{
    WriteFile(m_dir.file("node.bin"), std::string(8192, 'n'));
    // Disk 1 and its partition have no node, which is how a refused device is described; disk 2
    // and its partition can be read.
    ASSERT_TRUE(Machine(R"({"disks":[
        {"unit":1,"deviceProtocol":"PCI-Express","partitions":[{"number":1}]},
        {"unit":2,"deviceProtocol":"SATA","node":"node.bin","partitions":[{"number":1,"node":"node.bin"}]},
        {"unit":3,"deviceProtocol":"USB"}]})"));
    TempDir root;
    const std::string folder = root.path() + "/System/Library/CoreServices";
    std::filesystem::create_directories(folder);
    // The system root is a setting of the whole process. This object is destroyed before the
    // temporary folder it points to, and on an early return too.
    struct Reset {
        ~Reset() { platform::SetSystemRoot(""); }
    } reset;
    platform::SetSystemRoot(root.path());

    STPartitionInfo info;
    memset(&info, 0, sizeof(info));
    // 10.12.6 still belongs to 10.12 and is not later than it, whereas 10.15.7 is.
    for (const char* version : {"10.12.6", "10.15.7"}) {
        SCOPED_TRACE(version);
        // The file is rewritten in each round, so the test also requires the version to be read
        // again and not remembered from the first answer.
        WriteFile(folder + "/SystemVersion.plist",
                  std::string("<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>"
                              "<key>ProductVersion</key><string>") + version + "</string></dict></plist>\n");
        const bool newSystem = std::string(version) == "10.15.7";
        CWinDisk refused("/dev/rdisk1");
        EXPECT_EQ(refused.IsDiskNeedCloseSIP(), newSystem);
        CWinDisk readable("/dev/rdisk2");
        EXPECT_FALSE(readable.IsDiskNeedCloseSIP());
        // Disk 3 has no node either, so it is the USB type and not a readable device that gives
        // false here.
        CWinDisk usb("/dev/rdisk3");
        usb.GetDiskInfo();
        EXPECT_FALSE(usb.IsDiskNeedCloseSIP());

        strcpy(info.szDeviceName, "disk1s1");
        info.bFoundBySearch = 0;
        // Each temporary partition is built from the record as it is at that moment, so the
        // changes between the checks take effect one by one.
        EXPECT_EQ(CPartition(info).IsPartitionNeedCloseSIP(), newSystem);
        // The same unreadable device counts as not needing it once the partition is marked as
        // found by a search.
        info.bFoundBySearch = 1;
        EXPECT_FALSE(CPartition(info).IsPartitionNeedCloseSIP());
        info.bFoundBySearch = 0;
        strcpy(info.szDeviceName, "disk2s1");
        EXPECT_FALSE(CPartition(info).IsPartitionNeedCloseSIP());
    }
}

// ---------------------------------------------------------------------------------
// Partition object

TEST(PartitionObject, RecordPasswordAndScanParameters)
{
    STPartitionInfo info;
    // Zeroing the record clears its flags and leaves its texts empty, so each test sets only the
    // fields it is about.
    memset(&info, 0, sizeof(info));
    strcpy(info.szDeviceName, "disk9s1");
    info.eType = PARTITION_UNRECOGNISED;
    CPartition plain(info);
    // An empty label in the record is replaced by "Unknown"; a given one such as "Vault" below is
    // kept.
    EXPECT_STREQ(plain.GetPartitionInfo()->szVolumeLabel, "Unknown");
    EXPECT_FALSE(plain.HasBitLocker());
    // Without BitLocker there is nothing to unlock, so this counts as unlocked.
    EXPECT_TRUE(plain.IsBitLockerUnlocked());

    char hint[16];
    // Filled completely so that any write shows, even a single terminating zero. The comparison
    // gives the length because the buffer holds no zero.
    memset(hint, 'h', sizeof(hint));
    EXPECT_EQ(plain.GetPasswordHint(hint, sizeof(hint)), 0);
    EXPECT_EQ(std::string(hint, sizeof(hint)), std::string(16, 'h'));   // untouched
    EXPECT_FALSE(plain.CheckPartitionPassword("secret"));   // no scanner for the type

    strcpy(info.szVolumeLabel, "Vault");
    info.bEncrypted = 1;
    CPartition locked(info);
    EXPECT_STREQ(locked.GetPartitionInfo()->szVolumeLabel, "Vault");
    // The encrypted flag alone brings no hint: this type has no scanner that could supply one.
    EXPECT_EQ(locked.GetPasswordHint(hint, sizeof(hint)), 0);

    EXPECT_EQ(plain.GetScanParam(nullptr), 0);
    IScanParam* first = nullptr;
    IScanParam* second = nullptr;
    EXPECT_EQ(plain.GetScanParam(&first), TW_SCAN_PARAM_HANDED_OUT);
    EXPECT_EQ(plain.GetScanParam(&second), TW_SCAN_PARAM_HANDED_OUT);
    EXPECT_NE(first, nullptr);
    // Both calls hand out the same object, so what a caller sets through its pointer is what the
    // partition later checks.
    EXPECT_EQ(first, second);
    first->SetScanType(SCAN_TYPE_FULL | SCAN_TYPE_DELETED);
    EXPECT_TRUE(plain.CheckScanType(SCAN_TYPE_DELETED));
    EXPECT_FALSE(plain.CheckScanType(SCAN_TYPE_RAW));

    // The parameters end here, so first and second are not used any more; the record stays
    // readable.
    plain.Release();
    plain.Release();
    EXPECT_FALSE(plain.CheckScanType(SCAN_TYPE_DELETED));   // the parameters went with the release
    EXPECT_STREQ(plain.GetPartitionInfo()->szDeviceName, "disk9s1");
}

TEST(PartitionObject, ScanWithoutScannerEndsWithNoFileSystem)
{
    STPartitionInfo info;
    memset(&info, 0, sizeof(info));
    info.eType = PARTITION_UNRECOGNISED;
    info.bFoundBySearch = 1;
    CPartition partition(info);
    CallRecorder cb;
    // As with the disk, missing parameters are reported before any notification.
    EXPECT_EQ(partition.GetScanData(&cb), TW_ERR_NO_SCAN_PARAM);
    EXPECT_TRUE(cb.calls.empty());

    IScanParam* param = nullptr;
    partition.GetScanParam(&param);
    // Asks for deleted files only; the checks after the scan show that the setting was overwritten
    // for a found partition.
    param->SetScanType(SCAN_TYPE_DELETED);
    EXPECT_EQ(partition.GetScanData(&cb), TW_ERR_NO_FILE_SYSTEM);
    // A partition scanned by itself sends only the begin (1) and the end (3) with its result; 8
    // and 9 come from the disk's walk over its partitions.
    EXPECT_EQ(cb.calls, (std::vector<std::pair<int, long long>>{{1, 0}, {3, TW_ERR_NO_FILE_SYSTEM}}));
    // A found partition is scanned all-round, existing files included, as its own type.
    CScanParam* scanParam = static_cast<CScanParam*>(param);
    EXPECT_EQ(scanParam->GetScanType(), SCAN_TYPE_FULL);
    EXPECT_TRUE(scanParam->GetScanExistFile());
    EXPECT_EQ(scanParam->GetPartitionFileSystem(), PARTITION_UNRECOGNISED);

    // The whole-disk scan's per-partition call sends no begin and end.
    cb.calls.clear();
    EXPECT_EQ(partition.GetDeleteScanData(&cb, false), TW_ERR_NO_FILE_SYSTEM);
    EXPECT_TRUE(cb.calls.empty());
    EXPECT_FALSE(partition.IsPartitionNeedCloseSIP());   // found by search: nothing opened
}

// ---------------------------------------------------------------------------------
// Disk and volume queries

TEST_F(PhysicalDisk, QueriesGoThroughTheProvider)
{
    // Starts with an entry that is no disk of the machine, to show that the query appends: 14
    // units are reported and the vector holds 15.
    std::vector<int> units{42};
    EXPECT_EQ(GetDisksBSDUnit(units), 14);
    ASSERT_EQ(units.size(), 15u);
    EXPECT_EQ(units[0], 42);   // appended
    EXPECT_EQ(units[1], 1);

    platform::DiskDescription desc;
    EXPECT_TRUE(GetDiskCopyDescription(6, &desc));
    EXPECT_EQ(desc.mediaBsdName, "disk6");
    EXPECT_FALSE(GetDiskCopyDescription(30, &desc));
    EXPECT_EQ(GetIODiskChildren(2, true).size(), 4u);
    EXPECT_TRUE(GetIODiskChildren(30, true).empty());
    // This query takes a disk name where the one above takes a unit number; an empty or null name
    // is refused.
    EXPECT_TRUE(GetDiskIOInfo("disk6", &desc));
    EXPECT_TRUE(desc.coreStorage);
    EXPECT_FALSE(GetDiskIOInfo("", &desc));
    EXPECT_FALSE(GetDiskIOInfo(nullptr, &desc));
    // The id comes from the physical volume's partition. A partition without one gives an empty
    // text, as a null name does.
    EXPECT_EQ(GetIODiskCoreStoreInfo("disk5s2"), "LVG-5");
    EXPECT_EQ(GetIODiskCoreStoreInfo("disk5s1"), "");
    EXPECT_EQ(GetIODiskCoreStoreInfo(nullptr), "");

    EXPECT_EQ(GetDiskNumberFromMountPoint("/Volumes/Data"), 1);
    // The whole path is compared: going by its last part, "Data", would lead to disk 1 instead of
    // disk 3.
    EXPECT_EQ(GetDiskNumberFromMountPoint("/Volumes/Mac/Data"), 3);
    // This volume fills its disk without any partition, and it is found as well.
    EXPECT_EQ(GetDiskNumberFromMountPoint("/Volumes/Old Mac"), 7);
    EXPECT_EQ(GetDiskNumberFromMountPoint("/Volumes/Install"), -1);   // read-only image
    EXPECT_EQ(GetDiskNumberFromMountPoint("/Volumes/Nowhere"), -1);
    EXPECT_EQ(GetDiskNumberFromMountPoint(nullptr), -1);
}

// ---------------------------------------------------------------------------------
// GPT type GUIDs

TEST(GptVolumeType, EveryKnownGuidMapsToItsValue)
{
    // Each GUID goes from its binary form to text and from there to its enum value, so formatting
    // and lookup are checked together.
    const std::pair<efi_guid_s, ENGPTVolumeType> table[] = {
        {GPT_ENT_TYPE_EFI, GPT_VOLUME_EFI},
        {GPT_ENT_TYPE_MBR, GPT_VOLUME_MBR},
        {GPT_ENT_TYPE_MS_RESERVED, GPT_VOLUME_MS_RESERVED},
        {GPT_ENT_TYPE_MS_BASIC_DATA, GPT_VOLUME_MS_BASIC_DATA},
        {GPT_ENT_TYPE_MS_LDM_METADATA, GPT_VOLUME_MS_LDM_METADATA},
        {GPT_ENT_TYPE_MS_LDM_DATA, GPT_VOLUME_MS_LDM_DATA},
        {GPT_ENT_TYPE_MS_RECOVERY, GPT_VOLUME_MS_RECOVERY},
        {GPT_ENT_TYPE_MAC_HFS, GPT_VOLUME_MAC_HFS},
        {GPT_ENT_TYPE_MAC_UFS, GPT_VOLUME_MAC_UFS},
        {GPT_ENT_TYPE_MAC_BOOT, GPT_VOLUME_MAC_BOOT},
        {GPT_ENT_TYPE_MAC_LABEL, GPT_VOLUME_MAC_LABEL},
        {GPT_ENT_TYPE_MAC_TV_RECOVERY, GPT_VOLUME_MAC_TV_RECOVERY},
        {GPT_ENT_TYPE_MAC_CORESTORAGE, GPT_VOLUME_MAC_CORESTORAGE},
        {GPT_ENT_TYPE_MAC_APFS_CONTAIN, GPT_VOLUME_MAC_APFS_CONTAIN},
        {GPT_ENT_TYPE_MAC_APFS_VOLUME, GPT_VOLUME_MAC_APFS_VOLUME},
    };
    for (const auto& entry : table) {
        const std::string text = GetFromatUUID(entry.first);
        EXPECT_EQ(GetGPTVolumeType(text.c_str()), entry.second) << text;
    }
    // Fixed texts are needed as well: if the lookup shared a byte-order mistake with the
    // formatting, the round trip above would not notice it.
    EXPECT_EQ(GetFromatUUID(GPT_ENT_TYPE_EFI), kEfi);
    EXPECT_EQ(GetFromatUUID(GPT_ENT_TYPE_MS_BASIC_DATA), kBasicData);
    EXPECT_EQ(GetGPTVolumeType("c12a7328-f81f-11d2-ba4b-00a0c93ec93b"), GPT_VOLUME_NONE);
    EXPECT_EQ(GetGPTVolumeType(nullptr), GPT_VOLUME_NONE);
    EXPECT_EQ(GetGPTVolumeType(""), GPT_VOLUME_NONE);
    // On a match the third argument itself is returned, otherwise GPT_VOLUME_NONE, so the caller
    // chooses the value that stands for the GUID.
    EXPECT_EQ(CheckGuidMatch(kHfs, GPT_ENT_TYPE_MAC_HFS, GPT_VOLUME_MAC_HFS), GPT_VOLUME_MAC_HFS);
    EXPECT_EQ(CheckGuidMatch(kHfs, GPT_ENT_TYPE_EFI, GPT_VOLUME_EFI), GPT_VOLUME_NONE);
}

}  // namespace
