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
#include <unordered_map>

namespace {

SaveFolderCheck::Seams& TestSeams()
{
    static SaveFolderCheck::Seams seams;
    return seams;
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

// The same folder's path and the device number of the file system it lies on; false when
// the login user cannot reach it.
bool ResolveAsLoginUser(const QString& chosen, QString* folder, dev_t* device)
{
    const SafeOutput::UniqueFd fd = OpenAsLoginUser(chosen, folder);
    struct stat st;
    if (!fd.Valid() || fstat(fd.Get(), &st) != 0)
        return false;
    *device = st.st_dev;
    return true;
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

platform::StorageExtents CannotTell() { return platform::StorageExtents(); }

// Nothing read yet: lies nowhere, and so meets nothing.
platform::StorageExtents EmptyRead()
{
    platform::StorageExtents none;
    none.kind = platform::StorageExtents::OnDisks;
    return none;
}

// What reading these stretches of disks reads, down to what their devices are made of
// (the test seam's stretches stand for all of it).
platform::StorageExtents ReadThrough(const std::vector<platform::DiskExtent>& extents)
{
    if (extents.empty())
        return CannotTell();
    if (TestSeams().mediaExtents) {
        platform::StorageExtents read;
        read.kind = platform::StorageExtents::OnDisks;
        read.extents = extents;
        return read;
    }
    return platform::ExtentsReadThrough(extents);
}

// What a scan of a disk image reads, as the engine's open descriptor of the image tells
// (the partition's own image for a partition read through one, else the disk's): never
// the image's name looked up again, which may lead elsewhere by now.
platform::StorageExtents ReadImage(IPartition* partition, IDisk* disk)
{
    platform::OpenSource source;
    if (TestSeams().imageSource)
        return TestSeams().imageSource(&source) ? platform::ExtentsReadFromSource(source) : CannotTell();
    STImageSource held {};
    if (!(partition != nullptr && partition->GetImageSource(&held)) &&
        !(disk != nullptr && disk->GetImageSource(&held)))
        return CannotTell();
    source.block = held.bBlockDevice != 0;
    source.device = held.nDevice;
    source.inode = held.nInode;
    source.path = enginetext::Field(held.szPath).toStdString();
    return platform::ExtentsReadFromSource(source);
}

// What the trash scan of this run read, volume by volume, and the volume each of its
// given-up files came from.
struct TrashLedger {
    QMutex lock;
    std::vector<platform::StorageExtents> volumes;
    std::unordered_map<IFileInfo*, size_t> givenUp;
};

TrashLedger& Trash()
{
    static TrashLedger ledger;
    return ledger;
}

}  // namespace

void SaveFolderCheck::SetSeamsForTests(const Seams& seams) { TestSeams() = seams; }

bool SaveFolderCheck::GivenUp(IFileInfo* file)
{
    return file != nullptr && file->IsDelete() && !file->IsTrash();
}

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
    // A choice that ends with no folder keeps none open: the user may eject it.
    struct LetGoUnlessChosen {
        SaveFolderCheck* check;
        QString chosen;
        ~LetGoUnlessChosen()
        {
            if (chosen.isEmpty())
                check->LetGo();
        }
    } ending{this, QString()};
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
                ending.chosen = QDir(m_checkedFolder).filePath(pending.fileName());
                return ending.chosen;
            }
        } else if (Check(folder)) {
            ending.chosen = m_checkedFolder;
            return ending.chosen;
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
    LetGo();
    if (RefusedForNoLoginUser())
        return false;
    // A folder turned down is not kept open.
    const bool stands = CheckOpenFolder(chosen);
    if (!stands)
        LetGo();
    return stands;
}

void SaveFolderCheck::LetGo()
{
    m_checkedFd.Reset();
    m_below.clear();
}

