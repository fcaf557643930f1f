#include "FileSystem/FAT/exfat/ExFatFormat.h"

#include <cstring>
#include <vector>

#include "ByteOrder.h"
#include "FileSystem/FAT/FatComFun.h"

namespace exfat {

namespace {

const unsigned char kUpCase[16] = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0};

bool InUse(unsigned char type) { return (type & 0x80) != 0; }

}  // namespace

bool LooksLikeBootSector(const unsigned char* s) {
    return s[0] == 0xEB && s[2] == 0x90 && memcmp(s + 3, "EXFAT   ", 8) == 0 && s[11] == 0 && s[510] == 0x55 &&
           s[511] == 0xAA;
}

bool DecodeBoot(const unsigned char* s, Boot& out) {
    if (memcmp(s + 3, "EXFAT   ", 8) != 0) return false;
    Boot b;
    b.partitionOffset = LE64(s + 64);
    b.volumeLength = LE64(s + 72);
    b.fatOffset = LE32(s + 80);
    b.fatLength = LE32(s + 84);
    b.heapOffset = LE32(s + 88);
    b.clusterCount = LE32(s + 92);
    b.rootCluster = LE32(s + 96);
    b.bytesPerSectorShift = s[108];
    b.sectorsPerClusterShift = s[109];
    if (b.bytesPerSectorShift < 9 || b.bytesPerSectorShift > 12) return false;
    if (b.sectorsPerClusterShift > 25 - b.bytesPerSectorShift) return false;   // cluster <= 32 MiB
    if (b.fatLength == 0 || b.fatOffset == 0 || b.heapOffset == 0 || b.clusterCount == 0) return false;
    if (b.clusterCount > 0xFFFFFFF5u - 2) return false;
    // The FAT holds an entry for every cluster and lies before the heap.
    if (static_cast<uint64_t>(b.fatLength) * b.SectorSize() / 4 < static_cast<uint64_t>(b.clusterCount) + 2)
        return false;
    if (static_cast<uint64_t>(b.fatOffset) + b.fatLength > b.heapOffset) return false;
    if (b.rootCluster < 2 || b.rootCluster - 2 >= b.clusterCount) return false;
    out = b;
    return true;
}

bool IsFileEntry(unsigned char type) { return type == 0x85 || type == 0x05; }

SetResult ParseSet(const unsigned char* data, size_t avail, EntrySet& out) {
    if (avail < 32 || !IsFileEntry(data[0])) return SET_BAD;
    const unsigned secondaries = data[1];
    if (secondaries < 2 || secondaries > 18) return SET_BAD;
    const size_t bytes = 32u * (secondaries + 1);
    if (avail < 64) return SET_SHORT;
    const bool live = InUse(data[0]);
    const unsigned char* stream = data + 32;
    if ((stream[0] & 0x7F) != 0x40 || InUse(stream[0]) != live) return SET_BAD;
    const unsigned nameLength = stream[3];
    if (nameLength == 0) return SET_BAD;
    const unsigned nameEntries = (nameLength + 14) / 15;
    if (nameEntries > secondaries - 1) return SET_BAD;
    if (avail < bytes) return SET_SHORT;
    for (unsigned i = 2; i <= secondaries; ++i) {
        const unsigned char type = data[32 * i];
        if (InUse(type) != live) return SET_BAD;
        if (i < 2 + nameEntries ? (type & 0x7F) != 0x41 : (type & 0x40) == 0) return SET_BAD;
    }
    // The set checksum covers every byte but the checksum itself; deleting a set only
    // clears the in-use bits, so they are put back before the sum.
    uint16_t sum = 0;
    for (size_t i = 0; i < bytes; ++i) {
        if (i == 2 || i == 3) continue;
        unsigned char b = data[i];
        if (i % 32 == 0) b |= 0x80;
        sum = static_cast<uint16_t>(((sum & 1) ? 0x8000 : 0) + (sum >> 1) + b);
    }
    if (sum != LE16(data + 2)) return SET_BAD;

    EntrySet set;
    set.deleted = !live;
    set.attributes = LE16(data + 4);
    set.created = LE32(data + 8);
    set.modified = LE32(data + 12);
    set.streamFlags = stream[1];
    set.validLength = LE64(stream + 8);
    set.firstCluster = LE32(stream + 20);
    set.dataLength = LE64(stream + 24);
    set.entries = secondaries + 1;
    // Names are UTF-16: a character beyond the first plane is a surrogate pair, and a
    // surrogate without its partner still leaves a character to show.
    std::vector<unsigned short> units;
    units.reserve(nameLength);
    for (unsigned i = 0; i < nameEntries; ++i)
        for (unsigned k = 0; k < 15 && units.size() < nameLength; ++k) {
            const uint16_t unit = LE16(data + 32 * (2 + i) + 2 + 2 * k);
            if (unit == 0) break;
            units.push_back(unit);
        }
    set.name = FatUtf16ToUtf8(units.data(), units.size());
    out = std::move(set);
    return SET_OK;
}

bool LooksLikeRootStart(const unsigned char* s) {
    return (s[0] == 0x83 || s[0] == 0x03) && s[32] == 0x81 && s[64] == 0x82;
}

bool LooksLikeUpCase(const unsigned char* s) { return memcmp(s, kUpCase, sizeof kUpCase) == 0; }

}  // namespace exfat
