// The object layer shared by every APFS structure: each metadata block starts with a
// 32-byte header (checksum, object id, transaction id, type, subtype). Readers of trees
// get their blocks through IApfsBlockSource, so a tree does not know whether it sits on
// the container (read in the clear) or on an encrypted volume.
#ifndef TARNWELL_APFSOBJECT_H
#define TARNWELL_APFSOBJECT_H

#include <cstddef>
#include <cstdint>
#include <vector>

enum : uint32_t {
    APFS_OBJ_NX_SUPERBLOCK = 1,
    APFS_OBJ_BTREE_ROOT = 2,
    APFS_OBJ_BTREE_NODE = 3,
    APFS_SUBTYPE_OMAP = 0x0b,
    APFS_SUBTYPE_FSTREE = 0x0e,
    APFS_SUBTYPE_EXTENTREF = 0x0f,
};

// The smallest and largest block sizes the reader accepts (powers of two only).
constexpr uint32_t kApfsMinBlockSize = 4096;
constexpr uint32_t kApfsMaxBlockSize = 65536;
constexpr size_t kApfsObjectHeaderSize = 32;

struct ApfsObjectHeader {
    uint64_t checksum = 0;
    uint64_t oid = 0;
    uint64_t xid = 0;
    uint32_t type = 0;      // low 16 bits of the type field
    uint32_t subtype = 0;
};

// The header of a block of at least 32 bytes (zeros when it is shorter).
ApfsObjectHeader ReadObjectHeader(const unsigned char* block, size_t length);
bool IsValidApfsBlockSize(uint32_t size);
// True when every 64-bit word of the block is 0.
bool IsEmptyBlock(const void* block, size_t length);

// Where the trees' nodes come from. ReadNodeBlock fills out with one verified block
// (checksum tested) at a physical block address; false when it cannot.
class IApfsBlockSource {
public:
    virtual ~IApfsBlockSource() = default;
    virtual uint32_t GetBlockSize() const = 0;
    virtual bool ReadNodeBlock(uint64_t paddr, std::vector<unsigned char>& out) = 0;
};

#endif
