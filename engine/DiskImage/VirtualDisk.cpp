/*
 * Serves a disk image file as a disk: the constructor settles which file to read, LoadPartition
 * opens it and collects its partitions, and a set of read calls delivers bytes. ReadEx and
 * ReadData go through ReadDataEx, which adds the base offset and calls the virtual ReadSector; the
 * version here ends in Read, which works on the file itself under the stream mutex. Reads that
 * touch bad sectors take a careful path instead of failing outright. Release closes the file but
 * keeps partition objects until destruction, and a mutex-guarded set remembers handed-out images
 * so that released ones can be deleted later.
 */
#include "VirtualDisk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <set>

#include "BadSectors.h"
#include "CarefulRead.h"
#include "ComFun.h"
#include "DBRChecker.h"
#include "DiskInfo.h"
#include "Logger.h"
#include "PartitionTable.h"
#include "ReadDamage.h"
#include "RawScanEntry.h"
#include "ScanDamage.h"
#include "ScanParam.h"

namespace {

const char kUnit[] = "VirtualDisk";

// Trailing slashes go first, since a folder may be given as "Disk.PVM/", which yields "pvm"; a
// lone "/" is kept. The lambda takes unsigned char because tolower is undefined for negative char
// values.
std::string LowerExtension(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::string ext = GetFileExtension(path);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Compares only the characters of text, without its terminator, so data needs no terminating zero
// but must hold at least that many bytes.
bool StartsWith(const unsigned char* data, const char* text) {
    return memcmp(data, text, strlen(text)) == 0;
}

// Each byte is widened before its shift, so a top byte of 0x80 or more does not shift into the
// sign of an int. The bytes 00 08 00 00 give 2048.
uint32_t LE32At(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Whether the four entries of sector 0 form a partition table: every boot indicator
// 0x00 or 0x80, at least one entry with a type, a start and a length, and no two such
// entries overlapping. Boot code and messages of a volume's boot sector fail this.
bool HasPartitionEntries(const unsigned char* sector) {
    // Ranges are half-open and held in 64 bits, so a 32-bit start plus a 32-bit count cannot wrap.
    // An entry at 2048 with 1000 sectors ends at 3048: another may start at 3048, but one starting
    // at 3047 overlaps.
    unsigned long long start[4], end[4];
    int used = 0;
    for (int i = 0; i < 4; ++i) {
        const unsigned char* e = sector + 446 + 16 * i;
        // The mask drops the top bit, leaving zero only for 0x00 and 0x80. This comes before the
        // skip of empty entries, so a bad indicator in an unused entry rejects the sector too.
        if ((e[0] & 0x7F) != 0) return false;
        const unsigned long long lba = LE32At(e + 8), count = LE32At(e + 12);
        if (e[4] == 0 || lba == 0 || count == 0) continue;
        for (int j = 0; j < used; ++j)
            if (lba < end[j] && start[j] < lba + count) return false;
        start[used] = lba;
        end[used] = lba + count;
        ++used;
    }
    return used > 0;
}

// A FAT, exFAT or NTFS boot sector in sector 0: the image is one bare volume.
bool IsVolumeBootSector(const unsigned char* sector) {
    const size_t n = 512;
    return IsNTFS(sector, n) || IsFat32(sector, n) || IsFat16(sector, n) || IsFat12(sector, n) ||
           IsExFat(sector, n);
}

}  // namespace

CVirtualDisk::CVirtualDisk(std::string path) {
    // Only a folder is a bundle: a plain file named like one is the image itself.
    struct stat st;
    // A path that stat cannot reach counts as no folder and is kept as given; the failure then
    // shows when the image is opened.
    const bool folder = stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    std::string ext = folder ? LowerExtension(path) : std::string();
    while (path.size() > 1 && path.back() == '/' && !ext.empty()) path.pop_back();
    if (ext == "hdd") {
        path += "/" + GetHDSFileName(path, ".hds");
    } else if (ext == "pvm") {
        // Two levels are resolved in turn: the ".hdd" folder inside the bundle, then the ".hds"
        // file inside that folder. The second lookup needs the path already extended by the first.
        path += "/" + GetHDSFileName(path, ".hdd");
        path += "/" + GetHDSFileName(path, ".hds");
    } else if (ext == "vmwarevm") {
        path += "/Virtual Disk-s001.vmdk";
    }
    // Two copies are kept because opening another path replaces m_strPath, while m_strImagePath
    // must go on naming the image that a null path reopens.
    m_strImagePath = path;
    m_strPath = path;
}

namespace {

std::mutex g_handedOutMutex;
// The set is allocated once and never deleted, so an image destroyed late during program exit can
// still remove itself from it. Callers hold g_handedOutMutex while they use the reference.
std::set<CVirtualDisk*>& HandedOut() {
    static std::set<CVirtualDisk*>* images = new std::set<CVirtualDisk*>;
    return *images;
}

}  // namespace

CVirtualDisk::~CVirtualDisk() {
    {
        // The image leaves the set before anything is torn down, so FreeReleasedImages cannot find
        // a half-destroyed object. The lock ends with this block and is not held during the
        // remaining cleanup.
        std::lock_guard<std::mutex> lock(g_handedOutMutex);
        HandedOut().erase(this);
    }
    // Not virtual dispatch any more: a format reader's destructor frees its own tables.
    CVirtualDisk::Release();
    // Release has just moved the listed partitions into this vector, so the loop covers them
    // together with those kept from earlier releases and failed loads.
    for (IPartition* partition : m_vecReleasedPartition) delete partition;
    m_vecReleasedPartition.clear();
}

void CVirtualDisk::MarkHandedOut() {
    std::lock_guard<std::mutex> lock(g_handedOutMutex);
    HandedOut().insert(this);
}

// Works in two passes: released images are taken out of the set under the lock, then deleted after
// it is dropped. Deleting inside the lock would deadlock, because the destructor locks the same
// non-recursive mutex.
void CVirtualDisk::FreeReleasedImages() {
    std::vector<CVirtualDisk*> released;
    {
        std::lock_guard<std::mutex> lock(g_handedOutMutex);
        for (auto it = HandedOut().begin(); it != HandedOut().end();) {
            if ((*it)->m_bReleased) {
                released.push_back(*it);
                it = HandedOut().erase(it);
            } else {
                ++it;
            }
        }
    }
    for (CVirtualDisk* image : released) delete image;
}

std::string CVirtualDisk::GetHDSFileName(const std::string& folder, const char* part) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "opendir:%s failed!\n\n", folder.c_str());
        return std::string();
    }
    std::string found;
    while (struct dirent* entry = readdir(dir)) {
        // The part may stand anywhere in the name, and readdir promises no sorted order, so with
        // several matches the first one listed wins.
        if (strstr(entry->d_name, part)) {
            // Copied into a string because the entry belongs to the directory stream and is not
            // valid after closedir.
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

// ---------------------------------------------------------------------------------
// IDisk

CDiskInfo* CVirtualDisk::GetDiskInfoObject() {
    // Created on first use and again after a Release, which deletes the object and resets the
    // pointer. The image owns it, so callers must not keep it past Release.
    if (!m_pDiskInfo) m_pDiskInfo = new CDiskInfo(m_strImagePath);
    return m_pDiskInfo;
}

IDiskInfo* CVirtualDisk::GetDiskInfo() { return GetDiskInfoObject(); }

int CVirtualDisk::GetPartitionCount() { return static_cast<int>(m_vecPartition.size()); }

// The pointer stays owned by the image. An index outside the current list gives null, and after
// Release that holds for every index, since the list is empty.
IPartition* CVirtualDisk::GetPartition(int index) {
    if (index < 0 || index >= static_cast<int>(m_vecPartition.size())) return nullptr;
    return m_vecPartition[static_cast<size_t>(index)];
}

int CVirtualDisk::GetLostPartition(ENScanBlockSize, ICallBack*) {
    return TW_ERR_IMAGE_NO_LOST_SEARCH;
}

int CVirtualDisk::GetScanParam(IScanParam** out) { return CScanParam::HandOut(m_pScanParam, out); }

int CVirtualDisk::GetScanData(ICallBack* cb) {
    tw::ScanDamage damage;
    ResetGlobalVars();
    // The callback is tested before the parameters, so a call lacking both answers
    // TW_ERR_NO_CALLBACK. Only the raw scan type gets past the checks below.
    if (!cb) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "the pCallBack is null!\n");
        return TW_ERR_NO_CALLBACK;
    }
    if (!m_pScanParam) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Not Set Scan Param\n");
        return TW_ERR_NO_SCAN_PARAM;
    }
    if (m_pScanParam->GetScanType() != SCAN_TYPE_RAW) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "The disk scan can't support this type Scan!\n");
        return TW_ERR_IMAGE_SCAN_TYPE;
    }
    return GetRawScanData(cb);
}

