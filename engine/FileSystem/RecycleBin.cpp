// The trash scanner and its live-file records.
#include "RecycleBin.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "BaseFileSystem.h"
#include "ByteOrder.h"
#include "ComFun.h"
#include "FileSystem/NTFS/NtfsFileSystem.h"
#include "Logger.h"
#include "std_string.h"

namespace {

const char* const kUnit = "CRecycleBin";
const char* const kFileUnit = "CRecycleBinFileInfo";

// Info files are tiny; anything bigger is not one and gives no name.
const long long kMaxInfoFileSize = 1048575;
// Content folders deeper than this are not looked into any further.
const int kMaxFolderDepth = 128;

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The path up to its last "/" ("/" for a file in the top folder).
std::string FolderOf(const std::string& path) {
    size_t pos = path.rfind('/');
    if (pos == std::string::npos) return std::string();
    if (pos == 0) return "/";
    return path.substr(0, pos);
}

std::string NameOf(const std::string& path) {
    size_t pos = path.rfind('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

bool IsDotEntry(const char* n) {
    return n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'));
}

// Lists the folder open at fd: the names of its regular files and of its real folders,
// each sorted. Symbolic links and every other kind of entry are left out. Takes fd.
bool ListOpenFolder(int fd, std::vector<std::string>& files, std::vector<std::string>& dirs) {
    DIR* d = fdopendir(fd);
    if (!d) {
        close(fd);
        return false;
    }
    // A duplicate shares its position with the descriptor it came from, which may have
    // been listed already.
    rewinddir(d);
    while (struct dirent* e = readdir(d)) {
        if (IsDotEntry(e->d_name)) continue;
        struct stat st;
        if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode)) {
            files.push_back(e->d_name);
        } else if (S_ISDIR(st.st_mode)) {
            dirs.push_back(e->d_name);
        }
    }
    closedir(d);
    std::sort(files.begin(), files.end());
    std::sort(dirs.begin(), dirs.end());
    return true;
}

int OpenFolderNoFollow(int at, const std::string& path) {
    return openat(at, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Opens the trash folder. Below the volume's mount point every component has to be a
// real folder of the volume, so that no link planted on the volume leads the scan to a
// folder of this machine; a trash folder outside the mount point is refused. Without a
// mount point only the trash folder itself must not be a link.
int OpenTrashFolder(CBaseFileSystem* owner, const std::string& trash) {
    std::string mount = owner ? owner->GetMountPath() : std::string();
    while (mount.size() > 1 && mount.back() == '/') mount.pop_back();
    if (mount.empty()) return OpenFolderNoFollow(AT_FDCWD, trash);
    if (trash == mount) return OpenFolderInside(mount, std::string());
    const std::string prefix = mount == "/" ? mount : mount + "/";
    if (trash.compare(0, prefix.size(), prefix) != 0) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "trash %s lies outside the volume at %s\n", trash.c_str(),
               mount.c_str());
        return -1;
    }
    return OpenFolderInside(mount, trash.substr(prefix.size()));
}

// Whether a name is that of a content folder of the recycle-bin layout ("$" and at
// least one more character); every other folder is an ordinary trashed folder.
bool IsDollarFolder(const std::string& name) {
    return name.size() >= 2 && name[0] == '$';
}

// Every regular file below the folder open at fd (whose path is dir), at any depth,
// without entering a linked folder. Stops early (false) when a stop is asked for.
bool ListFilesBelow(int fd, const std::string& dir, int depth, std::vector<std::string>& files) {
    std::vector<std::string> fileNames, dirNames;
    int own = dup(fd);
    if (own < 0 || !ListOpenFolder(own, fileNames, dirNames)) return true;
    for (const std::string& n : fileNames) files.push_back(JoinPath(dir, n));
    if (depth >= kMaxFolderDepth) return true;
    for (const std::string& n : dirNames) {
        if (CheckPauseAndStop()) return false;
        int sub = OpenFolderNoFollow(fd, n);
        if (sub < 0) continue;
        bool go = ListFilesBelow(sub, JoinPath(dir, n), depth + 1, files);
        close(sub);
        if (!go) return false;
    }
    return true;
}

// Opens a regular file for reading without following a symbolic link at its last
// component and without blocking on a FIFO; -1 for anything else.
int OpenRegularFile(const std::string& path, struct stat& st) {
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// The whole content of a small regular file; false when it cannot be opened, is empty
// or is bigger than the info-file cap.
bool ReadSmallFile(const std::string& path, std::vector<char>& data) {
    struct stat st;
    int fd = OpenRegularFile(path, st);
    if (fd < 0) return false;
    bool ok = false;
    if (st.st_size > 0 && st.st_size <= kMaxInfoFileSize) {
        data.assign(static_cast<size_t>(st.st_size), 0);
        size_t done = 0;
        while (done < data.size()) {
            ssize_t got = read(fd, data.data() + done, data.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<size_t>(got);
        }
        data.resize(done);
        ok = done > 0;
    }
    close(fd);
    return ok;
}

// Whether the regular file at path starts like an info record: an 8-byte version of 1
// or 2 and a former path that starts inside the file (for version 2, a length of at
// least one character whose text fits in the file).
bool LooksLikeInfoFile(const std::string& path) {
    struct stat st;
    int fd = OpenRegularFile(path, st);
    if (fd < 0) return false;
    unsigned char head[28] = {};
    size_t done = 0;
    while (done < sizeof(head)) {
        ssize_t got = pread(fd, head + done, sizeof(head) - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    close(fd);
    const long long size = static_cast<long long>(st.st_size);
    if (done < 8) return false;
    const uint64_t version = LE64(head);
    if (version == 1) return size > 24;
    if (version != 2 || done < sizeof(head)) return false;
    const long long chars = static_cast<long long>(LE32(head + 24));
    return chars >= 1 && 28 + 2 * chars <= size;
}

// The whole content of a record through its own reader; false on any failure.
bool ReadWholeRecord(CFileInfo* record, std::vector<char>& data) {
    long long size = record->GetSize();
    if (size < 1 || size > kMaxInfoFileSize) return false;
    data.assign(static_cast<size_t>(size), 0);
    long long done = 0;
    while (done < size) {
        int count = 0;
        int rest = static_cast<int>(size - done);
        if (record->ReadFile(data.data() + done, rest, done, &count) != 0 || count <= 0 ||
            count > rest) {
            return false;
        }
        done += count;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------
// CRecycleBinFileInfo
// ---------------------------------------------------------------------------------

CRecycleBinFileInfo::~CRecycleBinFileInfo() {
    if (m_pFile) fclose(m_pFile);
}

bool CRecycleBinFileInfo::OpenLive() {
    struct stat st;
    int fd = OpenRegularFile(m_strOriginalFullPath, st);
    if (fd < 0) return false;
    // A folder on the way that was swapped for a link since the listing leads elsewhere.
    if ((m_device != 0 || m_inode != 0) && (st.st_dev != m_device || st.st_ino != m_inode)) {
        close(fd);
        return false;
    }
    m_pFile = fdopen(fd, "rb");
    if (!m_pFile) {
        close(fd);
        return false;
    }
    return true;
}

int CRecycleBinFileInfo::ReadFile(void* buffer, int length, long long offset, int* count) {
    if (m_strOriginalFullPath.empty()) {
        TW_LOG(LOG_LEVEL_WARN, kFileUnit, "Origianl full path is empty.\n");
        return -1;
    }
    if (!m_pFile && !OpenLive()) {
        TW_LOG(LOG_LEVEL_WARN, kFileUnit, "Open file failed:(%s)\n", m_strOriginalFullPath.c_str());
        return -1;
    }
    if (offset >= GetSize()) {
        TW_LOG(LOG_LEVEL_WARN, kFileUnit, "Offset is bigger than size.\n");
        return -1;
    }
    const long long want = CheckedRequest(buffer, length, offset);
    if (want <= 0) return -1;
    clearerr(m_pFile);
    if (fseeko(m_pFile, static_cast<off_t>(offset), SEEK_SET) != 0) return -1;
    size_t got = fread(buffer, 1, static_cast<size_t>(want), m_pFile);
    // A failed read, or a file that has shrunk below the position, delivers nothing.
    if (ferror(m_pFile) || got == 0) return -1;
    if (count) *count = static_cast<int>(got);
    return 0;
}

// ---------------------------------------------------------------------------------
// CRecycleBin
// ---------------------------------------------------------------------------------

CRecycleBin::CRecycleBin(CBaseFileSystem* owner) : m_pOwner(owner) {}

CRecycleBin::~CRecycleBin() {
    ReleaseData();
}

bool CRecycleBin::IsUsableName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

void CRecycleBin::FileEntry(STRecycleBin_& bin, const std::string& path, const std::string& folder,
                            const std::string& name) {
    if (name.size() >= 2 && name[0] == '$') {
        const std::string id = name.substr(2);
        if (name[1] == 'R') {
            bin.mapRefFiles[id] = path;
            return;
        }
        if (name[1] != 'I') return;
        // A trashed file that only starts with "$I" ("$Invoice.pdf"), or an info file
        // whose content is gone, is an ordinary file: it is reported, not swallowed.
        struct stat content;
        if (lstat(JoinPath(FolderOf(path), "$R" + id).c_str(), &content) == 0 && LooksLikeInfoFile(path)) {
            bin.mapInfoFiles[id] = path;
            return;
        }
    }
    std::string p = path, f = folder, n = name;
    ProcessFile(p, f, n);
}

bool CRecycleBin::ReportFilesBelow(int fd, const std::string& dir) {
    std::vector<std::string> files;
    if (!ListFilesBelow(fd, dir, 1, files)) return false;
    for (std::string& path : files) {
        if (CheckPauseAndStop()) return false;
        std::string folder = FolderOf(path);
        std::string name = NameOf(path);
        ProcessFile(path, folder, name);
    }
    return true;
}

bool CRecycleBin::ListTrashFolder(int fd, const std::string& folder, STRecycleBin_& bin) {
    std::vector<std::string> fileNames, dirNames;
    int own = dup(fd);
    if (own < 0 || !ListOpenFolder(own, fileNames, dirNames)) return true;
    for (const std::string& n : fileNames) {
        if (CheckPauseAndStop()) return false;
        FileEntry(bin, JoinPath(folder, n), folder, n);
    }
    for (const std::string& n : dirNames) {
        if (IsDollarFolder(n)) {
            bin.mapRefDirs[n.substr(2)] = JoinPath(folder, n);
            continue;
        }
        // An ordinary trashed folder: everything below it, where it lies.
        if (CheckPauseAndStop()) return false;
        int sub = OpenFolderNoFollow(fd, n);
        if (sub < 0) continue;
        bool go = ReportFilesBelow(sub, JoinPath(folder, n));
        close(sub);
        if (!go) return false;
    }
    return true;
}

int CRecycleBin::Scan() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    m_fLastReported = 0.0f;
    int result = 0;
    std::string root = m_pOwner ? m_pOwner->GetRecycleBinPath() : std::string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();

    const int rootFd = root.empty() ? -1 : OpenTrashFolder(m_pOwner, root);
    std::vector<std::string> rootFiles, rootDirs;
    int listFd = rootFd < 0 ? -1 : dup(rootFd);
    if (listFd >= 0 && ListOpenFolder(listFd, rootFiles, rootDirs)) {
        if (rootDirs.empty()) {
            // No sub-folders: the trash folder is the one folder to process.
            if (!ListTrashFolder(rootFd, root, m_mapFolderBins[root])) result = 2;
        } else {
            // The per-user folders of a trashes folder, or the folders trashed into a
            // user's trash; files beside them are reported too, with root as folder.
            STRecycleBin_& rootBin = m_mapFolderBins[root];
            for (const std::string& n : rootFiles) {
                if (CheckPauseAndStop()) {
                    result = 2;
                    break;
                }
                FileEntry(rootBin, JoinPath(root, n), root, n);
            }
        }
        for (size_t i = 0; i < rootDirs.size() && result == 0; ++i) {
            if (CheckPauseAndStop()) {
                result = 2;
                break;
            }
            const std::string folder = JoinPath(root, rootDirs[i]);
            int fd = OpenFolderNoFollow(rootFd, rootDirs[i]);
            if (fd < 0) continue;
            bool go = ListTrashFolder(fd, folder, m_mapFolderBins[folder]);
            close(fd);
            if (!go) result = 2;
        }
        for (auto it = m_mapFolderBins.begin(); it != m_mapFolderBins.end() && result == 0; ++it) {
            if (CheckPauseAndStop()) {
                result = 2;
                break;
            }
            InitCurrentProgress(0.0f, 0.5f);
            int phases = ProcessInfoFiles(it->second);
            InitCurrentProgress(0.5f, 0.7f);
            phases |= ProcessRefFiles(it->second);
            InitCurrentProgress(0.7f, 1.0f);
            phases |= ProcessRefDirs(it->second);
            if (phases != 0) result = 2;
        }
    }
    if (rootFd >= 0) close(rootFd);
    m_mapFolderBins.clear();
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
    return result;
}

bool CRecycleBin::ProcessFile(std::string& fullPath, std::string& folder, std::string& name) {
    struct stat st;
    bool examined = lstat(fullPath.c_str(), &st) == 0;
    // Something else took the file's place since the listing: never a link's target.
    if (examined && !S_ISREG(st.st_mode)) return false;
    CRecycleBinFileInfo* record = new CRecycleBinFileInfo();
    record->SetFileNameA(name.c_str());
    // Shown (and filtered) below the volume's trash, like every found file's folder.
    record->SetPathA(m_pOwner->SystemPathToDisplayPath(folder).c_str());
    record->SetOriginalFullPath(fullPath);
    record->SetIsPathOk(true);
    if (examined) {
        record->SetSize(static_cast<long long>(st.st_size));
        record->SetCreateTime(static_cast<long>(st.st_ctime));
        record->SetModifyTime(static_cast<long>(st.st_mtime));
        record->SetLiveIdentity(st.st_dev, st.st_ino);
        // A live file has no place on the device; its inode number tells two trashed
        // files of one name and size apart, as a position would.
        record->SetFileOffset(static_cast<unsigned long long>(st.st_ino));
    }
    // Deleted for the user, and still in the trash: read through the running system, not
    // from bytes the file system has given up.
    record->AppendAttribute(FILE_ATTR_DELETED | FILE_ATTR_TRASH);
    return m_pOwner->SendFile(record);
}

int CRecycleBin::GetFileNameFromInfoFileData(std::vector<char>& data, std::string& name) {
    if (data.size() < 24) return -1;
    const size_t start = data[0] == 1 ? 24 : 28;
    if (start >= data.size()) return -1;
    STD_U16String units;
    for (size_t at = start; at + 1 < data.size(); at += 2) {
        uint16_t unit = LE16(reinterpret_cast<const unsigned char*>(data.data() + at));
        if (unit == 0) break;
        units.push_back(unit);
    }
    std::string path = STD_CU2A(units);
    // The last component, with "\" and "/" both separating; a path without either is
    // one component.
    size_t pos = path.find_last_of("/\\");
    name = pos == std::string::npos ? path : path.substr(pos + 1);
    return 0;
}

int CRecycleBin::ProcessInfoFiles(STRecycleBin_& bin) {
    const unsigned long long total = bin.mapInfoFiles.size();
    unsigned long long done = 0;
    for (const auto& entry : bin.mapInfoFiles) {
        if (CheckPauseAndStop()) return 2;
        std::vector<char> data;
        std::string name;
        if (ReadSmallFile(entry.second, data) && GetFileNameFromInfoFileData(data, name) == 0) {
            bin.mapFileNames[entry.first] = name;
        }
        CallProgress(++done, total);
    }
    return 0;
}

int CRecycleBin::ProcessRefFiles(STRecycleBin_& bin) {
    const unsigned long long total = bin.mapRefFiles.size();
    unsigned long long done = 0;
    for (const auto& entry : bin.mapRefFiles) {
        if (CheckPauseAndStop()) return 2;
        std::string path = entry.second;
        std::string folder = FolderOf(path);
        std::string name = NameOf(path);
        auto former = bin.mapFileNames.find(entry.first);
        if (former != bin.mapFileNames.end() && IsUsableName(former->second)) {
            name = former->second;
        }
        ProcessFile(path, folder, name);
        CallProgress(++done, total);
    }
    return 0;
}

int CRecycleBin::ProcessRefDirs(STRecycleBin_& bin) {
    const unsigned long long total = bin.mapRefDirs.size();
    unsigned long long done = 0;
    for (const auto& entry : bin.mapRefDirs) {
        if (CheckPauseAndStop()) return 2;
        ++done;
        const std::string& dir = entry.second;
        std::vector<std::string> files;
        int fd = OpenFolderNoFollow(AT_FDCWD, dir);
        if (fd < 0) continue;
        bool go = ListFilesBelow(fd, dir, 0, files);
        close(fd);
        if (!go) return 2;
        if (files.empty()) continue;
        // Shown under the folder's former name beside it, when that name is one plain
        // component; otherwise under the $R folder itself.
        std::string newRoot = dir;
        auto former = bin.mapFileNames.find(entry.first);
        if (former != bin.mapFileNames.end() && IsUsableName(former->second)) {
            newRoot = JoinPath(FolderOf(dir), former->second);
        }
        for (std::string& path : files) {
            if (CheckPauseAndStop()) return 2;
            // Every listed path starts with dir + "/".
            std::string shown = newRoot + path.substr(dir.size());
            std::string folder = FolderOf(shown);
            std::string name = NameOf(path);
            ProcessFile(path, folder, name);
        }
        CallProgress(done, total);
    }
    return 0;
}

bool CRecycleBin::AddFile(CFileInfo* record) {
    if (!record || !record->IsPathOk() || !m_pOwner) return false;
    std::string trash = m_pOwner->GetRecycleBinPath();
    if (trash.empty()) return false;
    std::string path = record->GetPathA();
    if (STD_FindIgnoreCase(path, trash) < 0) return false;
    std::string name = record->GetFileNameA();
    if (name.size() < 3 || name[0] != '$') return false;
    std::map<std::string, CFileInfo*>* table = nullptr;
    if (name[1] == 'R') {
        table = &m_mapRecordBins[GetUserLabel(path)].mapRefFiles;
    } else if (name[1] == 'I') {
        table = &m_mapRecordBins[GetUserLabel(path)].mapInfoFiles;
    } else {
        return false;
    }
    // A second record under one identifier stays with the caller.
    return table->emplace(name.substr(2), record).second;
}

void CRecycleBin::ProcessAllFiles() {
    for (auto& entry : m_mapRecordBins) {
        if (CheckPauseAndStop()) break;
        ProcessInfoFiles(entry.second);
        ProcessRefFiles(entry.second);
        ProcessRefDirFiles(entry.second);
    }
    // The table is emptied for the next scan: the records reported now belong to the
    // owner (stored under their names, so that a later scan does not report them
    // again); the info files and whatever a stop left unreported go.
    ReleaseData();
}

bool CRecycleBin::ReportRecord(CFileInfo*& record) {
    if (m_pOwner == nullptr || record == nullptr) return false;
    if (m_pOwner->HoldsFile(record)) {
        delete record;
        record = nullptr;
        return false;
    }
    record->AppendAttribute(FILE_ATTR_DELETED);
    m_pOwner->DirectSendFile(record);
    m_pOwner->StoreFile(record);
    record = nullptr;
    return true;
}

int CRecycleBin::ProcessInfoFiles(STRecycleBinEx_& bin) {
    for (const auto& entry : bin.mapInfoFiles) {
        if (CheckPauseAndStop()) return 2;
        std::vector<char> data;
        std::string name;
        if (ReadWholeRecord(entry.second, data) && GetFileNameFromInfoFileData(data, name) == 0) {
            bin.mapFileNames[entry.first] = name;
        }
    }
    return 0;
}

int CRecycleBin::ProcessRefFiles(STRecycleBinEx_& bin) {
    for (auto& entry : bin.mapRefFiles) {
        if (CheckPauseAndStop()) return 2;
        CFileInfo* record = entry.second;
        auto former = bin.mapFileNames.find(entry.first);
        if (former != bin.mapFileNames.end() && IsUsableName(former->second)) {
            record->SetFileNameA(former->second.c_str());
        } else if (CNtfsFileSystem* ntfs = dynamic_cast<CNtfsFileSystem*>(m_pOwner)) {
            // Without a former name, an NTFS owner can tell the record's name from
            // before its last rename (the file id: MFT record number in the low 48
            // bits, sequence number in the high 16).
            STNtfsMftReference_ reference;
            const unsigned long long id = static_cast<unsigned long long>(record->GetFileID());
            reference.ullRecordNumber = id & 0x0000FFFFFFFFFFFFull;
            reference.nSequence = static_cast<uint16_t>(id >> 48);
            std::string earlier;
            if (ntfs->QueryFileName(reference, earlier) && IsUsableName(earlier)) record->SetFileNameA(earlier.c_str());
        }
        ReportRecord(entry.second);
    }
    return 0;
}

int CRecycleBin::ProcessRefDirFiles(STRecycleBinEx_& bin) {
    for (auto& entry : bin.mapRefDirFiles) {
        if (CheckPauseAndStop()) return 2;
        CFileInfo* record = entry.second;
        auto former = bin.mapFileNames.find(entry.first);
        if (former != bin.mapFileNames.end() && IsUsableName(former->second)) {
            std::string path = record->GetPathA();
            STD_ReplaceAllA(path, "$R" + entry.first, former->second);
            record->SetPathA(path.c_str());
        }
        ReportRecord(entry.second);
    }
    return 0;
}

std::string CRecycleBin::GetUserLabel(std::string& path) {
    size_t first = path.find('/');
    size_t second = first == std::string::npos ? first : path.find('/', first + 1);
    size_t third = second == std::string::npos ? second : path.find('/', second + 1);
    if (third == std::string::npos) return path;
    return path.substr(second + 1, third - second - 1);
}

void CRecycleBin::InitCurrentProgress(float start, float end) {
    m_fBandStart = start;
    m_fBandEnd = end;
}

void CRecycleBin::CallProgress(unsigned long long done, unsigned long long total) {
    if (total == 0 || !m_pOwner) return;
    const double start = m_fBandStart;
    const double span = static_cast<double>(m_fBandEnd) - start;
    const float p = static_cast<float>(start + span * static_cast<double>(done) / static_cast<double>(total));
    if (p > m_fLastReported + 0.005f) {
        m_pOwner->CallProgress(static_cast<unsigned long long>(1000.0 * p), 1000);
        m_fLastReported = p;
    }
}

void CRecycleBin::ReleaseData() {
    for (auto& entry : m_mapRecordBins) {
        for (auto& r : entry.second.mapInfoFiles) delete r.second;
        for (auto& r : entry.second.mapRefFiles) delete r.second;
        for (auto& r : entry.second.mapRefDirFiles) delete r.second;
    }
    m_mapRecordBins.clear();
}
