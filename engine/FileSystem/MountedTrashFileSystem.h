// The scanner of a volume whose on-disk structures this engine does not read yet: it
// answers the trash scan through the running system (the trash folder of the mounted
// volume, read with the trash scanner) and has nothing for the other scan types.
#ifndef TARNWELL_MOUNTEDTRASHFILESYSTEM_H
#define TARNWELL_MOUNTEDTRASHFILESYSTEM_H

#include "BaseFileSystem.h"

class CMountedTrashFileSystem : public CBaseFileSystem {
public:
    explicit CMountedTrashFileSystem(IPartition* partition) : CBaseFileSystem(partition) {}

    // Trash scan: 0 when done, 2 when stopped. Any other scan type: 5000.
    int GetData(IScanParam* param, ICallBack* cb) override;
};

#endif
