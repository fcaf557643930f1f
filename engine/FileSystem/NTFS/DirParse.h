// NTFS directory indexes: the entries of an $I30 index root or INDX block, and the
// breadth-first listing of a directory tree by MFT record number.
#ifndef TARNWELL_DIRPARSE_H
#define TARNWELL_DIRPARSE_H

#include <cstddef>
#include <cstdint>
#include <list>
#include <set>
#include <string>

class CNtfsFileSystem;

// One listed index entry.
struct STNtfsIndexFileInfo_ {
    uint64_t ullFileRef = 0;   // with the sequence number in the top 16 bits
    std::string strName;       // UTF-8
    bool bDir = false;
    std::string strPath;       // the listed directory's own path
};

typedef std::list<STNtfsIndexFileInfo_> NtfsIndexList;

// The smallest index entry that carries a file name.
constexpr size_t kNtfsMinIndexEntry = 0x52;
constexpr uint32_t kNtfsDirFlag = 0x10000000;

// Walks index entries from start while a smallest entry lies before limit. An entry of
// length 0 (or one that does not fit), a name length of 0 or a parent reference of 0 ends
// the walk; an entry whose flags are exactly 2 ends it after being considered; entries
// with reference 0, in the DOS namespace, or already in taken are skipped. Each taken
// entry is appended (unless names is not empty and holds no equal string).
void NtfsWalkIndexEntries(const unsigned char* data, size_t start, size_t limit, const std::string& path,
                          const std::list<std::string>& names, std::set<uint64_t>& taken, NtfsIndexList& out);

// Repairs one INDX block of blockSize bytes in place and walks its entries; false when
// it is not signed "INDX" (then nothing is listed).
bool NtfsWalkIndexBlock(unsigned char* block, size_t blockSize, const std::string& path,
                        const std::list<std::string>& names, std::set<uint64_t>& taken, NtfsIndexList& out);

class CDirParse {
public:
    explicit CDirParse(CNtfsFileSystem* owner) : m_pOwner(owner) {}

    // Every non-folder entry of the tree below the record, breadth first. A folder is
    // entered once, so a tree that loops back on itself ends. Always true.
    bool GetDirList(long long reference, NtfsIndexList& out);
    static void FreeIndexFileList(NtfsIndexList& list) { list.clear(); }

private:
    CNtfsFileSystem* m_pOwner;
};

#endif
