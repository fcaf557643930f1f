// The partition chooser that follows a lost-partition search of a whole disk or the
// opening of a disk image: radio cards grouped per disk, in two lists that replace each
// other. The quick list holds what the quick search found followed by the disk's own
// partitions (or the image's partitions); the slow list holds the result of the overall
// search, a deep search of the same disk that the user starts from a link under the
// quick list and can stop. Next hands the chosen partition to the main window.
#ifndef FENNICK_SCANSETUP_CSELECTLOSTPARTITIONVIEW_H
#define FENNICK_SCANSETUP_CSELECTLOSTPARTITIONVIEW_H

#include "CLabelTranslate.h"
#include "TarnwellInterface.h"

#include <QList>
#include <QString>
#include <QVector>
#include <QWidget>

class CDiskView;
class KpMessageBox;
class QLabel;
class QVBoxLayout;
class CPartitionDetailedInfo;
namespace Ui {
class CSelectLostPartitionView;
}

class CSelectLostPartitionView : public QWidget {
    Q_OBJECT
public:
    explicit CSelectLostPartitionView(QWidget* parent = nullptr);
    ~CSelectLostPartitionView() override;

    void InitData();
    void LoadData();
    void LoadImgPartition();
    IPartition* GetPartition() const { return m_pCurrentPartion; }
    bool GetScanStatus() const { return m_bScanStatus; }
    void SetHomeClicked(bool clicked) { m_bHomeClicked = clicked; }
    bool GetHomeClickedStatus() const { return m_bHomeClicked; }
    bool GetIsImgFile() const { return m_bIsImgFile; }
    void GoHome();
    // The window stopped the search itself (its disk went away): the open stop box
    // closes, and whatever it held is not taken as an answer.
    void HideStopTipDlg();

    // The share of a done of b in whole percent, computed without overflow for any
    // pair the engine may report; -1 when b is 0.
    static int ProgressPercent(qint64 done, qint64 total);
    // Whether the disk holding a listed partition is the disk being searched: the
    // disk names must be equal as a whole ("disk1" is not "disk10").
    static bool IsSameDiskName(IDisk* disk, IDisk* current);

signals:
    void SignalNext();
    void SignalBackToHome();

public slots:
    void SlotRadioButtonChange(QString deviceName, int diskNumber, int index);
    void SlotNext();
    void SlotOverall(QString link);
    void SlotScanLostDataCallBack(int type, qint64 param1, qint64 param2, void* param3);
    void SlotStopScanLostPartition();
    void SlotLabelPercentageChange(int value);

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitView();
    void InitConnect();
    void SetWidgetStyle();
    void SetOverallLink();
    void SetPreviousLink();
    // Lists the found partitions as lost cards; answers how many it listed.
    int LoadPartition(const QVector<IPartition*>& found);
    CDiskView* GetDiskView(int diskNumber);
    CDiskView* FindDiskView(const QList<CDiskView*>& list, int diskNumber) const;
    CDiskView* GroupFor(QList<CDiskView*>& list, IDisk* disk, int diskNumber, bool* made);
    CPartitionDetailedInfo* MakeCard(IPartition* partition);
    void LoadSlowData();
    void SetCurrentPartion(QList<CDiskView*> list);
    void ShowGroups(QList<CDiskView*>& list, QVBoxLayout* layout);
    void ClearGroups(QList<CDiskView*>& list);
    void EndOverallSearch(qint64 result);
    bool ImageBox(const QString& text, const char* icon);
    IDisk* DiskOfPartition(IPartition* partition) const;
    bool Admitted(IDisk* disk) const;
    // A find that is a volume the disk's table still lists, shown with the listed ones.
    bool IsListedOnItsDisk(IPartition* found, IDisk* disk) const;
    // The line that says a list has nothing to choose, shown in place of its cards: the
    // quick list once filled, the overall search's once the search has ended.
    QLabel* MakeNothingNote(QWidget* area, const char* name);
    void ShowNothingNotes();
    static QString NothingText();

    bool m_bScanStatus = false;
    bool m_bOverallResultKept = false;
    bool m_bQuickListShown = true;
    bool m_bHomeClicked = false;
    bool m_bIsImgFile = false;
    int m_nListedFoundCount = 0;
    Ui::CSelectLostPartitionView* m_ui;
    IPartition* m_pCurrentPartion = nullptr;
    QList<CDiskView*> m_listQuickDiskView;
    QList<CDiskView*> m_listSlowDiskView;
    IDisk* m_pCurrentDisk = nullptr;
    CLabelTranslate m_labelTranslate;
    KpMessageBox* m_pStopTipDlg = nullptr;
    QLabel* m_pQuickNothing = nullptr;
    QLabel* m_pSlowNothing = nullptr;
    bool m_bQuickFilled = false;
    // Which overall search the page follows (counts the searches it started), and
    // whether that search was stopped for good: by the user's Stop or by the window.
    int m_nSearchRun = 0;
    bool m_bStopFinal = false;
};

#endif
