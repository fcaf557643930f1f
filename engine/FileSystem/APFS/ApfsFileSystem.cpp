/*
 * Lists the files of one APFS volume in two passes and hands each usable record to SendFile.
 * Opening finds the container, on a disk through its physical stores, and then the volume in its
 * newest reachable state. GetData needs that volume and, if it is encrypted, its password. The
 * full scan first walks the folder tree, then reads the container block by block for records the
 * tree did not lead to. Both passes feed ProcessFileInfo, and m_phase, true during the walk,
 * decides which folder map and which rules apply. Files without extents wait in m_pending until
 * extents turn up or the group is flushed.
 */
#include "FileSystem/APFS/ApfsFileSystem.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "ComFun.h"
#include "DiskIO.h"
#include "FileSystem/APFS/ApfsCompression.h"
#include "FileSystem/APFS/ApfsContainer.h"
#include "FileSystem/APFS/ApfsCrypto.h"
#include "FileSystem/APFS/ApfsFileReader.h"
#include "FileSystem/APFS/ApfsNameMatch.h"
#include "FileSystem/APFS/ApfsPartition.h"
#include "FileSystem/APFS/ApfsStoreLocator.h"
#include "FileSystem/APFS/ApfsVolume.h"
#include "FileSystem/Decmpfs/DecmpfsFile.h"
#include "DiskQueries.h"
#include "Logger.h"
#include "Process.h"
#include "ScanParam.h"

namespace {

const char kUnit[] = "CAPFSFileSystem";
// APFS gives the root directory of a volume inode number 2. The walk starts there by default, and
// GetFilePath ends its climb there.
constexpr uint64_t kRootFolder = 2;
// The block scan's buffer holds one run, so this sets its memory use: with 4096-byte blocks, 5000
// blocks take 20,480,000 bytes.
constexpr uint64_t kBlocksPerRun = 5000;

// A path below the mount path with the volume's name in its place; any other as it is.
std::string PathAsShown(const std::string& path, const std::string& mount, const std::string& volume)
{
    if (mount.empty() || path.compare(0, mount.size(), mount) != 0)
        return path;
    // The prefix must end at a component boundary. With the mount path "/Volumes/Data", the path
    // "/Volumes/Data2/x" has the same first 13 characters, but the next one is "2", so it is
    // returned unchanged.
    if (mount.back() != '/' && path.size() > mount.size() && path[mount.size()] != '/')
        return path;   // a longer name beside the mount point
    // With the mount path "/" and a volume named "Disk", "/Users/x" becomes "Disk/Users/x".
    return volume + "/" + path.substr(mount.size());
}

// A name becomes one path component: a "/" inside it would split it in two.
std::string Component(const std::string& name)
{
    std::string out = name;
    std::replace(out.begin(), out.end(), '/', ':');
    return out;
}

}  // namespace

CAPFSFileSystem::CAPFSFileSystem(IPartition* partition) : CBaseFileSystem(partition) {}

CAPFSFileSystem::~CAPFSFileSystem()
{
    Release();
}

// The base class is initialised on each call, but a volume that CheckPartitionPassword has already
// opened is kept. Opening it again would replace the container under it.
bool CAPFSFileSystem::Init()
{
    if (!CBaseFileSystem::Init())
        return false;
    if (m_volume)
        return true;
    return OpenVolume() == 0;
}

