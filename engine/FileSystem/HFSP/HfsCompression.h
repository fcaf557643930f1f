// The compressed files of an HFS+ volume: the com.apple.decmpfs attribute of each file,
// gathered from the attributes B-tree's leaf chain, and the reader that decodes a file
// from it and from the file's resource fork.
#ifndef TARNWELL_HFSCOMPRESSION_H
#define TARNWELL_HFSCOMPRESSION_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "FileSystem/HFSP/HfsStructures.h"

class CDiskIO;
class CHfsVolume;
namespace decmpfs {
class CDecmpfsFile;
}

class CHfsCompression {
public:
    // Attribute nodes walked at most, whatever the tree's header says.
    static constexpr uint32_t kMaxNodes = 1u << 22;

    // Reads the attributes tree of the volume (its extents-overflow records loaded);
    // a tree that cannot be read leaves no file compressed. Answers how many were found.
    size_t Load(const CHfsVolume& volume);
    void Clear() { m_attributes.clear(); }
    bool Has(uint32_t fileID) const { return m_attributes.count(fileID) != 0; }
    // The decoded content of a file that has the attribute, else null. Its resource
    // fork is read through io (the partition's reader) at sectorShift 512-byte sectors.
    std::unique_ptr<decmpfs::CDecmpfsFile> ContentOf(const hfsp::CatalogRecord& record, const CHfsVolume& volume,
                                                     CDiskIO* io, uint64_t sectorShift) const;

private:
    void VisitLeaf(const unsigned char* node, size_t nodeSize, const CHfsVolume& volume);

    std::unordered_map<uint32_t, std::vector<unsigned char>> m_attributes;
};

#endif
