// One USB disk offered for a rescue stick.
#ifndef FENNICK_BOOTMEDIA_BRUNDEVICEINFO_H
#define FENNICK_BOOTMEDIA_BRUNDEVICEINFO_H

#include <QString>

struct BrunDeviceInfo {
    int nIndex = -1;        // position in the burn manager's device list; -1 when unset
    QString strDevName;     // whole-disk identifier ("disk3"), shown in brackets
    QString strDisplayName; // shown before the brackets
};

#endif
