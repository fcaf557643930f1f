// The extent store of the HFS+ scans: the data-fork records of the extents-overflow
// B-tree, and the extent chain (_File_Content_Extent) of a file built from its catalog
// record's eight extents followed by its overflow records in file-block order. Beside
// it, a path store (HfsPathStore.cpp) that no scan uses: folders by ID, and the paths of
// files built from them.
#ifndef TARNWELL_HFSEXTENTS_H
#define TARNWELL_HFSEXTENTS_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "FileSystem/HFSP/HfsStructures.h"

struct _File_Content_Extent;

// One extents-overflow record of a data fork.
struct STExTentData {
    uint32_t fileID = 0;
    uint32_t startBlock = 0;   // the first file block the record covers
    hfsp::ExtentDescriptor extents[8];
};

// A folder or file of the path store.
struct STHfsFileIDInfo {
    uint32_t folderID = 0;   // the folder's or file's ID
    std::string name;
    uint32_t parentID = 0;
    std::string path;        // a file's: its folders' names and its own, from the root's
    int kind = 1;            // 1 folder, 2 file
    uint32_t valence = 0;
    int pathState = 0;       // 0 none, 2 complete
};

class CHFSMethod {
public:
    // Longest parent chain the path store follows.
    static constexpr int kMaxPathDepth = 1024;

    // A file never has more links than this; a longer chain is cut there.
    static constexpr size_t kMaxExtents = 1u << 20;

    explicit CHFSMethod(std::string name = std::string()) : m_strName(std::move(name)) {}
    ~CHFSMethod() { FreeObject(); }
    CHFSMethod(const CHFSMethod&) = delete;
    CHFSMethod& operator=(const CHFSMethod&) = delete;

    void FreeObject() {
        m_store.clear();
        m_folders.clear();
        m_seen.clear();
        m_root = STHfsFileIDInfo();
        m_bRootKnown = false;
    }

    // One store for the process, created on first use.
    static CHFSMethod& GetInstance();
    // Path store. A folder (kind 1) is kept under its ID, the first entry staying; a
    // file (kind 2) met for the first time gets its path (below). 1 when the ID was seen
    // before, else 0.
    int Add(STHfsFileIDInfo& info);
    // Records an ID: 0 when new, -1 when seen before.
    int Add(unsigned long long id);
    // A file's path: the store's name for the root, then the folders found above it,
    // then its own name; when its parent is not known, the store's name alone. A chain
    // that loops or runs past kMaxPathDepth ends where it is.
    void SortData(STHfsFileIDInfo& file) const;
    // Keeps, of folders that share a path, the one of lowest ID; takes folder 2 as the
    // root's description.
    void DeleRepeat(std::map<uint32_t, STHfsFileIDInfo>& folders);
    const std::map<uint32_t, STHfsFileIDInfo>& Folders() const { return m_folders; }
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
    std::map<uint32_t, STHfsFileIDInfo> m_folders;
    std::unordered_set<unsigned long long> m_seen;
    STHfsFileIDInfo m_root;
    bool m_bRootKnown = false;
};

#endif
