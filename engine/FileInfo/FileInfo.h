// Found-file records: what every scan hands to the main program for each file it finds,
// and the content readers behind IFileInfo::ReadFile. One subclass per kind of scan adds
// the addressing of its content (NTFS runs, carved start, HFS+ and exFAT extent chains,
// FAT extent lists, APFS extents); CFileInfoList is the id-keyed store of the HFS+ and
// exFAT scanners.
//
// Every reader refuses a null buffer, a length <= 0 and a position outside [0, size),
// never delivers bytes past the size, takes byte-exact positions, reports a failed
// device read as -1 (never as zeros), and ends at a chain that ends early, loops back on
// itself or has a zero unit.
#ifndef TARNWELL_FILEINFO_H
#define TARNWELL_FILEINFO_H

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FileInfoText.h"
#include "TarnwellInterface.h"

class CDiskIO;
class CNtfsFileSystem;
class CFatFileSystem;
class CAPFSFileSystem;
namespace decmpfs {
class CDecmpfsFile;
}
// Frees a compressed file's content where its type is known, so that records holding
// one can stay declared with it incomplete.
struct DecmpfsFileDelete {
    void operator()(decmpfs::CDecmpfsFile* content) const;
};
using DecmpfsFilePtr = std::unique_ptr<decmpfs::CDecmpfsFile, DecmpfsFileDelete>;

// One NTFS run: clusters [start, start + count) on the volume, in file order. A start of
// kNtfsHoleRun is a hole of a sparse file: count clusters of zeros.
constexpr int64_t kNtfsHoleRun = -1;
struct STNtfsDataRun_ {
    int64_t llStartCluster = 0;
    int64_t llClusterCount = 0;
};

// One link of an HFS+ or exFAT extent chain.
struct _File_Content_Extent {
    uint64_t ullStartSector = 0;     // 512-byte sectors (HFS+), volume sectors (exFAT)
    uint64_t ullUnitCount = 0;       // allocation blocks (HFS+), 512-byte sectors (exFAT runs), 0: one cluster
    uint64_t ullWord1 = 0;           // exFAT full scan: the file's first cluster
    uint64_t ullWord2 = 0;           // exFAT full scan: the sector of its entry set
    int32_t nMoreFollows = 0;        // 1 when another link follows
    int32_t nUnitLength = 0;         // bytes of one allocation block or cluster
    uint64_t ullSectorInfo = 0;      // exFAT: the volume's bytes per sector in the low half
    uint32_t nWord3 = 0;
    _File_Content_Extent* pNext = nullptr;
};

// One extent of a FAT12/16/32 file: bytes [offset, offset + length) on the device reader.
struct STFatExtent_ {
    int64_t llOffset = 0;
    int64_t llLength = 0;
};

namespace APFSFile {
// One APFS file extent (the length is the low 56 bits of lenAndFlags; physical block 0
// is a hole).
struct FileExtent {
    uint64_t objectId = 0;
    uint64_t logicalOffset = 0;
    uint64_t lenAndFlags = 0;
    uint64_t physicalBlock = 0;
    uint64_t cryptoId = 0;
    uint64_t Length() const { return lenAndFlags & 0x00FFFFFFFFFFFFFFull; }
};
}  // namespace APFSFile

// Decrypts whole blocks of an encrypted APFS volume in place; the APFS scanner gives its
// records one for encrypted volumes (block n of a read has tweak cryptoId + n).
class IApfsBlockDecryptor {
public:
    virtual bool DecryptBlocks(void* buffer, uint64_t blockCount, uint32_t blockSize,
                               uint64_t cryptoId) = 0;

protected:
    ~IApfsBlockDecryptor() = default;
};

class CFileInfo : public IFileInfo {
public:
    CFileInfo() = default;
    CFileInfo(const CFileInfo&) = delete;
    CFileInfo& operator=(const CFileInfo&) = delete;

