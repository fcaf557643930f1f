// Backup copies of boot records. FAT32 keeps one a few sectors into its volume (the
// boot sector says which), exFAT a whole backup boot region of 12 sectors right after
// the main one, NTFS one in the volume's last sector. When the volume's first sectors
// cannot be read, the copy tells where the volume begins, and its bytes can stand in
// for the lost ones so that the boot-record checker sees the volume as it was.
#ifndef TARNWELL_BOOTBACKUP_H
#define TARNWELL_BOOTBACKUP_H

#include <cstddef>
#include <cstdint>

struct STBootBackup {
    uint64_t nPrimary;       // byte position of the volume's first sector
    uint32_t nRegionBytes;   // bytes of boot region the copy at the position stands for
};

// Treats the boot record at byte `position` (avail bytes readable at record) as a
// backup copy: true with where its volume would begin, when the record is a FAT32,
// exFAT or NTFS boot sector whose fields place a primary copy before it. Nothing here
// says the record IS a backup; the caller decides that from the primary's place.
bool BackupBootOrigin(const unsigned char* record, size_t avail, uint64_t position, STBootBackup* out);

#endif
