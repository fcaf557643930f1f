// The parameters of one scan, and the filter every found file passes before it is
// reported.
#ifndef TARNWELL_SCANPARAM_H
#define TARNWELL_SCANPARAM_H

#include <functional>
#include <string>
#include <vector>

#include "TarnwellInterface.h"

class CScanParam : public IScanParam {
public:
    CScanParam() = default;
    virtual ~CScanParam() = default;

    void SetScanType(int bits) override;
    void SetRawScanMode(ENRawScanMode) override {}
    void SetScanRange(long long, long long) override {}
    int SetFileType(const char* mask) override;
    void SetEnableBitmap(bool) override {}
    void AddFilePath(const char* path) override;
    void SetSizeRange(unsigned long long min, unsigned long long max) override;
    void SetCreateTimeRange(STFilterTime from, STFilterTime to) override;
    void SetModifyTimeRange(STFilterTime from, STFilterTime to) override;
    void SetFileValidity(int level) override { m_nValidity = level; }
    void SetScanExistFile(bool exist) override { m_bScanExistFile = exist; }

    int GetScanType() const { return m_nScanType; }
    bool GetScanExistFile() const { return m_bScanExistFile; }
    int GetFileValidity() const { return m_nValidity; }
    void SetPartitionFileSystem(ETPartitionType type) { m_ePartitionFS = type; }
    ETPartitionType GetPartitionFileSystem() const { return m_ePartitionFS; }
    void SetFilterDisplayPath(const std::string& path);
    const std::string& GetFilterDisplayPath() const { return m_strDisplayPath; }
    void SetScanParam(const CScanParam* other);

    bool CheckFileTypeIsSelected(const std::string& ext) const;
    int GetScanTypeNums() const { return static_cast<int>(m_vecSelectedTypes.size()); }
    bool IsNeedFilterPath() const { return !m_vecFilterPaths.empty(); }
    std::string GetFilterPath() const;
    const std::vector<std::string>& GetFilterPaths() const { return m_vecFilterPaths; }
    // The first filter path with its case as the caller gave it.
    std::string GetFilterPathAsGiven() const;
    // How a found file's path is matched with the chosen folder's display path: by
    // default lower-cased text from the start; a scanner whose file system has its own
    // name rule sets it (with the folder as given).
    using FolderMatch = std::function<bool(const std::string& path, const std::string& folder)>;
    void SetFolderMatch(FolderMatch match) { m_folderMatch = std::move(match); }

    // Whether a found file is reported. The short form (validity, name and type only)
    // serves the signature carving.
    bool CheckFileValid(IFileInfo* file, bool shortForm = false) const;

    // The parameters an owner hands out: created in slot on first use; 0 for a null
    // out-pointer (the object is created all the same), else stored there and 4.
    static int HandOut(CScanParam*& slot, IScanParam** out);

    // Local midnight of a calendar day, in seconds since 1970.
    static long long MakeTime(const STFilterTime& day);

private:
    void SetTimeRange(const char* name, STFilterTime from, STFilterTime to,
                      long long& outFrom, long long& outTo);
    bool CheckNameAndType(IFileInfo* file) const;

    int m_nScanType = 0;
    ETPartitionType m_ePartitionFS = PARTITION_UNKNOWN;
    bool m_bEnableBitmap = false;
    int m_nValidity = 2;
    bool m_bScanExistFile = false;
    unsigned long long m_nMinSize = 0;
    unsigned long long m_nMaxSize = 0;
    long long m_nCreateFrom = 0;
    long long m_nCreateTo = 0;
    long long m_nModifyFrom = 0;
    long long m_nModifyTo = 0;
    std::vector<std::string> m_vecFilterPaths;
    std::vector<std::string> m_vecSelectedTypes;
    std::vector<std::string> m_vecUnselectedTypes;
    int m_nOtherSelected = 0;
    std::string m_strDisplayPath;
    std::vector<std::string> m_vecFilterPathsAsGiven;
    std::string m_strDisplayPathAsGiven;
    FolderMatch m_folderMatch;
};

#endif
