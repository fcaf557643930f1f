// The description of one disk: its name, model, media name, size, kind, partitioning
// scheme and CoreStorage details, from the system's description of a device
// ("/dev/rdiskN") or from a disk-image file. Filled once at construction.
#ifndef TARNWELL_DISKINFO_H
#define TARNWELL_DISKINFO_H

#include <string>

#include "TarnwellInterface.h"

class CDiskInfo : public IDiskInfo {
public:
    explicit CDiskInfo(const std::string& path);
    CDiskInfo(const CDiskInfo&) = delete;
    CDiskInfo& operator=(const CDiskInfo&) = delete;
    virtual ~CDiskInfo() = default;

    const char* GetDiskName() override { return m_strBsdName.c_str(); }
    const char* GetDiskMediaName() override { return m_strMediaName.c_str(); }
    const char* GetDiskModel() override { return m_strModel.c_str(); }
    long long GetDiskSize() override { return m_nDiskSize; }
    // Which attachment of the device this description was taken from (0: unknown).
    unsigned long long GetMediaSequence() const { return m_mediaSequence; }
    // False for a device whose description could not be read when this was made (it
    // left between the listing of the disks and its own look-up).
    bool IsDescribed() const { return m_described; }
    ENDiskType GetDiskType() override { return m_eDiskType; }
    ENDiskScheme GetDiskScheme() override { return m_eScheme; }
    bool IsEncryptedDisk() override { return m_bEncrypted; }
    STDiskGeometry* GetDriveGeometry() override { return &m_geometry; }
    void Release() override {}

    const std::string& GetDiskId() const { return m_strId; }
    const std::string& GetCoreStorageLVGUUID() const { return m_strCoreStorageLVGUUID; }
    void SetDiskType(ENDiskType type) { m_eDiskType = type; }
    void SetIsEncryptedDisk(bool encrypted) { m_bEncrypted = encrypted; }
    // 0 and 1 are kept; any other value becomes 4.
    void SetDiskScheme(int scheme);
    // Copies the record; the disk size comes from its size field.
    void SetGeometry(const STDiskGeometry& geometry);
    // "Id:%s Model:%s Type:%d Scheme:%d Size:%lld", for the log.
    std::string ToString() const;

private:
    void SetDiskInfo();
    void SetDiskImageInfo();
    void SetModelInGeometry();

    bool m_bEncrypted = false;
    long long m_nDiskSize = 0;
    unsigned long long m_mediaSequence = 0;
    bool m_described = false;
    std::string m_strId;
    std::string m_strBsdName;
    std::string m_strModel = "UnKnown Disk";
    std::string m_strCoreStorageLVGUUID;
    ENDiskType m_eDiskType = DISK_TYPE_SATA;
    ENDiskScheme m_eScheme = DISK_SCHEME_NONE;
    STDiskGeometry m_geometry{};
    std::string m_strMediaName;
};

#endif
