// The volume reader shared by the exFAT and HFS+ scanners: sector reads of the volume
// being scanned, on-disk time stamps to seconds since 1970, file-name extensions to the
// carvable formats, the files below a folder of a mounted volume, allocation-bitmap
// bits, and the geometry searches for FAT and exFAT volumes whose boot record cannot be
// trusted (FileMethodSearch.cpp). One object serves the process; whichever scanner opens
// a volume last sets its reader, callback and read mode.
#ifndef TARNWELL_FILEMETHOD_H
#define TARNWELL_FILEMETHOD_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "FileSystem/FAT/FileMethodTypes.h"
#include "TarnwellInterface.h"

class CDiskIO;
struct _File_Content_Extent;

// One regular file of a mounted folder tree.
struct STlocalFile {
    uint64_t ullInode = 0;
    std::string strParentPath;
    std::string strName;
    int64_t llSize = 0;
    int64_t llChangeTime = 0;
    int64_t llModifyTime = 0;
    int32_t nValid = 0;
};

class CFileMethod {
public:
    static CFileMethod* GetInstance();
    virtual ~CFileMethod();
    CFileMethod(const CFileMethod&) = delete;
    CFileMethod& operator=(const CFileMethod&) = delete;

    // Forgets the reader, the callback, the sector shift and both read modes.
    void init();
    void SetCallback(ICallBack* cb) { m_pCallBack = cb; }
    ICallBack* GetCallback() const { return m_pCallBack; }
    void SetDiskHandle(CDiskIO* io) { m_pDiskIO = io; }
    CDiskIO* GetDiskHandle() const { return m_pDiskIO; }
    void SetSectorShift(int32_t shift) { m_nSectorShift = shift; }
    void SetImageReader(bool on) { m_bImageReader = on; }
    void SetWholeDisk(bool on) { m_bWholeDisk = on; }
    bool IsWholeDisk() const { return m_bWholeDisk; }
    // Frees every piece and its buffer and empties the list; null does nothing.
    static void FatFileSystemVectorRelease(std::vector<_tFatFileSystemMemory*>* list);
    // 0 when the partition's device (or, failing it, its whole disk) opened; 4001 else.
    int OpenDisk(const STPartitionInfo& info);

    // length bytes at sector x sectorSize (after the sector shift): the bytes read, or
    // -1 for a length of 0 or above 2 GiB, a bad sector size, an overflowing offset or a
    // failed read. Always a positioned read under the reader's lock.
    long long ReadBuf(unsigned char* buffer, unsigned long long sector, unsigned long long length,
                      int sectorSize);
    // length bytes (0: 4 MiB) at the 512-byte sector, without the sector shift.
    long long ReadSector(unsigned long long sector, unsigned char* buffer, unsigned long long length);
    // The byte offset, as ReadSector counts, where the source ends; UINT64_MAX when not
    // known.
    uint64_t SourceEnd() const;

    // An HFS+ catalog stamp (seconds from 1904, UTC) as seconds since 1970; -1 above 32 bits.
    long long ParseDate(unsigned long long stamp);
    // The UTC calendar reading of a stamp from 1970, taken as local time.
    long long ParseLocalDate(unsigned long long stamp);
    // A DOS-layout time and date (exFAT entries) as local time.
    long long ParseDate(unsigned short time, unsigned short date);
    // 1 when a FAT short entry's stamps look plausible, else 0.
    int TimeCheck(const unsigned char* a, const unsigned char* b);
    // Whether a run of c bytes from b ends beyond a.
    bool ParseFileSize(unsigned long long a, unsigned long long b, unsigned long long c) { return b + c > a; }
    // Appends the carvable formats of the name's extension: 0 known, 1 unknown, 5 none.
    int PraseFileType(const char* name, std::vector<ENFileType>& types);

    int64_t Get_file_size(const char* path);
    STlocalFile Get_file_info(const char* path);
    // The regular files below a mounted folder: 0 done, 1 not openable, 2 stopped.
    int ReadFileList(const std::string& path, std::unordered_map<int, STlocalFile>& files, bool& stop);

    // HFS+ allocation bit of a sector: 1 set, 0 clear, 2 beyond the bitmap.
    int ParseBitmap(unsigned long long sector, int blockSize, const short* bitmap, unsigned int length);
    int BinaryNum(const char* byte, unsigned int index);
    std::string Getstring(int value);
    int GetBinaryValuve(int value);

    // ---- Geometry searches (FileMethodSearch.cpp).
    // exFAT.
    int ParseExFatCluster(std::vector<_Exfat_RootDirInfo*>* found, STParam* param, _tFolderInfo* out);
    int GetExFatClusterByDBR(std::vector<_Exfat_RootDirInfo*>* found, STParam* param, _tFolderInfo* out);
    bool GetExFatRootDirClusterFromFatTable(_Exfat_RootDirInfo* info);
    int GetExFatClusterByFlag(STParam* param, _tFolderInfo* out);
    int SearchFatTable(STParam* param, _tFolderInfo* out, unsigned long long* fatSector);
    static bool GetFatTable(const unsigned char* buffer, unsigned long long length, unsigned long long first,
                            unsigned long long* out);
    static bool GetBitmap(const unsigned char* buffer, unsigned long long length, unsigned long long first,
                          unsigned long long* out);
    static bool GetUpCase(const unsigned char* buffer, unsigned long long length, unsigned long long first,
                          unsigned long long* out);
    static bool GetRootDir(const unsigned char* buffer, unsigned long long length, unsigned long long first,
                           unsigned long long* out);
    static bool SearchClusterInFatTable(const unsigned char* buffer, unsigned long long length,
                                        unsigned long long* count);
    bool IsSearch(STParam* param);
    int InvokeCallback(_tFolderInfo* info);
    int FindLostExfatFolderCluster(STParam param, _tFolderInfo& out, _tFolderInfo* progress, int type);
    int JudgeExfarCluster(STParam param, _tFolderInfo info, int type);
    int LostexfatClusterFind(STParam param, _tFolderInfo& out, int type);
    int ParseCluster(STParam param, _tFolderInfo& out, int type, void* unused);
    // FAT12/16/32.
    int FindLostFolderCluster(STParam param, _tFolderInfo& out, int type);
    int FindLostFolderClusterFat32(STParam param, _tFolderInfo& out, int type);
    std::vector<std::pair<uint64_t, uint32_t>> PareFileClusterPostion(unsigned long long sector,
                                                                      unsigned long long cluster);
    int JudgeCluster(STParam param, _tFolderInfo info, int type);
    unsigned long long FindLostDirPostion(unsigned long long cluster, unsigned long long heap,
                                          unsigned long long spc, unsigned int limit);
    int LostClusterFind(STParam param, _tFolderInfo& out, int type);
    static uint32_t ParseStartCluster(const unsigned char* entry);
    int GetLostFileExtent(const unsigned char* entry, _File_Content_Extent** out, _tFolderInfo info, int type);

private:
    CFileMethod();
    // One 512-byte sector into buf; false on a short or failed read.
    bool ReadOne(unsigned long long sector, unsigned char* buf);
    // Whether the sector at `sector` holds the first 64 bytes that `folder` holds.
    bool SameFolderStart(unsigned long long sector, const unsigned char* folder);

    CDiskIO* m_pDiskIO = nullptr;
    ICallBack* m_pCallBack = nullptr;
    int32_t m_nSectorShift = 0;
    bool m_bImageReader = false;
    bool m_bWholeDisk = false;
    std::vector<_tFatFileSystemMemory*> m_vecFatMemory;
    CDiskIO* m_pOwnedIO = nullptr;    // the reader OpenDisk made
};

#endif
