// Readers of the partition tables at the start of a disk or disk image: the MBR, GPT
// and the Apple Partition Map. They decode a buffer the caller has read (every field
// with its explicit byte order), append to a vector the caller owns, and read nothing
// beyond the length they are given. Exported from the engine library unmangled.
#ifndef TARNWELL_PARTITIONTABLEREADER_H
#define TARNWELL_PARTITIONTABLEREADER_H

#include <cstdint>
#include <vector>

#include "GptTypes.h"

// A decoded MBR entry.
struct DPT {
    uint8_t bootIndicator;      // 0x00 or 0x80
    uint8_t startHead;
    uint8_t startSector;        // 6 bits
    uint16_t startCylinder;     // 10 bits
    uint8_t partitionType;
    uint8_t endHead;
    uint8_t endSector;
    uint16_t endCylinder;
    uint32_t startLBA;
    uint32_t sectorCount;
};

// A decoded GPT entry (128 bytes on disk).
struct gpt_ent_t {
    efi_guid_s ent_type;
    efi_guid_s ent_uuid;
    uint64_t ent_lba_start;
    uint64_t ent_lba_end;
    uint64_t ent_attr;
    uint16_t ent_name[36];      // UTF-16 code units
};

// One 512-byte Apple Partition Map block, held as read; the fields are big-endian.
struct APMPartition {
    uint8_t block[512];

    uint32_t StartBlock() const { return BE32(8); }   // physical start block
    uint32_t BlockCount() const { return BE32(12); }
    uint32_t MapEntries() const { return BE32(4); }
    const char* Name() const { return reinterpret_cast<const char*>(block + 16); }  // 32 bytes, may lack a NUL
    const char* Type() const { return reinterpret_cast<const char*>(block + 48); }  // 32 bytes, may lack a NUL

private:
    uint32_t BE32(int at) const
    {
        return (static_cast<uint32_t>(block[at]) << 24) | (static_cast<uint32_t>(block[at + 1]) << 16) |
               (static_cast<uint32_t>(block[at + 2]) << 8) | static_cast<uint32_t>(block[at + 3]);
    }
};

extern "C" {

// The used entries of a 512-byte MBR sector, in order; an entry without a type, a
// start LBA or a sector count is empty and skipped, whatever its CHS fields hold.
// 0; -1 when an entry's boot indicator is neither 0x00 nor 0x80 (the entries before it
// stay appended).
TW_EXPORT int GetDPTPartition(const unsigned char* sector, std::vector<DPT>& entries);

// The used entries of a GPT; buffer holds length bytes from LBA 0 (header at 512,
// entries from 1,024). The space after the last entry up to the last usable LBA is
// appended as one more entry named "NEW VOLUME". Entries beyond the buffer are not
// read; an entry size below 128 or not a multiple of 8 reads no entries.
// 0; -1 without the "EFI PART" signature; -2 first usable LBA >= last usable LBA.
// The GPT header at byte 512 of a buffer read from LBA 0: the usable range and the shape
// of the entry array. 0; -1 without the "EFI PART" signature (or a buffer too short for
// the header); -2 when the first usable LBA is not below the last.
struct GptHeader {
    uint64_t firstUsable = 0;
    uint64_t lastUsable = 0;
    uint64_t count = 0;
    uint64_t entrySize = 0;
};
int ReadGptHeader(const unsigned char* buffer, uint64_t length, GptHeader* header);
// Entry i of the array; null when it lies beyond the buffer, or when the entry size is
// unusable (below 128 or not a multiple of 8), which leaves the table without entries.
const unsigned char* GptEntryAt(const unsigned char* buffer, uint64_t length, const GptHeader& header,
                                uint64_t index);

TW_EXPORT int GetGPTPartition(const unsigned char* buffer, uint64_t length, std::vector<gpt_ent_t>& entries);

// The map blocks of an Apple Partition Map; buffer holds length bytes from block 0.
// 0; -1 without "ER" in block 0 or "PM" in block 1.
TW_EXPORT int GetAPMPartition(const unsigned char* buffer, uint64_t length, std::vector<APMPartition>& entries);

}  // extern "C"

#endif