    long long GetSize() override { return m_llSize; }
    long GetCreateTime() override { return static_cast<long>(m_llCreateTime); }
    long GetModifyTime() override { return static_cast<long>(m_llModifyTime); }
    int GetAttribute() override { return static_cast<int>(m_nAttribute); }
    int GetValidityLevel() override { return m_nValidityLevel; }
    bool IsDelete() override { return (m_nAttribute & FILE_ATTR_DELETED) != 0; }
    bool IsDir() override { return (m_nAttribute & FILE_ATTR_DIR) != 0; }
    bool IsTrash() override { return (m_nAttribute & FILE_ATTR_TRASH) != 0; }
    const char* GetPathA() override { return m_path.CStr(); }
    const wchar_t* GetPathW() override;
    const wchar_t* GetFileNameW() override;
    const char* GetFileNameA() override { return m_name.CStr(); }
    // Only exFAT records link to a parent record (they keep the link themselves); the
    // others have none, so the base keeps no room for it.
    IFileInfo* GetParent() override { return nullptr; }
    // The base record has no content: 0, count untouched.
    int ReadFile(void* buffer, int length, long long position, int* count) override;
    // The base record has no content: false.
    int SaveFile(FILE* stream) override;
    // Records are freed by their scanner or list, never through the interface.
    void Release() override {}
    long long GetFileID() override { return m_llFileId; }
    void SetSize(long long size) override { m_llSize = size; }
    void SetCreateTime(long t) override { m_llCreateTime = t; }
    void SetModifyTime(long t) override { m_llModifyTime = t; }
    void SetFileStautus(int) override {}
    // Levels are small (0 to 3); anything outside a byte is held at its nearest end.
    void SetValidityLevel(int level) override {
        m_nValidityLevel = static_cast<int8_t>(level < -128 ? -128 : (level > 127 ? 127 : level));
    }
    void SetAttribute(int bits) override { m_nAttribute = static_cast<uint32_t>(bits); }
    void SetParent(IFileInfo*) override {}
    void SetFileNameW(const wchar_t*) override {}
    void SetFileNameA(const char* name) override {
        if (name) m_name.Assign(name);
    }

    virtual ~CFileInfo() = default;
    virtual CDiskIO* GetDiskIO() { return m_pDiskIO; }
    virtual void SetFileID(long long id) { m_llFileId = id; }
    virtual void SetDiskIO(CDiskIO* io) { m_pDiskIO = io; }
    // Records of one folder share one copy of its path.
    virtual void SetPathA(const char* path) {
        if (path) m_path.Assign(path);
    }
    virtual void SetPathW(const wchar_t*) {}
    virtual void AppendAttribute(int bits) { m_nAttribute |= static_cast<uint32_t>(bits); }

    void SetIsPathOk(bool ok) { SetFlag(kFlagPathOk, ok); }
    bool IsPathOk() const { return (m_nFlags & kFlagPathOk) != 0; }
    void SetFileOffset(unsigned long long offset) { m_ullFileOffset = offset; }
    unsigned long long GetFileOffset() const { return m_ullFileOffset; }
    void SetIsFastScannedFile(bool fast) { SetFlag(kFlagFastScanned, fast); }
    bool IsFastScannedFile() const { return (m_nFlags & kFlagFastScanned) != 0; }
    unsigned long long GetParentId() const { return m_ullParentId; }
    void SetParentId(unsigned long long id) { m_ullParentId = id; }

protected:
    // The common argument check of every reader: the request clamped to size - position,
    // or 0 when it is refused.
    long long CheckedRequest(const void* buffer, int length, long long position);

    static constexpr uint8_t kFlagPathOk = 1;
    static constexpr uint8_t kFlagFastScanned = 2;
    void SetFlag(uint8_t flag, bool on) {
        m_nFlags = static_cast<uint8_t>(on ? (m_nFlags | flag) : (m_nFlags & ~flag));
    }

    // Ordered so that no field leaves a gap: a scan may hold millions of records. The
    // subclasses' first small fields fill the room after the level and the flags.
    CDiskIO* m_pDiskIO = nullptr;
    long long m_llSize = 0;
    long long m_llFileId = 0;
    long long m_llCreateTime = 0;
    long long m_llModifyTime = 0;
    unsigned long long m_ullFileOffset = 0;
    unsigned long long m_ullParentId = 0;
    CCompactText m_name;
    CSharedText m_path;
    uint32_t m_nAttribute = 0;
    int8_t m_nValidityLevel = 2;
    uint8_t m_nFlags = kFlagFastScanned;
};

// Hands one chunk of content on; false stops the pass.
typedef bool (*PFN_FileDataCallback)(void* context, const unsigned char* data, long long length,
                                     long long& counter);

class CNtfsFileInfo : public CFileInfo {
public:
    explicit CNtfsFileInfo(CNtfsFileSystem* owner = nullptr) : m_pOwner(owner) {}
    ~CNtfsFileInfo() override;

    int ReadFile(void* buffer, int length, long long position, int* count) override;
    int SaveFile(FILE* stream) override;

