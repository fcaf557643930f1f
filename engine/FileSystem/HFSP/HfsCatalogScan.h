// The catalog walks of the HFS+ scanner: every record of the catalog B-tree's leaf
// chain (the full scan of existing files), every catalog leaf-node copy left in the
// journal area (the search for deleted files), and the folder map both use to turn a
// parent folder ID into a path.
#ifndef TARNWELL_HFSCATALOGSCAN_H
#define TARNWELL_HFSCATALOGSCAN_H

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "FileSystem/HFSP/HfsStructures.h"

class CHfsVolume;

// Answers true when the walk must stop.
using HfsRecordVisitor = std::function<bool(const hfsp::CatalogRecord&)>;
// Called with (done, total) now and then; answers true when the walk must stop.
using HfsProgress = std::function<bool(unsigned long long, unsigned long long)>;

struct HfsFolderEntry {
    uint32_t parentID = 0;
    std::string name;
};

// Folder ID to (parent, name); the first entry for an ID stays.
class CHfsFolderMap {
public:
    // Parent chains deeper than this are taken as broken.
    static constexpr int kMaxDepth = 4096;

    void Add(uint32_t folderID, uint32_t parentID, const std::string& name);
    bool Has(uint32_t folderID) const { return m_map.count(folderID) != 0; }
    size_t Size() const { return m_map.size(); }
    // Every folder ID held, ascending.
    std::vector<uint32_t> Ids() const;
    // The path of a folder: the volume name for the root folder, then the names below
    // it. When the chain does not reach the root (a missing folder, a loop, too deep),
    // the path starts with lostName and the topmost folder known, and *rooted is false.
    std::string PathOf(uint32_t folderID, const std::string& volumeName, const std::string& lostName,
                       bool* rooted = nullptr) const;

private:
    std::unordered_map<uint32_t, HfsFolderEntry> m_map;
};

class ChfspNodeParse {
public:
    explicit ChfspNodeParse(CHfsVolume& volume) : m_volume(volume) {}

    // Visits every record of the catalog's leaves, never a node twice: the leaf chain
    // from the first leaf, and where it breaks (a node that cannot be read) the leaves
    // the index names beyond it (HfsWalkTreeLeaves); an unreadable leaf loses only its
    // own records. 0 done, 2 stopped. The catalog header must be loaded.
    int WalkLeaves(const HfsRecordVisitor& visit, const HfsProgress& progress);
    // Visits the records of one catalog leaf node held in a buffer; true when stopped.
    // A node whose first record does not start right after the descriptor is left.
    static bool VisitLeafRecords(const unsigned char* node, size_t nodeSize, uint16_t maxKeyLength,
                                 const HfsRecordVisitor& visit);

private:
    CHfsVolume& m_volume;
};

// The journal area's catalog leaf-node copies. 0 done, 1 no journal inside the volume
// (flags bit 0 clear or offset 0), 2 stopped. An unreadable journal info block leaves
// nothing to search (0); an unreadable piece of the area is passed over.
// The area is read in pieces of pieceBytes (a multiple of 512; 0 takes the default).
// progress is asked at every 512-byte position of the area, with (position, area
// size), up to and including the first position where a whole node no longer fits.
int ScanJournalNodes(CHfsVolume& volume, const HfsRecordVisitor& visit, const HfsProgress& progress,
                     size_t pieceBytes = 0);

#endif
