// The exFAT scanner's reads that must survive unreadable sectors: the copies of the FAT
// a boot sector names, and a reader over the scanner's sector reads.
#ifndef TARNWELL_EXFATREAD_H
#define TARNWELL_EXFATREAD_H

#include <cstdint>
#include <vector>

#include "FileSystem/FAT/FatReadCopies.h"
#include "FileSystem/FAT/exfat/ExFatFormat.h"

class CFileMethod;

namespace exfat {

// Reads through the scanner's sector reader; offsets and lengths are whole 512-byte
// sectors.
fatread::ReadFn SectorReader(CFileMethod* reader);

// The byte offsets of the FATs of the volume whose boot sector (raw, 512 bytes) starts
// at volumeStart: one, or two when the boot sector says the volume keeps two.
std::vector<uint64_t> FatCopies(const Boot& boot, const unsigned char* bootSector, uint64_t volumeStart = 0);

}  // namespace exfat

#endif