int CVirtualDisk::GetRawScanData(ICallBack* cb) {
    // A stop requested at the begin notification returns without an end notification. Once the
    // scan has run, the end is reported whatever its result.
    if (NotifyAndCheckStop(cb, NOTIFY_SCAN_BEGIN)) return TW_ERR_STOPPED;
    int result = RunRawScan(static_cast<IDisk*>(this), m_pScanParam, RAW_OBJECT_IMAGE, cb);
    NotifyScanEnd(cb, result);
    return result;
}

// Pause, continue and stop only set global flags, not members of this image; the running scan has
// to notice them itself.
void CVirtualDisk::PauseScan() { gbIsNeedPause = true; }
void CVirtualDisk::ContinueScan() { gbIsNeedPause = false; }
void CVirtualDisk::StopScan() { gbIsNeedStopEx = true; }

// Safe to repeat: the pointers are nulled and the partition list is emptied, so a second call,
// such as the destructor's, finds nothing to free twice. The file is closed first, through the
// virtual CloseIO, so a format reader drops its own tables as well.
void CVirtualDisk::Release() {
    CloseIO();
    delete m_pScanParam;
    m_pScanParam = nullptr;
    delete m_pDiskInfo;
    m_pDiskInfo = nullptr;
    for (IPartition* partition : m_vecPartition) {
        partition->Release();
        m_vecReleasedPartition.push_back(partition);
    }
    m_vecPartition.clear();
    m_bReleased = true;   // last: from here on the shell may be freed
}

