// The page on which every scan starts: seven collapsible sections list what can be
// searched (the desktop and the trash, the partitions of hard, external and virtual
// disks, whole disks for the lost-partition search, the crashed-computer route, a
// disk-image file and a folder of the user's choice). Exactly one thing is chosen at a
// time; Start only emits SignalNext and the main window reads the choice through the
// getters. The page never scans anything itself.
#ifndef FENNICK_SCANSETUP_CSELECTLOCATIONVIEW_H
#define FENNICK_SCANSETUP_CSELECTLOCATIONVIEW_H

#include "CController.h"
#include "CLabelTranslate.h"
#include "TarnwellInterface.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <thread>

namespace Ui {
class CSelectLocationView;
}

class CBubbleWidget;
class CCommonLocationCheckBox;
class CDiskInfoWidget;
class QGridLayout;
class QPushButton;

class CSelectLocationView : public QWidget {
    Q_OBJECT
public:
    // Selection kinds read by the main window after SignalNext.
    enum SelectItem : int {
        SelectPartition = 0,   // a partition, or a folder on one
        SelectWholeDisk = 1,   // lost-partition search of a whole disk
        SelectImageFile = 2,   // a disk-image file
        SelectCrashComputer = 3,
        SelectBin = 4,
        // Nothing: what was chosen has left the lists. Start stays off until the user
        // chooses again.
        SelectNothing = -1,
    };

    explicit CSelectLocationView(QWidget* parent = nullptr);
    ~CSelectLocationView() override;

    void LoadData(ENRecoverySences scene);
    // Rebuilds the disk sections after disks came or went, in place: the scroll position
    // and the user's choice stay. A chosen volume or disk is found again by what it is
    // (its disk and its place on that disk), never by its row or its card; when it is no
    // longer listed nothing is chosen and Start is off, so no other place is scanned in
    // its stead. While one of the page's choosers is open the rebuild waits for it to
    // close.
    void RefreshDiskLists();
    // The same after a device event, without holding the GUI thread: the engine's disks
    // are refreshed and read on a worker, and the page is rebuilt from that one look when
    // it comes back. Requests made while a look runs are served by one more look after
    // it, so the page is rebuilt at most once per look, whatever the burst. While a mouse button that was
    // pressed on the page is down, the rebuild waits for its release, so the cards do not
    // move under a click.
    void RequestDiskRefresh();
    // A look at the disks asked by RequestDiskRefresh runs or follows.
    bool DiskLookPending() const { return m_lookRunning || m_lookAgain; }
    void SetDiskWidgetShow(ENRecoverySences scene);
    int GetSelectItem() const { return m_nSelectItem; }
    IPartition* GetPartition() const { return m_pPartition; }
    IDisk* GetDisk() const { return m_pDisk; }
    QString GetSelectFolder() const { return m_strSelectFolder; }
    QString GetSelectImgPath() const { return m_strImgPath; }
    void SetSelectFolder(ENRecoverySences scene);
    void ClearVirtrualPath();
    void InitDiskInfoWidgetList();
    void ClearList();
    static bool CompareListData(CDiskInfoWidget* a, CDiskInfoWidget* b);
    void SetSelectedPartition(const QString& deviceId);
    void JudgeSelectFolder(const QString& name);
    IPartition* GetPartitionForLock();