    // The parent's file reference (its MFT record number and sequence number).
    unsigned long long GetParentId() const { return m_ullParentId; }
    void SetParentId(unsigned long long id) { m_ullParentId = id; }
    // The parent's record number is the low 48 bits of its file reference, so the
    // record keeps it there instead of in a field of its own.
    unsigned long long GetMftNum() const { return m_ullMftNum; }
    void SetMftNum(unsigned long long n) { m_ullMftNum = n; }
    unsigned long long GetParentMftNum() const { return m_ullParentId & kRecordNumberMask; }
    void SeParentMftNum(unsigned long long n) {
        m_ullParentId = (m_ullParentId & ~kRecordNumberMask) | (n & kRecordNumberMask);
    }
    std::vector<STNtfsDataRun_>& GetDataRun() { return m_runs; }
    // Takes the bytes (the argument is left empty).
    void SetResidentData(std::vector<unsigned char>& data);
    // The resident content is read again from the record when asked for, instead of
    // being held: the MFT record of recordSize bytes at the file offset holds it from
    // valueOffset on. Nothing changes when the record holds no resident content or the
    // place cannot be kept.
    void KeepResidentOnDisk(unsigned valueOffset, uint32_t recordSize);
    bool IsResidentOnDisk() const { return (m_uResident & 1) != 0; }
    void SetBaseOffset(unsigned long long offset) { m_ullBaseOffset = offset; }
    unsigned long long GetBaseOffset() const { return m_ullBaseOffset; }
    void SetClusterSize(uint32_t size) { m_nClusterSize = size; }
    CNtfsFileSystem* GetOwner() const { return m_pOwner; }

    // The whole content, in order, in chunks of at most 100 MiB; false when a read fails
    // or the callback refuses a chunk.
    bool EnumFileData(PFN_FileDataCallback callback, void* context, long long& counter);
    // The same, with every exception caught (false).
    bool EnumFileDataSafe(PFN_FileDataCallback callback, void* context, long long& counter);
    // Writes the chunk to the FILE* context.
    static bool OnSaveFile(void* context, const unsigned char* data, long long length,
                           long long& counter);
    // Copies the chunk to context + counter.
    static bool OnSaveStream(void* context, const unsigned char* data, long long length,
                             long long& counter);
    int ReadFileImp(void* buffer, int length, long long position, int* count);

private:
    static constexpr unsigned long long kRecordNumberMask = (1ull << 48) - 1;
    // The value of a resident data attribute: its length, then its bytes, in one block.
    struct Resident {
        uint32_t length;
        unsigned char bytes[1];
    };
    // m_uResident is 0 (no resident content), the address of a Resident block, or, with
    // bit 0 set, where the value lies in the MFT record (see KeepResidentOnDisk): bits
    // 1-16 its offset in the record, 17-24 the record size in 256-byte units less one,
    // 25-41 its length.
    const Resident* ResidentBlock() const {
        return (m_uResident & 1) == 0 ? reinterpret_cast<const Resident*>(m_uResident) : nullptr;
    }
    long long ResidentLength() const;
    bool HasResident() const { return m_uResident != 0; }
    // The resident content into out (at most its length); false when it cannot be had.
    bool ReadResident(std::vector<unsigned char>& out);
    void FreeResident();

    uint32_t m_nClusterSize = 0;
    CNtfsFileSystem* m_pOwner;
    unsigned long long m_ullMftNum = 0;
    unsigned long long m_ullBaseOffset = 0;
    std::vector<STNtfsDataRun_> m_runs;
    uintptr_t m_uResident = 0;
};

class CRawFileInfo : public CFileInfo {
public:
    int ReadFile(void* buffer, int length, long long position, int* count) override;
    int SaveFile(FILE* stream) override;
    void SetFileStartPos(long long pos) { m_llStartPos = pos; }
    long long GetFileStartPos() const { return m_llStartPos; }

private:
    long long m_llStartPos = 0;
};

class CHFSFileInfo : public CFileInfo {
public:
    ~CHFSFileInfo() override;
    int ReadFile(void* buffer, int length, long long position, int* count) override;
    int SaveFile(FILE* stream) override;