// Returns 0 with m_container, m_volume and m_blockSize set, or an error code. Both callers make
// sure first that no volume is open, because the containers and streams are replaced here without
// touching m_volume.
int CAPFSFileSystem::OpenVolume()
{
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "OpenVolume begin\n");
    if (m_pPartitionInfo == nullptr || m_pDiskIO == nullptr)
        return TW_ERR_DEVICE_NOT_OPEN;
    const STPartitionInfo& info = *m_pPartitionInfo;
    // An image's volume lies where its record says. A disk's volume belongs to a
    // container disk that the system synthesizes from its physical stores: the system
    // names them, and each is read through its whole disk at its GPT entry.
    uint64_t offset = static_cast<uint64_t>(info.nStartOffset), size = static_cast<uint64_t>(info.nSize);
    uint64_t offset2 = 0, size2 = 0;
    // The container was given a bare pointer to the second stream, so it has to go before that
    // stream does.
    m_container.reset();
    m_secondIO.reset();
    if (!info.bImageBacked) {
        char device[32];
        snprintf(device, sizeof device, "/dev/rdisk%d", info.nDiskNumber);
        std::vector<std::string> lines;
        platform::RunSystemCommand({"diskutil", "apfs", "list", device}, &lines);
        const ApfsStoreLocation where = ParseApfsListOutput(lines);
        // When the listing names no main store, the offset and size from the partition record stay
        // in use, on the stream as it is already open.
        if (where.main.Known()) {
            const int opened = OpenStore(m_pDiskIO, where.main, &offset, &size);
            if (opened != 0)
                return opened;
        }
        // A Fusion container spans two devices. The second gets a stream of its own, owned here,
        // and the container below receives both with their offsets and sizes.
        if (where.fusion && where.second.Known()) {
            m_secondIO.reset(new CDiskIO());
            const int opened = OpenStore(m_secondIO.get(), where.second, &offset2, &size2);
            if (opened != 0) {
                m_secondIO.reset();
                return opened;
            }
        }
    }
    m_container.reset(new APFSContainer(m_pDiskIO, offset, size, m_secondIO.get(), offset2, size2));
    int result = m_container->Init(info.bFoundBySearch != 0, GetCallback());
    if (result != 0) {
        m_container.reset();
        return result;
    }
    // GetVolume gives up ownership of what it returns. A null result is no error yet, since the
    // loop below steps back one older state at a time until the volume is found or no state is
    // left.
    m_volume.reset(m_container->GetVolume(info));
    // A volume the newest state cannot reach (an object-map node or the volume block
    // unreadable) is looked for in the older states.
    while (!m_volume && m_container->UseOlderState())
        m_volume.reset(m_container->GetVolume(info));
    if (!m_volume) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "OpenVolume: the volume is not in the container.\n");
        return TW_ERR_APFS_VOLUME;
    }
    // NewRecord, DecryptBlocks and the block scan's buffer depend on this size, so it is set
    // before the open counts as successful.
    m_blockSize = m_container->GetBlockSize();
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "OpenVolume end: (%s)\n", m_volume->GetName().c_str());
    return 0;
}

// Reopens io on the whole disk that holds the store and finds the store in its GPT. For "disk0"
// with partition 2 it opens "/dev/rdisk0" and looks up entry 1. The stream afterwards covers the
// whole disk, so the returned offset has to be added to reach the store.
int CAPFSFileSystem::OpenStore(CDiskIO* io, const ApfsStoreName& store, uint64_t* offset, uint64_t* size)
{
    if (io == nullptr || !store.Known())
        return TW_ERR_DEVICE_NOT_OPEN;
    const std::string path = "/dev/r" + store.disk;
    io->Close();
    if (io->Open(path.c_str(), 0) != 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Open store disk failed: (%s)\n", path.c_str());
        return TW_ERR_RAW_IMAGE_OPEN;
    }
    uint32_t sectorSize = 0;
    // The digits after the four letters of "disk" give the disk number: "disk12" yields 12. The
    // sector size stays 0 if the system cannot describe that disk.
    platform::DiskDescription desc;
    if (GetDiskCopyDescription(atoi(store.disk.c_str() + 4), &desc))
        sectorSize = desc.mediaBlockSize;
    CAPFSPartition gpt;
    // Partition numbers in device names count from 1, GPT entries from 0.
    const uint32_t index = static_cast<uint32_t>(store.partition - 1);
    if (!gpt.LoadDisk(io, sectorSize) || !gpt.GetPartitionOffset(index, offset) ||
        !gpt.GetPartitionSize(index, size)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Store %ss%d is not in the disk's GPT.\n", store.disk.c_str(),
               store.partition);
        return TW_ERR_RAW_IMAGE_OPEN;
    }
    return 0;
}

bool CAPFSFileSystem::ReadBlocks(void* buffer, uint64_t block, uint64_t count, uint64_t tweak)
{
    return m_volume && m_volume->ReadBlocks(buffer, block, count, tweak);
}

