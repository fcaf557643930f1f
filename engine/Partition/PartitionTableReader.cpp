/*
 * Decodes MBR, GPT and Apple partition tables from memory the caller has read, appending to the
 * caller's vector and reporting a refused table by a negative result. The GPT path is layered:
 * ReadGptHeader checks the signature and fills a GptHeader, GptEntryAt turns an index into a
 * pointer checked against the buffer, and GetGPTPartition decodes what it gets and adds the free
 * tail. The MBR reader takes no length, so its caller must supply a full 512-byte sector.
 */
#include "PartitionTableReader.h"

#include <cstring>

#include "ByteOrder.h"
namespace {

gpt_ent_t DecodeGptEntry(const unsigned char* e)
{
    gpt_ent_t ent{};
    ent.ent_type = DecodeEfiGuid(e);
    ent.ent_uuid = DecodeEfiGuid(e + 16);
    ent.ent_lba_start = LE64(e + 32);
    ent.ent_lba_end = LE64(e + 40);
    ent.ent_attr = LE64(e + 48);
    // The name fills bytes 56 to 127, low byte first, which is why GptEntryAt accepts no entry
    // size below 128.
    for (int i = 0; i < 36; ++i)
        ent.ent_name[i] = static_cast<uint16_t>(e[56 + 2 * i] | (e[57 + 2 * i] << 8));
    return ent;
}

bool IsZeroGuid(const efi_guid_s& g)
{
    return guid_cmp(g, efi_guid_s{}) == 0;
}

}  // namespace

int GetDPTPartition(const unsigned char* sector, std::vector<DPT>& entries)
{
    if (sector == nullptr)
        return -1;
    for (int i = 0; i < 4; ++i) {
        const unsigned char* e = sector + 446 + 16 * i;
        // Clearing bit 7 leaves zero just for 0x00 and 0x80. This comes before the test for empty
        // entries, so a bad indicator in an empty slot fails the table too.
        if ((e[0] & ~0x80) != 0)
            return -1;
        // Empty as the kernel sees it: no type, no start or no length. The CHS fields
        // say nothing; tools that write only LBA values leave them zero.
        const uint32_t startLba = LE32(e + 8);
        const uint32_t count = LE32(e + 12);
        if (e[4] == 0 || startLba == 0 || count == 0)
            continue;
        DPT d{};
        d.bootIndicator = e[0];
        d.startHead = e[1];
        d.startSector = static_cast<uint8_t>(e[2] & 0x3F);
        // The top two bits of the sector byte are cylinder bits 8 and 9: bytes 0xC1 and 0x05 give
        // sector 1 and cylinder 0x305, which is 773.
        d.startCylinder = static_cast<uint16_t>(((e[2] & 0xC0) << 2) | e[3]);
        d.partitionType = e[4];
        d.endHead = e[5];
        d.endSector = static_cast<uint8_t>(e[6] & 0x3F);
        d.endCylinder = static_cast<uint16_t>(((e[6] & 0xC0) << 2) | e[7]);
        d.startLBA = startLba;
        d.sectorCount = count;
        entries.push_back(d);
    }
    return 0;
}

int ReadGptHeader(const unsigned char* buffer, uint64_t length, GptHeader* header)
{
    if (buffer == nullptr || length < 1024 || memcmp(buffer + 512, "EFI PART", 8) != 0)
        return -1;
    const unsigned char* h = buffer + 512;
    header->firstUsable = LE64(h + 40);
    header->lastUsable = LE64(h + 48);
    header->count = LE32(h + 80);
    header->entrySize = LE32(h + 84);
    return header->firstUsable >= header->lastUsable ? -2 : 0;
}

const unsigned char* GptEntryAt(const unsigned char* buffer, uint64_t length, const GptHeader& header,
                                uint64_t index)
{
    const uint64_t size = header.entrySize;
    if (size < 128 || size % 8 != 0 || index >= header.count)
        return nullptr;
    const uint64_t at = 1024 + index * size;   // count and size are 32-bit: no overflow
    // Testing at first keeps length - at from wrapping. With 1,200 bytes and 128-byte entries,
    // entry 0 fits at 1,024, while entry 1 at 1,152 has 48 bytes left and gives null.
    if (at > length || size > length - at)
        return nullptr;   // the rest of the array was not read
    return buffer + at;
}

int GetGPTPartition(const unsigned char* buffer, uint64_t length, std::vector<gpt_ent_t>& entries)
{
    GptHeader header;
    const int rc = ReadGptHeader(buffer, length, &header);
    if (rc != 0)
        return rc;
    const uint64_t firstUsable = header.firstUsable;
    const uint64_t lastUsable = header.lastUsable;
    for (uint64_t i = 0; i < header.count; ++i) {
        const unsigned char* e = GptEntryAt(buffer, length, header, i);
        // Higher indexes would fail as well, so a huge count in the header costs no extra loops.
        if (e == nullptr)
            break;
        const gpt_ent_t ent = DecodeGptEntry(e);
        if (IsZeroGuid(ent.ent_type) || ent.ent_lba_start >= ent.ent_lba_end)
            continue;
        entries.push_back(ent);
    }
    // The space behind the last partition becomes one more candidate volume; on a table
    // without partitions it is the whole usable range.
    const uint64_t tailStart = entries.empty() ? firstUsable : entries.back().ent_lba_end + 1;
    // End LBAs are inclusive: a last partition ending at 999 with last usable LBA 2,000 gives a
    // tail of 1,000 to 2,000. The vector should come in empty, as its last element is taken for
    // the last partition of this table.
    if (entries.empty() || entries.back().ent_lba_end < lastUsable) {
        gpt_ent_t tail{};
        tail.ent_type = GPT_ENT_TYPE_MS_BASIC_DATA;
        tail.ent_lba_start = tailStart;
        tail.ent_lba_end = lastUsable;
        const char* name = "NEW VOLUME";
        for (int i = 0; name[i] != '\0'; ++i)
            tail.ent_name[i] = static_cast<uint16_t>(name[i]);
        entries.push_back(tail);
    }
    return 0;
}

int GetAPMPartition(const unsigned char* buffer, uint64_t length, std::vector<APMPartition>& entries)
{
    if (buffer == nullptr || length < 1024 || BE16(buffer) != 0x4552 || BE16(buffer + 512) != 0x504D)
        return -1;
    const uint64_t count = BE32(buffer + 512 + 4);
    for (uint64_t block = 1; block <= count; ++block) {
        const uint64_t at = block * 512;
        if (at > length || length - at < 512)
            break;   // the map goes on beyond what was read
        if (BE16(buffer + at) != 0x504D)
            continue;
        APMPartition part;
        memcpy(part.block, buffer + at, sizeof(part.block));
        entries.push_back(part);
    }
    return 0;
}