void CVirtualDisk::AddPartition(IPartition* partition) {
    if (partition) m_vecPartition.push_back(partition);
}

int CVirtualDisk::LoadPartition(ICallBack* cb) {
    // Cleared before anything else, so an image loaded again after a Release is no longer picked
    // up by FreeReleasedImages.
    m_bReleased = false;
    GetDiskInfoObject();
    int result = Open(nullptr, 0);
    if (result != 0) return result;
    CPartitionTable table(this);
    table.SetCallBack(cb);
    // The table is local and goes away on return, so its partitions must be detached below on
    // success and failure alike.
    result = table.LoadPartitions();
    // The partitions stay with the image once the table is gone. After a failure they
    // are not listed, but the caller may have kept them from notification 5, so they
    // live as long as the image.
    for (IPartition* partition : table.DetachPartitions()) {
        if (result == 0)
            AddPartition(partition);
        else if (partition)
            m_vecReleasedPartition.push_back(partition);
    }
    return result;
}

std::string CVirtualDisk::GetStrDiskPath() { return m_strImagePath; }

int CVirtualDisk::GetDiskImageHeader() {
    // Opens the image only when needed and leaves it open afterwards; closing it is up to CloseIO
    // or Release.
    if (!IsOpen() && Open(nullptr, 0) != 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Open diskPath failed:%s\n", m_strImagePath.c_str());
        return DISK_IMAGE_UNKNOWN;
    }
    std::unique_ptr<unsigned char[]> header(new unsigned char[kHeaderSize]());
    // The full 4,096 bytes are required, so a shorter file is reported as unknown even if it
    // starts with a recognisable signature.
    if (Read(0, header.get(), kHeaderSize, 512) != static_cast<int>(kHeaderSize)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile failed\n");
        return DISK_IMAGE_UNKNOWN;
    }
    return CheckDiskImageHeader(header.get());
}