// The caller owns the new record until it passes it to ProcessFileInfo. A decryptor is attached
// just for encrypted volumes, and it is this object, so content is decrypted through DecryptBlocks
// with the volume's key.
CAPFSFileInfo* CAPFSFileSystem::NewRecord()
{
    CAPFSFileInfo* f = new CAPFSFileInfo(this);
    f->SetDiskIO(m_pDiskIO);
    f->SetBlockSize(m_blockSize);
    if (m_volume && m_volume->IsEncrypted())
        f->SetDecryptor(this);
    return f;
}

// The volume takes a number of blocks and no size, so a caller counting in another block size is
// refused; otherwise the wrong length of data would be decrypted.
bool CAPFSFileSystem::DecryptBlocks(void* buffer, uint64_t blockCount, uint32_t blockSize, uint64_t cryptoId)
{
    return m_volume && blockSize == m_blockSize && m_volume->DecryptBlocks(buffer, blockCount, cryptoId);
}

// The folder walk and GetFilePath both begin their paths with this, so a file gets the same root
// whichever pass finds it. An unmounted volume has no mount path and is shown by its name.
std::string CAPFSFileSystem::TopPath() const
{
    return m_strMountPath.empty() ? m_strVolumeName : m_strMountPath;
}

// Runs one scan and leaves the object ready for the next. Each scan kind returns through the same
// closing steps, also after a stop, because those steps settle the waiting files and free the
// folder records.
int CAPFSFileSystem::GetData(IScanParam* param, ICallBack* cb)
{
    SetCallback(cb);
    if (cb == nullptr)
        return TW_ERR_NO_CALLBACK;
    m_bCancel = false;
    m_walkedFiles = 0;
    // Zero makes TraverseDirectory report progress by top-level entries. A scan that knows how
    // many items to expect sets its own figure and gets progress by files.
    m_expected = 0;
    if (param != nullptr)
        SetScanParam(param);
    if (!m_volume)
        return TW_ERR_APFS_VOLUME;
    // Checked before any scan starts, since without the key the trees of an encrypted volume
    // cannot be read.
    if (m_volume->IsEncrypted() && !m_volume->CheckPassword(m_password))
        return TW_ERR_APFS_VOLUME;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "volumeLabel(%s) fileCount(%lld)\n", m_volume->GetName().c_str(),
           static_cast<long long>(m_volume->GetFileCount()));
    m_volume->SetFileSystem(this);
    if (m_pScanParam != nullptr) {
        // A chosen folder is matched name by name the way this volume compares names. The
        // block scan places what lies below the root folder under the mount path: such a
        // path is compared in the form the folder is shown in.
        const uint64_t features = m_volume->GetFeatures();
        const std::string mount = m_strMountPath;
        const std::string volume = m_strVolumeName;
        // The values are captured by copy because the scan parameters keep this function beyond
        // the block in which mount and volume exist.
        m_pScanParam->SetFolderMatch([features, mount, volume](const std::string& path, const std::string& folder) {
            return apfs::ApfsPathInFolder(PathAsShown(path, mount, volume), folder, features);
        });
    }
    const int type = m_pScanParam != nullptr ? m_pScanParam->GetScanType() : 0;
    // Every scan starts with the directory kind of record; an earlier block scan left
    // the phase at its end.
    m_phase = true;
    int result = TW_ERR_NULL;
    // The order matters when several bits are set: trash wins over full, and full over deleted.
    // With none of them set the result stays TW_ERR_NULL.
    if (type & SCAN_TYPE_TRASH)
        result = TrashesScan();
    else if (type & SCAN_TYPE_FULL)
        result = LinearAllAroundScan();
    else if (type & SCAN_TYPE_DELETED)
        result = DeletedFilesScan();
    // Waiting files are settled first, so that those with extents are sent and the others deleted.
    // The folder maps are released after the path steps, because FindParentDir hands out pointers
    // into them.
    ProcessNoExtFile();
    GetAllFilePath();
    ProcessPathNotOkFiles();
    ReleaseFolders(m_dirFolders);
    ReleaseFolders(m_scanFolders);
    // Ids left here would make ProcessFileInfo drop the same files from the next block scan.
    m_liveIds.clear();
    m_collectLive = false;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "end:(%d) fileCount(%d)\n", result, static_cast<int>(GetSentFileCount()));
    return result;
}

