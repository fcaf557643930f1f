// The save-folder choice and its checks (see the header).
#include "SaveFolderCheck.h"

#include "CPublicFunction.h"
#include "EngineText.h"
#include "KpMessageBox.h"
#include "MainWindowGlobals.h"
#include "ReadOnlyChooser.h"
#include "SafeOutput.h"
#include "SystemErrorText.h"
#include "UserFolders.h"
#include "Volumes.h"

#include <QFileDialog>
#include <QFileInfo>

#include <cerrno>
#include <QRegularExpression>
#include <QStorageInfo>

namespace {

SaveFolderCheck::Seams& TestSeams()
{
    static SaveFolderCheck::Seams seams;
    return seams;
}

}  // namespace

void SaveFolderCheck::SetSeamsForTests(const Seams& seams) { TestSeams() = seams; }

SaveFolderCheck::SaveFolderCheck(QWidget* parent, QString caption) : m_parent(parent), m_caption(std::move(caption))
{
}

SaveFolderCheck::~SaveFolderCheck() { Abort(); }

QString SaveFolderCheck::FileSystemType(const QString& folder)
{
    if (TestSeams().fileSystemType)
        return TestSeams().fileSystemType(folder);
    const QString fromVolume = QString::fromStdString(platform::VolumeFileSystemType(folder.toStdString()));
    if (!fromVolume.isEmpty())
        return fromVolume;
    // The bytes up to the first zero, as Latin-1 text.
    const QByteArray type = QStorageInfo(folder).fileSystemType();
    return QString::fromLatin1(type.constData(), static_cast<int>(qstrnlen(type.constData(), type.size())));
}

QString SaveFolderCheck::Choose()
{
    m_aborted = false;
    for (;;) {
        QString folder;
        bool named = false;
        if (m_chooser)
            folder = m_chooser();
        else if (TestSeams().chooser)
            folder = TestSeams().chooser();
        else
            folder = readonlychooser::SaveFolder(m_parent, m_caption, platform::ConsoleHome(),
                                                 QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks,
                                                 &SaveFolderCheck::NameNewFolder, &named);
        if (folder.isEmpty() || m_aborted)
            return QString();
        // A folder named in the dialog is made only by the save: the folder it is to be
        // made in is the one that must pass.
        if (Check(named ? QFileInfo(folder).path() : folder))
            return folder;
        if (m_aborted)
            return QString();
    }
}

QString SaveFolderCheck::NameNewFolder(QWidget* dialog, const QString& parent, const QString& name)
{
    const QString path = SafeOutput::NewFolderPathIn(parent, name);
    if (path.isEmpty()) {
        const int error = errno;
        const QString why = error == EINVAL ? QObject::tr("A folder name cannot be made of dots only or contain \"/\".")
                                            : SystemErrorText::Shown(error);
        KpMessageBox box(QObject::tr("The folder \"%1\" could not be created.").arg(name) + QLatin1Char(' ') + why,
                         KpMessageBox::Ok, dialog);
        box.SetBtnText(KpMessageBox::Ok, QObject::tr("OK"));
        box.exec();
    }
    return path;
}

bool SaveFolderCheck::Check(const QString& folder)
{
    const quint64 free =
        TestSeams().freeSpace ? TestSeams().freeSpace(folder) : CPublicFunction::GetPartitionFreeSpace(folder);
    m_deviceId = TestSeams().deviceOf      ? TestSeams().deviceOf(folder)
                 : gController != nullptr ? gController->GetVolumeDevIDByPath(folder)
                                          : QString();
    if (free < m_needed) {
        RunBox(m_noSpaceBox, QObject::tr("Not enough space, please change another partition!"), false);
        return false;
    }
    const bool ntfs = FileSystemType(folder).contains(QLatin1String("NTFS"), Qt::CaseInsensitive);
    const bool writable = CPublicFunction::CheckFilePathHasPermition(folder);
    if (ntfs || !writable) {
        RunBox(m_ntfsBox,
               !writable ? QObject::tr("No permissions to read and write the selected partition. Please modify "
                                       "permissions or select another partition.")
                         : QObject::tr("The data could not be recovered to the NTFS disk. Please select another "
                                       "partition."),
               false);
        return false;
    }
    if (m_scene != RECOVERY_SCENE_TRASH && OnScannedDisk(m_deviceId))
        return RunBox(m_sourcePartitionBox,
                      QObject::tr("Saving data on the source partition will reduce the recovery rate. Are you "
                                  "sure to save the data on it?"),
                      true) == KpMessageBox::Yes;
    return true;
}

bool SaveFolderCheck::OnScannedDisk(const QString& folderDevice) const
{
    const int folderUnit = DiskUnit(folderDevice);
    if (folderUnit < 0)
        return false;
    if (m_source != nullptr) {
        const STPartitionInfo* info = m_source->GetPartitionInfo();
        if (info == nullptr)
            return false;
        if (folderDevice == QString::fromLatin1(enginetext::Field(info->szDeviceName)))
            return true;
        // A partition found by the search lies where the disk's present volumes may lie
        // too: any of them can hold its files. A disk image has no unit (-1).
        return info->bFoundBySearch != 0 && info->nDiskNumber >= 0 && info->nDiskNumber == folderUnit;
    }
    // A scan of a whole disk reads every volume on it.
    IDisk* disk = m_sourceDisk;
    if (disk == nullptr && gController != nullptr)
        disk = gController->GetDisk();
    IDiskInfo* info = disk != nullptr ? disk->GetDiskInfo() : nullptr;
    if (info == nullptr || info->GetDiskType() == DISK_TYPE_IMAGE)
        return false;
    const char* name = info->GetDiskName();
    const QString diskName = QString::fromLatin1(name != nullptr ? name : "");
    return DiskUnit(diskName) == folderUnit;
}

int SaveFolderCheck::DiskUnit(const QString& bsdName)
{
    static const QRegularExpression pattern(QStringLiteral("^disk(\\d{1,6})(s\\d{1,6})?$"));
    const QRegularExpressionMatch match = pattern.match(bsdName);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

int SaveFolderCheck::RunBox(QPointer<KpMessageBox>& slot, const QString& text, bool question)
{
    if (m_aborted)
        return 0;
    auto* box = new KpMessageBox(text, question ? (KpMessageBox::Yes | KpMessageBox::Cancel) : KpMessageBox::Ok,
                                 m_parent);
    if (question) {
        box->SetBtnText(KpMessageBox::Yes, QObject::tr("Save"));
        box->SetBtnText(KpMessageBox::Cancel, QObject::tr("Cancel"));
    } else {
        box->SetBtnText(KpMessageBox::Ok, QObject::tr("OK"));
    }
    slot = box;
    const QPointer<KpMessageBox> guard(box);
    box->exec();
    const int code = guard ? guard->GetClickedBtn() : 0;
    if (guard)
        guard->deleteLater();
    slot = nullptr;
    return m_aborted ? 0 : code;
}

void SaveFolderCheck::Abort()
{
    m_aborted = true;
    for (KpMessageBox* box : {m_noSpaceBox.data(), m_ntfsBox.data(), m_sourcePartitionBox.data()})
        if (box != nullptr)
            box->hide();
}
