// The choice of the folder that found files are saved into, and its checks: enough free
// space for what is to be saved, a volume that is not NTFS, a folder the login user may
// read, write and enter (asked of the kernel with that user's rights: nothing is written
// to try it), and a question when the folder lies where the scan reads. The trash scene
// asks only when a ticked file is a deleted one: files still in a trash are read through
// their file system, and saving beside them changes none of their bytes. A refused folder
// brings the folder dialog back; cancelling it ends the choice with no folder. The checks
// write nothing anywhere: only after the user has said "Save" may a save write there. A
// new folder named in the dialog does not exist until the save makes it: its parent is
// the folder checked, and its path below that folder is the choice.
//
// The chosen path is opened once, as the login user, through its links to the folder it
// names, and that folder is kept open: every check asks the open folder (free space,
// file-system type, the user's rights, its device), and the save makes its folders
// relative to it, following no link (Place()), so a path changed after the check leads
// the save nowhere else. Where it lies is decided by
// device, never by path text: its file system's device number is followed down to the
// disks below it (partitions, device-mapper and md layers, loop devices' backing files,
// overlays, root's FUSE block mounts) and compared with the bytes the scan reads, followed
// down the same way: the scanned partition's range on its disk, a partition found by the
// lost-partition search by its offset and size, the whole of a scanned disk, and below
// each what its device is made of (a loop device's backing device from its offset, or its
// backing file). A disk image is the file the engine holds open for it, told by that
// descriptor and never by its name looked up again (a block device named as an image is
// walked as a disk): a folder lies on it only where its own walk meets that very file as a
// loop device's backing file, as saving elsewhere on the image's volume never changes the
// image's bytes. An image shown through an overlay is followed to the layer's file that
// holds it; one on a file system that shows another's files without saying where (bindfs,
// sshfs, a network file system) cannot be told apart from any backing file a folder's walk
// meets. When either chain cannot be followed (a FUSE mount of a folder, a network file
// system, an image that cannot be examined) the question still comes, saying that the
// program cannot tell. A folder in memory (tmpfs) is on no disk.
//
// Before any of that, a program running as root with no login user to save for (no sudo
// or pkexec caller, no session owner) refuses to save, with one box saying so: it never
// writes as root on somebody's behalf. Root as the login user (a session of root's own)
// saves as root, as any login user saves as themselves.
//
// The checks run in that order and a folder that fails several shows only the first
// message. The NTFS check reads the type from the volume itself for FUSE mounts (an
// ntfs-3g mount says "fuseblk"), from the mount otherwise.
//
// The folder dialog's caption is asked for each time the dialog opens, so that a check
// kept across a change of the interface language shows it in the language of that moment
// (the boxes are worded when they open, for the same reason).
//
// Test seams replace the folder dialog, the free space, the file-system type, the device
// name of a folder, where a folder lies, where a disk or partition lies and what a disk
// image is read from, for every check made after they are set.
#ifndef FENNICK_RECOVERY_SAVEFOLDERCHECK_H
#define FENNICK_RECOVERY_SAVEFOLDERCHECK_H

#include "CController.h"
#include "SafeOutput.h"
#include "StorageExtents.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class IDisk;
class IFileInfo;
class IPartition;
class KpMessageBox;
class QWidget;

class SaveFolderCheck {
public:
    using Chooser = std::function<QString()>;
    using FreeSpace = std::function<quint64(const QString&)>;
    using FolderText = std::function<QString(const QString&)>;
    struct Seams {
        Chooser chooser;
        FreeSpace freeSpace;
        FolderText fileSystemType;
        FolderText deviceOf;
        // Where the resolved folder's bytes lie.
        std::function<platform::StorageExtents(const QString&)> folderExtents;
        // Where "diskN" or "diskNsM" lies; false when it has no device. When set, these
        // stretches are all that a scan of it reads (nothing below them is walked).
        std::function<bool(const QString&, std::vector<platform::DiskExtent>*)> mediaExtents;
        // What a scanned disk image is read from (the engine's answer otherwise); false
        // when that cannot be told.
        std::function<bool(platform::OpenSource*)> imageSource;
    };
    // Empty members leave the real function in place.
    static void SetSeamsForTests(const Seams& seams);

    // The folder dialog's caption, worded when the dialog opens.
    using Caption = std::function<QString()>;
    SaveFolderCheck(QWidget* parent, Caption caption);
    // A caption that stays as given (a check made for one choice only).
    SaveFolderCheck(QWidget* parent, const QString& caption);
    ~SaveFolderCheck();
    SaveFolderCheck(const SaveFolderCheck&) = delete;
    SaveFolderCheck& operator=(const SaveFolderCheck&) = delete;