// Fills both vectors with owning pointers. Volumes are appended container by container after the
// sort, so they too run from newest to oldest: transaction ids 41, 57 and 49 give the order 57,
// 49, 41. TraverseFirstOpenState relies on this when it takes the first that opens.
void CAPFSFileSystem::MakeStates(std::vector<std::unique_ptr<APFSContainer>>& containers,
                                 std::vector<std::unique_ptr<APFSVolume>>& volumes)
{
    std::vector<APFSContainer*> states;
    m_container->GetContainerSnapshot(states);
    for (APFSContainer* c : states)
        containers.emplace_back(c);
    // The newest state first: the descriptor area is a ring, so its order says nothing
    // about age.
    std::stable_sort(containers.begin(), containers.end(),
                     [](const std::unique_ptr<APFSContainer>& a, const std::unique_ptr<APFSContainer>& b) {
                         return a->GetXid() > b->GetXid();
                     });
    for (auto& c : containers) {
        std::vector<APFSVolume*> found;
        c->GetVolumeSnapshot(found, *m_pPartitionInfo);
        for (APFSVolume* v : found)
            volumes.emplace_back(v);
    }
}

// The folder walk takes the first 30 percent of the progress range and the block scan the rest. A
// chosen folder narrows the walk to its subtree, while the block scan still goes over the whole
// container.
int CAPFSFileSystem::LinearAllAroundScan()
{
    InitCurrentProgress(0.0f, 0.3f);
    m_expected = m_volume->GetFileCount() + m_volume->GetDirCount();
    uint64_t start = kRootFolder;
    std::string startPath = TopPath();
    const bool imageBacked = m_pPartitionInfo != nullptr && m_pPartitionInfo->bImageBacked;
    if (m_pScanParam != nullptr && !imageBacked) {
        // The folder is opened as it was named: on a case-sensitive volume its
        // lower-cased path is another folder, or none.
        const std::string filter = m_pScanParam->GetFilterPathAsGiven();
        // An inode number of 0 means no folder was chosen or it could not be found; the walk then
        // starts at the root folder.
        const unsigned long long inode = filter.empty() ? 0 : GetSystemFileInodeID(filter.c_str());
        if (inode != 0) {
            start = inode;
            startPath = SystemPathToDisplayPath(filter);
            m_pScanParam->SetFilterDisplayPath(startPath);
        }
    }
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "TraverseDirectory:begin\n");
    TraverseFirstOpenState(startPath, start);
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "TraverseDirectory:end:fileCount(%d)\n", static_cast<int>(GetSentFileCount()));
    // The walk returns nothing, so a stop is read from the flag. Without this check the block scan
    // would start after it.
    if (m_bCancel)
        return TW_ERR_STOPPED;
    return BlockScan();
}

// Reads the container in runs and passes each block not excluded to AnalyzeRecordNode. Needs an
// open volume and the file system set on it, both of which GetData sees to. Returns 0 or
// TW_ERR_STOPPED; unreadable blocks do not change the result.
int CAPFSFileSystem::BlockScan()
{
    m_volume->GetFsTree().ClearNode();
    InitCurrentProgress(0.3f, 1.0f);
    // From here on folders go to m_scanFolders, and ProcessFileInfo applies its rules for repeated
    // ids, shared extents and live files.
    m_phase = false;
    std::unordered_set<uint64_t> excluded;
    // Two kinds of block are skipped: those the volume's object map has resolved, and those the
    // container assigns to its other volumes.
    if (m_volume->GetObjectMap() != nullptr)
        excluded = m_volume->GetObjectMap()->GetResolvedAddresses();
    m_container->GetOtherVolumeBlockPaddr(excluded, *m_pPartitionInfo);
    const uint64_t count = m_container->GetBlockCount();
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Scan Block Begin:%lld addressMap:%d\n", static_cast<long long>(count),
           static_cast<int>(excluded.size()));
    const uint64_t step = count >= 1000000 ? 1000 : 500;
    std::vector<unsigned char> buffer(static_cast<size_t>(kBlocksPerRun) * m_blockSize);
    int result = 0;
    for (uint64_t first = 0; first < count && result == 0; first += kBlocksPerRun) {
        // The last run may be shorter: 12,000 blocks are read as 5000, 5000 and 2000. Subtracting
        // from count also keeps the range from passing the end of the container.
        const uint64_t n = std::min(kBlocksPerRun, count - first);
        // A run that cannot be read is read block by block; a block that still cannot
        // be read is passed over (the reader counts it).
        const bool whole = m_container->ReadBlocks(buffer.data(), first, n);
        if (!whole)
            TW_LOG(LOG_LEVEL_WARN, kUnit, "blocks %llu+%llu unreadable; read one by one\n",
                   static_cast<unsigned long long>(first), static_cast<unsigned long long>(n));
        for (uint64_t i = 0; i < n; ++i) {
            const uint64_t b = first + i;
            if (b % step == 0)
                CallProgress(std::min<uint64_t>(b + excluded.size(), count - 1), count);
            if (m_bCancel)
                break;
            if (excluded.count(b) != 0)
                continue;
            // After a failed run the buffer cannot be relied on, so each block is read again into
            // its own slot, where the analysis below expects it.
            if (!whole && !m_container->ReadBlocks(buffer.data() + i * m_blockSize, b, 1))
                continue;
            // A stop is the one result acted on. Any other value means going on to the next block.
            if (m_volume->AnalyzeRecordNode(buffer.data() + i * m_blockSize) == TW_ERR_STOPPED) {
                result = TW_ERR_STOPPED;
                break;
            }
        }
        if (m_bCancel)
            break;
    }
    // A stop seen between blocks ends a scan that did not finish: it must not read as
    // complete, as the directory pass does not either.
    if (m_bCancel && result == 0)
        result = TW_ERR_STOPPED;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "end:(%d)\n", result);
    return result;
}

