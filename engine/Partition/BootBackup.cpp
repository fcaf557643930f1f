#include "BootBackup.h"

#include "ByteOrder.h"
#include "DBRChecker.h"

namespace {

// Sector sizes a boot record may give.
bool SaneSectorSize(uint32_t bytes)
{
    return bytes >= 512 && bytes <= 4096 && (bytes & (bytes - 1)) == 0;
}

}  // namespace

bool BackupBootOrigin(const unsigned char* record, size_t avail, uint64_t position, STBootBackup* out)
{
    if (record == nullptr || out == nullptr || avail < 512)
        return false;
    uint64_t distance = 0;
    uint32_t region = 0;
    if (IsExFat(record, avail) && record[3] == 'E') {
        // The backup boot region follows the 12 sectors of the main one.
        const unsigned shift = record[108];
        if (shift < 9 || shift > 12)
            return false;
        distance = 12ULL << shift;
        region = static_cast<uint32_t>(distance);
    } else if (IsNTFS(record, avail) && record[3] == 'N') {
        // The copy lies one sector past the sectors the volume counts.
        const uint32_t bytes = LE16(record + 11);
        const uint64_t sectors = LE64(record + 40);
        if (!SaneSectorSize(bytes) || sectors == 0 || __builtin_mul_overflow(sectors, bytes, &distance))
            return false;
        region = bytes;
    } else if (IsFat32(record, avail)) {
        const uint32_t bytes = LE16(record + 11);
        const uint32_t backup = LE16(record + 50);
        const uint32_t reserved = LE16(record + 14);
        if (!SaneSectorSize(bytes) || backup == 0 || backup == 0xFFFF || backup >= reserved)
            return false;
        distance = static_cast<uint64_t>(backup) * bytes;
        // The boot sector, FSInfo and the third boot sector are copied together.
        region = (backup < 3 ? backup : 3) * bytes;
    } else {
        return false;
    }
    if (distance == 0 || distance > position)
        return false;
    out->nPrimary = position - distance;
    out->nRegionBytes = region;
    return true;
}
