// Page 0 of the rescue copier: the Mac's volumes as a checkable tree on the left, the
// external USB volumes that can take the copy on the right (a pop-up list to choose
// one, its free and total space), and the Copy button. Sizes the ticked files, checks
// the destination's room and names the new folder before it asks for the copy.
#ifndef WICKMERE_CSELFILEWIDGET_H
#define WICKMERE_CSELFILEWIDGET_H

#include <QList>
#include <functional>
#include <QString>
#include <QStringList>
#include <QWidget>

class CClickableLabel;
class CFileTreeView;
class CGetFileSizeThread;
class CSearchWaitView;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMovie;
class QPushButton;

// One volume as the page sorts it.
struct RescueVolume {
    QString path;    // where it is mounted
    QString name;    // as shown
    bool usb = false;
};

class CSelFileWidget : public QWidget {
    Q_OBJECT
public:
    explicit CSelFileWidget(QWidget* parent = nullptr);
    ~CSelFileWidget() override;

    // Redisplays the destinations; keeps the chosen one while it is still offered, else
    // chooses the first.
    void OnRefreshUSB();
    // Offers a newly mounted volume when it is an external one not offered yet.
    void AddDisk(const RescueVolume& volume);
    // Takes every destination mounted at `path` off the list.
    void RemoveDisk(const QString& path);
    QString GetUsbPath() const;
    QString GetUsbName() const;
    bool ShowUsbNoEnoughDlg(qint64 total);

    qint64 CopySize() const { return m_copySize; }
    QString CopyFolder() const { return m_copyFolder; }
    // The destinations offered, in order (path, name).
    QList<RescueVolume> Destinations() const { return m_destinations; }

    // The mounted volumes, sorted into sources (not USB) and destinations (USB).
    static QList<RescueVolume> ScanVolumes();
    // Test seam: tells which listed volumes are on a USB disk (empty: the system's answer).
    static void SetUsbTestForTests(std::function<bool(const QString& path)> isUsb);
    // The name of the folder a copy started at `when` goes into, on the volume at `path`.
    static QString DestinationFolder(const QString& path, const class QDateTime& when);

signals:
    void SignalCopyFile();
    void SignalStopMovie();
    // A background scan's result, handed to the GUI thread.
    void SignalScanDone(const QList<RescueVolume>& volumes);

private slots:
    void SlotCopyBtnClick();
    void SlotShowListWidget();
    void SlotListWidgetItemClick(QListWidgetItem* item);
    void SlotRefreshUSB();
    void SlotGetFileSizeFinish(qint64 total);
    void SlotCheckFileSelected();
    void SlotApplyScan(const QList<RescueVolume>& volumes);

private:
    void InitData();
    void InitView();
    void InitConnect();
    void BuildForm();
    QString SpaceText(const QString& path) const;
    bool AnythingTicked() const;

    // Form
    QLabel* m_pSrcLab = nullptr;
    QLabel* m_pDstLab = nullptr;
    QWidget* m_pMacWidget = nullptr;
    QLabel* m_pMacTitleLab = nullptr;
    QLabel* m_pLine1Lab = nullptr;
    QFrame* m_pTreeFrame = nullptr;
    CFileTreeView* m_pFileTree = nullptr;
    QLabel* m_pCopyLab = nullptr;
    QWidget* m_pUSBWidget = nullptr;
    CClickableLabel* m_pUSBTitleLab = nullptr;
    QPushButton* m_pDropBtn = nullptr;
    CClickableLabel* RefreshLab = nullptr;
    QLabel* m_pLine2Lab = nullptr;
    QFrame* m_pUSBPicFrame = nullptr;
    QLabel* m_pUSBPicLab = nullptr;
    QLabel* m_pUSBBottomLab = nullptr;
    QWidget* m_pBottomWidget = nullptr;
    QPushButton* m_pCopyBtn = nullptr;

    QListWidget* m_pListWidget = nullptr;
    QList<RescueVolume> m_destinations;
    CGetFileSizeThread* m_pSizeThread = nullptr;
    CSearchWaitView* m_pWaitView = nullptr;
    qint64 m_copySize = 0;
    QString m_copyFolder;
    QMovie* m_pRefreshMovie = nullptr;
    bool m_scanning = false;
};

Q_DECLARE_METATYPE(RescueVolume)

#endif
