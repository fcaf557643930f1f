// Page 1 of the rescue copier: runs the copy thread and shows the file being copied, the
// progress and the remaining time; Cancel pauses and asks before it stops. At the end it
// says how the copy went (completed, stopped, files that failed, destination full); when
// the destination disappears it stops the copy and says so. Either way it then sends
// SignalCopyFileFinish.
#ifndef WICKMERE_CCOPYFILEWIDGET_H
#define WICKMERE_CCOPYFILEWIDGET_H

#include <QString>
#include <QWidget>

class CCopyFileThread;
class KpMessageBox;
class QFrame;
class QLabel;
class QMovie;
class QProgressBar;
class QPushButton;

class CCopyFileWidget : public QWidget {
    Q_OBJECT
public:
    explicit CCopyFileWidget(QWidget* parent = nullptr);
    ~CCopyFileWidget() override;

    // Starts a copy of the ticked files into `folder` on the volume `name` mounted at
    // `usbPath` (empty: the volume is found by name).
    void OnCopyFile(qint64 total, const QString& folder, const QString& name, const QString& usbPath = QString());
    void SetCopyStatus(int status);
    int CopyStatus() const { return m_status; }
    QString GetCopyUsbName() const { return m_usbName; }
    QString GetCopyUsbPath() const { return m_usbPath; }
    // The destination volume has gone: stop, tidy its stale mount folder, tell the user.
    void USBExtract();
    // Stops a running copy and waits for its thread to end.
    void StopAndWait();

    // "hh:mm:ss" of a remaining time in seconds (hours wrap after a day).
    static QString FormatRemainTime(qint64 seconds);
    // Removes the folder a destination leaves behind once unmounted: only an empty
    // folder, never one that is still a mount point, and nothing inside any folder.
    static bool RemoveStaleMountFolder(const QString& path);

signals:
    void SignalCopyFileFinish();

public slots:
    void SlotCancelBtnClick();

private slots:
    void SlotGetCopyInfo(const QString& name, int percent);
    void SlotCopyFinish();
    void SlotCopyRemainTime(qint64 seconds);

private:
    void BuildForm();
    QString TimeText(const QString& value) const;

    bool m_removed = false;
    bool m_active = false;
    CCopyFileThread* m_pThread = nullptr;
    int m_status = 2;
    QString m_usbName;
    QString m_usbPath;
    QMovie* m_pMovie = nullptr;
    KpMessageBox* m_pFinishBox = nullptr;

    QFrame* frame = nullptr;
    QLabel* m_pGifLab = nullptr;
    QLabel* m_pCopyTitleLab = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QLabel* m_pTimeLab = nullptr;
    QWidget* m_pBottomWidget = nullptr;
    QPushButton* m_pCancelBtn = nullptr;
};

#endif