// Walks the tree below folderId without recursion and turns regular files into records with a
// finished path. A folder that cannot be listed is passed over and the rest of the walk goes on.
// topLevel marks the starting folder, whose entries drive the progress when no file count is
// known.
void CAPFSFileSystem::TraverseDirectory(APFSFileReader& reader, const std::string& path, uint64_t folderId,
                                        bool topLevel)
{
    struct Pending {
        std::string path;
        uint64_t id;
        bool top;
    };
    // An explicit stack and a set of walked folders: a folder entry that names an
    // ancestor (or any folder already walked) is not entered again.
    std::vector<Pending> stack{{path, folderId, topLevel}};
    std::unordered_set<uint64_t> walked{folderId};
    const int type = m_pScanParam != nullptr ? m_pScanParam->GetScanType() : 0;
    std::vector<APFSFile::DirRec> entries;
    while (!stack.empty() && !m_bCancel) {
        // Moved out before the pop and before new folders are pushed, since a push may reallocate
        // the stack and would leave a reference dangling.
        Pending folder = std::move(stack.back());
        stack.pop_back();
        if (!reader.ListDirectory(entries, folder.id))
            continue;
        for (size_t i = 0; i < entries.size(); ++i) {
            const APFSFile::DirRec& e = entries[i];
            if (folder.top && m_expected == 0)
                CallProgress(i, entries.size());
            if (m_bCancel)
                return;
            const std::string childPath = folder.path + "/" + Component(e.name);
            // Type 4 is a directory and type 8 a regular file, as in the d_type values of readdir.
            // Links, devices and other kinds get no record.
            if (e.Type() == 4) {
                // These records are not listed as files. They are kept so that GetFilePath can
                // later build paths for what the block scan finds.
                if (type & (SCAN_TYPE_FULL | SCAN_TYPE_DELETED)) {
                    CAPFSFileInfo* f = NewRecord();
                    f->SetFileID(static_cast<long long>(e.fileId));
                    f->SetParentId(folder.id);
                    f->SetFileNameA(e.name.c_str());
                    f->SetAttribute(FILE_ATTR_DIR);
                    ProcessFileInfo(f);
                }
                // The insert succeeds once per folder id, so a second entry for the same folder
                // still gets a record but is not walked again.
                if (walked.insert(e.fileId).second)
                    stack.push_back({childPath, e.fileId, false});
                continue;
            }
            if (e.Type() != 8)
                continue;
            if (m_expected != 0)
                CallProgress(++m_walkedFiles, m_expected);
            // In this mode the walk collects just the ids of the listed files. ProcessFileInfo
            // later drops block-scan records with those ids.
            if (m_collectLive) {
                m_liveIds.insert(e.fileId);
                continue;
            }
            CAPFSFileInfo* f = NewRecord();
            f->SetFileID(static_cast<long long>(e.fileId));
            f->SetParentId(folder.id);
            // Extents are looked up by this id. It starts as the file's own id and is replaced
            // below when the inode carries a private id, under which the data is then stored.
            f->SetFileExtID(e.fileId);
            f->SetFileNameA(e.name.c_str());
            f->SetPathA(folder.path.c_str());
            f->SetIsPathOk(true);
            // What the tree still lists is live.
            f->SetAttribute(FILE_ATTR_02);
            APFSFile::Inode inode;
            if (reader.GetInode(inode, e.fileId)) {
                // APFS stores times in nanoseconds since 1970, the record takes seconds:
                // 1,700,000,000,123,456,789 becomes 1,700,000,000.
                f->SetCreateTime(static_cast<long>(inode.createTime / 1000000000ull));
                f->SetModifyTime(static_cast<long>(inode.modifyTime / 1000000000ull));
                if (inode.privateId != 0)
                    f->SetFileExtID(inode.privateId);
                std::unique_ptr<decmpfs::CDecmpfsFile> content;
                if (inode.bsdFlags & APFSFile::kBsdCompressed)
                    content = ApfsCompressedContent(reader, e.fileId, *this);
                if (content) {
                    // Its size is the one its compression header declares; one that
                    // cannot be decoded is listed as damaged, never as empty.
                    f->SetSize(static_cast<long long>(std::min<uint64_t>(content->Size(), INT64_MAX)));
                    const bool sound = content->Probe();
                    if (!sound)
                        TW_LOG(LOG_LEVEL_WARN, kUnit, "compressed file %llu damaged: %s\n",
                               static_cast<unsigned long long>(e.fileId), content->Problem().c_str());
                    f->SetValidityLevel(sound ? 0 : 3);
                    f->SetCompressed(std::move(content));
                } else if (inode.fields & APFSFile::INO_EXT_DSTREAM) {
                    f->SetSize(static_cast<long long>(inode.dataSize));
                    f->SetValidityLevel(0);
                }
                // Extents are read for files that have a size and neither inline data nor
                // compressed content, which carry their bytes another way.
                if (f->GetSize() > 0 && f->GetFileData().empty() && !f->GetCompressed()) {
                    std::vector<APFSFile::FileExtent> extents;
                    reader.GetFileExtentValue(extents, f->GetFileExtID());
                    // Extents lost with a tree node that cannot be read leave the file
                    // short of its allocated blocks: listed as damaged, never complete.
                    uint64_t allocated = 0;
                    for (const APFSFile::FileExtent& x : extents)
                        allocated += x.Length();
                    // If the inode claims 40,960 allocated bytes and the extents found are 8192
                    // and 16,384 long, the sum of 24,576 falls short and the file gets level 3.
                    // The extents that were found are still attached.
                    if ((inode.fields & APFSFile::INO_EXT_DSTREAM) && allocated < inode.allocatedSize) {
                        TW_LOG(LOG_LEVEL_WARN, kUnit, "file %llu: extents hold %llu of %llu allocated bytes\n",
                               static_cast<unsigned long long>(e.fileId), static_cast<unsigned long long>(allocated),
                               static_cast<unsigned long long>(inode.allocatedSize));
                        f->SetValidityLevel(3);
                    }
                    f->AddDataStreamVector(extents);
                }
            } else {
                f->SetValidityLevel(3);   // no inode: nothing says what the file holds
            }
            // Ownership passes on here. The record may be sent, stored or deleted, so f must not
            // be used afterwards.
            ProcessFileInfo(f);
        }
    }
}

