// A burn manager that records what the bootable-media page asks of it and offers the
// sticks a test gives it; tests send its signals as the real builder would.
#ifndef FENNICK_TESTS_MAINWINDOW_FAKEBURNMANAGER_H
#define FENNICK_TESTS_MAINWINDOW_FAKEBURNMANAGER_H

#include "CBurnManagerBase.h"
#include "CUSBWinPEWidget.h"

#include <QStringList>

class FakeBurnManager : public CBurnManagerBase {
public:
    FakeBurnManager() { CUSBWinPEWidget::SetBurnManagerForTests(this); }
    ~FakeBurnManager() override { CUSBWinPEWidget::SetBurnManagerForTests(nullptr); }

    QList<BrunDeviceInfo> sticks;
    QStringList calls;

    void SetUI(void*) override {}
    void StopBurnThread() override { calls << "StopBurnThread"; }
    void RefreshUSB() override { calls << "RefreshUSB"; }
    bool SetBurnDevice(QString& name, int index, int) override
    {
        for (const BrunDeviceInfo& info : sticks)
            if (info.nIndex == index) {
                name = info.strDisplayName;
                calls << "SetBurnDevice(" + info.strDevName + ")";
                return true;
            }
        return false;
    }
    bool LoadIso(int type) override
    {
        calls << QStringLiteral("LoadIso(%1)").arg(type);
        return true;
    }
    bool IsSupportBurn() override { return true; }
    QList<BrunDeviceInfo> GetDeviceInfo() override { return sticks; }
    QList<BurnDeviceCDInfo> GetCDDeviceInfo() override { return {}; }
    void StopBuild(bool downloading) override { calls << QStringLiteral("StopBuild(%1)").arg(downloading); }
    void FinishBuild() override { calls << "FinishBuild"; }

    void Offer(const QList<QPair<QString, QString>>& list)
    {
        sticks.clear();
        for (const auto& entry : list) {
            BrunDeviceInfo info;
            info.nIndex = sticks.size();
            info.strDevName = entry.first;
            info.strDisplayName = entry.second;
            sticks << info;
        }
    }
};

#endif
