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
    QList<BurnDeviceCDInfo> discs;
    QStringList calls;
    // Disks that are no longer the ones listed (another device took their place).
    QStringList changed;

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
    bool ChooseListedDevice(QString& name, const BrunDeviceInfo& listed, QString* why) override
    {
        calls << "ChooseListedDevice(" + listed.strDevName + ")";
        if (changed.contains(listed.strDevName)) {
            *why = listed.strDevName + " changed";
            return false;
        }
        name = listed.strDisplayName;
        return true;
    }
    bool LoadIso(int type) override
    {
        calls << QStringLiteral("LoadIso(%1)").arg(type);
        return true;
    }
    bool IsSupportBurn() override { return true; }
    QList<BrunDeviceInfo> GetDeviceInfo() override { return sticks; }
    QList<BurnDeviceCDInfo> GetCDDeviceInfo() override { return discs; }
    void StopBuild(bool downloading) override { calls << QStringLiteral("StopBuild(%1)").arg(downloading); }
    void FinishBuild() override { calls << "FinishBuild"; }

    // Sticks by disk and display name; sizes in bytes, in the same order, where given.
    void Offer(const QList<QPair<QString, QString>>& list, const QList<qint64>& sizes = {})
    {
        sticks.clear();
        for (const auto& entry : list) {
            BrunDeviceInfo info;
            info.nIndex = sticks.size();
            info.strDevName = entry.first;
            info.strDisplayName = entry.second;
            info.nSize = sizes.value(info.nIndex);
            sticks << info;
        }
    }
};

#endif