bool SaveFolderCheck::CheckOpenFolder(const QString& chosen)
{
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
    // Files still in a trash are read through their file system: saving beside them
    // changes none of their bytes. A deleted one is read where its bytes lie.
    if (m_scene == RECOVERY_SCENE_TRASH && m_givenUp.empty())
        return true;
    platform::StorageExtents lies;
    if (TestSeams().folderExtents)
        lies = TestSeams().folderExtents(folder);
    else if (reached)
        lies = platform::ExtentsOfDevice(device, folder.toStdString());
    switch (Locate(lies, false)) {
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

SaveFolderCheck::Where SaveFolderCheck::Locate(const platform::StorageExtents& folder, bool everyVolume) const
{
    if (folder.kind == platform::StorageExtents::InMemory)
        return Where::Elsewhere;
    platform::StorageExtents scanned;
    if (!ScannedExtents(&scanned, everyVolume))
        return Where::Elsewhere;
    switch (platform::Meet(folder, scanned)) {
    case platform::Meeting::Apart:
        return Where::Elsewhere;
    case platform::Meeting::Overlap:
        return Where::OnScanned;
    case platform::Meeting::CannotTell:
        break;
    }
    return Where::CannotTell;
}

SafeOutput::OutputPlace SaveFolderCheck::Place() const
{
    SafeOutput::OutputPlace place;
    if (m_checkedFd.Valid())
        place.folder.Reset(fcntl(m_checkedFd.Get(), F_DUPFD_CLOEXEC, 0));
    place.below = m_below;
    return place;
}

bool SaveFolderCheck::ExtentsOfScan(IPartition* source, IDisk* sourceDisk, platform::StorageExtents* read)
{
    *read = CannotTell();
    if (source != nullptr) {
        const STPartitionInfo* info = source->GetPartitionInfo();
        if (info == nullptr)
            return true;
        // A volume inside an image file, listed or found there: the image is read.
        if (info->bImageBacked != 0 || (info->bFoundBySearch != 0 && info->nDiskNumber < 0)) {
            *read = ReadImage(source, gController != nullptr ? gController->GetDisk() : nullptr);
            return true;
        }
        std::vector<platform::DiskExtent> extents;
        if (info->bFoundBySearch == 0) {
            if (MediaExtents(QString::fromLatin1(enginetext::Field(info->szDeviceName)), &extents))
                *read = ReadThrough(extents);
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
            extents.push_back({d.disk, offset, std::min(size, d.length - start)});
        }
        *read = ReadThrough(extents);
        return true;
    }
    // A scan of a whole disk reads all of it.
    IDisk* disk = sourceDisk;
    if (disk == nullptr && gController != nullptr)
        disk = gController->GetDisk();
    IDiskInfo* info = disk != nullptr ? disk->GetDiskInfo() : nullptr;
    if (info == nullptr)
        return false;
    if (info->GetDiskType() == DISK_TYPE_IMAGE) {
        *read = ReadImage(nullptr, disk);
        return true;
    }
    const char* name = info->GetDiskName();
    std::vector<platform::DiskExtent> extents;
    if (MediaExtents(QString::fromLatin1(name != nullptr ? name : ""), &extents))
        *read = ReadThrough(extents);
    return true;
}

bool SaveFolderCheck::ScannedExtents(platform::StorageExtents* read, bool everyVolume) const
{
    if (m_scene != RECOVERY_SCENE_TRASH)
        return ExtentsOfScan(m_source, m_sourceDisk, read);
    TrashLedger& trash = Trash();
    QMutexLocker locked(&trash.lock);
    std::vector<bool> wanted(trash.volumes.size(), everyVolume);
    for (IFileInfo* file : m_givenUp) {
        const auto found = trash.givenUp.find(file);
        // A file of no known volume may have come from any of them.
        if (found == trash.givenUp.end())
            wanted.assign(wanted.size(), true);
        else
            wanted[found->second] = true;
    }
    *read = EmptyRead();
    bool any = false;
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i]) {
            platform::Merge(read, trash.volumes[i]);
            any = true;
        }
    }
    return any;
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
    return Locate(lies, true) == Where::Elsewhere;
}

namespace {

// What the scans of this run read, kept for its end.
struct ScanLedger {
    QMutex lock;
    bool any = false;
    platform::StorageExtents read = EmptyRead();
};

ScanLedger& Ledger()
{
    static ScanLedger ledger;
    return ledger;
}

}  // namespace

void SaveFolderCheck::RememberScan(IPartition* partition, IDisk* disk)
{
    platform::StorageExtents read;
    if (!ExtentsOfScan(partition, disk, &read))
        return;
    ScanLedger& ledger = Ledger();
    QMutexLocker locked(&ledger.lock);
    ledger.any = true;
    platform::Merge(&ledger.read, read);
}

bool SaveFolderCheck::AwayFromEveryScan(const QString& folder)
{
    ScanLedger& ledger = Ledger();
    QMutexLocker locked(&ledger.lock);
    if (!ledger.any)
        return true;
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    const platform::StorageExtents lies = TestSeams().folderExtents
                                              ? TestSeams().folderExtents(folder)
                                              : platform::ExtentsOfDevice(st.st_dev, folder.toStdString());
    return !platform::MayOverlap(lies, ledger.read);
}

void SaveFolderCheck::ForgetScansForTests()
{
    ScanLedger& ledger = Ledger();
    QMutexLocker locked(&ledger.lock);
    ledger.any = false;
    ledger.read = EmptyRead();
}

void SaveFolderCheck::RememberTrashVolume(IPartition* partition)
{
    platform::StorageExtents read;
    if (partition == nullptr || !ExtentsOfScan(partition, nullptr, &read))
        read = CannotTell();
    {
        TrashLedger& trash = Trash();
        QMutexLocker locked(&trash.lock);
        trash.volumes.push_back(read);
    }
    ScanLedger& ledger = Ledger();
    QMutexLocker locked(&ledger.lock);
    ledger.any = true;
    platform::Merge(&ledger.read, read);
}

void SaveFolderCheck::NoteTrashFile(IFileInfo* file)
{
    if (!GivenUp(file))
        return;
    TrashLedger& trash = Trash();
    QMutexLocker locked(&trash.lock);
    if (!trash.volumes.empty())
        trash.givenUp[file] = trash.volumes.size() - 1;
}

void SaveFolderCheck::ForgetTrashVolumes()
{
    TrashLedger& trash = Trash();
    QMutexLocker locked(&trash.lock);
    trash.volumes.clear();
    trash.givenUp.clear();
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
        // Saving there may overwrite the lost files: Return, like Escape, keeps them safe;
        // Save is a Tab away.
        box->SetDefaultBtn(KpMessageBox::Cancel);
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
    LetGo();
    for (KpMessageBox* box :
         {m_noSpaceBox.data(), m_ntfsBox.data(), m_sourcePartitionBox.data(), m_noLoginUserBox.data()})
        if (box != nullptr)
            box->hide();
}
