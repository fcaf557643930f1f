// What the scan setup views' tests share: engine records of the shape the views read (a
// disk of a given kind, a partition with the record fields the cards show, a disk
// manager that answers disk numbers) and a translation catalogue installed for a while.
#ifndef FENNICK_TESTS_SCANSETUP_SCANSETUPTESTSUPPORT_H
#define FENNICK_TESTS_SCANSETUP_SCANSETUPTESTSUPPORT_H

#include "StubDisks.h"
#include "TarnwellInterface.h"
#include "WidgetTestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTranslator>

#include <cstring>
#include <map>
#include <ostream>
#include <string>

// Texts in test messages as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The disk of that size among those the engine lists: the tests' loop disks have odd sizes
// that name them while other devices come and go.
inline IDisk* DiskOfSize(IDiskManager* manager, long long bytes)
{
    for (int i = 0; manager != nullptr && i < manager->GetDiskCount(); ++i) {
        IDisk* disk = manager->GetDisk(i);
        if (disk != nullptr && disk->GetDiskInfo() != nullptr && disk->GetDiskInfo()->GetDiskSize() == bytes)
            return disk;
    }
    return nullptr;
}

namespace fakes {

using DiskInfo = testsupport::StubDiskInfo;
using Manager = testsupport::StubDiskManager;

class Disk : public testsupport::StubDisk {
public:
    Disk(const std::string& name, ENDiskType type, const std::string& media = "Media")
    {
        info.name = name;
        info.type = type;
        info.media = media;
    }
};

class Partition : public testsupport::StubPartition {
public:
    Partition(int disk, const char* device, const char* label = "Volume", bool found = false)
    {
        info.nDiskNumber = disk;
        std::strncpy(info.szDeviceName, device, sizeof info.szDeviceName - 1);
        std::strncpy(info.szVolumeLabel, label, sizeof info.szVolumeLabel - 1);
        std::strncpy(info.szFileSystem, "FAT32", sizeof info.szFileSystem - 1);
        info.nSize = 1LL << 30;
        info.nBytesPerSector = 512;
        info.bFoundBySearch = found ? 1 : 0;
    }
};

}

// A catalogue of texts of the context QObject, installed for the life of the object;
// every widget has had its language-change event when the constructor returns.
class ScopedCatalogue : public widgettest::Catalogue {
public:
    explicit ScopedCatalogue(const QList<QPair<QString, QString>>& texts) : widgettest::Catalogue("QObject", texts) {}
};

#endif