// Takes ownership of the folder record. Each map holds one record per id: a later one replaces the
// earlier, which is deleted. Pointers from FindParentDir should therefore not be kept across
// calls.
void CAPFSFileSystem::StoreDirFileInfo(CAPFSFileInfo* file)
{
    auto& folders = m_phase ? m_dirFolders : m_scanFolders;
    const uint64_t id = static_cast<uint64_t>(file->GetFileID());
    auto it = folders.find(id);
    if (it != folders.end()) {
        delete it->second;
        it->second = file;
    } else {
        folders[id] = file;
    }
}

// Extents gather under their object id, in the order they arrive, until a file with the same
// extent id claims them or ProcessNoExtFile clears the store.
void CAPFSFileSystem::AddFullScanFileExt(const APFSFile::FileExtent& extent)
{
    m_extentStore[extent.objectId].push_back(extent);
}

// Takes ownership of every record and decides where it goes: folder map, SendFile, m_pending or
// deletion. A waiting file may still get extents from the block scan, even if the folder walk
// found it.
void CAPFSFileSystem::ProcessFileInfo(CAPFSFileInfo* file)
{
    if (file == nullptr)
        return;
    file->SetIsFastScannedFile(m_phase);
    if (file->IsDir()) {
        StoreDirFileInfo(file);
        return;
    }
    const uint64_t id = static_cast<uint64_t>(file->GetFileID());
    // A deleted-files scan leaves out what the block scan finds of the listed files.
    if (!m_phase && m_liveIds.count(id) != 0) {
        delete file;
        return;
    }
    if (!m_phase) {
        // An id seen before starts a new group. For the ids 20, 21, 20 the third record flushes
        // the waiting files against the extents gathered so far. The flush also empties m_seen, so
        // the new id has to be inserted after it.
        if (m_seen.count(id) != 0)
            ProcessNoExtFile();
        m_seen.insert(id);
        if (file->GetSize() > 0) {
            // Files can share an extent id, so this works both ways: a record without extents
            // borrows those stored under its id, and one that has its own puts them there for
            // others, replacing what was stored.
            if (file->GetFileExtentVector().empty()) {
                auto it = m_extentStore.find(file->GetFileExtID());
                if (it != m_extentStore.end())
                    file->AddDataStreamVector(it->second);
            } else {
                m_extentStore[file->GetFileExtID()] = file->GetFileExtentVector();
            }
        }
    }
    // Done before the file is sent or set to wait, with the folders known at this moment. A path
    // that stays incomplete is not marked as final, so a later call can resolve it again.
    GetFilePath(file);
    if (!file->GetFileExtentVector().empty()) {
        file->SetFileOffset(file->GetFileExtentVector().front().physicalBlock);
        SendFile(file);
    } else if (file->GetCompressed() || (m_phase && file->GetSize() == 0)) {
        // Compressed files keep no extents of their own, and a file the tree lists with
        // nothing in it is still a file.
        SendFile(file);
    } else {
        m_pending.push_back(file);
    }
}

