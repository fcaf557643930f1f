// Stand in for the access screens until they are built: the page that explains that
// the system's protection keeps a volume from being read, the full-disk-access page and
// the passcode dialog of an encrypted volume.
#ifndef FENNICK_APP_MAINWINDOW_ACCESSPAGESSTANDIN_H
#define FENNICK_APP_MAINWINDOW_ACCESSPAGESSTANDIN_H

#include "CController.h"
#include "CPageStandIn.h"

class CNoPermissionWidgetStandIn : public CPageStandIn {
    Q_OBJECT
public:
    explicit CNoPermissionWidgetStandIn(QWidget* parent)
        : CPageStandIn(QStringLiteral("noPermissionPage"),
                       QObject::tr("The system's protection keeps this volume from being read"), parent)
    {
    }
    void PressBack() { emit SignalBackWidget(); }

signals:
    void SignalBackWidget();
};

class CGetFullAccessWidgetStandIn : public CPageStandIn {
    Q_OBJECT
public:
    explicit CGetFullAccessWidgetStandIn(QWidget* parent)
        : CPageStandIn(QStringLiteral("fullAccessPage"), QObject::tr("Allow full disk access"), parent)
    {
    }
    void SetRecoverSences(ENRecoverySences scene, IPartition* partition)
    {
        Note(QStringLiteral("SetRecoverSences(%1,%2)").arg(static_cast<int>(scene)).arg(partition ? 1 : 0));
    }
    void GrantForTests() { emit SignalResetOK(); }

signals:
    void SignalResetOK();
};

#endif