    // Breaks a text into tooltip lines no wider than `width` in the tooltip font, at the
    // last space before the limit where there is one (the space is dropped).
    static QString SplitToolTip(QString text, int width);

signals:
    void SignalNext();
    void SignalFeedback();

public slots:
    void SlotBrowseLocation();
    void SlotBrowseVirtualDisk();
    void SlotNext();
    void SlotCommonLocationChange();
    void SlotHardDiskChange();
    void SlotVirtualDiskChange();
    void SlotSpecifyLocationChange();
    void SlotExternalDeviceChange();
    void SlotFixedDiskChange();
    void SlotCrashComputerChange();
    void SlotRadioButtonChange(QString name, int kind);
    void SlotFeedback(QString link);
    void SlotRefreshExternalDevice();
    void SlotRadioButtonClicked();
    void SlotVirRadioButtonClicked();
    void SlotCrashComputerRadioButtonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void InitView();
    void InitData();
    void InitConnect();
    void SetLabelFont();
    void SetLineEidtStyle();
    void ToggleSection(QPushButton* button, QWidget* body);
    void SetSectionOpen(QPushButton* button, bool open);
    void SetCountTitles();
    void SetFixedTexts();
    // Shows a path from the disks or the user in a line edit: elided on the right to
    // 260 pixels when wider, with the split path as tooltip.
    void ShowPath(class QLineEdit* edit, const QString& path, bool split);
    // Every section's cards and title count from one look at the disks.
    void LoadDataFrom(ENRecoverySences scene, const CController::DiskLists& lists);
    void RefreshDiskListsFrom(const CController::DiskLists& lists);
    void StartDiskLook();
    void DiskLookDone(const CController::DiskLists& lists);
    // Whether a rebuild must wait now (a chooser open, a button pressed on the page), and
    // the rebuild that waited, once it may run.
    bool HoldingLists() const { return m_chooserOpen || m_pointerHeld; }
    void RunHeldRefresh();
    CDiskInfoWidget* NewCard();
    void AddCards(QGridLayout* grid, const QList<CDiskInfoWidget*>& cards);
    CController* Controller() const;
    // The folder or image file that Start would scan, when the choice is one; else empty.
    QString PlaceToOpen() const;

    // What a chosen card stands for, kept while the cards and the engine's objects are
    // made anew: the disk object (the engine keeps one per attachment of a device), its
    // name and size, and for a volume its place on the disk.
    struct ChosenDevice {
        bool valid = false;
        bool wholeDisk = false;
        const void* disk = nullptr;
        QString diskName;
        long long diskSize = 0;
        long long offset = 0;
        int index = 0;
        QString name;   // the card's device name: tells apart volumes that share a place
    };
    ChosenDevice DeviceOf(CDiskInfoWidget* card) const;
    static bool SameDevice(const ChosenDevice& a, const ChosenDevice& b);
    CDiskInfoWidget* CardOf(const ChosenDevice& device) const;
    // Unchecks every choice and forgets a chosen folder or image.
    void ClearChoice();
    void ChooseCard(CDiskInfoWidget* card);
    void ChooseNothing();
    // Runs a chooser with the disk lists held still; a refresh asked meanwhile runs after.
    template <typename Chooser>
    QString HoldListsWhile(Chooser chooser);

    Ui::CSelectLocationView* m_ui;
    int m_nSelectItem = SelectPartition;
    IPartition* m_pPartition = nullptr;
    IDisk* m_pDisk = nullptr;
    QString m_strSelectFolder;
    QString m_strImgPath;
    QString m_strSpecifyFolder;
    QString m_strImgFile;
    ENRecoverySences m_eScene = static_cast<ENRecoverySences>(0);
    QList<CCommonLocationCheckBox*> m_listCommon;
    QList<CDiskInfoWidget*> m_listHard;
    QList<CDiskInfoWidget*> m_listVirtual;
    QList<CDiskInfoWidget*> m_listExternal;
    QList<CDiskInfoWidget*> m_listDisk;
    CCommonLocationCheckBox* m_pDesktop = nullptr;
    CCommonLocationCheckBox* m_pMyDocument = nullptr;
    CCommonLocationCheckBox* m_pBin = nullptr;
    CBubbleWidget* m_pBubble = nullptr;
    CLabelTranslate m_translate;
    ChosenDevice m_chosenDevice;
    bool m_chooserOpen = false;
    bool m_refreshPending = false;
    bool m_pointerHeld = false;          // a mouse button pressed on the page is down
    bool m_lookRunning = false;          // a look at the disks runs on the worker
    bool m_lookAgain = false;            // a device event came while it ran
    bool m_heldListsValid = false;       // a look came back while the lists were held
    CController::DiskLists m_heldLists;
    std::thread m_lookThread;
};

#endif
