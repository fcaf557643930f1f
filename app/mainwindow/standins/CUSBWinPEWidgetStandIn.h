// Stands in for the boot media page and its builder's manager until they are built.
#ifndef FENNICK_APP_MAINWINDOW_CUSBWINPEWIDGETSTANDIN_H
#define FENNICK_APP_MAINWINDOW_CUSBWINPEWIDGETSTANDIN_H

#include "CPageStandIn.h"

#include <QPushButton>

class CUSBWinPEWidgetStandIn : public CPageStandIn {
    Q_OBJECT
public:
    explicit CUSBWinPEWidgetStandIn(QWidget* parent)
        : CPageStandIn(QStringLiteral("bootMediaPage"), QObject::tr("Create a bootable drive"), parent)
    {
    }

    // The title bar's Home button, which the page disables while it writes a stick.
    void SetHomeButton(QPushButton* button) { m_home = button; }
    QPushButton* HomeButton() const { return m_home; }
    void InitView() { Note(QStringLiteral("InitView")); }
    // 1 downloading, 2 formatting, 3 writing, 4 finished or not started.
    int GetCreateStage() const { return m_stage; }
    void OnStopCreateWinPE(bool downloading)
    {
        Note(QStringLiteral("OnStopCreateWinPE(%1)").arg(downloading));
        m_stage = 4;
    }

    // --- For tests ---
    void SetStageForTests(int stage) { m_stage = stage; }
    void PressBack() { emit SignalShowBeforeWidget(); }

signals:
    void SignalShowBeforeWidget();

private:
    QPushButton* m_home = nullptr;
    int m_stage = 4;
};

// The boot-media builder's process-wide manager; it only counts list refreshes here.
class CMacBurnManagerStandIn {
public:
    static CMacBurnManagerStandIn* GetInstence()
    {
        static CMacBurnManagerStandIn manager;
        return &manager;
    }
    void SlotUSBRefreshForMac() { ++m_refreshes; }
    int RefreshCount() const { return m_refreshes; }

private:
    int m_refreshes = 0;
};

#endif