    void SetFileExtent(_File_Content_Extent* first) { m_pExtent = first; }
    _File_Content_Extent* GetFileExtent() const { return m_pExtent; }
    void SetDiskFilebufSize(int size) { m_nDiskBufSize = size; }
    int GetDiskFileBufSize() const { return m_nDiskBufSize; }
    void SetSystemPath(std::string& path) { m_strSystemPath = path; }
    const std::string& GetSystemPath() const { return m_strSystemPath; }
    void SetLiveFile(int flag) { m_nLiveFile = flag; }
    int GetLiveFile() const { return m_nLiveFile; }
    void SetCatalogFileId(uint32_t id) { m_nCatalogFileId = id; }
    uint32_t GetCatalogFileId() const { return m_nCatalogFileId; }
    void SetParentFolderId(uint32_t id) { m_nParentFolderId = id; }
    uint32_t GetParentFolderId() const { return m_nParentFolderId; }
    void SetFullScan(int flag) { m_nFullScan = flag; }
    int GetFullScan() const { return m_nFullScan; }
    // A compressed file: its bytes are decoded from this (owned) instead of being read
    // from the extents.
    void SetCompressed(std::unique_ptr<decmpfs::CDecmpfsFile> content);
    decmpfs::CDecmpfsFile* GetCompressed() const { return m_compressed.get(); }

private:
    DecmpfsFilePtr m_compressed;
    _File_Content_Extent* m_pExtent = nullptr;
    int32_t m_nDiskBufSize = 0;
    int32_t m_nLiveFile = 0;
    FILE* m_pLiveFile = nullptr;
    std::string m_strSystemPath;
    uint32_t m_nCatalogFileId = 0;
    uint32_t m_nParentFolderId = 0;
    int32_t m_nFullScan = 0;
};

// exFAT records.
class CFatFileInfo : public CFileInfo {
public:
    int ReadFile(void* buffer, int length, long long position, int* count) override;
    int SaveFile(FILE* stream) override;

    IFileInfo* GetParent() override { return m_pParent; }
    void SetParent(IFileInfo* parent) override { m_pParent = parent; }
    void SetFileExtent(_File_Content_Extent* first) { m_pExtent = first; }
    _File_Content_Extent* GetFileExtent() const { return m_pExtent; }
    void SetDiskFilebufSize(int size) { m_nDiskBufSize = size; }
    int GetDiskFileBufSize() const { return m_nDiskBufSize; }

private:
    int32_t m_nDiskBufSize = 0;
    _File_Content_Extent* m_pExtent = nullptr;
    IFileInfo* m_pParent = nullptr;
};

// FAT12/16/32 records. A FAT scan may hold millions of them, so the record is kept at
// 120 bytes: the common file of one contiguous extent keeps it in the record (its start
// in 512-byte sectors, its length), only a file of several extents or an odd start has
// a heap block for them, and Create puts a name too long for the record's own room in
// the same heap block as the record.
class CFatFileInfoEx : public CFileInfo {
public:
    CFatFileInfoEx() = default;
    ~CFatFileInfoEx() override;
    // A new record named `name` (null: no name).
    static CFatFileInfoEx* Create(const char* name);

    // Delivers at most the rest of the one extent that holds the position; the caller
    // continues from position + count.
    int ReadFile(void* buffer, int length, long long position, int* count) override;
    int SaveFile(FILE* stream) override;

    size_t GetExtentCount() const;
    bool HasExtents() const { return ExtentMode() != kNoExtents; }
    // The i-th extent (i < GetExtentCount()).
    STFatExtent_ GetExtent(size_t i) const;
    std::vector<STFatExtent_> GetExtents() const;
    void SetExtents(const std::vector<STFatExtent_>& extents) { SetExtents(extents.data(), extents.size()); }
    void SetExtents(const STFatExtent_* extents, size_t count);
    void AddExtent(const STFatExtent_& extent);
    void ClearExtents() { SetExtents(nullptr, 0); }

    void SetParentId(unsigned long long id) { m_ullParentId = id; }
    unsigned long long GetParentId() const { return m_ullParentId; }
    void SetStartClusterNum(uint32_t n) { m_nStartCluster = n; }
    uint32_t GetStartClusterNum() const { return m_nStartCluster; }
    void SetHasDeleteFlag(bool b) {
        m_nFatFlags = static_cast<uint8_t>(b ? (m_nFatFlags | kDeleteFlag) : (m_nFatFlags & ~kDeleteFlag));
    }
    bool HasDeleteFlag() const { return (m_nFatFlags & kDeleteFlag) != 0; }

    // Records of Create carry their name behind them; plain new and delete otherwise.
    static void* operator new(size_t size) { return ::operator new(size); }
    static void operator delete(void* p) { ::operator delete(p); }

private:
    struct NameRoom {
        size_t bytes;
    };
    static void* operator new(size_t size, const NameRoom& room) { return ::operator new(size + room.bytes); }
    static void operator delete(void* p, const NameRoom&) { ::operator delete(p); }