// Gives each waiting file its extents and sends it, or deletes it if it has no size or no extents
// were stored. Runs when the block scan meets a repeated id and once more at the end of GetData,
// and leaves all three stores empty.
void CAPFSFileSystem::ProcessNoExtFile()
{
    std::list<CAPFSFileInfo*> pending;
    // Swapping leaves m_pending empty at once, so the loop runs over a list that nothing else can
    // change.
    pending.swap(m_pending);
    for (CAPFSFileInfo* file : pending) {
        auto it = m_extentStore.find(file->GetFileExtID());
        if (file->GetSize() > 0 && it != m_extentStore.end() && !it->second.empty()) {
            file->AddDataStreamVector(it->second);
            file->SetFileOffset(it->second.front().physicalBlock);
            SendFile(file);
        } else {
            delete file;
        }
    }
    m_extentStore.clear();
    m_seen.clear();
}

// A record from the block scan looks among the scanned folders first and then among the walked
// ones. A record from the walk sees just the walked ones. The result stays owned by its map, and
// null means the folder is unknown.
CAPFSFileInfo* CAPFSFileSystem::FindParentDir(CAPFSFileInfo* file, uint64_t parentId)
{
    if (!file->IsFastScannedFile()) {
        auto it = m_scanFolders.find(parentId);
        if (it != m_scanFolders.end())
            return it->second;
    }
    auto it = m_dirFolders.find(parentId);
    return it != m_dirFolders.end() ? it->second : nullptr;
}

