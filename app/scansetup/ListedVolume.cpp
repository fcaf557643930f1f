#include "ListedVolume.h"

#include <cstring>

namespace listedvolume {
namespace {

int Family(int type)
{
    switch (type) {
    case PARTITION_FAT12:
    case PARTITION_FAT16:
    case PARTITION_FAT32:
    case PARTITION_FAT32_LBA:
    case PARTITION_FAT16_LBA:
        return PARTITION_FAT32;
    case PARTITION_HFSP:
    case PARTITION_HFSX:
        return PARTITION_HFSP;
    default:
        return type;
    }
}

bool AllZero(const uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

// The serial's bytes, most significant first, as a UUID text of hex digits gives them.
bool SerialAt(const uint8_t* uuid, size_t at, uint32_t serial)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(serial >> 24), static_cast<uint8_t>(serial >> 16),
                              static_cast<uint8_t>(serial >> 8), static_cast<uint8_t>(serial)};
    return std::memcmp(uuid + at, bytes, sizeof bytes) == 0;
}

}  // namespace

bool IsSameVolume(const STPartitionInfo& found, const STPartitionInfo& listed)
{
    if (found.nDiskNumber != listed.nDiskNumber || found.eType == PARTITION_UNKNOWN ||
        Family(found.eType) != Family(listed.eType))
        return false;
    const uint8_t* uuid = listed.volumeUUID;
    const size_t size = sizeof listed.volumeUUID;
    if (!AllZero(found.volumeUUID, size) && std::memcmp(found.volumeUUID, uuid, size) == 0)
        return true;
    const uint32_t serial = found.nVolumeSerial;
    if (serial == 0 || Family(found.eType) == PARTITION_HFSP)   // an HFS+ "serial" is a constant
        return false;
    // A 32-bit serial fills the first four bytes, a 64-bit one the first eight.
    if (SerialAt(uuid, 0, serial) && AllZero(uuid + 4, size - 4))
        return true;
    return found.eType == PARTITION_NTFS && SerialAt(uuid, 4, serial) && AllZero(uuid + 8, size - 8);
}

}  // namespace listedvolume
