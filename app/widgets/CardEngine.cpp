#include "CardEngine.h"

#if __has_include("CController.h")
#include "CController.h"
#define FENNICK_CARDS_HAVE_CONTROLLER 1
#endif

#include <limits>

namespace cardengine {
namespace {

__extension__ typedef __int128 Wide;

IDiskManager* gManager = nullptr;
std::function<QString(IDisk*)>& Namer()
{
    static std::function<QString(IDisk*)> namer;
    return namer;
}

std::function<QString(IDisk*)>& NodeFinder()
{
    static std::function<QString(IDisk*)> finder;
    return finder;
}

std::function<IDisk*(int)>& Finder()
{
    static std::function<IDisk*(int)> finder;
    return finder;
}

IDiskManager* Manager()
{
    if (gManager != nullptr)
        return gManager;
#ifdef FENNICK_CARDS_HAVE_CONTROLLER
    return CController::GetInitance()->m_pDiskManager;
#else
    return nullptr;
#endif
}

}

void SetDiskManager(IDiskManager* manager)
{
    gManager = manager;
}

void SetDiskNamer(std::function<QString(IDisk*)> namer)
{
    Namer() = std::move(namer);
}

void SetDiskNodeFinder(std::function<QString(IDisk*)> finder)
{
    NodeFinder() = std::move(finder);
}

void SetDiskFinder(std::function<IDisk*(int)> finder)
{
    Finder() = std::move(finder);
}

IDisk* DiskFromNumber(int number)
{
    if (Finder()) {
        if (IDisk* disk = Finder()(number))
            return disk;
    }
    IDiskManager* manager = Manager();
    return manager != nullptr ? manager->GetDiskFromDiskNumber(number) : nullptr;
}

QString DiskName(IDisk* disk)
{
    if (Namer())
        return Namer()(disk);
#ifdef FENNICK_CARDS_HAVE_CONTROLLER
    return CController::GetInitance()->GetDiskNameForDisk(disk);
#else
    // Without the controller: the disk's media name, else its model.
    IDiskInfo* info = disk != nullptr ? disk->GetDiskInfo() : nullptr;
    if (info == nullptr)
        return QString();
    const char* media = info->GetDiskMediaName();
    QString name = media != nullptr ? QString::fromUtf8(media) : QString();
    if (name.isEmpty()) {
        const char* model = info->GetDiskModel();
        name = model != nullptr ? QString::fromLatin1(model) : QString();
    }
    return name;
#endif
}

QString DiskNode(IDisk* disk)
{
    if (NodeFinder())
        return NodeFinder()(disk);
#ifdef FENNICK_CARDS_HAVE_CONTROLLER
    return CController::GetInitance()->GetDeviceNodeForDisk(disk);
#else
    (void)disk;
    return QString();
#endif
}

int64_t RecordSize(const STPartitionInfo& info)
{
    if (info.nSize > 0)
        return info.nSize;
    if (info.nSectorCount <= 0)
        return 0;
    const int64_t sector = info.nBytesPerSector > 0 ? info.nBytesPerSector : 512;
    int64_t bytes = 0;
    if (__builtin_mul_overflow(info.nSectorCount, sector, &bytes))
        return std::numeric_limits<int64_t>::max();
    return bytes;
}

int UsedPercent(int64_t size, int64_t freeBytes)
{
    const Wide used = static_cast<Wide>(size) - freeBytes;
    const Wide divisor = static_cast<Wide>(size) + 1;
    if (used <= 0 || divisor <= 0)
        return 0;
    const Wide percent = used * 100 / divisor;
    return percent > 100 ? 100 : static_cast<int>(percent);
}

}
