/*
 * Recognises a volume by the magic bytes near its start, and tells from a name alone whether it is
 * on a fixed list of formats. ForeignFileSystemName tries XFS, btrfs and F2FS, then leaves the
 * superblock at 1 KiB to ExtName; an empty string means no match. Both entry points accept null
 * and keep no state between calls.
 */
#include "ForeignFileSystem.h"

#include <cstdint>
#include <cstring>
#include <strings.h>

namespace {

bool Has(const unsigned char* head, size_t size, size_t at, const char* magic, size_t length)
{
    // The length is compared with size - at, once at <= size is known, because at + length could
    // wrap. A buffer too short for a magic is simply no match.
    return at <= size && length <= size - at && memcmp(head + at, magic, length) == 0;
}

uint32_t Le32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// ext2, ext3 and ext4 share one superblock at 1 KiB; the features it declares tell them
// apart as the system's own tools do.
std::string ExtName(const unsigned char* head, size_t size)
{
    constexpr size_t kSuper = 1024;
    // The last field read ends at 1024 + 104 = 1128 bytes, so this one test covers the reads
    // below. The bytes 53 EF are the little-endian magic 0xEF53.
    if (size < kSuper + 104 || head[kSuper + 56] != 0x53 || head[kSuper + 57] != 0xEF)
        return std::string();
    const uint32_t compat = Le32(head + kSuper + 92);
    const uint32_t incompat = Le32(head + kSuper + 96);
    const uint32_t roCompat = Le32(head + kSuper + 100);
    // Extents, 64-bit, flexible groups, meta groups' checksums, inline data; huge files,
    // group-descriptor checksums, directory link counts, large inodes, metadata checksums.
    constexpr uint32_t kExt4Incompat = 0x0040 | 0x0080 | 0x0200 | 0x0400 | 0x8000;
    constexpr uint32_t kExt4RoCompat = 0x0008 | 0x0010 | 0x0020 | 0x0040 | 0x0400;
    // ext4 is tested before the journal bit because an ext4 volume usually has a journal too and
    // would otherwise be called ext3.
    if ((incompat & kExt4Incompat) != 0 || (roCompat & kExt4RoCompat) != 0)
        return "ext4";
    if ((compat & 0x0004) != 0)   // a journal
        return "ext3";
    return "ext2";
}

}  // namespace

std::string ForeignFileSystemName(const unsigned char* head, size_t size)
{
    if (head == nullptr)
        return std::string();
    if (Has(head, size, 0, "XFSB", 4))
        return "xfs";
    if (Has(head, size, 65536 + 64, "_BHRfS_M", 8))
        return "btrfs";
    static const unsigned char kF2fs[4] = {0x10, 0x20, 0xF5, 0xF2};
    if (Has(head, size, 1024, reinterpret_cast<const char*>(kF2fs), 4))
        return "f2fs";
    return ExtName(head, size);
}

bool IsForeignFileSystemName(const char* name)
{
    if (name == nullptr)
        return false;
    static const char* const kForeign[] = {"ext2",     "ext3",     "ext4",        "ext4dev",     "jbd",
                                           "btrfs",    "xfs",      "f2fs",        "jfs",         "reiserfs",
                                           "nilfs2",   "bcachefs", "zfs_member",  "LVM2_member", "crypto_LUKS",
                                           "swap",     "squashfs", "erofs",       "udf",         "iso9660"};
    for (const char* foreign : kForeign)
        if (strcasecmp(name, foreign) == 0)
            return true;
    return false;
}
