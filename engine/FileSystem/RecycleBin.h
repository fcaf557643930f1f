// The trash scanner: turns the contents of a volume's trash folder into found-file
// records for the volume's scanner. Plain trashed files and trashed folders (with all
// they hold) are reported where they lie; the Windows recycle-bin layout ($I info file +
// $R content file or folder, joined by the identifier that follows the two characters)
// is reported under the item's former name. A "$I" file counts as an info file only when
// it reads as one and its $R entry is there; otherwise it is a trashed file like any
// other. Files are read through the running system, by their live path.
//
// Nothing on the volume is trusted: the trash folder is reached from the mount point
// through real folders only, symbolic links below it are never followed (they are not
// reported either), only regular files and real folders are looked at, and a former
// name read from a $I file is used only as a single path component.
#ifndef TARNWELL_RECYCLEBIN_H
#define TARNWELL_RECYCLEBIN_H

#include <sys/types.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "FileInfo.h"

class CBaseFileSystem;

// One trash folder being listed. Every map is keyed by the identifier (the entry's name
// without its first two characters).
struct STRecycleBin_ {
    std::map<std::string, std::string> mapInfoFiles;   // full path of the $I file
    std::map<std::string, std::string> mapRefFiles;    // full path of the $R file
    std::map<std::string, std::string> mapRefDirs;     // full path of the $R folder
    std::map<std::string, std::string> mapFileNames;   // former name from the $I file
};

// One user's trash, made of records a file-system scanner found itself. The records
// belong to the table until ReleaseData.
struct STRecycleBinEx_ {
    std::map<std::string, CFileInfo*> mapInfoFiles;
    std::map<std::string, CFileInfo*> mapRefFiles;
    std::multimap<std::string, CFileInfo*> mapRefDirFiles;   // files inside $R folders
    std::map<std::string, std::string> mapFileNames;
};

// A file in the trash, read through its live path.
class CRecycleBinFileInfo : public CFileInfo {
public:
    CRecycleBinFileInfo() = default;
    ~CRecycleBinFileInfo() override;

    // 0 and the number of bytes read in *count, or -1: empty path, a file that cannot
    // be opened (a symbolic link, anything but a regular file, or another file than
    // the one listed), a null buffer, length <= 0, a position outside [0, size), or a
    // read that fails or finds nothing. Never delivers bytes past the size.
    int ReadFile(void* buffer, int length, long long offset, int* count) override;

    void SetOriginalFullPath(const std::string& path) { m_strOriginalFullPath = path; }
    const std::string& GetOriginalFullPath() const { return m_strOriginalFullPath; }
    // The device and inode seen when the file was listed; once set, a read opens only
    // that file. 0, 0 leaves it unchecked.
    void SetLiveIdentity(dev_t device, ino_t inode) {
        m_device = device;
        m_inode = inode;
    }

private:
    bool OpenLive();

    std::string m_strOriginalFullPath;
    FILE* m_pFile = nullptr;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

class CRecycleBin {
public:
    explicit CRecycleBin(CBaseFileSystem* owner);
    ~CRecycleBin();
    CRecycleBin(const CRecycleBin&) = delete;
    CRecycleBin& operator=(const CRecycleBin&) = delete;

    // Lists the owner's trash folder and reports what it holds: 0 when done, 2 when
    // stopped. A missing or unreadable trash folder gives no records and 0.
    int Scan();
    // Creates and sends one record; the owner's answer (false also for anything that
    // is no longer a regular file).
    bool ProcessFile(std::string& fullPath, std::string& folder, std::string& name);
    // The last component of the former path in an info file's bytes (UTF-16LE from
    // offset 24 for version 1, else 28); 0, or -1 when the data is too short.
    int GetFileNameFromInfoFileData(std::vector<char>& data, std::string& name);

    int ProcessInfoFiles(STRecycleBin_& bin);
    int ProcessRefFiles(STRecycleBin_& bin);
    int ProcessRefDirs(STRecycleBin_& bin);

    // Files a found $I/$R record that lies in the trash; true when the table took it
    // (and owns it from then on).
    bool AddFile(CFileInfo* record);
    // Reports the filed records under their former names, hands them to the owner and
    // empties the table.
    void ProcessAllFiles();
    int ProcessInfoFiles(STRecycleBinEx_& bin);
    int ProcessRefFiles(STRecycleBinEx_& bin);
    int ProcessRefDirFiles(STRecycleBinEx_& bin);
    // The path's third component (501 in /.Trashes/501/x); the whole path when it has
    // fewer than three "/".
    std::string GetUserLabel(std::string& path);

    void InitCurrentProgress(float start, float end);
    void CallProgress(unsigned long long done, unsigned long long total);
    // Deletes every record held by the record bins.
    void ReleaseData();

    // Whether a former name may stand as one path component ("", "." and ".." may not).
    static bool IsUsableName(const std::string& name);

private:
    // Files one entry of a listed folder into the bin, or reports it at once.
    void FileEntry(STRecycleBin_& bin, const std::string& path, const std::string& folder,
                   const std::string& name);
    // Lists one folder of the trash (open at fd, shown as folder) into its bin: files
    // through FileEntry, "$" folders as content folders, every other folder walked and
    // its files reported where they lie. False when a stop was asked for.
    bool ListTrashFolder(int fd, const std::string& folder, STRecycleBin_& bin);
    // Reports every regular file below the folder open at fd; false when stopped.
    bool ReportFilesBelow(int fd, const std::string& dir);
    // Reports a filed record and hands it to the owner, unless the owner holds that file
    // already (then it is deleted); the table's pointer is cleared either way.
    bool ReportRecord(CFileInfo*& record);

    CBaseFileSystem* m_pOwner;
    std::map<std::string, STRecycleBin_> m_mapFolderBins;
    std::map<std::string, STRecycleBinEx_> m_mapRecordBins;
    float m_fBandStart = 0.0f;
    float m_fBandEnd = 1.0f;
    float m_fLastReported = 0.0f;
};

#endif
