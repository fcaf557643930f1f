#include "FileSystem/APFS/ApfsKeyCompare.h"

#include <algorithm>
#include <cstring>

#include "ByteOrder.h"
#include "FileSystem/APFS/ApfsNameFold.h"

namespace {

int Sign(uint64_t entry, uint64_t search)
{
    return entry == search ? 0 : (entry < search ? -1 : 1);
}

uint64_t Rotate4(uint64_t v)
{
    return (v << 4) | (v >> 60);
}

// A name with a 16-bit length at byte 8 and its bytes from byte 10, clamped to the key.
size_t NameLength(const unsigned char* key, size_t length)
{
    if (length < 10)
        return 0;
    return std::min<size_t>(LE16(key + 8), length - 10);
}

int CompareBytes(const unsigned char* e, size_t el, const unsigned char* s, size_t sl)
{
    const int c = memcmp(e, s, std::min(el, sl));
    if (c != 0)
        return c < 0 ? -1 : 1;
    return el == sl ? 0 : (el < sl ? -1 : 1);
}

}  // namespace

int ApfsCompareFileSystemKey(const void* searchKey, size_t searchLength, const void* entryKey, size_t entryLength,
                             void* context)
{
    const unsigned char* s = static_cast<const unsigned char*>(searchKey);
    const unsigned char* e = static_cast<const unsigned char*>(entryKey);
    if (searchLength < 8)
        return 0;
    if (entryLength < 8)
        return -1;
    const int first = Sign(Rotate4(LE64(e)), Rotate4(LE64(s)));
    if (first != 0)
        return first;
    if (searchLength < 9)
        return 0;
    const ApfsKeyRules* rules = static_cast<const ApfsKeyRules*>(context);
    switch (static_cast<uint8_t>(LE64(s) >> 60)) {
    case APFS_TYPE_XATTR:
        return CompareBytes(e + 10, NameLength(e, entryLength), s + 10, NameLength(s, searchLength));
    case APFS_TYPE_FILE_EXTENT:
        // A key of another size is a broken tree: it sorts first and never matches.
        if (searchLength != 16)
            return 0;
        if (entryLength != 16)
            return -1;
        return Sign(LE64(e + 8), LE64(s + 8));
    case APFS_TYPE_DIR_REC:
        if (rules != nullptr && rules->IsCaseOrNormalizationInsesitive()) {
            if (searchLength < 12)
                return 0;
            if (entryLength < 12)
                return -1;
            const int hash = Sign(LE32(e + 8) & ~0x3FFu, LE32(s + 8) & ~0x3FFu);
            if (hash != 0)
                return hash;
            return StrCmpUtf8NormalizedFolded(e + 12, entryLength - 12, s + 12, searchLength - 12,
                                              rules->IsCaseInsesitive());
        }
        return CompareBytes(e + 10, NameLength(e, entryLength), s + 10, NameLength(s, searchLength));
    default:
        return 0;
    }
}