// The buffer must hold at least 520 bytes, as the GPT signature is looked for at offset 512. The
// first match decides, so the order of the tests matters.
int CVirtualDisk::CheckDiskImageHeader(unsigned char* h) {
    if (!h) return DISK_IMAGE_UNKNOWN;
    if (StartsWith(h, "conectix")) return DISK_IMAGE_VHD;
    if (StartsWith(h, "vhdxfile")) return DISK_IMAGE_VHDX;
    if (h[0] == 'E' && h[1] == 'R') return DISK_IMAGE_APM;
    if (StartsWith(h, "KDMV")) return DISK_IMAGE_VMDK;
    // GPT is tested ahead of the MBR entries because a GPT disk carries a protective MBR, whose
    // entry would pass as an ordinary partition.
    if (h[510] == 0x55 && h[511] == 0xAA) {
        // The boot code says nothing: boot loaders start theirs with a short jump too
        // (EB 63 90, EB 48 90), just as a volume's boot sector does. The entries and
        // the boot-parameter block decide.
        if (StartsWith(h + 512, "EFI PART")) return DISK_IMAGE_GPT;
        if (HasPartitionEntries(h)) return DISK_IMAGE_MBR;
        if (IsVolumeBootSector(h)) return DISK_IMAGE_UNKNOWN;
        // Neither entries nor a known volume: an empty table, unless it begins like a
        // boot sector.
        if (h[0] != 0xEB && h[2] != 0x90) return DISK_IMAGE_MBR;
    }
    if (StartsWith(h, "<<<")) return DISK_IMAGE_VDI;
    if (StartsWith(h, "encrcdsa")) return DISK_IMAGE_ENCRYPTED;
    if (StartsWith(h, "WithoutFreeSpace")) return DISK_IMAGE_PARALLELS;
    return DISK_IMAGE_UNKNOWN;
}

// ---------------------------------------------------------------------------------
// Device reader

bool CVirtualDisk::IsOpen() { return CDiskIO::IsOpen() && m_pFile != nullptr; }

// A path passed in is used for this opening only and does not replace the stored one. On failure
// the base is closed again, so no half-open state remains.
int CVirtualDisk::Open(const char* path, int mode) {
    const std::string target = path ? std::string(path) : m_strImagePath;
    // CDiskIO::Open remembers the path it opened; the image keeps its own.
    if (CDiskIO::Open(target.c_str(), mode) != 0 || !m_pFile) {
        CDiskIO::Close();
        return TW_ERR_RAW_IMAGE_OPEN;
    }
    return 0;
}

void CVirtualDisk::CloseIO() { CDiskIO::Close(); }

long long CVirtualDisk::GetLength() {
    if (!m_bFormatSized) return GetFileLength();
    // The division keeps the multiplication by 512 below from overflowing a signed 64-bit value; a
    // sector count beyond that limit answers -1, like a closed image.
    if (!IsOpen() || m_ullSectorCount > static_cast<unsigned long long>(LLONG_MAX) / 512) return -1;
    return static_cast<long long>(m_ullSectorCount * 512);
}

long long CVirtualDisk::GetSourceLength() {
    const long long length = GetLength();
    if (length < 0) return -1;
    // A base offset at or past the end gives 0, never a negative length. With 10 MiB and a base
    // offset of 1 MiB the result is 9 MiB.
    return length > m_llBaseOffset ? length - m_llBaseOffset : 0;
}

long long CVirtualDisk::GetFileLength() {
    // Takes the stream mutex, so it must not be called with that mutex held; Read asks
    // SourceStreamLength directly for this reason.
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_pFile ? SourceStreamLength(m_pFile) : -1;
}

