// The common part of every file-system scanner: it opens the partition's device, keeps
// the scan parameters and the client's callback, de-duplicates and filters each found
// file before reporting it, holds back files whose folder is not known yet until the
// end of the scan, maps progress into a band of the bar, turns paths on the volume
// into the paths shown to the user, and owns the volume's trash scanner.
#ifndef TARNWELL_BASEFILESYSTEM_H
#define TARNWELL_BASEFILESYSTEM_H

#include <string>
#include <vector>

#include "FoundFileTable.h"
#include "TarnwellInternal.h"

class CDiskIO;
class CFileInfo;
class CRecycleBin;
class CScanParam;

class CBaseFileSystem : public IFileSystem {
public:
    explicit CBaseFileSystem(IPartition* partition);
    CBaseFileSystem(const CBaseFileSystem&) = delete;
    CBaseFileSystem& operator=(const CBaseFileSystem&) = delete;

    int GetFileData(ICallBack* cb) override;
    int GetDeletedData(ICallBack* cb) override;
    int GetFormatData(ICallBack* cb) override;
    int GetFullData(ICallBack* cb) override;
    int GetTrashData(ICallBack* cb) override;
    int GetTempData(ICallBack* cb) override;
    // GetData belongs to each scanner.
    void SetScanParam(IScanParam* param) override;
    IScanParam* GetScanParam() override;
    bool GetDataIsEmpty() override { return GetSentFileCount() == 0; }
    bool CheckPartitionPassword(const char*) override { return true; }
    // Dispose, then the trash scanner goes.
    void Release() override;

    // Forgets the reader of an image-backed partition (the image owns it), else closes
    // and deletes it; then Release.
    virtual ~CBaseFileSystem();
    // Opens the device: true when the reader is open (the trash scanner exists then).
    virtual bool Init();
    // Forgets parameters and callback, resets the progress band and deletes every
    // stored and pending record.
    virtual void Dispose();
    virtual int GetPasswordHint(char* buffer, int size);
    virtual void SetCallback(ICallBack* cb) { m_pCallBack = cb; }
    virtual bool IsCancel() { return m_bCancel; }
    virtual void SetCancel(bool cancel) { m_bCancel = cancel; }
    virtual std::string GetRecycleBinPath() { return m_strRecycleBinPath; }
    // Stores the file among the sent files. Files are keyed by their own name, size and
    // position (the key argument is what GetMd5 gives for them); a stored file with the
    // same key gives up its place but is kept until Dispose, as a file handed out stays
    // valid.
    virtual void StoreFile(const std::string& key, CFileInfo* file);
    virtual void StoreFile(CFileInfo* file);
    // Reports a found file, answering whether it was taken. A duplicate (same name, size
    // and position) or a file the filter refuses is deleted at once. A file whose folder
    // is not known yet is held until ProcessPathNotOkFiles.
    virtual bool SendFile(CFileInfo* file);
    // Resolves a file's folder; nothing in the base.
    virtual void GetFilePath(CFileInfo*) {}
    // GetFilePath for every stored, then every pending file.
    virtual void GetAllFilePath();

    // Notifies the callback; a non-zero answer asks for a stop. Waits here while the
    // scan is paused. Answers whether the scan must stop (the cancel flag is then set).
    bool SendCallback(int type, unsigned long long a, unsigned long long b, void* object);
    // Notification 6 for the file without any check and without storing it.
    void DirectSendFile(CFileInfo* file);
    void InitCurrentProgress(float start, float end);
    // Progress done/total within the band, as notification 4 in thousandths; answers the
    // value reported. Nothing for a total of 0.
    float CallProgress(unsigned long long done, unsigned long long total);
    // The end of a scan: every held-back file that the filter accepts is stored and
    // reported, in the order they were found; the others are deleted.
    void ProcessPathNotOkFiles();
    // Keeps a record that was reported without SendFile until Dispose; it is not a
    // stored file and does not take part in the duplicate test.
    void KeepReportedFile(CFileInfo* file);
    // Whether a file with the same name, size and position is stored or held back.
    bool HoldsFile(CFileInfo* file) const { return m_files.Find(file) != nullptr; }
    // Every stored file, then every held-back one.
    std::vector<CFileInfo*> GetStoredFiles() const;
    // The form in which found files' folders and the folder filter are compared.
    std::string SystemPathToDisplayPath(const std::string& path);
    // The de-duplication key: the MD5 text of name, size and position, kept apart by
    // separators so that no two different triples give one text.
    static std::string GetMd5(CFileInfo* file);
    void PrintFile(CFileInfo* file);

    CDiskIO* GetDiskIo() const { return m_pDiskIO; }
    CRecycleBin* GetRecycleBin() const { return m_pRecycleBin; }
    ICallBack* GetCallback() const { return m_pCallBack; }
    CScanParam* GetScanParamObject() const { return m_pScanParam; }
    ETPartitionType GetFileSystemType() const;
    unsigned long long GetVolumeSize() const { return m_ullVolumeSize; }
    void SetVolumeSize(unsigned long long size) { m_ullVolumeSize = size; }
    IPartition* GetPartition() const { return m_pPartition; }
    const std::string& GetMountPath() const { return m_strMountPath; }
    const std::string& GetVolumeName() const { return m_strVolumeName; }
    const std::string& GetTrashDisplayName() const { return m_strTrashName; }
    const std::string& GetLostLocationName() const { return m_strLostName; }
    size_t GetSentFileCount() const { return m_files.Size() - m_pending.size(); }
    size_t GetPendingFileCount() const { return m_pending.size(); }

protected:
    CDiskIO* m_pDiskIO = nullptr;
    // Every stored and every held-back file, for the duplicate test; the held-back ones
    // are also listed in the order they came.
    CFoundFileTable m_files;
    std::vector<CFileInfo*> m_pending;
    // Records that left the table (replaced by StoreFile) or never entered it
    // (KeepReportedFile), owned until Dispose.
    std::vector<CFileInfo*> m_kept;
    bool m_bCancel = false;
    CScanParam* m_pScanParam = nullptr;
    unsigned long long m_ullVolumeSize = 0;
    ICallBack* m_pCallBack = nullptr;
    std::string m_strMountPath;
    std::string m_strVolumeName;
    std::string m_strRecycleBinPath;
    std::string m_strTrashName;
    std::string m_strLostName;
    IPartition* m_pPartition = nullptr;
    STPartitionInfo* m_pPartitionInfo = nullptr;
    float m_fProgressStart = 0.0f;
    float m_fProgressEnd = 1.0f;
    float m_fLastProgress = 0.0f;
    CRecycleBin* m_pRecycleBin = nullptr;

private:
    bool IsImageBacked() const;
    int RunWithScanType(int bits, ICallBack* cb);
};

#endif
