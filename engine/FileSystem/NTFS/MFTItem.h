// The MFT record parser: turns one base record (and the extension records its attribute
// list names) into a found-file record with its name, parent, times, size and content
// address, and lists the entries of a directory's $I30 index.
//
// The record bytes are repaired in place. Every attribute, value and run list is taken
// only where it lies wholly inside the record; damage ends the walk that met it and
// keeps what was read before.
#ifndef TARNWELL_MFTITEM_H
#define TARNWELL_MFTITEM_H

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FileInfo.h"
#include "FileSystem/NTFS/DirParse.h"

class CNtfsFileSystem;

class CMFTItem {
public:
    // The owner gives the geometry, the device reader and records by number (for
    // attribute lists and index blocks); without one the parser reads the record alone.
    explicit CMFTItem(CNtfsFileSystem* owner);
    CMFTItem(const CMFTItem&) = delete;
    CMFTItem& operator=(const CMFTItem&) = delete;

    void SetMftRecordSize(unsigned size) { m_nRecordSize = size; }
    unsigned GetMftRecordSize() const { return m_nRecordSize; }
    void SetNeedUpdateSerial(bool repair) { m_bFixup = repair; }
    // Attribute lists are followed in both scans. true (the fast scan): extension
    // records are read by number from the volume's MFT; false (the full scan, which may
    // meet records of other volumes or an MFT it cannot map): they are looked for where
    // the MFT around the base record puts them.
    void SetIsFastScan(bool fast) { m_bFollowLists = fast; }
    // The volume's cluster and total size (the owner's at construction).
    void SetGeometry(uint32_t clusterSize, uint64_t volumeSize) {
        m_nClusterSize = clusterSize;
        m_ullVolumeSize = volumeSize;
    }

    // Parses a base record of the record size (repaired in place): a new record owned
    // by the caller, or null when it is not a base record or yields no usable name.
    CNtfsFileInfo* Parse(unsigned char* record);
    void ClearFileData();
    // For the record Parse returned last: where in the base record the resident content
    // starts, or 0 when the content is not a resident value of the base record.
    unsigned GetResidentValueOffset() const { return m_nResidentValueOffset; }

    // A named $DATA stream as a record of its own, owned by the caller.
    struct STNamedStream_ {
        CNtfsFileInfo* file = nullptr;
        unsigned residentValueOffset = 0;   // as GetResidentValueOffset, for this stream
    };
    // For the record Parse returned last (called before that record is handed on): each
    // named $DATA stream other than the one that became its content, as a file "name:stream"
    // in the same folder with the record's times, file id and state (never a folder) and
    // its own size and content. Streams named with a leading '$' are the system's own
    // metadata and are left out.
    void GetNamedStreams(std::vector<STNamedStream_>& out);

    // The current directory's $I30 entries; false when no record was parsed or it has
    // no index root. A non-empty names list keeps only entries of exactly those names.
    bool GetIndexFileList(NtfsIndexList& out, const std::list<std::string>& names);
    static void FreeIndexFileList(NtfsIndexList& list) { list.clear(); }

private:
    struct DataPiece {
        std::string name;                 // the attribute's raw UTF-16 name bytes
        bool resident = false;
        bool valueInside = true;          // resident value inside the record
        bool inBase = true;               // found in the base record
        unsigned valueOffset = 0;         // where the resident value starts in its record
        std::vector<unsigned char> value; // resident value
        uint64_t lowestVcn = 0;
        uint64_t allocated = 0;
        uint64_t real = 0;
        bool runsInside = false;
        std::vector<unsigned char> runs;  // the run-list bytes
    };

    CNtfsFileInfo* ParseImp(unsigned char* record);
    void WalkAttributes(unsigned char* record, bool base);
    int ReadStandardInformation(const unsigned char* record, unsigned offset, unsigned length);
    int ReadFileName(const unsigned char* record, unsigned offset, unsigned length);
    int ReadData(const unsigned char* record, unsigned offset, unsigned length);
    int ReadAttributeList(const unsigned char* record, unsigned offset, unsigned length);
    void LoadExtensionRecord(uint64_t number);
    void AssembleData();
    // The content of the stream of that raw name into the record (size, runs or resident
    // bytes, validity); residentOffset as GetResidentValueOffset.
    void AssembleStream(const std::string& stream, CNtfsFileInfo* file, unsigned& residentOffset);
    bool IsI30(const unsigned char* record, unsigned offset, unsigned length) const;

    CNtfsFileSystem* m_pOwner;
    bool m_bFixup = true;
    unsigned m_nRecordSize = 1024;
    uint32_t m_nClusterSize = 0;
    uint64_t m_ullVolumeSize = 0;
    uint64_t m_ullBaseNumber = 0;
    CNtfsFileInfo* m_pFileInfo = nullptr;   // being built, or the last one returned
    bool m_bBuilding = false;
    uint32_t m_nFileAttributes = 0;
    bool m_bNameFound = false;
    std::set<uint64_t> m_loadedExtensions;
    std::vector<unsigned char> m_indexRoot;        // the $I30 root's value
    std::vector<unsigned char> m_indexAllocRuns;   // the $I30 allocation's run list
    std::vector<DataPiece> m_dataPieces;
    std::string m_contentStream;   // the raw name of the stream that became the content
    bool m_bFollowLists = true;
    bool m_bWalkingBase = true;
    unsigned m_nResidentValueOffset = 0;
};

#endif
