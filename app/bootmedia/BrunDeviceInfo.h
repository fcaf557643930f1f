// One USB disk offered for a rescue stick.
#ifndef FENNICK_BOOTMEDIA_BRUNDEVICEINFO_H
#define FENNICK_BOOTMEDIA_BRUNDEVICEINFO_H

#include "DiskIdentity.h"

#include <QString>

struct BrunDeviceInfo {
    int nIndex = -1;        // position in the burn manager's device list; -1 when unset
    QString strDevName;     // whole-disk identifier ("disk3"), shown in brackets
    QString strDisplayName; // shown before the brackets
    qint64 nSize = 0;       // bytes, as the engine reports the disk; 0 when unknown
    // Who the disk was when the list was made: the stick that is erased must still be
    // this one. `bIdentified` is false when the disk could not be identified then.
    platform::DiskIdentity identity;
    bool bIdentified = false;
};

#endif
