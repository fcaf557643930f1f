// The choice of the folder that found files are saved into, and its checks: enough free
// space for what is to be saved, a volume that is not NTFS, a folder the login user may
// read, write and enter (asked of the kernel with that user's rights: nothing is written
// to try it), and a question when the folder lies where the scan reads (except in the
// trash scene, where the files come from the same volume by design). Where the scan
// reads is the scanned partition; for a partition found by the lost-partition search and
// for a scan of a whole disk, every volume of that disk. A refused folder brings the
// folder dialog back; cancelling it ends the choice with no folder. The checks write
// nothing anywhere: only after the user has said "Save" may a save write there. A new
// folder named in the dialog does not exist until the save makes it: its parent is the
// folder checked, and its path is the choice.
//
// The checks run in that order and a folder that fails several shows only the first
// message. The NTFS check reads the type from the volume itself for FUSE mounts (an
// ntfs-3g mount says "fuseblk"), from the mount otherwise.
//
// Test seams replace the folder dialog, the free space, the file-system type and the
// device name of a folder for every check made after they are set.
#ifndef FENNICK_RECOVERY_SAVEFOLDERCHECK_H
#define FENNICK_RECOVERY_SAVEFOLDERCHECK_H

#include "CController.h"

#include <QPointer>
#include <QString>

#include <functional>

class IDisk;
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
    };
    // Empty members leave the real function in place.
    static void SetSeamsForTests(const Seams& seams);

    SaveFolderCheck(QWidget* parent, QString caption);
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
    // The disk of a whole-disk scan (no partition); without one, the controller's
    // current disk stands for it.
    void SetSourceDisk(IDisk* disk) { m_sourceDisk = disk; }
    // An owner's own folder dialog (it comes before the test seam's).
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    // Runs the folder dialog and the checks until a folder stands (returned) or the
    // dialog is cancelled or the choice aborted (empty).
    QString Choose();
    // One round of the checks on `folder`, with their boxes; true when it stands.
    bool Check(const QString& folder);
    // The device name of the volume of the folder checked last.
    QString DeviceId() const { return m_deviceId; }
    // Hides whichever box is open and ends the choice with no folder.
    void Abort();

    // The file-system type of the volume holding `folder` (the test seam's when set).
    static QString FileSystemType(const QString& folder);

    // The boxes while open (null otherwise).
    KpMessageBox* NoSpaceBox() const { return m_noSpaceBox; }
    KpMessageBox* NtfsBox() const { return m_ntfsBox; }
    KpMessageBox* SourcePartitionBox() const { return m_sourcePartitionBox; }

    // The folder dialog's new folder: the path `name` is to have in `parent`, looked up
    // with the login user's rights; empty after a box over `dialog` has said why (a name
    // that is no single folder name, or one taken there). Nothing is made: a folder so
    // named is made by the save, once the user has said yes to saving there, with the
    // login user's rights (SafeOutput makes the folders on the way to its dated folder).
    static QString NameNewFolder(QWidget* dialog, const QString& parent, const QString& name);
    // The unit N of "diskN" or "diskNsM"; -1 for any other name.
    static int DiskUnit(const QString& bsdName);

private:
    // Whether a folder on the volume `folderDevice` ("diskNsM") lies where the scan reads.
    bool OnScannedDisk(const QString& folderDevice) const;
    int RunBox(QPointer<KpMessageBox>& slot, const QString& text, bool question);

    QWidget* m_parent;
    QString m_caption;
    quint64 m_needed = 0;
    IPartition* m_source = nullptr;
    IDisk* m_sourceDisk = nullptr;
    ENRecoverySences m_scene = RECOVERY_SCENE_ALL_ROUND;
    Chooser m_chooser;
    QString m_deviceId;
    bool m_aborted = false;
    QPointer<KpMessageBox> m_noSpaceBox;
    QPointer<KpMessageBox> m_ntfsBox;
    QPointer<KpMessageBox> m_sourcePartitionBox;
};

#endif
