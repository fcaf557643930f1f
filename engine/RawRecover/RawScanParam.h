// What a raw scan reads: the device or image to open, where the scanned region starts
// on it and how long it is, its sector size, and the filter every carved file passes.
#ifndef TARNWELL_RAWSCANPARAM_H
#define TARNWELL_RAWSCANPARAM_H

#include <string>

class CScanParam;
class CVirtualDisk;
class IFileInfo;

// Scan types of CRawRecover::ScanData beyond ENRawScanType: a whole physical disk
// (CWinDisk) handed over as an IDisk, carved through its raw device.
constexpr int kRawScanWholeDisk = 2;

class CRawScanParam {
public:
    // Empties the path, zeroes size, sector size and base offset, forgets the image
    // source and stores the filter (borrowed; null lets every file through).
    void InitData(CScanParam* filter);

    void SetScanTotalByteSize(unsigned long long size) { m_ullTotalSize = size; }
    unsigned long long GetScanTotalByteSize() const { return m_ullTotalSize; }
    void SetScanObjectPath(const std::string& path) { m_strPath = path; }
    const std::string& GetScanObjectPath() const { return m_strPath; }
    void SetScanBytesPerSector(unsigned long long size) { m_ullBytesPerSector = size; }
    unsigned long long GetScanBytesPerSector() const { return m_ullBytesPerSector; }
    // Where the scanned region starts on the opened device.
    void SetLostPartionPeekLen(unsigned long long offset) { m_ullBaseOffset = offset; }
    unsigned long long GetLostPartionPeekLen() const { return m_ullBaseOffset; }
    CScanParam* GetFilter() const { return m_pFilter; }

    // The disk image whose virtual disk is carved (borrowed, only to learn its
    // format): the path is then opened with a reader of the same format, so the scan
    // sees the virtual disk's bytes and not the container file's. Null for a device or
    // a plain file.
    void SetImageSource(CVirtualDisk* image) { m_pImageSource = image; }
    CVirtualDisk* GetImageSource() const { return m_pImageSource; }

    // Whether a carved file passes the filter (its short form: validity, name, type).
    bool CheckScanFileIsOK(IFileInfo* record) const;

private:
    std::string m_strPath;
    unsigned long long m_ullTotalSize = 0;
    unsigned long long m_ullBytesPerSector = 0;
    CScanParam* m_pFilter = nullptr;
    unsigned long long m_ullBaseOffset = 0;
    CVirtualDisk* m_pImageSource = nullptr;
};

#endif