// Climbs from parent to parent and joins the names from the top down. For a file in "b" (id 30)
// within "a" (id 20) within the root, parts holds "b", "a" and the top path, which gives
// "top/a/b". The file's own name is not part of it.
void CAPFSFileSystem::GetFilePath(CFileInfo* record)
{
    CAPFSFileInfo* file = dynamic_cast<CAPFSFileInfo*>(record);
    if (file == nullptr || file->IsPathOk())
        return;
    std::vector<std::string> parts;
    std::unordered_set<uint64_t> visited;
    CAPFSFileInfo* current = file;
    bool ok = false;
    while (true) {
        visited.insert(static_cast<uint64_t>(current->GetFileID()));
        const uint64_t parentId = current->GetParentId();
        if (parentId == kRootFolder) {
            parts.push_back(TopPath());
            ok = true;
            break;
        }
        // The lookup passes the file itself and not the current folder, so the pass that found the
        // file decides which maps are searched all the way up. A parent already visited means the
        // chain loops; it ends under the lost location, as it does for an unknown parent.
        CAPFSFileInfo* parent = FindParentDir(file, parentId);
        if (parent == nullptr || visited.count(static_cast<uint64_t>(parent->GetFileID())) != 0) {
            parts.push_back(GetLostLocationName());
            break;
        }
        parts.push_back(Component(parent->GetFileNameA()));
        current = parent;
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!path.empty())
            path += "/";
        path += *it;
    }
    file->SetPathA(path.c_str());
    // False after a lost location, which keeps the early return above from blocking another
    // attempt once more folders are known.
    file->SetIsPathOk(ok);
}

void CAPFSFileSystem::ReleaseFolders(std::unordered_map<uint64_t, CAPFSFileInfo*>& folders)
{
    for (auto& entry : folders)
        delete entry.second;
    folders.clear();
}

// Can be called before Init, as it opens the volume itself when needed. The password is kept only
// once the volume accepts it, so a wrong attempt leaves an earlier one in place.
bool CAPFSFileSystem::CheckPartitionPassword(const char* password)
{
    if (password == nullptr)
        return false;
    if (!m_volume && OpenVolume() != 0) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Open volume failed.\n");
        return false;
    }
    if (!m_volume || !m_volume->CheckPassword(password))
        return false;
    // Wiped before the assignment, which might otherwise leave the old password's bytes behind in
    // memory.
    SecureWipe(m_password);
    m_password = password;
    return true;
}

// Needs an opened container. Returns 1 when a hint was copied and 0 otherwise, and never writes
// more than length bytes: a 10-byte hint with a length of 6 is cut to its first 6.
int CAPFSFileSystem::GetPasswordHint(char* buffer, int length)
{
    if (buffer == nullptr || length <= 0 || !m_container || m_pPartitionInfo == nullptr)
        return 0;
    std::string hint;
    if (!m_container->GetPasswordHint(hint, *m_pPartitionInfo))
        return 0;
    memcpy(buffer, hint.data(), std::min<size_t>(static_cast<size_t>(length), hint.size()));
    return 1;
}

// Deletes the records still held here, meaning the waiting files and the folders of both passes.
// Each container is emptied afterwards, so a repeated call finds nothing to delete twice.
void CAPFSFileSystem::Dispose()
{
    for (CAPFSFileInfo* f : m_pending)
        delete f;
    m_pending.clear();
    m_extentStore.clear();
    m_seen.clear();
    ReleaseFolders(m_dirFolders);
    ReleaseFolders(m_scanFolders);
    CBaseFileSystem::Dispose();
}

void CAPFSFileSystem::Release()
{
    CBaseFileSystem::Release();
    Dispose();
    SecureWipe(m_password);
    // The reverse of the order of opening: the volume came from the container, and the container
    // reads through the second stream.
    m_volume.reset();
    m_container.reset();
    m_secondIO.reset();
}

// Walks one state and stops, even if that walk finds little. If no state accepts the password with
// its trees open, nothing is listed and the block scan is left to find the files.
void CAPFSFileSystem::TraverseFirstOpenState(const std::string& path, uint64_t folderId)
{
    // The newest state of the volume that the password opens.
    std::vector<std::unique_ptr<APFSContainer>> containers;
    // Declared after the containers so that it is destroyed first, which keeps each container
    // alive for as long as the volumes made from it.
    std::vector<std::unique_ptr<APFSVolume>> volumes;
    MakeStates(containers, volumes);
    for (auto& v : volumes) {
        if (!v->CheckPassword(m_password) || !v->TreesOpen())
            continue;
        v->SetFileSystem(this);
        APFSFileReader reader(v.get());
        TraverseDirectory(reader, path, folderId, true);
        return;
    }
}