    // Several extents: a heap block of the count (in the first of kBlockHeader bytes),
    // then the extents.
    static constexpr size_t kBlockHeader = 16;
    static constexpr uint8_t kDeleteFlag = 1;
    static constexpr uint8_t kModeMask = 6;
    static constexpr uint8_t kNoExtents = 0;
    static constexpr uint8_t kOneExtent = 2;     // m_nWord: start sector, m_ullWord: length
    static constexpr uint8_t kExtentBlock = 4;   // m_ullWord: the ExtentBlock
    uint8_t ExtentMode() const { return m_nFatFlags & kModeMask; }
    void SetExtentMode(uint8_t mode) { m_nFatFlags = static_cast<uint8_t>((m_nFatFlags & ~kModeMask) | mode); }
    const unsigned char* Block() const { return reinterpret_cast<const unsigned char*>(m_ullWord); }
    uint64_t BlockCount() const;
    void FreeExtents();

    // The first field fills the room the base leaves after its flags.
    uint8_t m_nFatFlags = 0;
    uint32_t m_nStartCluster = 0;
    uint32_t m_nWord = 0;
    uint64_t m_ullWord = 0;
};

class CAPFSFileInfo : public CFileInfo {
public:
    explicit CAPFSFileInfo(CAPFSFileSystem* owner = nullptr) : m_pOwner(owner) {}
    ~CAPFSFileInfo() override;
    int ReadFile(void* buffer, int length, long long position, int* count) override;
    // As CHFSFileInfo's: a compressed file's bytes come from here.
    void SetCompressed(std::unique_ptr<decmpfs::CDecmpfsFile> content);
    decmpfs::CDecmpfsFile* GetCompressed() const { return m_compressed.get(); }

    void AddDataStream(APFSFile::FileExtent* extent) {
        if (extent) m_extents.push_back(*extent);
    }
    void AddDataStreamVector(std::vector<APFSFile::FileExtent>& extents) {
        m_extents.insert(m_extents.end(), extents.begin(), extents.end());
    }
    void GetDataStreamVector(std::vector<APFSFile::FileExtent>& out) { out = m_extents; }
    unsigned long long GetFileExtID() const { return m_ullFileExtId; }
    void SetFileExtID(unsigned long long id) { m_ullFileExtId = id; }
    std::vector<APFSFile::FileExtent>& GetFileExtentVector() { return m_extents; }
    std::vector<unsigned char>& GetFileData() { return m_inline; }
    CAPFSFileSystem* GetOwner() const { return m_pOwner; }
    // The container's block size, which the scanner sets with the extents.
    void SetBlockSize(uint32_t size) { m_nBlockSize = size; }
    uint32_t GetBlockSize() const { return m_nBlockSize; }
    // Set for records of an encrypted volume; not owned.
    void SetDecryptor(IApfsBlockDecryptor* decryptor) { m_pDecryptor = decryptor; }

private:
    CAPFSFileSystem* m_pOwner;
    DecmpfsFilePtr m_compressed;
    unsigned long long m_ullFileExtId = 0;
    std::vector<APFSFile::FileExtent> m_extents;
    std::vector<unsigned char> m_inline;
    uint32_t m_nBlockSize = 0;
    IApfsBlockDecryptor* m_pDecryptor = nullptr;
};

// Id-keyed record store of the HFS+ and exFAT scanners. It owns its records only once
// FreeObject is called; the destructor just forgets them.
class CFileInfoList {
public:
    explicit CFileInfoList(bool keepExtents = false) : m_bKeepExtents(keepExtents) {}
    ~CFileInfoList();
    CFileInfoList(const CFileInfoList&) = delete;
    CFileInfoList& operator=(const CFileInfoList&) = delete;

    // false when inserted, true when the id was already there (nothing stored).
    bool AddFile(IFileInfo* file, long long id);
    IFileInfo* GetFile(long long id) const;
    std::map<long long, IFileInfo*> GetResource() const { return m_ids; }
    size_t GetSize() const { return m_ids.size(); }
    bool IsEmpty() const { return m_ids.empty(); }

    bool AddFileImp(IFileInfo* file, void* value);
    void* GetFileImp(IFileInfo* file) const;
    std::map<IFileInfo*, void*> GetResourceIMP() const { return m_ptrs; }
    size_t GetSizeImp() const { return m_ptrs.size(); }

    // Destroys every record of both maps (and, unless the extents are kept, their extent
    // chains first) and empties them.
    void FreeObject();

private:
    bool m_bKeepExtents;
    std::map<long long, IFileInfo*> m_ids;
    std::map<IFileInfo*, void*> m_ptrs;
};

// Frees a chain link by link; a chain that loops back is freed once per link.
void FreeFileContentExtents(_File_Content_Extent* first);

#endif