    // What is to be saved (bytes), and the partition the files come from.
    void SetNeeded(quint64 bytes) { m_needed = bytes; }
    void SetSource(IPartition* partition, ENRecoverySences scene)
    {
        m_source = partition;
        m_scene = scene;
    }
    // In the trash scene, the files to be saved whose bytes are given up (GivenUp): the
    // folder is compared, only when there are any, with the volumes they came from.
    void SetGivenUpAmongSaved(std::vector<IFileInfo*> files) { m_givenUp = std::move(files); }
    // Whether a found file's bytes are ones its file system has given up: a deleted file,
    // but not one still in a trash folder (read through the running system).
    static bool GivenUp(IFileInfo* file);
    // The disk of a whole-disk scan (no partition); without one, the controller's
    // current disk stands for it.
    void SetSourceDisk(IDisk* disk) { m_sourceDisk = disk; }
    // An owner's own folder dialog (it comes before the test seam's).
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    // Runs the folder dialog and the checks until a folder stands or the dialog is
    // cancelled or the choice aborted (empty). What stands is the folder the chosen path
    // resolves to, the one the checks were made on: save there.
    QString Choose();
    // One round of the checks on `folder`, with their boxes; true when it stands.
    bool Check(const QString& folder);
    // The folder the last check was made on (the chosen path resolved; as given when the
    // login user cannot reach it).
    QString CheckedFolder() const { return m_checkedFolder; }
    // Where a save is to write after the last check, or the choice that ended with it: that
    // folder, still open as it was checked (a new descriptor for each call; invalid when
    // the login user could not reach it or the check let go of it), and below it the new
    // folder named in the folder dialog, which the save makes. The text Choose() returns is
    // only for showing.
    SafeOutput::OutputPlace Place() const;
    // The device name of the volume of the folder checked last.
    QString DeviceId() const { return m_deviceId; }
    // Hides whichever box is open and ends the choice with no folder.
    void Abort();
    // Closes the folder kept open since the last check (a save that has taken its own
    // Place() keeps that one). A check that refuses a folder, a choice that ends with none
    // and Abort let go of it themselves, so that its volume can be unmounted.
    void LetGo();

    // Whether something may be written into `folder` without asking: resolved as the
    // login user, it lies away from where the scan reads (in memory, or on other disks
    // or other stretches of the scanned disk, away from a scanned image). False when that
    // cannot be told. Whether the files are deleted plays no part: nothing of the
    // program's own belongs where the scan reads (in the trash scene, the trash volumes).
    bool MayWriteUnasked(const QString& folder) const;

    // The places the scans of this run read, noted as each scan starts (a partition, or
    // the disk a whole-disk search reads, or a disk image), and whether `folder` lies away
    // from all of them: true when no scan read anything, false when where it lies, or
    // where a scan read, cannot be told.
    static void RememberScan(IPartition* partition, IDisk* disk);
    static bool AwayFromEveryScan(const QString& folder);
    static void ForgetScansForTests();

    // The volumes the trash scan reads, noted as it begins each one, and the files it
    // finds there whose bytes are given up (both on the scanning thread); a new trash scan
    // forgets those of the last. The volumes are remembered as scans too.
    static void RememberTrashVolume(IPartition* partition);
    static void NoteTrashFile(IFileInfo* file);
    static void ForgetTrashVolumes();

    // The file-system type of the volume holding `folder` (the test seam's when set).
    static QString FileSystemType(const QString& folder);

    // The boxes while open (null otherwise).
    KpMessageBox* NoSpaceBox() const { return m_noSpaceBox; }
    KpMessageBox* NtfsBox() const { return m_ntfsBox; }
    KpMessageBox* SourcePartitionBox() const { return m_sourcePartitionBox; }
    KpMessageBox* NoLoginUserBox() const { return m_noLoginUserBox; }

    // The refusal's text when no login user can be told.
    static QString NoLoginUserText();

    // The folder dialog's new folder: the path `name` is to have in `parent`, looked up
    // with the login user's rights; empty after a box over `dialog` has said why (a name
    // that is no single folder name, or one taken there). Nothing is made: a folder so
    // named is made by the save, once the user has said yes to saving there, with the
    // login user's rights (SafeOutput makes the folders on the way to its dated folder).
    static QString NameNewFolder(QWidget* dialog, const QString& parent, const QString& name);

private:
    enum class Where { Elsewhere, OnScanned, CannotTell };
    // Whether a folder whose bytes lie at `folder` lies where the scan reads (in the
    // trash scene: the volumes of the given-up files to be saved, or with `everyVolume`
    // every volume whose trash was read).
    Where Locate(const platform::StorageExtents& folder, bool everyVolume) const;
    // What the scan reads, walked down (CannotTell when that cannot be told); false when
    // it reads nothing at all.
    bool ScannedExtents(platform::StorageExtents* read, bool everyVolume) const;
    // The same for a scan of `source`, or without one of `sourceDisk` (the controller's
    // current disk when that is null too).
    static bool ExtentsOfScan(IPartition* source, IDisk* sourceDisk, platform::StorageExtents* read);
    int RunBox(QPointer<KpMessageBox>& slot, const QString& text, bool question);
    // The checks of Check() on the folder `chosen` opens to, kept open.
    bool CheckOpenFolder(const QString& chosen);
    // True after the refusal's box when the program is root and no login user is known.
    bool RefusedForNoLoginUser();

    QWidget* m_parent;
    Caption m_caption;
    quint64 m_needed = 0;
    IPartition* m_source = nullptr;
    IDisk* m_sourceDisk = nullptr;
    ENRecoverySences m_scene = RECOVERY_SCENE_ALL_ROUND;
    std::vector<IFileInfo*> m_givenUp;
    Chooser m_chooser;
    QString m_deviceId;
    QString m_checkedFolder;
    SafeOutput::UniqueFd m_checkedFd;
    QStringList m_below;
    bool m_aborted = false;
    QPointer<KpMessageBox> m_noSpaceBox;
    QPointer<KpMessageBox> m_ntfsBox;
    QPointer<KpMessageBox> m_sourcePartitionBox;
    QPointer<KpMessageBox> m_noLoginUserBox;
};

#endif
