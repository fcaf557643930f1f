// What the scan setup views' tests share: engine records of the shape the views read (a
// disk of a given kind, a partition with the record fields the cards show, a disk
// manager that answers disk numbers) and a translation catalogue installed for a while.
#ifndef FENNICK_TESTS_SCANSETUP_SCANSETUPTESTSUPPORT_H
#define FENNICK_TESTS_SCANSETUP_SCANSETUPTESTSUPPORT_H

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

namespace fakes {

class DiskInfo : public IDiskInfo {
public:
    const char* GetDiskName() override { return name.c_str(); }
    const char* GetDiskMediaName() override { return media.c_str(); }
    const char* GetDiskModel() override { return "Model"; }
    long long GetDiskSize() override { return 1LL << 30; }
    ENDiskType GetDiskType() override { return type; }
    ENDiskScheme GetDiskScheme() override { return scheme; }
    bool IsEncryptedDisk() override { return false; }
    STDiskGeometry* GetDriveGeometry() override { return nullptr; }
    void Release() override {}
    std::string name = "disk2";
    std::string media = "Media";
    ENDiskType type = DISK_TYPE_SATA;
    ENDiskScheme scheme = DISK_SCHEME_MBR;
};

class Disk : public IDisk {
public:
    Disk(const std::string& name, ENDiskType type, const std::string& media = "Media")
    {
        info.name = name;
        info.type = type;
        info.media = media;
    }
    IDiskInfo* GetDiskInfo() override { return &info; }
    int GetPartitionCount() override { return 0; }
    IPartition* GetPartition(int) override { return nullptr; }
    int GetLostPartition(ENScanBlockSize, ICallBack*) override { return 0; }
    int GetScanParam(IScanParam**) override { return 0; }
    int GetScanData(ICallBack*) override { return 0; }
    void PauseScan() override {}
    void ContinueScan() override {}
    void StopScan() override {}
    bool IsDiskNeedCloseSIP() override { return false; }
    bool LoadDriver() override { return false; }
    void Release() override {}
    DiskInfo info;
};

class Partition : public IPartition {
public:
    Partition(int disk, const char* device, const char* label = "Volume", bool found = false)
    {
        std::memset(&m_info, 0, sizeof m_info);
        m_info.nDiskNumber = disk;
        std::strncpy(m_info.szDeviceName, device, sizeof m_info.szDeviceName - 1);
        std::strncpy(m_info.szVolumeLabel, label, sizeof m_info.szVolumeLabel - 1);
        std::strncpy(m_info.szFileSystem, "FAT32", sizeof m_info.szFileSystem - 1);
        m_info.nSize = 1LL << 30;
        m_info.nBytesPerSector = 512;
        m_info.bFoundBySearch = found ? 1 : 0;
    }
    STPartitionInfo* GetPartitionInfo() override { return &m_info; }
    bool HasBitLocker() override { return false; }
    bool IsBitLockerUnlocked() override { return true; }
    bool IsPartitionNeedCloseSIP() override { return false; }
    bool LoadDriver() override { return false; }
    int GetPasswordHint(char*, int) override { return 0; }
    bool CheckPartitionPassword(const char*) override { return false; }
    int GetScanParam(IScanParam**) override { return 0; }
    int GetScanData(ICallBack*) override { return 0; }
    void PauseScan() override {}
    void ContinueScan() override {}
    void StopScan() override {}
    void Release() override {}

private:
    STPartitionInfo m_info;
};

class Manager : public IDiskManager {
public:
    IDisk* GetDisk(int) override { return nullptr; }
    int GetDiskCount() override { return 0; }
    int ListeningDisk(PFN_DiskNotify, void*) override { return 0; }
    int LoadDisk() override { return 0; }
    int RefreshDisk() override { return 0; }
    IDisk* GetDiskFromDiskNumber(int unit) override
    {
        auto it = disks.find(unit);
        return it == disks.end() ? nullptr : it->second;
    }
    int GetPCLostPartition(ENScanBlockSize, ICallBack*) override { return 0; }
    int GetPCScanParam(IScanParam**) override { return 0; }
    int GetPCTrashData(ICallBack*) override { return 0; }
    IDisk* GetDiskImage(const char*, ICallBack*) override { return nullptr; }
    bool GetVolumeDevId(const char*, void*, int) override { return false; }
    int Release() override { return 0; }
    std::map<int, IDisk*> disks;
};

}

// A catalogue of texts of the context QObject, installed for the life of the object;
// every widget has had its language-change event when the constructor returns.
class ScopedCatalogue {
public:
    explicit ScopedCatalogue(const QList<QPair<QString, QString>>& texts)
    {
        const QString qm = QString::fromStdString(m_dir.file("de.qm"));
        m_ok = widgettest::CompileCatalogue(qm, texts) && m_translator.load(qm) &&
               QCoreApplication::installTranslator(&m_translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    ~ScopedCatalogue()
    {
        QCoreApplication::removeTranslator(&m_translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    ScopedCatalogue(const ScopedCatalogue&) = delete;
    ScopedCatalogue& operator=(const ScopedCatalogue&) = delete;
    bool ok() const { return m_ok; }

private:
    testsupport::TempDir m_dir;
    QTranslator m_translator;
    bool m_ok = false;
};

#endif
