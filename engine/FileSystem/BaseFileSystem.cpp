#include "BaseFileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ComFun.h"
#include "DiskIO.h"
#include "FileInfo.h"
#include "Logger.h"
#include "RecycleBin.h"
#include "ScanParam.h"
#include "md5.h"
#include "std_path.h"

static const char* const kUnit = "CBaseFileSystem";

CBaseFileSystem::CBaseFileSystem(IPartition* partition)
    : m_pPartition(partition),
      m_pPartitionInfo(partition != nullptr ? partition->GetPartitionInfo() : nullptr)
{
}

CBaseFileSystem::~CBaseFileSystem()
{
    if (m_pDiskIO != nullptr) {
        if (!IsImageBacked())
            m_pDiskIO->Release();
        m_pDiskIO = nullptr;
    }
    Release();
}

bool CBaseFileSystem::IsImageBacked() const
{
    return m_pPartitionInfo != nullptr && m_pPartitionInfo->bImageBacked;
}

ETPartitionType CBaseFileSystem::GetFileSystemType() const
{
    return m_pPartitionInfo != nullptr ? m_pPartitionInfo->eType : PARTITION_UNKNOWN;
}

static std::string FieldText(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

bool CBaseFileSystem::Init()
{
    if (m_pPartitionInfo == nullptr)
        return false;
    STPartitionInfo& info = *m_pPartitionInfo;
    if (info.bImageBacked) {
        m_strVolumeName = FieldText(info.szVolumeLabel, sizeof(info.szVolumeLabel));
        if (m_strVolumeName.empty())
            m_strVolumeName = "NEW VOLUME";
        // The image's own reader: it stays the image's, only its base offset moves.
        m_pDiskIO = dynamic_cast<CDiskIO*>(info.pParentIO);
        if (m_pDiskIO != nullptr)
            m_pDiskIO->SetDiskBaseOffset(info.nStartOffset);
    } else {
        if (m_pDiskIO == nullptr)
            m_pDiskIO = new CDiskIO();
        const std::string device = FieldText(info.szDeviceName, sizeof(info.szDeviceName));
        bool open = !device.empty() && m_pDiskIO->Open(("/dev/r" + device).c_str(), 0) == 0;
        if (!open) {
            // The whole disk, read at the partition's offset.
            m_pDiskIO->SetDiskBaseOffset(info.nStartOffset);
            char path[64];
            snprintf(path, sizeof(path), "/dev/rdisk%d", info.nDiskNumber);
            if (m_pDiskIO->Open(path, 0) != 0) {
                TW_LOG(LOG_LEVEL_ERROR, kUnit, "Open device failed:(%s)\n", device.c_str());
                return false;
            }
        }
        m_strMountPath = FieldText(info.szMountPath, sizeof(info.szMountPath));
        m_strVolumeName = FieldText(info.szVolumeLabel, sizeof(info.szVolumeLabel));
        // A volume that is not mounted has no trash on this machine (an empty root would
        // name the running user's own trash, which belongs to another volume).
        m_strRecycleBinPath = m_strMountPath.empty() ? std::string() : GetTrashPath(m_strMountPath.c_str());
    }
    m_strTrashName = STD_PATH_CombinA(m_strVolumeName, ".Trash");
    m_strLostName = "Lost Location";
    if (m_pDiskIO == nullptr || !m_pDiskIO->IsOpen())
        return false;
    if (m_pRecycleBin == nullptr)
        m_pRecycleBin = new CRecycleBin(this);
    return true;
}

int CBaseFileSystem::RunWithScanType(int bits, ICallBack* cb)
{
    if (m_pScanParam != nullptr)
        m_pScanParam->SetScanType(bits);
    return GetData(m_pScanParam, cb);
}

int CBaseFileSystem::GetFileData(ICallBack* cb)
{
    return GetData(m_pScanParam, cb);
}

int CBaseFileSystem::GetDeletedData(ICallBack* cb)
{
    return RunWithScanType(SCAN_TYPE_DELETED, cb);
}

int CBaseFileSystem::GetTempData(ICallBack* cb)
{
    return RunWithScanType(SCAN_TYPE_DELETED, cb);
}

int CBaseFileSystem::GetFormatData(ICallBack* cb)
{
    return RunWithScanType(SCAN_TYPE_FORMAT, cb);
}

int CBaseFileSystem::GetFullData(ICallBack* cb)
{
    return RunWithScanType(SCAN_TYPE_FULL, cb);
}

int CBaseFileSystem::GetTrashData(ICallBack* cb)
{
    return RunWithScanType(SCAN_TYPE_TRASH, cb);
}

void CBaseFileSystem::SetScanParam(IScanParam* param)
{
    m_pScanParam = dynamic_cast<CScanParam*>(param);
    if (m_pScanParam == nullptr)
        return;
    if (m_pScanParam->GetScanType() & SCAN_TYPE_TRASH)
        m_pScanParam->SetFilterDisplayPath(m_strTrashName);
    const std::string filter = m_pScanParam->GetFilterPathAsGiven();
    if (!filter.empty() && STD_PATH_ExistA(filter))
        m_pScanParam->SetFilterDisplayPath(SystemPathToDisplayPath(filter));
}

IScanParam* CBaseFileSystem::GetScanParam()
{
    return m_pScanParam;
}

int CBaseFileSystem::GetPasswordHint(char*, int)
{
    return 0;
}

bool CBaseFileSystem::SendCallback(int type, unsigned long long a, unsigned long long b, void* object)
{
    if (m_pCallBack == nullptr)
        return false;
    if (NotifyAndCheckStop(m_pCallBack, static_cast<ENNotifyType>(type), a, b, object)) {
        m_bCancel = true;
        return true;
    }
    return false;
}

void CBaseFileSystem::DirectSendFile(CFileInfo* file)
{
    SendCallback(NOTIFY_FILE_FOUND, 0, 0, file);
}

std::string CBaseFileSystem::GetMd5(CFileInfo* file)
{
    // Size and position are plain numbers, so with the separators the text splits
    // back into exactly one (name, size, position).
    char numbers[64];
    snprintf(numbers, sizeof(numbers), "|%lld|%llu", file->GetSize(), file->GetFileOffset());
    MD5 digest(std::string(file->GetFileNameA()) + numbers);
    return digest.toStr();
}

void CBaseFileSystem::StoreFile(const std::string&, CFileInfo* file)
{
    if (file == nullptr)
        return;
    if (CFileInfo* replaced = m_files.Insert(file))
        m_kept.push_back(replaced);
}

void CBaseFileSystem::StoreFile(CFileInfo* file)
{
    StoreFile(std::string(), file);
}

bool CBaseFileSystem::SendFile(CFileInfo* file)
{
    if (file == nullptr)
        return false;
    if (m_files.Find(file) != nullptr) {
        delete file;
        return false;
    }
    if (!file->IsPathOk()) {
        m_pending.reserve(m_pending.size() + 1);
        m_files.Insert(file);
        m_pending.push_back(file);
        return true;
    }
    if (m_pScanParam == nullptr || m_pScanParam->CheckFileValid(file, false)) {
        m_files.Insert(file);
        SendCallback(NOTIFY_FILE_FOUND, 0, 0, file);
        return true;
    }
    delete file;
    return false;
}

void CBaseFileSystem::ProcessPathNotOkFiles()
{
    std::vector<CFileInfo*> pending;
    pending.swap(m_pending);
    for (CFileInfo* file : pending) {
        if (m_pScanParam == nullptr || m_pScanParam->CheckFileValid(file, false)) {
            SendCallback(NOTIFY_FILE_FOUND, 0, 0, file);
        } else {
            m_files.Remove(file);
            delete file;
        }
    }
}

void CBaseFileSystem::KeepReportedFile(CFileInfo* file)
{
    if (file != nullptr)
        m_kept.push_back(file);
}

std::vector<CFileInfo*> CBaseFileSystem::GetStoredFiles() const
{
    std::vector<CFileInfo*> out;
    out.reserve(m_files.Size());
    // Held-back records carry no mark in the table: a sorted copy tells them apart.
    std::vector<CFileInfo*> pending(m_pending);
    std::sort(pending.begin(), pending.end());
    m_files.ForEach([&](CFileInfo* file) {
        if (!std::binary_search(pending.begin(), pending.end(), file))
            out.push_back(file);
    });
    out.insert(out.end(), m_pending.begin(), m_pending.end());
    return out;
}

void CBaseFileSystem::GetAllFilePath()
{
    // Each file's folder is resolved on its own, so the order does not matter.
    m_files.ForEach([this](CFileInfo* file) { GetFilePath(file); });
}

void CBaseFileSystem::InitCurrentProgress(float start, float end)
{
    m_fProgressStart = start;
    m_fProgressEnd = end;
}

float CBaseFileSystem::CallProgress(unsigned long long done, unsigned long long total)
{
    if (total == 0)
        return m_fLastProgress;
    float p = static_cast<float>(m_fProgressStart + (static_cast<double>(m_fProgressEnd) - m_fProgressStart) *
                                                        (static_cast<double>(done) / static_cast<double>(total)));
    if (p > m_fProgressEnd)
        p = m_fLastProgress;
    SendCallback(NOTIFY_PROGRESS, static_cast<unsigned long long>(static_cast<unsigned>(1000.0 * p)), 1000,
                 nullptr);
    m_fLastProgress = p;
    return p;
}

static bool StartsWith(const std::string& s, const std::string& prefix)
{
    return !prefix.empty() && s.compare(0, prefix.size(), prefix) == 0;
}

std::string CBaseFileSystem::SystemPathToDisplayPath(const std::string& path)
{
    if (IsImageBacked())
        return path;
    const bool trashScan = m_pScanParam != nullptr && (m_pScanParam->GetScanType() & SCAN_TYPE_TRASH) != 0;
    if (trashScan && !m_strRecycleBinPath.empty()) {
        if (path == m_strRecycleBinPath)
            return m_strTrashName;
        if (StartsWith(path, m_strRecycleBinPath))
            return STD_PATH_CombinA(m_strTrashName, path.substr(m_strRecycleBinPath.size()));
        return STD_PATH_CombinA(m_strVolumeName, path);
    }
    std::string rest = path;
    if (StartsWith(path, m_strMountPath))
        rest = path.substr(m_strMountPath.size());
    else if (StartsWith(path, m_strVolumeName))
        rest = path.substr(m_strVolumeName.size());
    return STD_PATH_CombinA(m_strVolumeName, rest);
}

void CBaseFileSystem::PrintFile(CFileInfo* file)
{
    if (file == nullptr)
        return;
    const std::string size = std::to_string(file->GetSize());
    const std::string created = std::to_string(file->GetCreateTime());
    const std::string modified = std::to_string(file->GetModifyTime());
    const std::string pos = std::to_string(file->GetFileOffset());
    TW_LOG(LOG_LEVEL_WARN, kUnit,
           "strName: (%s) strPath: (%s) strSize:(%s) strCreateTime:(%s) strModifyTime:(%s), strPos:(%s)\n",
           file->GetFileNameA(), file->GetPathA(), size.c_str(), created.c_str(), modified.c_str(), pos.c_str());
    printf("MMMM------strName: (%s) strPath: (%s) strSize:(%s) strCreateTime:(%s) strModifyTime:(%s), strPos:(%s)\n",
           file->GetFileNameA(), file->GetPathA(), size.c_str(), created.c_str(), modified.c_str(), pos.c_str());
}

void CBaseFileSystem::Dispose()
{
    m_pScanParam = nullptr;
    m_pCallBack = nullptr;
    m_fProgressStart = 0.0f;
    m_fProgressEnd = 1.0f;
    m_fLastProgress = 0.0f;
    m_files.ForEach([](CFileInfo* file) { delete file; });
    m_files.Clear();
    std::vector<CFileInfo*>().swap(m_pending);
    for (CFileInfo* file : m_kept)
        delete file;
    std::vector<CFileInfo*>().swap(m_kept);
}

void CBaseFileSystem::Release()
{
    Dispose();
    delete m_pRecycleBin;
    m_pRecycleBin = nullptr;
}
