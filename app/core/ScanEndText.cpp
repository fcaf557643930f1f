#include "ScanEndText.h"

#include "TarnwellInterface.h"

#include <QObject>

#include <climits>
#include <cstring>

namespace ScanEndText {

QString UnreadableSectors(unsigned long long sectors)
{
    if (sectors == 0)
        return QString();
    // The count chooses the plural form; one beyond int still takes the form of a large number.
    const int form = sectors > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(sectors);
    return QObject::tr("Sectors that could not be read: %1. Files stored on them may be incomplete.", nullptr, form)
        .arg(sectors);
}

namespace {

bool EngineReadsType(int type)
{
    switch (type) {
    case PARTITION_FAT12:
    case PARTITION_FAT16:
    case PARTITION_NTFS:
    case PARTITION_FAT32:
    case PARTITION_FAT32_LBA:
    case PARTITION_FAT16_LBA:
    case PARTITION_HFSP:
    case PARTITION_EXFAT:
    case PARTITION_HFSX:
    case PARTITION_APFS:
        return true;
    default:
        return false;
    }
}

// Names the system gives to file systems the engine reads (a FAT volume in a partition
// of another type is still FAT).
bool ReadableName(const QString& name)
{
    static const char* const kReadable[] = {"fat",  "fat12", "fat16",   "fat32", "vfat", "msdos", "exfat",
                                            "ntfs", "hfs",   "hfsplus", "hfs+",  "hfsx", "apfs"};
    for (const char* readable : kReadable)
        if (name.compare(QLatin1String(readable), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

enum class Why { NoFileSystem, NotOpened, NotRead, Damaged, Encrypted, Other };

Why WhyOf(int code)
{
    switch (code) {
    case TW_ERR_NO_FILE_SYSTEM:
        return Why::NoFileSystem;
    case TW_ERR_RAW_IMAGE_OPEN:
    case TW_ERR_IMAGE_NOT_OPEN:
    case TW_ERR_DEVICE_NOT_OPEN:
    case TW_ERR_RAW_DEVICE_OPEN:
        return Why::NotOpened;
    case TW_ERR_VOLUME_READ:
    case TW_ERR_IMAGE_SEEK:
    case TW_ERR_DISK_READ:
        return Why::NotRead;
    case TW_ERR_IMAGE_ENCRYPTED:
        return Why::Encrypted;
    default:
        break;
    }
    // The readers' own codes: NTFS 3xxx, exFAT 4xxx, HFS+ 6xxx, APFS 7xxx.
    if (code > 3000 && code < 8000 && code / 1000 != 5)
        return Why::Damaged;
    return Why::Other;
}

}  // namespace

QString UnreadFileSystem(const STPartitionInfo* info)
{
    if (info == nullptr || EngineReadsType(info->eType))
        return QString();
    const size_t length = strnlen(info->szFileSystem, sizeof info->szFileSystem);
    const QString raw = QString::fromUtf8(info->szFileSystem, static_cast<int>(length));
    QString name;
    for (const QChar c : raw) {
        if (name.size() >= 24)
            break;
        const ushort u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '+' ||
            u == '.' || u == '-')
            name.append(c);
    }
    if (name.isEmpty() || name.compare(QLatin1String("Unformatted"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("Unknown"), Qt::CaseInsensitive) == 0 || ReadableName(name))
        return QString();
    return name;
}

QString ScanFailed(int code, const QString& fileSystem)
{
    switch (WhyOf(code)) {
    case Why::NoFileSystem:
        if (!fileSystem.isEmpty())
            return QObject::tr("The volume could not be read: it holds %1, and Fennick reads only FAT, exFAT, "
                               "NTFS, HFS+ and APFS.")
                .arg(fileSystem);
        return QObject::tr("The volume could not be read: it holds no file system that Fennick reads (FAT, "
                           "exFAT, NTFS, HFS+ or APFS).");
    case Why::NotOpened:
        return QObject::tr("The volume could not be read: its device could not be opened.");
    case Why::NotRead:
        return QObject::tr("The volume could not be read: reading from its device failed.");
    case Why::Damaged:
        return QObject::tr("The volume could not be read: its file system is damaged.");
    case Why::Encrypted:
        return QObject::tr("The volume could not be read: it is encrypted.");
    case Why::Other:
        break;
    }
    return QObject::tr("The volume could not be read (error %1).").arg(code);
}

QString ScanFailedBox(int code, const QString& fileSystem, bool offerDeepScan)
{
    QString text = ScanFailed(code, fileSystem).toHtmlEscaped();
    if (offerDeepScan)
        text += QStringLiteral("<br><br>") +
                QObject::tr("Deep Scan can still find files by their contents, on any file system.").toHtmlEscaped();
    return text;
}

QString DeepScanOnly(const QString& fileSystem)
{
    if (fileSystem.isEmpty())
        return QObject::tr("Deep Scan only");
    return QObject::tr("%1 – Deep Scan only").arg(fileSystem);
}

}  // namespace ScanEndText