// The mutex is held for the whole read, since all readers share one stream. Apart from a closed
// image and a negative offset, failures answer 0, so callers have to compare the count with what
// they asked for.
int CVirtualDisk::Read(long long offset, void* buffer, unsigned length, unsigned sectorSize) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_bOpen || !m_pFile) return TW_ERR_IMAGE_NOT_OPEN;
    if (length == 0) return 0;
    if (!buffer || length > static_cast<unsigned>(INT_MAX)) return 0;
    const long long sector = EdgeSector(sectorSize);
    if (offset < 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "fseek:%lld failed\n", offset);
        return TW_ERR_IMAGE_SEEK;
    }
    const long long fileSize = SourceStreamLength(m_pFile);
    if (fileSize < 0) return 0;
    if (offset >= fileSize) return 0;
    // Nothing is asked of the file beyond its end.
    const long long available = fileSize - offset;
    // Clips the request at the end of the file: for a file of 10,000 bytes, 512 bytes at offset
    // 9,900 become 100.
    const size_t want = static_cast<size_t>(std::min<long long>(length, available));
    // Sectors of the file known not to read, or a read that fails: the careful way.
    if (m_bad && m_bad->NeedsCare(offset - offset % sector, offset + static_cast<long long>(want)))
        return ReadFileCarefully(offset, buffer, want);
    // Whole sectors straight into the buffer, the partial ones at the edges through the
    // reader's scratch unit.
    const long long got = ReadSpan(offset, static_cast<unsigned char*>(buffer), want, sector);
    // A failed plain read is repeated in full by the careful way when a bad-sector record exists;
    // without one it answers 0.
    if (got < 0) return m_bad ? ReadFileCarefully(offset, buffer, want) : 0;
    return static_cast<int>(got);
}

bool CVirtualDisk::ReadRun(long long offset, void* out, unsigned bytes, RunTally* tally) {
    // Read's result alone does not tell an unreadable run from other failures. The thread's count
    // of unreadable bytes does: if it has not moved, the failure lies elsewhere and the run is
    // reported as false.
    const unsigned long long before = tw::ThreadUnreadableBytes();
    if (Read(offset, out, bytes, 512) == static_cast<int>(bytes)) {
        tally->data = true;
        return true;
    }
    if (tw::ThreadUnreadableBytes() == before) return false;
    memset(out, 0, bytes);
    tally->unreadable = true;
    return true;
}

// The caller holds the mutex and has checked that m_bad is set, as it is dereferenced here.
// Capping at want, which Read limits to INT_MAX, keeps the cast in range.
int CVirtualDisk::ReadFileCarefully(long long offset, void* buffer, size_t want) {
    const tw::CarefulResult got =
        tw::ReadCarefully(fileno(m_pFile), *m_bad, offset, static_cast<unsigned char*>(buffer), want);
    // Nothing of it read: a failed read, as a short one always was.
    if (got.good == 0) return 0;
    return static_cast<int>(std::min<unsigned long long>(got.delivered, want));
}

int CVirtualDisk::ReadSector(unsigned long long sector, void* buffer, unsigned count,
                             unsigned sectorSize) {
    // Both products are checked before use, because a wrapped offset would read from the wrong
    // place. Sector 4 with two sectors of 4,096 bytes gives offset 16,384 and 8,192 bytes. The
    // base offset is not added here; ReadDataEx does that.
    unsigned long long offset = 0, bytes = 0;
    if (__builtin_mul_overflow(sector, static_cast<unsigned long long>(sectorSize), &offset) ||
        offset > static_cast<unsigned long long>(LLONG_MAX) ||
        __builtin_mul_overflow(static_cast<unsigned long long>(count), sectorSize, &bytes) ||
        bytes > static_cast<unsigned long long>(INT_MAX))
        return -1;
    // Nothing but unreadable sectors: -1, as from the device reader.
    const unsigned long long before = tw::ThreadUnreadableBytes();
    const int got = Read(static_cast<long long>(offset), buffer, static_cast<unsigned>(bytes), 512);
    return got == 0 && bytes > 0 && tw::ThreadUnreadableBytes() > before ? -1 : got;
}

int CVirtualDisk::ReadEx(long long offset, void* buffer, unsigned length, unsigned sectorSize) {
    return ReadDataEx(offset, buffer, length, sectorSize);
}

