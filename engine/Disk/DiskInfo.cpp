/*
 * Turns one path into a disk record: type, partition scheme, model, size and geometry. The
 * constructor decides between a device and an image file, and the matching filler runs once,
 * before the object can be used. A device is described by the platform's disk query, with a
 * further query for some volume contents; an image is described by its name and file size. The
 * size is held both in the record and in its geometry, and the code that sets one sets the other.
 */
#include "DiskInfo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "ComFun.h"
#include "DiskQueries.h"
#include "Logger.h"
#include "std_string.h"

static const char* const kUnit = "DiskInfo";

static bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Whether path names a regular file (followed through links): an image file, even
// where it lies under /dev/ (the memory file system at /dev/shm).
static bool IsRegularFile(const std::string& path)
{
    // A failed stat counts as not regular, so a missing path under /dev/ is still treated as a
    // device.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

CDiskInfo::CDiskInfo(const std::string& path) : m_strId(path)
{
    // A device path starts with /dev/; an image file may have "/dev/" further on in its
    // folder names and is still a file, and so is a file on the memory file system below
    // /dev/.
    if ((path.compare(0, 5, "/dev/") == 0 || Contains(path, "\\.\\")) && !IsRegularFile(path)) {
        size_t raw = path.find("/dev/r");
        // "/dev/rdisk2" becomes "disk2", while "/dev/disk2" has no match and is passed on whole.
        m_strBsdName = raw == std::string::npos ? path : path.substr(raw + 6);
        SetDiskInfo();
    } else {
        SetDiskImageInfo();
    }
}

// Takes only MBR and GPT from outside; any other value resets the scheme to none, even one that
// SetDiskInfo had found.
void CDiskInfo::SetDiskScheme(int scheme)
{
    if (scheme == DISK_SCHEME_MBR || scheme == DISK_SCHEME_GPT)
        m_eScheme = static_cast<ENDiskScheme>(scheme);
    else
        m_eScheme = DISK_SCHEME_NONE;
}

void CDiskInfo::SetGeometry(const STDiskGeometry& geometry)
{
    m_geometry = geometry;
    m_nDiskSize = geometry.nDiskSize;
}

std::string CDiskInfo::ToString() const
{
    return STD_FormatA("Id:%s Model:%s Type:%d Scheme:%d Size:%lld", m_strId.c_str(),
                       m_strModel.c_str(), static_cast<int>(m_eDiskType),
                       static_cast<int>(m_eScheme), m_nDiskSize);
}

// Copies at most capacity - 1 characters, so a long model is cut and the text always ends in a
// zero. The array is cleared first, so a shorter model leaves no tail of an earlier one.
void CDiskInfo::SetModelInGeometry()
{
    std::wstring wide = STD_CA2W(m_strModel);
    const size_t capacity = sizeof(m_geometry.szModel) / sizeof(m_geometry.szModel[0]);
    const size_t count = std::min(wide.size(), capacity - 1);
    std::fill(std::begin(m_geometry.szModel), std::end(m_geometry.szModel), L'\0');
    std::copy(wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(count), m_geometry.szModel);
}

void CDiskInfo::SetDiskImageInfo()
{
    m_eDiskType = DISK_TYPE_IMAGE;
    std::string path = m_strId;
    m_strBsdName = GetFileName(path);
    m_strModel = "Virtual Disk Drives";
    long long size = GetFileSize(path);
    if (size < 0)
        size = 0;   // an image that cannot be examined is described as empty
    m_nDiskSize = size;
    m_geometry.nDiskSize = size;
    m_geometry.nBytesPerSector = 512;
}

void CDiskInfo::SetDiskInfo()
{
    platform::DiskDescription desc;
    if (!platform::Disks().Describe(m_strBsdName, &desc)) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "No description of %s\n", m_strBsdName.c_str());
        // The record keeps its defaults and the constructor still succeeds; m_described is set
        // only beyond this point.
        return;
    }

    m_described = true;
    m_mediaSequence = desc.mediaSequence;
    const std::string& model = desc.deviceModel.empty() ? desc.deviceVendor : desc.deviceModel;
    if (!model.empty())
        m_strModel = model;   // otherwise it stays "UnKnown Disk"
    if (!desc.mediaName.empty())
        m_strMediaName = desc.mediaName;

    // The first match wins, and the model is consulted only when no protocol matched: an SSD on
    // SATA is recorded as SATA.
    const std::string& protocol = desc.deviceProtocol;
    if (Contains(protocol, "SATA")) {
        m_eDiskType = DISK_TYPE_SATA;
    } else if (Contains(protocol, "USB")) {
        // A stick that does not say whether it is removable counts as removable.
        const bool removable = !desc.mediaRemovableKnown || desc.mediaRemovable;
        m_eDiskType = removable ? DISK_TYPE_USB_REMOVABLE : DISK_TYPE_USB_FIXED;
    } else if (Contains(protocol, "Virtual")) {
        m_eDiskType = DISK_TYPE_VIRTUAL;
    } else if (Contains(protocol, "DVD")) {
        m_eDiskType = DISK_TYPE_OPTICAL;
    } else if (Contains(m_strModel, "SSD")) {
        m_eDiskType = DISK_TYPE_SSD;
    }

    // Runs after the protocol step and may overrule it: a USB drive holding a disc with
    // CD_partition_scheme ends up optical, not USB.
    const std::string& content = desc.mediaContent;
    if (Contains(content, "EF57347C-0000-11AA-AA11-00306543ECAC")) {
        m_eScheme = DISK_SCHEME_APFS;
    } else if (Contains(content, "GUID_partition_scheme")) {
        m_eScheme = DISK_SCHEME_GPT;
    } else if (Contains(content, "FDisk_partition_scheme")) {
        m_eScheme = DISK_SCHEME_MBR;
    } else if (Contains(content, "Apple_partition_scheme")) {
        m_eScheme = DISK_SCHEME_APM;
    } else if (Contains(content, "Apple_HFS") || Contains(content, "Apple_APFS")) {
        platform::DiskDescription props;
        // If this second query fails, scheme, encryption flag and group UUID stay as they were.
        if (GetDiskIOInfo(m_strBsdName.c_str(), &props)) {
            if (props.coreStorage)
                m_eScheme = DISK_SCHEME_CORESTORAGE;
            if (props.coreStorageEncrypted)
                m_bEncrypted = true;
            if (!props.coreStorageLvgUuid.empty())
                m_strCoreStorageLVGUUID = props.coreStorageLvgUuid;
        }
    } else if (Contains(content, "CD_partition_scheme") || Contains(content, "DVD_partition_scheme")) {
        m_eDiskType = DISK_TYPE_OPTICAL;
    }

    m_nDiskSize = static_cast<long long>(desc.mediaSize);
    // A block size of zero means unreported, and 512 is used in its place.
    m_geometry.nBytesPerSector = desc.mediaBlockSize != 0 ? static_cast<int32_t>(desc.mediaBlockSize) : 512;
    m_geometry.nDiskSize = m_nDiskSize;
    m_geometry.nDiskNumber = desc.mediaBsdUnit;
    // Must follow the choice of m_strModel above, since it copies that text.
    SetModelInGeometry();
}
