// Ordering of file-system tree keys: object id first, then record type, then the
// record's own part (attribute name, extent offset, directory name hash and name).
#ifndef TARNWELL_APFSKEYCOMPARE_H
#define TARNWELL_APFSKEYCOMPARE_H

#include <cstddef>
#include <cstdint>

enum j_obj_types : uint8_t {
    APFS_TYPE_EXTENT = 2,
    APFS_TYPE_INODE = 3,
    APFS_TYPE_XATTR = 4,
    APFS_TYPE_FILE_EXTENT = 8,
    APFS_TYPE_DIR_REC = 9,
};

constexpr uint64_t kApfsObjIdMask = 0x0FFFFFFFFFFFFFFFull;

// What the comparison needs to know of the volume.
class ApfsKeyRules {
public:
    virtual ~ApfsKeyRules() = default;
    virtual bool IsCaseOrNormalizationInsesitive() const = 0;
    virtual bool IsCaseInsesitive() const = 0;
};

// context: an ApfsKeyRules (null reads as a case- and normalisation-sensitive volume).
int ApfsCompareFileSystemKey(const void* searchKey, size_t searchLength, const void* entryKey,
                             size_t entryLength, void* context);

#endif