long long CVirtualDisk::ReadData(long long sector, void* buffer, long long length,
                                 unsigned sectorSize) {
    if (!IsOpen()) return 0;
    const long long size = sectorSize ? sectorSize : 512;
    long long offset = 0;
    // Failures answer 0 at this level, but error codes from ReadDataEx are passed on unchanged.
    // The sector counts from the base offset, which ReadDataEx adds.
    if (length < 0 || length > INT_MAX || __builtin_mul_overflow(sector, size, &offset)) return 0;
    return ReadDataEx(offset, buffer, static_cast<unsigned>(length), static_cast<unsigned>(size));
}

int CVirtualDisk::ReadDataEx(long long offset, void* buffer, unsigned length, unsigned sectorSize) {
    const unsigned long long size = sectorSize ? sectorSize : 512;
    long long pos = 0;
    if (__builtin_add_overflow(offset, m_llBaseOffset, &pos) || pos < 0 ||
        length > static_cast<unsigned>(INT_MAX) || (!buffer && length)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "fseek:%lld failed\n", offset);
        return TW_ERR_IMAGE_SEEK;
    }
    if (length == 0) return 0;
    const unsigned long long upos = static_cast<unsigned long long>(pos);
    // Aligned requests go straight into the caller's buffer with no copy. Alignment is judged
    // after the base offset is added, so an aligned offset on an unaligned base takes the longer
    // way.
    if (upos % size == 0 && length % size == 0) {
        int got = ReadSector(upos / size, buffer, static_cast<unsigned>(length / size),
                             static_cast<unsigned>(size));
        return got == static_cast<int>(length) ? static_cast<int>(length) : got;
    }
    // The covering sectors into a temporary buffer, the requested bytes copied out. Only
    // what arrived of the requested bytes counts as delivered.
    const unsigned long long first = upos / size;
    // With 512-byte sectors, 100 bytes at position 1000 give first 1, skip 488 and count (488 +
    // 100 + 511) / 512 = 2, so 1,024 bytes are read and bytes 488 to 587 copied out.
    const unsigned long long skip = upos % size;
    const unsigned long long count = (skip + length + size - 1) / size;
    const unsigned long long span = count * size;
    if (span > static_cast<unsigned long long>(INT_MAX)) return -1;
    if (!IsOpen()) return TW_ERR_IMAGE_NOT_OPEN;
    // Never more than the file holds from here on (a raw image's length bounds it).
    std::unique_ptr<unsigned char[]> temp(new (std::nothrow) unsigned char[static_cast<size_t>(span)]());
    if (!temp) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "no memory for %llu bytes\n", span);
        return -1;
    }
    int got = ReadSector(first, temp.get(), static_cast<unsigned>(count), static_cast<unsigned>(size));
    if (got < 0) return got;
    // Bytes before skip were not asked for. In the example above, 512 bytes arriving instead of
    // 1,024 leave 24 delivered, and 488 or fewer leave none.
    if (static_cast<unsigned long long>(got) <= skip) return 0;
    const unsigned long long delivered =
        std::min<unsigned long long>(length, static_cast<unsigned long long>(got) - skip);
    memcpy(buffer, temp.get() + skip, static_cast<size_t>(delivered));
    return static_cast<int>(delivered);
}

bool CVirtualDisk::SectorSpan(const char* unit, unsigned long long sector, const void* buffer, unsigned count,
                              unsigned sectorSize, unsigned long long* first, unsigned long long* sectors) {
    // The outputs are meaningful only when true is returned. Sector 10 with three sectors of 4,096
    // bytes becomes first 80 and 24 sectors; the cap of INT_MAX / 512 sectors keeps the byte count
    // within an int.
    const unsigned size = sectorSize ? sectorSize : 512;
    if (!buffer || size % 512 != 0 ||
        __builtin_mul_overflow(sector, static_cast<unsigned long long>(size / 512), first) ||
        __builtin_mul_overflow(static_cast<unsigned long long>(count), size / 512, sectors) ||
        *sectors > static_cast<unsigned long long>(INT_MAX / 512)) {
        TW_LOG(LOG_LEVEL_ERROR, unit, "bad request: sector %llu, %u x %u bytes\n", sector, count, size);
        return false;
    }
    return true;
}
