#include "FileSystem/APFS/ApfsObject.h"

#include "ByteOrder.h"

ApfsObjectHeader ReadObjectHeader(const unsigned char* block, size_t length)
{
    ApfsObjectHeader h;
    if (block == nullptr || length < kApfsObjectHeaderSize)
        return h;
    h.checksum = LE64(block);
    h.oid = LE64(block + 8);
    h.xid = LE64(block + 16);
    h.type = LE32(block + 24) & 0xFFFFu;
    h.subtype = LE32(block + 28);
    return h;
}

bool IsValidApfsBlockSize(uint32_t size)
{
    return size >= kApfsMinBlockSize && size <= kApfsMaxBlockSize && (size & (size - 1)) == 0;
}

bool IsEmptyBlock(const void* block, size_t length)
{
    const unsigned char* p = static_cast<const unsigned char*>(block);
    for (size_t i = 0; i < length; ++i)
        if (p[i] != 0)
            return false;
    return true;
}
