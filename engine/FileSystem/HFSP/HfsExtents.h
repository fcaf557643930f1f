// The extent store of the HFS+ scans: the data-fork records of the extents-overflow
// B-tree, and the extent chain (_File_Content_Extent) of a file built from its catalog
// record's eight extents followed by its overflow records in file-block order.
#ifndef TARNWELL_HFSEXTENTS_H
#define TARNWELL_HFSEXTENTS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FileSystem/HFSP/HfsStructures.h"

struct _File_Content_Extent;

// One extents-overflow record of a data fork.
struct STExTentData {
    uint32_t fileID = 0;
    uint32_t startBlock = 0;   // the first file block the record covers
    hfsp::ExtentDescriptor extents[8];
};

class CHFSMethod {
public:
    // A file never has more links than this; a longer chain is cut there.
    static constexpr size_t kMaxExtents = 1u << 20;

    explicit CHFSMethod(std::string name = std::string()) : m_strName(std::move(name)) {}
    ~CHFSMethod() { FreeObject(); }
    CHFSMethod(const CHFSMethod&) = delete;
    CHFSMethod& operator=(const CHFSMethod&) = delete;

    void FreeObject() { m_store.clear(); }
    // Takes the data-fork records of one extents-overflow leaf node into the store (and
    // appends them to out); resource-fork records and records that do not fit are
    // passed over. Answers how many were taken.
    int ParseExtents(const unsigned char* node, size_t nodeSize, std::vector<STExTentData>& out);
    void AddRecord(const STExTentData& record) { m_store.push_back(record); }
    const std::vector<STExTentData>& Store() const { return m_store; }

    // The extents of a fork in file order: the record's eight, then, when all eight are
    // in use, the overflow records of fileID whose start block continues the file.
    std::vector<hfsp::ExtentDescriptor> ForkExtents(const hfsp::ForkData& fork, uint32_t fileID) const;

    // The data fork's chain: 0 with *list set, 1 when the record is refused (no first
    // extent, or an extent that ends beyond the partition; a partition size of 0 bounds
    // nothing). A one-extent file must hold its logical size inside the partition.
    int GetFileExtent(const hfsp::ForkData& fork, uint32_t fileID, _File_Content_Extent** list,
                      unsigned blockSize, unsigned long long partitionSize) const;

private:
    std::string m_strName;
    std::vector<STExTentData> m_store;
};

#endif
