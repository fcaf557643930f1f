// The two narrower scans of an APFS volume: deleted files (the block scan, without what
// the current tree lists) and the trash (the trash folders in every state the checkpoint
// area still holds).
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ComFun.h"
#include "FileSystem/APFS/ApfsContainer.h"
#include "FileSystem/APFS/ApfsFileReader.h"
#include "FileSystem/APFS/ApfsFileSystem.h"
#include "FileSystem/APFS/ApfsVolume.h"
#include "Logger.h"

namespace {

const char kUnit[] = "CAPFSFileSystem";
constexpr uint64_t kRootFolder = 2;
constexpr unsigned kFolderEntry = 4;

// The folder entry of that exact name in the folder, or 0.
uint64_t ChildFolder(APFSFileReader& reader, uint64_t folder, const char* name)
{
    std::vector<APFSFile::DirRec> entries;
    if (!reader.ListDirectory(entries, folder))
        return 0;
    for (const APFSFile::DirRec& e : entries)
        if (e.Type() == kFolderEntry && e.name == name && e.fileId != folder)
            return e.fileId;
    return 0;
}

}  // namespace

int CAPFSFileSystem::DeletedFilesScan()
{
    InitCurrentProgress(0.0f, 0.3f);
    m_expected = m_volume->GetFileCount() + m_volume->GetDirCount();
    // The current tree is walked first: its folders place what the block scan finds, and
    // the files it lists are live, so the block scan's copies of them are left out.
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "TraverseDirectory:begin\n");
    m_collectLive = true;
    TraverseFirstOpenState(TopPath(), kRootFolder);
    m_collectLive = false;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "TraverseDirectory:end:live(%d)\n", static_cast<int>(m_liveIds.size()));
    if (m_bCancel)
        return TW_ERR_STOPPED;
    return BlockScan();
}

void CAPFSFileSystem::FindTrashFolders(APFSFileReader& reader, std::vector<std::pair<uint64_t, std::string>>& out)
{
    std::unordered_set<uint64_t> known;
    for (const auto& f : out)
        known.insert(f.first);
    const std::string shown = GetTrashDisplayName();
    // The volume's own trashes folder: one folder per user id below it, shown as is.
    const uint64_t trashes = ChildFolder(reader, kRootFolder, ".Trashes");
    if (trashes != 0 && known.insert(trashes).second)
        out.push_back({trashes, shown});
    // Each user's trash, shown below the user's folder name.
    const uint64_t users = ChildFolder(reader, kRootFolder, "Users");
    std::vector<APFSFile::DirRec> homes;
    if (users == 0 || !reader.ListDirectory(homes, users))
        return;
    for (const APFSFile::DirRec& home : homes) {
        if (home.Type() != kFolderEntry || home.fileId == users)
            continue;
        const uint64_t trash = ChildFolder(reader, home.fileId, ".Trash");
        if (trash != 0 && known.insert(trash).second) {
            std::string name = home.name;
            std::replace(name.begin(), name.end(), '/', ':');
            out.push_back({trash, shown + "/" + name});
        }
    }
}

int CAPFSFileSystem::TrashesScan()
{
    // The trash of the mounted volume on this machine, where there is one, then every
    // trash folder the volume's tree holds, in each state of the volume. A file met in
    // several states is one file to the base. No trash at all is an empty result.
    std::vector<std::pair<uint64_t, std::string>> mounted;
    const std::string bin = GetRecycleBinPath();
    const unsigned long long folder = bin.empty() ? 0 : GetSystemFileInodeID(bin.c_str());
    if (folder != 0)
        mounted.push_back({folder, GetTrashDisplayName()});
    std::vector<std::unique_ptr<APFSContainer>> containers;
    std::vector<std::unique_ptr<APFSVolume>> volumes;
    MakeStates(containers, volumes);
    size_t walked = 0;
    for (auto& v : volumes) {
        if (m_bCancel)
            break;
        if (!v->CheckPassword(m_password) || !v->TreesOpen())
            continue;
        v->SetFileSystem(this);
        APFSFileReader reader(v.get());
        std::vector<std::pair<uint64_t, std::string>> folders = mounted;
        FindTrashFolders(reader, folders);
        for (const auto& f : folders) {
            if (m_bCancel)
                break;
            TraverseDirectory(reader, f.second, f.first, true);
            ++walked;
        }
    }
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "end:folders(%d) fileCount(%d)\n", static_cast<int>(walked),
           static_cast<int>(GetSentFileCount()));
    return m_bCancel ? TW_ERR_STOPPED : 0;
}
