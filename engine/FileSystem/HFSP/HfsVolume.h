// The HFS+ volume as the scans read it: its header (at sector 2, or at sector 42 for a
// wrapped volume, after which every read is shifted by 40 sectors), the catalog and
// extents-overflow B-tree headers, their nodes read through their forks' extents, and
// the allocation bitmap.
#ifndef TARNWELL_HFSVOLUME_H
#define TARNWELL_HFSVOLUME_H

#include <cstdint>
#include <memory>
#include <vector>

#include "FileSystem/HFSP/HfsExtents.h"
#include "FileSystem/HFSP/HfsStructures.h"

class CFileMethod;

class CHfsVolume {
public:
    static constexpr uint32_t kCatalogFileId = 4;
    static constexpr uint32_t kExtentsFileId = 3;
    // Largest allocation bitmap held in memory (one bit per block).
    static constexpr uint64_t kMaxBitmapBytes = 512ull << 20;

    CHfsVolume(CFileMethod* reader, unsigned long long partitionSize)
        : m_pReader(reader), m_ullPartitionSize(partitionSize) {}

    // Finds and decodes the volume header: 0, or 5 (failed read at sector 2), 6002
    // (empty read at 2 or a short one at 42), 6006 (no signature), 6008 (a block size
    // this reader cannot use). Where 5, 6002 or 6006 would be the answer, a sound
    // alternate header (1,024 bytes before the partition's end) opens the volume
    // instead. Sets the reader's sector shift for a wrapped volume.
    int Open();
    // Reads the catalog's header node: false when unreadable or implausible.
    bool LoadCatalogHeader();
    // Loads every data-fork record of the extents-overflow file into the store.
    void LoadExtentsOverflow();
    // Reads the allocation file; false when it cannot be read whole.
    bool LoadBitmap();
    // 1 block in use, 0 free, 2 beyond the bitmap (or no bitmap).
    int BlockInUse(uint64_t block) const;

    // Bytes of a fork (given as its extents) at a byte offset; false on any short read
    // or when the range is not covered by the extents.
    bool ReadFork(const std::vector<hfsp::ExtentDescriptor>& extents, uint64_t offset, unsigned char* out,
                  size_t length) const;
    // Catalog node n (nodeSize bytes) into out.
    bool ReadCatalogNode(uint32_t node, std::vector<unsigned char>& out) const;
    // Bytes at a byte offset of the volume.
    bool ReadVolume(uint64_t offset, unsigned char* out, size_t length) const;

    const hfsp::VolumeHeader& Header() const { return m_header; }
    const hfsp::HeaderRecord& CatalogHeader() const { return m_catalogHeader; }
    uint32_t BlockSize() const { return m_header.blockSize; }
    bool Wrapped() const { return m_bWrapped; }
    unsigned long long PartitionSize() const { return m_ullPartitionSize; }
    CHFSMethod& Extents() { return m_extents; }
    const CHFSMethod& Extents() const { return m_extents; }
    const std::vector<hfsp::ExtentDescriptor>& CatalogExtents() const { return m_catalogExtents; }
    CFileMethod* Reader() const { return m_pReader; }

private:
    // The header at sector 2 (or 42, wrapped): Open's codes without the alternate.
    int OpenPrimary();
    // The alternate header, 1,024 bytes before the partition's end; false when it
    // cannot be read or does not describe a volume that fits the partition.
    bool OpenAlternate();

    CFileMethod* m_pReader;
    unsigned long long m_ullPartitionSize;
    hfsp::VolumeHeader m_header;
    hfsp::HeaderRecord m_catalogHeader;
    bool m_bWrapped = false;
    CHFSMethod m_extents;
    std::vector<hfsp::ExtentDescriptor> m_catalogExtents;
    std::vector<unsigned char> m_bitmap;
};

#endif
