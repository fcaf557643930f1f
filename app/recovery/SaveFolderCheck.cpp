// The save-folder choice and its checks (see the header).
#include "SaveFolderCheck.h"

#include "CPublicFunction.h"
#include "EngineText.h"
#include "KpMessageBox.h"
#include "LoginUserRights.h"
#include "MainWindowGlobals.h"
#include "ReadOnlyChooser.h"
#include "SafeOutput.h"
#include "SystemErrorText.h"
#include "UserFolders.h"
#include "Volumes.h"

#include <QFile>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStorageInfo>

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

SaveFolderCheck::Seams& TestSeams()
{
    static SaveFolderCheck::Seams seams;
    return seams;
}

// The folder a chosen path names, resolved through its links with the login user's
// rights (a link they planted leads nowhere they could not go themselves), and the
// device number of the file system it lies on; false when they cannot reach it.
bool ResolveAsLoginUser(const QString& chosen, QString* folder, dev_t* device)
{
    platform::LoginUserRights rights;
    if (!rights.Ok())
        return false;
    char buffer[PATH_MAX];
    if (realpath(QFile::encodeName(chosen).constData(), buffer) == nullptr)
        return false;
    struct stat st;
    if (stat(buffer, &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    *folder = QFile::decodeName(buffer);
    *device = st.st_dev;
    return true;
}

// The folder a chosen path names, opened through its links with the login user's rights
// (O_PATH: nothing is read or written), and the path the kernel gives that folder; an
// invalid descriptor when they cannot reach it.
SafeOutput::UniqueFd OpenAsLoginUser(const QString& chosen, QString* folder)
{
    SafeOutput::UniqueFd fd;
    {
        platform::LoginUserRights rights;
        if (!rights.Ok())
            return fd;
        fd.Reset(open(QFile::encodeName(chosen).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    char self[64];
    char buffer[PATH_MAX];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd.Get());
    const ssize_t length = fd.Valid() ? readlink(self, buffer, sizeof buffer) : -1;
    if (length > 0 && length < static_cast<ssize_t>(sizeof buffer) && buffer[0] == '/')
        *folder = QFile::decodeName(QByteArray(buffer, static_cast<int>(length)));
    return fd;
}

// The bytes the login user may still fill on the open folder's volume.
quint64 FreeSpaceOf(int fd)
{
    struct statvfs volume;
    if (fstatvfs(fd, &volume) != 0)
        return 0;
    return static_cast<quint64>(volume.f_bavail) * static_cast<quint64>(volume.f_frsize);
}

// The file-system type of the open folder's volume: as the volume says (see
// FileSystemType), else the kernel's NTFS drivers by their magic numbers.
QString FileSystemTypeOf(int fd)
{
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0)
        return QString();
    const QString fromVolume = QString::fromStdString(platform::VolumeFileSystemTypeOfDevice(st.st_dev));
    struct statfs volume;
    if (!fromVolume.isEmpty() || fstatfs(fd, &volume) != 0)
        return fromVolume;
    switch (static_cast<unsigned long>(volume.f_type)) {
    case 0x5346544eUL:
        return QStringLiteral("ntfs");
    case 0x7366746eUL:
        return QStringLiteral("ntfs3");
    default:
        return QString();
    }
}

bool MediaExtents(const QString& bsdName, std::vector<platform::DiskExtent>* extents)
{
    if (TestSeams().mediaExtents)
        return TestSeams().mediaExtents(bsdName, extents);
    return platform::ExtentsOfMedia(bsdName.toStdString(), extents);
}

}  // namespace

void SaveFolderCheck::SetSeamsForTests(const Seams& seams) { TestSeams() = seams; }

SaveFolderCheck::SaveFolderCheck(QWidget* parent, Caption caption) : m_parent(parent), m_caption(std::move(caption))
{
}

SaveFolderCheck::SaveFolderCheck(QWidget* parent, const QString& caption)
    : SaveFolderCheck(parent, Caption([caption] { return caption; }))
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

QString SaveFolderCheck::NoLoginUserText()
{
    return QObject::tr("Fennick cannot tell which user is signed in, so it cannot save files for you. Start "
                       "Fennick from your own desktop session.");
}

bool SaveFolderCheck::RefusedForNoLoginUser()
{
    // Root with nobody to save for: everything would be made with root's rights, so
    // nothing is made at all, and the folder dialog never opens.
    if (platform::LoginUserKnown())
        return false;
    RunBox(m_noLoginUserBox, NoLoginUserText(), false);
    return true;
}

QString SaveFolderCheck::Choose()
{
    m_aborted = false;
    if (RefusedForNoLoginUser())
        return QString();
    for (;;) {
        QString folder;
        bool named = false;
        if (m_chooser)
            folder = m_chooser();
        else if (TestSeams().chooser)
            folder = TestSeams().chooser();
        else
            folder = readonlychooser::SaveFolder(m_parent, m_caption ? m_caption() : QString(),
                                                 platform::ConsoleHome(),
                                                 QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks,
                                                 &SaveFolderCheck::NameNewFolder, &named);
        if (folder.isEmpty() || m_aborted)
            return QString();
        // A folder named in the dialog is made only by the save: the folder it is to be
        // made in is the one that must pass, and the name goes below what that resolves to.
        if (named) {
            const QFileInfo pending(folder);
            if (Check(pending.path())) {
                m_below = QStringList{pending.fileName()};
                return QDir(m_checkedFolder).filePath(pending.fileName());
            }
        } else if (Check(folder)) {
            return m_checkedFolder;
        }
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

bool SaveFolderCheck::Check(const QString& chosen)
{
    m_checkedFolder = chosen;
    m_checkedFd.Reset();
    m_below.clear();
    if (RefusedForNoLoginUser())
        return false;
    // Every check below asks the folder kept open here, never the path again; the path
    // text only names it (in the test seams too).
    QString folder = chosen;
    m_checkedFd = OpenAsLoginUser(chosen, &folder);
    struct stat kept {};
    const bool reached = m_checkedFd.Valid() && fstat(m_checkedFd.Get(), &kept) == 0;
    const dev_t device = kept.st_dev;
    m_checkedFolder = folder;
    // A folder the user cannot reach has no free space to tell: the rights check refuses it.
    const quint64 free = TestSeams().freeSpace ? TestSeams().freeSpace(folder)
                         : reached             ? FreeSpaceOf(m_checkedFd.Get())
                                               : m_needed;
    m_deviceId = TestSeams().deviceOf      ? TestSeams().deviceOf(folder)
                 : gController != nullptr ? gController->GetVolumeDevIDByPath(folder)
                                          : QString();
    if (free < m_needed) {
        RunBox(m_noSpaceBox, QObject::tr("Not enough space, please change another partition!"), false);
        return false;
    }
    const bool ntfs = (TestSeams().fileSystemType ? TestSeams().fileSystemType(folder)
                                                  : FileSystemTypeOf(m_checkedFd.Get()))
                          .contains(QLatin1String("NTFS"), Qt::CaseInsensitive);
    const bool writable =
        reached && S_ISDIR(kept.st_mode) && platform::LoginUserCanAccessFd(m_checkedFd.Get(), R_OK | W_OK | X_OK);
    if (ntfs || !writable) {
        RunBox(m_ntfsBox,
               !writable ? QObject::tr("No permissions to read and write the selected partition. Please modify "
                                       "permissions or select another partition.")
                         : QObject::tr("The data could not be recovered to the NTFS disk. Please select another "
                                       "partition."),
               false);
        return false;
    }
    if (m_scene == RECOVERY_SCENE_TRASH)
        return true;
    platform::StorageExtents lies;
    if (TestSeams().folderExtents)
        lies = TestSeams().folderExtents(folder);
    else if (reached)
        lies = platform::ExtentsOfDevice(device, folder.toStdString());
    switch (Locate(lies)) {
    case Where::Elsewhere:
        return true;
    case Where::OnScanned:
        return RunBox(m_sourcePartitionBox,
                      QObject::tr("Saving data on the source partition will reduce the recovery rate. Are you "
                                  "sure to save the data on it?"),
                      true) == KpMessageBox::Yes;
    case Where::CannotTell:
        break;
    }
    return RunBox(m_sourcePartitionBox,
                  QObject::tr("Fennick cannot tell whether this folder lies on the disk being scanned. Saving "
                              "there may overwrite the files you want to recover. Are you sure to save the data "
                              "there?"),
                  true) == KpMessageBox::Yes;
}

SaveFolderCheck::Where SaveFolderCheck::Locate(const platform::StorageExtents& folder) const
{
    if (folder.kind == platform::StorageExtents::InMemory)
        return Where::Elsewhere;
    std::vector<platform::DiskExtent> scanned;
    bool known = false;
    if (!ScannedExtents(&scanned, &known))
        return Where::Elsewhere;
    if (!known || folder.kind == platform::StorageExtents::CannotTell)
        return Where::CannotTell;
    for (const platform::DiskExtent& a : folder.extents)
        for (const platform::DiskExtent& b : scanned)
            if (platform::ExtentsOverlap(a, b))
                return Where::OnScanned;
    return Where::Elsewhere;
}

SafeOutput::OutputPlace SaveFolderCheck::Place() const
{
    SafeOutput::OutputPlace place;
    if (m_checkedFd.Valid())
        place.folder.Reset(fcntl(m_checkedFd.Get(), F_DUPFD_CLOEXEC, 0));
    place.below = m_below;
    return place;
}

bool SaveFolderCheck::ExtentsOfScan(IPartition* source, IDisk* sourceDisk, std::vector<platform::DiskExtent>* extents,
                                    bool* known)
{
    *known = false;
    if (source != nullptr) {
        const STPartitionInfo* info = source->GetPartitionInfo();
        if (info == nullptr)
            return true;
        // A volume inside an image file, listed or found there.
        if (info->bImageBacked != 0 || (info->bFoundBySearch != 0 && info->nDiskNumber < 0))
            return false;
        if (info->bFoundBySearch == 0) {
            *known = MediaExtents(QString::fromLatin1(enginetext::Field(info->szDeviceName)), extents);
            return true;
        }
        // A found partition has no device of its own: its bytes on its disk.
        std::vector<platform::DiskExtent> disk;
        if (info->nStartOffset < 0 || !MediaExtents(QStringLiteral("disk%1").arg(info->nDiskNumber), &disk))
            return true;
        const uint64_t start = static_cast<uint64_t>(info->nStartOffset);
        const uint64_t size = info->nSize > 0 ? static_cast<uint64_t>(info->nSize) : UINT64_MAX;
        for (const platform::DiskExtent& d : disk) {
            if (start >= d.length)
                continue;
            const uint64_t offset = start > UINT64_MAX - d.offset ? UINT64_MAX : d.offset + start;
            extents->push_back({d.disk, offset, std::min(size, d.length - start)});
        }
        *known = !extents->empty();
        return true;
    }
    // A scan of a whole disk reads all of it.
    IDisk* disk = sourceDisk;
    if (disk == nullptr && gController != nullptr)
        disk = gController->GetDisk();
    IDiskInfo* info = disk != nullptr ? disk->GetDiskInfo() : nullptr;
    if (info == nullptr || info->GetDiskType() == DISK_TYPE_IMAGE)
        return false;
    const char* name = info->GetDiskName();
    *known = MediaExtents(QString::fromLatin1(name != nullptr ? name : ""), extents);
    return true;
}


bool SaveFolderCheck::ScannedExtents(std::vector<platform::DiskExtent>* extents, bool* known) const
{
    return ExtentsOfScan(m_source, m_sourceDisk, extents, known);
}

bool SaveFolderCheck::MayWriteUnasked(const QString& folder) const
{
    QString resolved;
    dev_t device = 0;
    if (!ResolveAsLoginUser(folder, &resolved, &device))
        return false;
    platform::StorageExtents lies;
    if (TestSeams().folderExtents)
        lies = TestSeams().folderExtents(resolved);
    else
        lies = platform::ExtentsOfDevice(device, resolved.toStdString());
    return Locate(lies) == Where::Elsewhere;
}

namespace {

// What the scans of this run read, kept for its end.
struct ScanLedger {
    QMutex lock;
    std::vector<platform::DiskExtent> extents;
    bool unknown = false;
};

ScanLedger& Ledger()
{
    static ScanLedger ledger;
    return ledger;
}

}  // namespace

void SaveFolderCheck::RememberScan(IPartition* partition, IDisk* disk)
{
    std::vector<platform::DiskExtent> extents;
    bool known = false;
    if (!ExtentsOfScan(partition, disk, &extents, &known))
        return;
    ScanLedger& ledger = Ledger();
    QMutexLocker locked(&ledger.lock);
    if (!known)
        ledger.unknown = true;
    ledger.extents.insert(ledger.extents.end(), extents.begin(), extents.end());
}

bool SaveFolderCheck::AwayFromEveryScan(const QString& folder)
{
    ScanLedger& ledger = Ledger();
    QMutexLocker locked(&ledger.lock);
    if (ledger.extents.empty() && !ledger.unknown)
        return true;
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    const platform::StorageExtents lies = TestSeams().folderExtents
                                              ? TestSeams().folderExtents(folder)
                                              : platform::ExtentsOfDevice(st.st_dev, folder.toStdString());
    if (lies.kind == platform::StorageExtents::InMemory)
        return true;
    if (lies.kind == platform::StorageExtents::CannotTell || ledger.unknown)
        return false;
    for (const platform::DiskExtent& a : lies.extents)
        for (const platform::DiskExtent& b : ledger.extents)
            if (platform::ExtentsOverlap(a, b))
                return false;
    return true;
}

void SaveFolderCheck::ForgetScansForTests()
{
    ScanLedger& ledger = Ledger();
    QMutexLocker locked(&ledger.lock);
    ledger.extents.clear();
    ledger.unknown = false;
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
    for (KpMessageBox* box :
         {m_noSpaceBox.data(), m_ntfsBox.data(), m_sourcePartitionBox.data(), m_noLoginUserBox.data()})
        if (box != nullptr)
            box->hide();
}
