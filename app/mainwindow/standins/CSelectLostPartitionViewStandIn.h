// Stands in for the lost-partition list page until it is built.
#ifndef FENNICK_APP_MAINWINDOW_CSELECTLOSTPARTITIONVIEWSTANDIN_H
#define FENNICK_APP_MAINWINDOW_CSELECTLOSTPARTITIONVIEWSTANDIN_H

#include "CPageStandIn.h"
#include "TarnwellInterface.h"

class CSelectLostPartitionViewStandIn : public CPageStandIn {
    Q_OBJECT
public:
    explicit CSelectLostPartitionViewStandIn(QWidget* parent)
        : CPageStandIn(QStringLiteral("lostPartitionListPage"), QObject::tr("Select a partition"), parent)
    {
    }

    void InitData() { Note(QStringLiteral("InitData")); }
    void LoadData() { Note(QStringLiteral("LoadData")); }
    void LoadImgPartition() { Note(QStringLiteral("LoadImgPartition")); }
    IPartition* GetPartition() const { return m_partition; }
    bool GetScanStatus() const { return m_searching; }
    bool GetIsImgFile() const { return m_image; }
    void SetHomeClicked(bool clicked)
    {
        Note(QStringLiteral("SetHomeClicked(%1)").arg(clicked));
        m_homeClicked = clicked;
    }
    bool GetHomeClickedStatus() const { return m_homeClicked; }
    void GoHome()
    {
        Note(QStringLiteral("GoHome"));
        m_homeClicked = true;
        if (!m_searching)
            emit SignalBackToHome();
    }
    void HideStopTipDlg() { Note(QStringLiteral("HideStopTipDlg")); }

    // --- For tests ---
    void SetStateForTests(IPartition* partition, bool searching, bool image)
    {
        m_partition = partition;
        m_searching = searching;
        m_image = image;
    }
    void FinishSearchForTests()
    {
        m_searching = false;
        if (m_homeClicked)
            emit SignalBackToHome();
    }
    void PressNext() { emit SignalNext(); }

signals:
    void SignalNext();
    void SignalBackToHome();

private:
    IPartition* m_partition = nullptr;
    bool m_searching = false;
    bool m_image = false;
    bool m_homeClicked = false;
};

#endif
